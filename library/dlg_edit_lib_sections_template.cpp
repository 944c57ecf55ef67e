// The templates of the section library editor and its three pages.
#include "library/dlg_edit_lib_sections.h"
#include "module/module_state.h"
#include "platform/ui/resources.h"

namespace {

using G = CTabEditLibGroups;
using T = CTabEditLibTypes;
using V = CTabEditLibValues;

// WS_CHILD with DS_CONTROL lets each page sit inside the tab control as a child window, with tab
// navigation crossing into its controls.
constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;
// The drop-down list style allows only a choice from the list, while kEditableList also lets the
// user type text, scrolling it horizontally when it is longer than the box.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kEditableList = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;

// Sizes and positions are in dialog units. The tab control fills the window above a bottom row
// where OK and Cancel sit side by side at the right. The frame style makes the window resizable,
// and OnInitDialog anchors these three items.
const ui::TemplateRegistration dialogTemplate(
    kWkResources,
    ui::DialogTemplate{.id = CDlgEditLibSections::IDD,
                       .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                       .cx = 400,
                       .cy = 262,
                       .caption = L"Section library",
                       .items = {ui::tabControl(CDlgEditLibSections::kTabs, 3, 3, 394, 236).tabStop(),
                                 ui::defPushButton(IDOK, L"OK", 290, 244, 50, 14).withTextId(1).tabStop(),
                                 ui::pushButton(IDCANCEL, L"Cancel", 344, 244, 50, 14).withTextId(2).tabStop()},
                       .captionId = 754});

// All three pages are 388 by 206 units. placePages moves and sizes them to the tab control's
// client area at run time, so these sizes only hold until the first placement.
const ui::TemplateRegistration groupsTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = G::IDD,
        .style = kPageStyle,
        .cx = 388,
        .cy = 206,
        .items = {ui::comboBox(G::kList, 7, 7, 150, 120, kList).tabStop(),
                  ui::pushButton(G::kAdd, L"Add group", 162, 6, 60, 14).withTextId(758).tabStop(),
                  ui::pushButton(G::kRemove, L"Remove group", 226, 6, 60, 14).withTextId(759).tabStop(),
                  ui::groupBox(G::kFrame, L"Properties", 7, 26, 374, 174).withTextId(760),
                  ui::checkBox(G::kEnabled, L"Enabled", 14, 39, 100, 10).withTextId(761).tabStop(),
                  ui::ltext(G::kPictureLabel, L"Picture:", 14, 56, 44, 8).withTextId(762),
                  ui::comboBox(G::kPicture, 60, 54, 150, 120, kEditableList).tabStop(),
                  ui::groupBox(G::kNamesFrame, L"Group names", 14, 74, 360, 120).withTextId(763),
                  ui::control(G::kNames, L"", L"Static", SS_BLACKFRAME, 21, 86, 346, 102)}});

// The type page repeats the group page's list, add, remove, enabled and picture layout. Its
// picture combo is narrowed to 120 units so that the group combo fits on the same row. A table
// combo and a smaller names frame follow below.
const ui::TemplateRegistration typesTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = T::IDD,
        .style = kPageStyle,
        .cx = 388,
        .cy = 206,
        .items = {ui::comboBox(T::kList, 7, 7, 150, 120, kList).tabStop(),
                  ui::pushButton(T::kAdd, L"New type", 162, 6, 60, 14).withTextId(764).tabStop(),
                  ui::pushButton(T::kRemove, L"Remove type", 226, 6, 60, 14).withTextId(765).tabStop(),
                  ui::groupBox(T::kFrame, L"Properties", 7, 26, 374, 174).withTextId(760),
                  ui::checkBox(T::kEnabled, L"Enabled", 14, 39, 100, 10).withTextId(761).tabStop(),
                  ui::ltext(T::kPictureLabel, L"Picture:", 14, 56, 44, 8).withTextId(762),
                  ui::comboBox(T::kPicture, 60, 54, 120, 120, kEditableList).tabStop(),
                  ui::ltext(T::kGroupLabel, L"Group:", 190, 56, 40, 8).withTextId(769),
                  ui::comboBox(T::kGroup, 232, 54, 142, 120, kList).tabStop(),
                  ui::ltext(T::kTableLabel, L"Table:", 14, 74, 44, 8).withTextId(770),
                  ui::comboBox(T::kTable, 60, 72, 120, 120, kEditableList).tabStop(),
                  ui::groupBox(T::kNamesFrame, L"Type names", 14, 90, 360, 104).withTextId(771),
                  ui::control(T::kNames, L"", L"Static", SS_BLACKFRAME, 21, 102, 346, 86)}});

// The values page has a table list box with four buttons under it on the left and a section type
// combo at the top. A row of 14-unit buttons with no text follows, and a black-framed Static area
// fills the rest at the right.
const ui::TemplateRegistration valuesTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = V::IDD,
        .style = kPageStyle,
        .cx = 388,
        .cy = 206,
        .items = {ui::listBox(V::kTables, 7, 7, 110, 142, LBS_NOTIFY | WS_VSCROLL).tabStop(),
                  ui::pushButton(V::kNew, L"New table", 7, 154, 54, 14).withTextId(779).tabStop(),
                  ui::pushButton(V::kDelete, L"Delete table", 63, 154, 54, 14).withTextId(780).tabStop(),
                  ui::pushButton(V::kOptions, L"Sheet options", 7, 172, 54, 14).withTextId(781).tabStop(),
                  ui::pushButton(V::kRename, L"Rename", 63, 172, 54, 14).withTextId(782).tabStop(),
                  ui::groupBox(V::kTypeFrame, L"Section type", 124, 3, 140, 29).withTextId(783),
                  ui::comboBox(V::kType, 130, 13, 128, 160, kList).tabStop(),
                  ui::pushButton(V::kCopy, L"", 272, 14, 14, 14),
                  ui::pushButton(V::kPaste, L"", 287, 14, 14, 14),
                  ui::pushButton(V::kInsertRow, L"", 306, 14, 14, 14),
                  ui::pushButton(V::kDeleteRow, L"", 321, 14, 14, 14),
                  ui::pushButton(V::kRowUp, L"", 340, 14, 14, 14),
                  ui::pushButton(V::kRowDown, L"", 355, 14, 14, 14),
                  ui::pushButton(V::kFind, L"", 374, 14, 14, 14),
                  ui::control(V::kGrid, L"", L"Static", SS_BLACKFRAME, 124, 36, 257, 150)}});

}  // namespace
