/*
 * Runs the modal designer window. OnInitDialog hands the window, the id range of designed controls
 * and the panel controls to data_, which draws, selects and edits the designed controls, while
 * this class connects the icon buttons, the resizer and the file actions to it. Commands and mouse
 * clicks go to data_ and set modified_; askToSave checks that flag before Open, OK and Cancel.
 * openDescription reads into a throwaway data object first, and a chosen picture waits in
 * pendingPicture_ until saveDescription copies it beside the saved text. After most actions the
 * panel is reloaded from the current selection.
 */
#include "designer/dlg_designer.h"

#include <array>

#include "module/launcher.h"
#include "module/module_state.h"
#include "platform/hdcore/dialog_helpers.h"
#include "platform/hdcore/language_texts.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/resources.h"
#include "platform/win/files.h"

namespace {

// Key under which keepSize stores and restores the window size.
constexpr wchar_t kSizeKey[] = L"DLG_DLGDESIGNER";
constexpr int kWindowIcon = 148;
// Texts of the messages this window adds.
constexpr int kSaveFailed = 1412;
// Shown by addControl when data_.addNewControl refuses to add a control.
constexpr int kAddNeedsPicture = 1414;
// Shown by openDescription when the trial read fails, followed by the path; kPictureFailed is used
// the same way by choosePicture when the bitmap cannot be loaded.
constexpr int kOpenFailed = 2960;
constexpr int kPictureFailed = 2961;

// The eight icon buttons and their icons, in the order of the window's fields.
constexpr std::array<std::pair<int, int>, 8> kIconButtons = {{{CDlgDesigner::kOpen, 232},
                                                              {CDlgDesigner::kSaveAs, 233},
                                                              {CDlgDesigner::kAdd, 212},
                                                              {CDlgDesigner::kDelete, 206},
                                                              {CDlgDesigner::kWidth, 235},
                                                              {CDlgDesigner::kHeight, 236},
                                                              {CDlgDesigner::kCopy, 223},
                                                              {CDlgDesigner::kPicture, 231}}};

using D = CDlgDesigner;

// Registers the window's template under D::IDD, in dialog units. The caption is empty because
// setTitle writes it. kAlign and kSideBySide carry text and are not in kIconButtons, so they get
// no icon. The Cancel button is hidden, so closing goes through the close button and OnCancel;
// Escape is swallowed in PreTranslateMessage.
const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{.id = D::IDD,
                       .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                       .cx = 296,
                       .cy = 164,
                       .caption = L"",
                       .items = {ui::groupBox(D::kTypeGroup, L"", 7, 112, 86, 28).withTextId(836),
                                 ui::comboBox(D::kTypeCombo, 12, 122, 76, 120, CBS_DROPDOWNLIST | WS_VSCROLL).tabStop(),
                                 ui::groupBox(D::kContentsGroup, L"", 97, 112, 96, 28),
                                 ui::editText(D::kContentsEdit, 102, 122, 86, 12).tabStop(),
                                 ui::groupBox(D::kComboListGroup, L"", 197, 112, 92, 28),
                                 ui::editText(D::kComboListEdit, 202, 122, 82, 12).tabStop(),
                                 ui::pushButton(D::kOpen, L"", 7, 145, 16, 14).tabStop(),
                                 ui::pushButton(D::kSaveAs, L"", 25, 145, 16, 14).tabStop(),
                                 ui::pushButton(D::kAdd, L"", 47, 145, 16, 14).tabStop(),
                                 ui::pushButton(D::kDelete, L"", 65, 145, 16, 14).tabStop(),
                                 ui::pushButton(D::kWidth, L"", 87, 145, 16, 14).tabStop(),
                                 ui::pushButton(D::kHeight, L"", 105, 145, 16, 14).tabStop(),
                                 ui::pushButton(D::kCopy, L"", 123, 145, 16, 14).tabStop(),
                                 ui::pushButton(D::kAlign, L"__", 141, 145, 16, 14).tabStop(),
                                 ui::pushButton(D::kSideBySide, L"||", 159, 145, 16, 14).tabStop(),
                                 ui::pushButton(D::kPicture, L"", 181, 145, 16, 14).tabStop(),
                                 ui::defPushButton(IDOK, L"OK", 239, 145, 50, 14).withTextId(285).tabStop(),
                                 ui::pushButton(IDCANCEL, L"Cancel", 239, 128, 50, 14).withTextId(2).hidden()}});

