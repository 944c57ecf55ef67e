// How a key of the X keyboard becomes input of the window layer.
//
// A key press gives a keysym (what the key means in the current layout) and the text it types.
// The window layer types a character itself after an unconsumed WM_KEYDOWN of a letter, digit,
// space, Enter, Escape, Tab or Backspace (lower case unless Shift is held, nothing while Ctrl is
// held). So a press is delivered
//   - as WM_KEYDOWN alone when the layer's own character is the one the key types (or the key
//     types nothing): "a", Shift+"A", "5", Enter, the arrows, Delete, Ctrl+C;
//   - as the typed characters alone (WM_CHAR, as an input method gives them) when the key types
//     something else: "é", "ß", Shift+"1" = "!", Caps Lock's "A", a dead key's composition.
// Ctrl held: never characters (Ctrl+C is a command, not a control character).
// Keys the layer has no number for, and modifiers alone, give nothing.
#pragma once

#include <string>

#include "platform/ui/defs.h"
#include "platform/ui/screen/export.h"

namespace ui::screen {

struct KeyInput {
  UINT vk = 0;          // WM_KEYDOWN / WM_KEYUP of this key; 0 for none
  std::wstring chars;   // WM_CHAR of each, after the key (empty: none, or the layer types it)
};

// The layer's key number of a keysym (0 when it has none). Letters give 'A'..'Z' in either
// case, the keypad's digits and Enter give the main ones.
PLATUISCREEN_API UINT virtualKeyOf(unsigned long keysym);

// What to deliver for a press of `keysym` that typed `text` (UTF-8 from the input method).
PLATUISCREEN_API KeyInput translateKeyPress(unsigned long keysym, bool shift, bool ctrl, const std::string& text);

}  // namespace ui::screen
