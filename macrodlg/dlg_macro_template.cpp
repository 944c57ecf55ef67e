// Template 8131: the macro dialog with its tab control 8097 at (3, 3), 277 x 124 dialog units.
#include "module/module_state.h"
#include "macrodlg/dlg_macro.h"
#include "platform/ui/resources.h"

namespace {

// Registers template 8131 in the module's resources during static initialisation; OK and Cancel,
// text numbers 1 and 2, share row 131 below the tab, with Cancel ending at x 280, three units
// inside the 283-unit width.
const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{.id = CDlgMacro::IDD,
                       .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                       .cx = 283,
                       .cy = 150,
                       .caption = L"Macro",
                       .items = {ui::tabControl(CDlgMacro::kTabControl, 3, 3, 277, 124),
                                 ui::defPushButton(IDOK, L"OK", 176, 131, 50, 14).withTextId(1),
                                 ui::pushButton(IDCANCEL, L"Cancel", 230, 131, 50, 14).withTextId(2)}});

}  // namespace
