/*
 * Builds a plain-text picture of a window tree, one line per window with its class, id, text,
 * rectangle, flags and kind-specific state. dumpOne reads each window's record from detail::find,
 * adds what the attached object reports through kDumpStateMessage, then the lines of any hook
 * registered for the class, and then recurses into the children at one more level of indentation.
 * Hooks live in a single map keyed by the lower-cased class name, which setDumpHook writes and
 * dumpOne reads.
 */
#include "platform/ui/dump.h"

#include <map>

#include "platform/ui/detail.h"
#include "platform/ui/dump_state.h"
#include "platform/win/escape.h"
#include "platform/win/text.h"

namespace ui {
namespace {

// Allocated once and never freed, so the map still exists for any lookup made during static
// destruction.
std::map<std::wstring, DumpHook>& hooks() {
  static auto* h = new std::map<std::wstring, DumpHook>;
  return *h;
}

// Wraps a text in double quotes after win::escapeText has escaped it, so a quote inside the text
// cannot end the field early.
std::wstring quoted(const std::wstring& s) { return L"\"" + win::escapeText(s, L"\"") + L"\""; }

// A handle that names no image prints "?" instead of a size.
std::wstring imageSize(const Image* img) {
  return img != nullptr ? std::to_wstring(img->width) + L"x" + std::to_wstring(img->height) : L"?";
}

std::wstring itemList(const std::vector<detail::ListItem>& items) {
  std::wstring out = L"[";
  // The items are joined with commas and no spaces, e.g. ["Input","Output"].
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? L"," : L"") + quoted(items[i].text);
  return out + L"]";
}

// Appends the window and then its subtree to out. A handle with no window record adds nothing, not
// even its children.
void dumpOne(HWND h, int depth, std::wstring& out) {
  detail::Window* w = detail::find(h);
  if (w == nullptr) return;
  std::wstring text;
  CWnd::FromHandle(h)->GetWindowText(text);
  const std::wstring& cls = w->cls->name;
  // Two spaces per level, so depth 2 gives four leading blanks.
  out += std::wstring(static_cast<std::size_t>(depth) * 2, L' ');
  out += cls + L" " + std::to_wstring(w->id) + L" " + quoted(text);
  // The rectangle is printed as origin plus size: left 7, top 9, right 47, bottom 17 gives (7,9
  // 40x8).
  out += L" (" + std::to_wstring(w->rect.left) + L"," + std::to_wstring(w->rect.top) + L" " +
         std::to_wstring(w->rect.right - w->rect.left) + L"x" + std::to_wstring(w->rect.bottom - w->rect.top) + L")";
  if ((w->style & WS_VISIBLE) == 0) out += L" hidden";
  if ((w->style & WS_DISABLED) != 0) out += L" disabled";
  if (GetFocus() == h) out += L" focus";
  if (w->isDialog) out += L" template=" + std::to_wstring(w->templateId);
  if (win::equalsIgnoreCase(cls, L"Button")) {
    const DWORD t = w->style & BS_TYPEMASK;
    if (t == BS_DEFPUSHBUTTON) out += L" default";
    // Only check boxes and radio buttons carry a check state, so push, default, group-box,
    // owner-draw and user buttons are left out.
    if (t != BS_PUSHBUTTON && t != BS_DEFPUSHBUTTON && t != BS_GROUPBOX && t != BS_OWNERDRAW && t != BS_USERBUTTON) {
      out += L" check=" + std::to_wstring(w->check);
    }
  }
  if (win::equalsIgnoreCase(cls, L"Edit") || win::equalsIgnoreCase(cls, L"RichEdit20W")) {
    out += L" sel=" + std::to_wstring(w->selStart) + L".." + std::to_wstring(w->selEnd);
    if ((w->style & ES_READONLY) != 0) out += L" readonly";
  }
  if (win::equalsIgnoreCase(cls, L"ComboBox") || win::equalsIgnoreCase(cls, L"ListBox")) {
    out += L" sel=" + std::to_wstring(w->curSel) + L" items=" + itemList(w->items);
  }
  // The list rectangle from comboListRect is shifted by the box's own origin, which puts it in the
  // same coordinates as the box's rectangle.
  if (w->dropped) {
    const RECT list = detail::comboListRect(*w);
    out += L" dropped=(" + std::to_wstring(w->rect.left + list.left) + L"," + std::to_wstring(w->rect.top + list.top) +
           L" " + std::to_wstring(list.right - list.left) + L"x" + std::to_wstring(list.bottom - list.top) + L")";
  }
  if (win::equalsIgnoreCase(cls, L"SysTabControl32")) {
    out += L" sel=" + std::to_wstring(w->curSel) + L" tabs=[";
    for (std::size_t i = 0; i < w->tabs.size(); ++i) out += (i > 0 ? L"," : L"") + quoted(w->tabs[i].text);
    out += L"]";
  }
  if (win::equalsIgnoreCase(cls, L"SysListView32")) {
    int sel = -1;
    out += L" items=[";
    for (std::size_t i = 0; i < w->viewItems.size(); ++i) {
      out += (i > 0 ? L"," : L"") + quoted(w->viewItems[i].text);
      // sel is the first selected item, or -1 when none has LVIS_SELECTED.
      if ((w->viewItems[i].state & LVIS_SELECTED) != 0 && sel < 0) sel = static_cast<int>(i);
    }
    out += L"] sel=" + std::to_wstring(sel);
  }
  if (w->icon != nullptr) out += L" icon=" + imageSize(imageOf(w->icon));
  if (w->bitmap != nullptr) out += L" bitmap=" + imageSize(imageOf(w->bitmap));
  if (!w->toolTip.empty()) out += L" tip=" + quoted(w->toolTip);
  if (w->object != nullptr) {
    std::wstring own;
    // The object appends its own fields to own. The message's return value is not read.
    SendMessageW(h, kDumpStateMessage, 0, reinterpret_cast<LPARAM>(&own));
    out += own;
  }
  out += L"\n";
  const auto hook = hooks().find(win::toLower(cls));
  if (hook != hooks().end()) {
    for (const std::wstring& line : hook->second(h)) {
      // Hook lines are indented one level deeper than the window, so they sit with its children
      // and come before them.
      out += std::wstring(static_cast<std::size_t>(depth + 1) * 2, L' ') + line + L"\n";
    }
  }
  // The window is looked up again because the message and the hook run outside code that may have
  // destroyed it.
  if ((w = detail::find(h)) == nullptr) return;
  // The loop runs over a copy of the children list, so changes made to that list during recursion
  // do not disturb it.
  for (HWND c : std::vector<HWND>(w->children)) dumpOne(c, depth + 1, out);
}

}  // namespace

std::wstring dumpWindowTree(HWND root) {
  std::wstring out;
  dumpOne(root, 0, out);
  return out;
}

void setDumpHook(const std::wstring& className, DumpHook hook) {
  // An empty hook removes the class's entry, and a second registration replaces the first.
  if (hook) hooks()[win::toLower(className)] = std::move(hook);
  else hooks().erase(win::toLower(className));
}

std::wstring dumpAllWindows() {
  std::wstring out;
  // Each top-level window starts again at depth zero.
  for (HWND h : topLevelWindows()) dumpOne(h, 0, out);
  return out;
}

}  // namespace ui
