// Template 8715: the macro editor with its tab control 8097.
#include "module/module_state.h"
#include "macroedit/dlg_edit_macro.h"
#include "platform/ui/resources.h"

namespace {

// Registers template 8715 during static initialisation; the tab starts at y 20, leaving a strip
// above it, and ends at x 317, where Cancel also ends, with OK and Cancel (text numbers 1 and 2)
// on row 202 below it.
const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{.id = CDlgEditMacro::IDD,
                       .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                       .cx = 320,
                       .cy = 220,
                       .caption = L"Macro editor",
                       .items = {ui::tabControl(CDlgEditMacro::kTabControl, 3, 20, 314, 178),
                                 ui::defPushButton(IDOK, L"OK", 213, 202, 50, 14).withTextId(1),
                                 ui::pushButton(IDCANCEL, L"Cancel", 267, 202, 50, 14).withTextId(2)}});

}  // namespace