using Border = CResizer::CBorder;
constexpr Border kLeft{CResizer::eFixed, 0, CResizer::eLeft};
constexpr Border kRight{CResizer::eFixed, 0, CResizer::eRight};
constexpr Border kBottom{CResizer::eFixed, 0, CResizer::eBottom};
// Inside this namespace the unqualified kWidth and kHeight in kBorders mean these borders, not the
// button ids, which are always written as D::kWidth and D::kHeight.
constexpr Border kWidth{CResizer::eWidth, 0, CResizer::eRight};
constexpr Border kHeight{CResizer::eHeight, 0, CResizer::eBottom};
// The comboList frame's left edge keeps its share of the window's width.
constexpr Border kShareLeft{CResizer::eProportional, 0, CResizer::eLeft};
// Borders measured from another control's edge rather than from the window: the contents frame
// sits between the type frame and the comboList frame, and each field follows the frame it sits
// in.
constexpr Border kAfterType{CResizer::eFixed, D::kTypeGroup, CResizer::eRight};
constexpr Border kBeforeComboList{CResizer::eFixed, D::kComboListGroup, CResizer::eLeft};
constexpr Border kInType{CResizer::eFixed, D::kTypeGroup, CResizer::eLeft};
constexpr Border kInTypeRight{CResizer::eFixed, D::kTypeGroup, CResizer::eRight};
constexpr Border kInContents{CResizer::eFixed, D::kContentsGroup, CResizer::eLeft};
constexpr Border kInContentsRight{CResizer::eFixed, D::kContentsGroup, CResizer::eRight};
constexpr Border kInComboList{CResizer::eFixed, D::kComboListGroup, CResizer::eLeft};
constexpr Border kInComboListRight{CResizer::eFixed, D::kComboListGroup, CResizer::eRight};

// The command buttons stay at the bottom left, OK at the bottom right; the panel stays at the
// bottom: its type frame keeps its width, the comboList frame stretches to the right edge from a
// left edge placed by share, the contents frame fills between them, the fields follow their frames.
constexpr std::array<CResizer::CBorderInfo, 17> kBorders = {{
    {D::kOpen, kLeft, kBottom, kWidth, kHeight},
    {D::kSaveAs, kLeft, kBottom, kWidth, kHeight},
    {D::kAdd, kLeft, kBottom, kWidth, kHeight},
    {D::kDelete, kLeft, kBottom, kWidth, kHeight},
    {D::kWidth, kLeft, kBottom, kWidth, kHeight},
    {D::kHeight, kLeft, kBottom, kWidth, kHeight},
    {D::kCopy, kLeft, kBottom, kWidth, kHeight},
    {D::kAlign, kLeft, kBottom, kWidth, kHeight},
    {D::kSideBySide, kLeft, kBottom, kWidth, kHeight},
    {D::kPicture, kLeft, kBottom, kWidth, kHeight},
    {IDOK, kRight, kBottom, kWidth, kHeight},
    {D::kTypeGroup, kLeft, kBottom, kWidth, kHeight},
    {D::kComboListGroup, kShareLeft, kBottom, kRight, kHeight},
    {D::kContentsGroup, kAfterType, kBottom, kBeforeComboList, kHeight},
    {D::kTypeCombo, kInType, kBottom, kInTypeRight, kHeight},
    {D::kContentsEdit, kInContents, kBottom, kInContentsRight, kHeight},
    {D::kComboListEdit, kInComboList, kBottom, kInComboListRight, kHeight},
}};

// Filters use the MFC form of "text|pattern|" pairs ended by a double bar; the description text
// comes from the language texts.
Hd_String descriptionFilter() { return dialString(840) + L" (*.txt)|*.txt||"; }
Hd_String pictureFilter() { return dialString(839) + L" (*.bmp)|*.bmp||"; }

}  // namespace

// The base OnInitDialog runs first so the child windows exist before data_ and the buttons are
// attached. The resizer is set up after the texts, and modified_ is reset because the setup is not
// a user's change. The record is resolved to a file: a record naming an existing file is opened
// directly, otherwise it is treated as a description name. For example a record "frames/door" that
// is not a file becomes the root folder + "frames/door.txt", and it is opened only if that file
// exists.
BOOL CDlgDesigner::OnInitDialog() {
  CDialog::OnInitDialog();
  data_.initialize(this, kFirstResId, kLastResId, kTypeCombo, kContentsGroup, kContentsEdit, kComboListGroup,
                   kComboListEdit, true);
  if (HICON icon = ui::loadIcon(kWindowIcon)) SetIcon(icon, TRUE);
  for (size_t i = 0; i < kIconButtons.size(); ++i) {
    buttons_[i].SubclassDlgItem(static_cast<UINT>(kIconButtons[i].first), this);
    buttons_[i].SetIcon(kIconButtons[i].second);
  }
  setTitle();
  SetDlgItemText(kTypeGroup, dialString(836).str());
  SetDlgItemText(IDOK, dialString(285).str());

  resizer_.Init(this, kBorders);
  keepSize(kSizeKey);
  modified_ = false;

  // The record names a file, or a description below the root folder.
  Hd_String path = record();
  if (!path.isEmpty() && !win::fileExists(path.str())) path = getDesignerRootFolder() + record() + L".txt";
  if (!record().isEmpty() && win::fileExists(path.str())) openDescription(path);
  return TRUE;
}

