// Template builders shared by the module's dialogs.
//
// okCancelTemplate makes the common frame: a popup dialog of cx x cy dialog units with a caption
// (a literal text, or a text number resolved from the core's language tables), the given items,
// and OK (text 1, the default button) and Cancel (text 2) side by side in its bottom-right corner,
// 50 x 14 units, 7 units from the edges. `resizable` gives it a sizing frame instead of a modal
// frame. The items should leave the bottom 25 units free for the buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/resources.h"

namespace wk {

struct TemplateFrame {
  int id = 0;
  int cx = 0, cy = 0;  // client area, dialog units
  std::wstring caption{};
  int captionId = 0;  // 0: the literal caption
  bool resizable = false;
};

ui::DialogTemplate okCancelTemplate(const TemplateFrame& frame, std::vector<ui::DialogItem> items);

// The two buttons alone, for templates that place them themselves.
ui::DialogItem okButton(int x, int y);
ui::DialogItem cancelButton(int x, int y);

}  // namespace wk
