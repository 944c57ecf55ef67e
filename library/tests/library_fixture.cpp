/*
 * Registers the host dialog template that HostWindow is created from: a 300x200 popup whose
 * black-framed static is the placeholder the grid attaches to, with a drop-down list combo box
 * below it.
 */
#include "library/tests/library_fixture.h"

namespace {

const ui::TemplateRegistration hostTemplate(
    L"LibraryTest",
    ui::DialogTemplate{.id = libtest::kHostTemplate,
                       .style = WS_POPUP | WS_CAPTION | WS_VISIBLE,
                       .cx = 300,
                       .cy = 200,
                       .caption = L"Host",
                       .items = {ui::control(libtest::kHostGrid, L"", L"Static", SS_BLACKFRAME, 7, 7, 286, 150),
                                 ui::comboBox(libtest::kHostCombo, 7, 165, 150, 80, CBS_DROPDOWNLIST | WS_VSCROLL)}});

}  // namespace