// With a name "door" the title becomes the title text followed by " - <door>"; an unnamed
// description shows only the title text.
void CDlgDesigner::setTitle() {
  Hd_String title = dialString(843);
  if (!data_.getName().isEmpty()) title += Hd_String(L" - <") + data_.getName() + L">";
  SetWindowText(title.str());
}

// The folder part of the description's path below the root folder, used as the start folder of the
// open and save file dialogs.
Hd_String CDlgDesigner::descriptionFolder() const { return (getDesignerRootFolder() + data_.getName()).folder(); }

// Returns false and keeps the current description, its modified flag and its pending picture when
// the trial read fails. On success the drawn windows are removed before the real read, so no
// window of the old description stays. The pending picture is dropped because it belonged to the
// old description, and the flag, the title and the panel are reset for the new file.
bool CDlgDesigner::openDescription(const Hd_String& path) {
  // Read into a fresh description first: a refused file leaves the window as it was.
  Hd_DlgDesignerData probe;
  if (!probe.readFromFile(path, false)) {
    MessageBox((dialString(kOpenFailed) + L"\n" + path).c_str(), dialString(843).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  data_.removeAllDrawnCtrls();
  data_.readFromFile(path, true);
  data_.redrawAllControls();
  Invalidate(TRUE);
  pendingPicture_ = Hd_String();
  modified_ = false;
  setTitle();
  updatePanel();
  return true;
}

// The description is written first; only after that succeeds is a pending picture copied beside it
// under the same name. For example, saving "...\door.txt" copies the picture to "...\door.bmp". A
// failed write keeps both the pending picture and the modified flag.
bool CDlgDesigner::saveDescription(const Hd_String& path) {
  if (!data_.writeToFile(path)) {
    MessageBox((dialString(kSaveFailed) + L"\n" + path).c_str(), dialString(843).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!pendingPicture_.isEmpty()) {
    win::copyFile(pendingPicture_.str(), path.changeExtension(L"bmp").str(), true);
    pendingPicture_ = Hd_String();
  }
  modified_ = false;
  setTitle();
  return true;
}

// A cancelled file dialog returns false, which askToSave passes on, so a close or an open waiting
// for this save is stopped.
bool CDlgDesigner::saveAs() {
  Hd_String path;
  if (!DlgOpenSave(false, dialString(842), descriptionFilter(), L"txt", descriptionFolder(), data_.getName().fileName(),
                   path, this)) {
    return false;
  }
  return saveDescription(path);
}

// Returns true when the caller may go on: nothing changed, the answer was No, or the save
// succeeded. Returns false on Cancel or on a failed save. A named description is saved to the root
// folder + name + ".txt" without asking for a path.
bool CDlgDesigner::askToSave() {
  if (!modified_) return true;
  const Hd_String text = dialString(838) + L"\n<" + data_.getName() + L">";
  const int answer = MessageBox(text.c_str(), dialString(837).c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  if (answer == IDNO) return true;
  // A description without a name needs one; a cancelled or failed save stops the action.
  if (data_.getName().isEmpty()) return saveAs();
  return saveDescription(getDesignerRootFolder() + data_.getName() + L".txt");
}

// Only the path is kept: the trial bitmap handle is deleted right after the check, and
// data_.attachBitmap is given the path. Cancelling the file dialog changes nothing.
void CDlgDesigner::choosePicture() {
  Hd_String path;
  if (!DlgOpenSave(true, dialString(841), pictureFilter(), L"bmp", getDesignerRootFolder(), L"", path, this)) return;
  // Read it before taking it: an unreadable file must not replace a good picture.
  HBITMAP probe = ui::loadBitmapFile(path.str());
  if (probe == nullptr) {
    MessageBox((dialString(kPictureFailed) + L"\n" + path).c_str(), dialString(843).c_str(),
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  DeleteObject(probe);
  data_.attachBitmap(path);
  pendingPicture_ = path;
  data_.redrawAllControls();
  Invalidate(TRUE);
  modified_ = true;
}

// Adds a variable edit. When data_ refuses, the message is shown and modified_ keeps its value.
void CDlgDesigner::addControl() {
  if (!data_.addNewControl(ctVarEdit)) {
    MessageBox(dialString(kAddNeedsPicture).c_str(), dialString(843).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  Invalidate(TRUE);
  modified_ = true;
}

void CDlgDesigner::updatePanel() { data_.updatePropsOfCurSel(); }

// The panel's notifications come first. A type change applies the panel to the selection and then
// reloads the panel. Text changes in the two edits are applied without reloading. Any notification
// other than a click goes to the base class.
BOOL CDlgDesigner::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kTypeCombo && code == CBN_SELCHANGE) {
    if (data_.propsOfCurSelUpdated()) modified_ = true;
    updatePanel();
    return TRUE;
  }
  if ((id == kContentsEdit || id == kComboListEdit) && code == EN_CHANGE) {
    if (data_.propsOfCurSelUpdated()) modified_ = true;
    return TRUE;
  }
  if (code != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  bool changed = false;
  switch (id) {
    case kOpen: {
      if (!askToSave()) return TRUE;
      Hd_String path;
      if (DlgOpenSave(true, dialString(841), descriptionFilter(), L"txt", descriptionFolder(), L"", path, this)) {
        openDescription(path);
      }
      return TRUE;
    }
    case kSaveAs:
      saveAs();
      return TRUE;
    case kPicture:
      choosePicture();
      return TRUE;
    case kAdd:
      addControl();
      updatePanel();
      return TRUE;
    case kDelete:
      // With nothing selected removeCurControls is not called and nothing counts as changed; the
      // window is still repainted.
      changed = !data_.getTracker()->selected().empty() && data_.removeCurControls();
      Invalidate(TRUE);
      break;
    case kWidth:
      changed = data_.changeCtrlSize(true);
      break;
    case kHeight:
      changed = data_.changeCtrlSize(false);
      break;
    case kCopy:
      // Counts as a change whenever something is selected, whatever copyCurCtrls does.
      changed = !data_.getTracker()->selected().empty();
      data_.copyCurCtrls();
      break;
    case kAlign:
      changed = data_.outlineCurCtrls();
      break;
    case kSideBySide:
      changed = data_.stickRightCurCtrls();
      break;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
  if (changed) modified_ = true;
  updatePanel();
  return TRUE;
}

BOOL CDlgDesigner::PreTranslateMessage(MSG* msg) {
  // A dialog turns Escape into IDCANCEL; swallowing the key here keeps Escape from closing the
  // window or asking to save.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

// When askToSave returns false the window stays open; OnCancel does the same for the close button.
void CDlgDesigner::OnOK() {
  if (!askToSave()) return;
  CDialog::OnOK();
}

void CDlgDesigner::OnCancel() {
  if (!askToSave()) return;
  CDialog::OnCancel();
}

// modified_ is set on every click, even one that only selects or hits free ground.
void CDlgDesigner::OnLButtonDown(UINT flags, CPoint point) {
  data_.OnLButtonDown(flags, point);
  updatePanel();
  modified_ = true;
  CDialog::OnLButtonDown(flags, point);
}

BOOL CDlgDesigner::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (data_.OnSetCursor(hitTest, message)) return TRUE;
  return CDialog::OnSetCursor(wnd, hitTest, message);
}

// CPaintDC validates the update region; all drawing of the picture and the selection is left to
// data_.
void CDlgDesigner::OnPaint() {
  CPaintDC dc(this);
  data_.OnPaint(&dc);
}

// Returning TRUE tells Windows the background is erased, so the default erase does not paint over
// what data_ drew.
BOOL CDlgDesigner::OnEraseBkgnd(CDC* dc) {
  data_.OnEraseBkgnd(dc);
  return TRUE;
}

// The resizer moves the panel and buttons after the base has handled the new size; the whole
// window is repainted because the picture and the designed controls are drawn by data_.
void CDlgDesigner::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  resizer_.Move();
  Invalidate(TRUE);
}

HBRUSH CDlgDesigner::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  // Labels over the picture let it show through.
  if (ctlColor == CTLCOLOR_STATIC && wnd != nullptr && (wnd->GetStyle() & 0x5u) == 0) {
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

// The description is copied into a local record, so the caller's string cannot change through the
// dialog.
bool StartDlgDesigner(const Hd_String& description) {
  Hd_String record = description;
  return runRecordDialog<CDlgDesigner>(record, kSwitch);
}
