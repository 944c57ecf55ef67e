/*
 * Turns an X key press into the window layer's input. virtualKeyOf maps the keysym to a key
 * number, and translateKeyPress chooses between sending that key number alone and sending the
 * typed characters alone. It compares the typed text, without control characters, with the
 * character the layer would type for the key itself, so one character does not arrive both ways.
 */
#include "platform/ui/screen/keys.h"

#include <X11/keysym.h>

#include "platform/win/text.h"

namespace ui::screen {
namespace {

// The character the window layer types itself after a WM_KEYDOWN of `vk` (0 for none).
wchar_t layerChar(UINT vk, bool shift) {
  // A letter is upper case only with Shift.
  if (vk >= 'A' && vk <= 'Z') return static_cast<wchar_t>(shift ? vk : vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') return static_cast<wchar_t>(vk);
  switch (vk) {
    case VK_SPACE: return L' ';
    case VK_RETURN: return L'\r';
    case VK_ESCAPE: return 0x1B;
    case VK_TAB: return L'\t';
    case VK_BACK: return L'\b';
    default: return 0;
  }
}

// C0 controls and DEL. They are dropped from the typed text, because the key number carries them.
bool isControlChar(wchar_t c) { return c < 0x20 || c == 0x7F; }

}  // namespace

UINT virtualKeyOf(unsigned long keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<UINT>('A' + (keysym - XK_a));
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<UINT>('A' + (keysym - XK_A));
  if (keysym >= XK_0 && keysym <= XK_9) return static_cast<UINT>('0' + (keysym - XK_0));
  // Keypad digits share the main digits' numbers.
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<UINT>('0' + (keysym - XK_KP_0));
  if (keysym >= XK_F1 && keysym <= XK_F12) return static_cast<UINT>(VK_F1 + (keysym - XK_F1));
  switch (keysym) {
    case XK_BackSpace: return VK_BACK;
    case XK_Tab:
    case XK_ISO_Left_Tab: return VK_TAB;  // Shift+Tab
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_space:
    case XK_KP_Space: return VK_SPACE;
    case XK_Prior:
    case XK_KP_Prior: return VK_PRIOR;
    case XK_Next:
    case XK_KP_Next: return VK_NEXT;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Insert:
    case XK_KP_Insert: return VK_INSERT;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    default: return 0;
  }
}

KeyInput translateKeyPress(unsigned long keysym, bool shift, bool ctrl, const std::string& text) {
  KeyInput in;
  const UINT vk = virtualKeyOf(keysym);
  std::wstring typed;
  for (wchar_t c : win::fromUtf8(text)) {
    if (!isControlChar(c)) typed += c;
  }
  // With Ctrl held, only the key number goes out, even when there is text.
  if (ctrl) {
    in.vk = vk;
    return in;
  }
  const wchar_t own = vk != 0 ? layerChar(vk, shift) : 0;
  // Keys that only type a control character (Enter, Tab, Backspace, Escape) or nothing: the
  // layer's own handling is the key's.
  if (typed.empty() || (own != 0 && typed == std::wstring(1, own))) {
    in.vk = vk;
    return in;
  }
  // The key number is dropped, so no WM_KEYDOWN comes before the characters.
  in.chars = typed;
  return in;
}

}  // namespace ui::screen
