// Template 253: the standards dialog. Caption "Dialog", OK, Cancel, and the frame static 1196 of
// 246 x 173 dialog units where the grid goes. It has no WS_VISIBLE: it is never shown.
#include "engine/standards_dialog.h"
#include "module/module_state.h"
#include "platform/ui/resources.h"

namespace {

const ui::TemplateRegistration kTemplate(
    kWkResources, ui::DialogTemplate{.id = CDlgWkStandards::IDD,
                                     .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                     .cx = 310,
                                     .cy = 187,
                                     .caption = L"Dialog",
                                     .items = {ui::control(CDlgWkStandards::kGridPlaceholder, L"", L"Static",
                                                           SS_BLACKFRAME, 7, 7, 246, 173),
                                               ui::defPushButton(IDOK, L"OK", 257, 7, 46, 14),
                                               ui::pushButton(IDCANCEL, L"Cancel", 257, 24, 46, 14)}});

}  // namespace
