/*
 * Runs a library editor page that lists items with an enabled mark and edits the current item's
 * picture and per-language names. Subclass hooks supply the items, and current_ is the item the
 * controls show. Before a selection change, add or enable click, store writes the controls back
 * into the current item. Then fillList and show rebuild the list and the controls, so no edit is
 * lost when the view changes.
 */
#include "library/tab_edit_lib_items.h"

#include <algorithm>

#include "platform/grid/cell_ref.h"
#include "platform/hdcore/dialog_controls.h"
#include "platform/hdcore/language_texts.h"

namespace {

constexpr int kSwitchDrawing = 8;
constexpr int kNameHeaderText = 87;

}  // namespace

void CTabEditLibItems::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, listId_, list_);
  DDX_Control(dx, kEnabled, enabled_);
  DDX_Control(dx, kPicture, picture_);
}

BOOL CTabEditLibItems::OnInitDialog() {
  CDialog::OnInitDialog();
  if (data_ != nullptr) FillCombo(picture_, data_->pictureNames);

  names_.attachToDlgItem(this, kNames, true);
  names_.applyStandardLook(0);
  const Hd_StringArray languages = gMacroLangs.GetAllLanguages();
  names_.SetSwitch(kSwitchDrawing, false);
  names_.setMaxCols(1, false);
  // One row per language in GetAllLanguages order. store reads column 1 back in that order, so
  // name k belongs to language k.
  names_.setMaxRows(languages.length());
  names_.setCellText(1, grid::kAll, dialString(kNameHeaderText));
  for (int i = 0; i < languages.length(); ++i) names_.setCellText(grid::kAll, i + 1, languages[i]);
  if (!languages.isEmpty()) names_.setTextCell(1, 1, 1, languages.length());
  names_.SetColumnWidth(0, std::max(names_.GetColumnWidth(0), names_.GetColumnIdealWidth(0)));
  names_.setSizeMode(1);
  names_.SetSwitch(kSwitchDrawing, true);

  // Everything keeps its place; the frames and the names grid grow with the page.
  layout_.registerParent(this);
  // Every child is fixed first, then the listed ones are stretched; the later setAnchors call
  // decides.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    layout_.setAnchors(::GetDlgCtrlID(child), AnchorLayout::kFixed, AnchorLayout::kFixed);
  }
  for (int id : {static_cast<int>(kNamesFrame), static_cast<int>(kNames), frameId()}) {
    layout_.setAnchors(id, AnchorLayout::kStretch, AnchorLayout::kStretch);
  }

  fillList();
  show(itemCount() > 0 ? 0 : -1);
  // FALSE tells the framework not to set the default focus.
  return FALSE;
}

void CTabEditLibItems::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  layout_.apply();
}

void CTabEditLibItems::fillList() {
  list_.ResetContent();
  for (int i = 0; i < itemCount(); ++i) {
    list_.AddString(itemName(i).c_str());
    list_.SetCheck(i, itemEnabled(i));
  }
  list_.SetCurSel(current_);
}

void CTabEditLibItems::show(int i) {
  // An index out of range becomes -1, which disables and clears the controls.
  current_ = i >= 0 && i < itemCount() ? i : -1;
  const bool valid = current_ >= 0;
  const bool on = valid && itemEnabled(current_);
  EnDisCtrl(this, kEnabled, valid);
  EnDisCtrl(this, frameId(), valid);
  // The enabled box follows whether an item is shown; the picture and names are editable only for
  // an enabled item.
  for (int id : {kPictureLabel, kPicture, kNamesFrame, kNames}) EnDisCtrl(this, id, on);
  enableExtra(valid, on);

  enabled_.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
  picture_.SetWindowText(valid ? itemPicture(current_).str() : L"");
  const Hd_StringArray names = valid ? itemNames(current_) : Hd_StringArray();
  // Grid rows beyond the item's names get empty text.
  for (int r = 1; r <= names_.maxRows(); ++r) {
    names_.setCellText(1, r, names.isValidIndex(r - 1) ? names[r - 1] : Hd_String());
  }
  if (valid) showExtra(current_);
  list_.SetCurSel(current_);
}

void CTabEditLibItems::store() {
  if (current_ < 0 || current_ >= itemCount()) return;
  setItemEnabled(current_, enabled_.GetCheck() == BST_CHECKED);
  std::wstring picture;
  picture_.GetWindowText(picture);
  setItemPicture(current_, Hd_String(picture));
  Hd_StringArray names;
  names_.readColumn(1, names);
  setItemNames(current_, names);
  storeExtra(current_);
}

void CTabEditLibItems::add() {
  // Stored before appending, so edits to the previous item are kept.
  store();
  appendItem();
  current_ = itemCount() - 1;
  fillList();
  show(current_);
}

void CTabEditLibItems::remove() {
  if (current_ < 0) return;
  removeItem(current_);
  // Shows the item that moved into the removed place, else the new last one, or -1 once the list
  // is empty.
  const int next = current_ < itemCount() ? current_ : itemCount() - 1;
  current_ = -1;
  fillList();
  show(next);
}

BOOL CTabEditLibItems::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == listId_ && code == CBN_SELCHANGE) {
    store();
    // The choice is read before fillList, which reselects current_.
    const int chosen = list_.GetCurSel();
    fillList();  // names and marks may have changed with the store
    show(chosen);
    return TRUE;
  }
  if (code == BN_CLICKED && id == kAdd) {
    add();
    return TRUE;
  }
  if (code == BN_CLICKED && id == kRemove) {
    remove();
    return TRUE;
  }
  if (code == BN_CLICKED && id == kEnabled) {
    // Storing makes the new check take effect, and the refill updates the list mark and the
    // enabled controls.
    store();
    fillList();
    show(current_);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CTabEditLibItems::OnCancel() {
  // Escape in the page cancels the dialog that owns it.
  if (CWnd* owner = GetParent() != nullptr ? GetParent()->GetParent() : nullptr) {
    owner->SendMessage(WM_COMMAND, IDCANCEL, 0);
  }
}
