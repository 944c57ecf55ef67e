// Hd_DlgDesignerData: the tab order, the designer's layout commands on the tracker's selection,
// and the properties panel of the designer window.
#include <algorithm>
#include <cmath>
#include <limits>

#include "components/hd_dlg_prompt_string.h"
#include "designer/hd_dlg_designer_data.h"
#include "platform/cad/command_line.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/rounding.h"

namespace {

// Pixels added to each edge of a copy through the position accessors, so a copy keeps its size and
// sits below and to the right of its source.
constexpr int kCopyOffset = 20;  // pixels right and down

// Captions of the properties panel per type: contents caption keys, comboList caption keys (the
// comboList edit is enabled exactly when there are some).
struct PanelCaptions {
  // Caption keys for the contents edit, passed to dialString and joined with ';'.
  std::vector<int> contents;
  // Caption keys for the comboList edit; an empty list disables that edit.
  std::vector<int> comboList;
};

// By type value; the comboList edit is enabled exactly for the types with a comboList caption.
const PanelCaptions& captionsOf(int type) {
  // Returned for unknown types: both lists are empty, so the panel shows blank captions and
  // disables the comboList edit.
  static const PanelCaptions kNone;
  // There is one entry per type value, so a type indexes its entry directly.
  static const PanelCaptions kCaptions[kNrControlTypes] = {
      {{827}, {1403}},  // 0 label
      {{827}, {1403}},  // 1 group box
      {{828}, {}},      // 2
      {{828}, {833}},   // 3
      {{829}, {}},      // 4
      {{829}, {}},      // 5
      {{829}, {}},      // 6
      {{}, {}},         // 7 to 12: bolts
      {{}, {}},
      {{}, {}},
      {{}, {}},
      {{}, {}},
      {{}, {}},
      {{830}, {}},  // 13 to 17: profiles
      {{830}, {}},
      {{830}, {}},
      {{830}, {}},
      {{830}, {}},
      {{831}, {}},  // 18 to 22: arrays
      {{831}, {}},
      {{831}, {}},
      {{831}, {}},
      {{831}, {}},
      {{831}, {834}},                     // 23
      {{831}, {}},                        // 24
      {{827}, {1316, 1317, 1318, 1319}},  // 25
      {{827}, {1316, 1317, 1320, 1319}},  // 26
      {{}, {1342}},                       // 27
      {{1406}, {}},                       // 28
      {{827}, {828}},                     // 29
      {{1429}, {705, 1430, 1431}},        // 30
  };
  // A negative type, or one at or above kNrControlTypes, falls back to kNone.
  return type >= 0 && type < kNrControlTypes ? kCaptions[type] : kNone;
}

// Two keys give their two texts separated by one ';', and an empty list gives an empty string.
Hd_String joined(const std::vector<int>& keys) {
  Hd_String text;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) text += L';';
    text += dialString(keys[i]);
  }
  return text;
}

// NaN sorts after every number, so that it can never block a row.
bool above(double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tab order

void Hd_DlgDesignerData::sortAllControls() {
  // Only editable controls that are neither labels nor group boxes get a tab position.
  std::vector<int> collected;
  for (int i = 0; i < getNrControls(); ++i) {
    Hd_DesignerControl& c = *controls_[static_cast<size_t>(i)];
    if (!c.readOnly && c.type != ctLabel && c.type != ctGroupBox) {
      collected.push_back(i);
    } else {
      c.tabOrder = 0;  // out of the sequence: no stale position to land on
    }
  }
  // Positions start at 1, because 0 marks a control that is outside the sequence.
  int next = 1;
  while (!collected.empty()) sortNextRow(collected, next);
}

// Takes one visual row out of collected and numbers it left to right: the row is the highest
// control plus every control whose top is not below that control's bottom. With a top control
// spanning 10 to 30, one with top 25 joins the row and one with top 31 waits for a later call.
void Hd_DlgDesignerData::sortNextRow(std::vector<int>& collected, int& nextPosition) {
  if (collected.empty()) return;
  // The top control: the smallest top edge, the first on a tie; it always joins its own row.
  size_t top = 0;
  for (size_t k = 1; k < collected.size(); ++k) {
    if (above(controls_[static_cast<size_t>(collected[k])]->topLeftY,
              controls_[static_cast<size_t>(collected[top])]->topLeftY)) {
      top = k;
    }
  }
  const double limit = controls_[static_cast<size_t>(collected[top])]->bottomRightY;
  std::vector<int> row;
  std::vector<int> rest;
  for (size_t k = 0; k < collected.size(); ++k) {
    const double y = controls_[static_cast<size_t>(collected[k])]->topLeftY;
    // The k == top test adds the top control even when its bottom is NaN or lies above its top, so
    // the row is never empty.
    if (k == top || y <= limit)
      row.push_back(collected[k]);
    else
      rest.push_back(collected[k]);
  }
  // Only the controls left for later rows stay in collected.
  collected = std::move(rest);
  Hd_Array<double> lefts;
  Hd_Array<int> indexes;
  for (int i : row) {
    const double x = controls_[static_cast<size_t>(i)]->topLeftX;
    // A NaN left edge becomes infinity, so that control is numbered last in its row.
    lefts.append(std::isnan(x) ? std::numeric_limits<double>::infinity() : x);
    indexes.append(i);
  }
  ObjectExportSort(lefts, indexes, true);
  // Positions follow the order indexes holds after the sort, and the count carries over from row
  // to row through nextPosition.
  for (int i : indexes) controls_[static_cast<size_t>(i)]->tabOrder = nextPosition++;
}

// ---------------------------------------------------------------------------------------------
// Commands on the selection

void Hd_DlgDesignerData::copyCurCtrls() {
  // Without a tracker, a selection or a picture, nothing is copied.
  if (!tracker_ || tracker_->selected().empty() || !hasPicture()) return;
  // The stored coordinates are first refreshed from the windows, so copies start from where the
  // user last dragged the sources.
  getSizeFromAllControls();
  const std::vector<int> selected = tracker_->getSelectedIds();
  std::vector<int> copies;
  for (int id : selected) {
    const Hd_DesignerControl* source = getControlFromRes(id);
    if (source == nullptr) continue;
    Hd_DesignerControl copy = *source;
    setTopLeftX(copy, getTopLeftX(*source) + kCopyOffset);
    setBottomRightX(copy, getBottomRightX(*source) + kCopyOffset);
    setTopLeftY(copy, getTopLeftY(*source) + kCopyOffset);
    setBottomRightY(copy, getBottomRightY(*source) + kCopyOffset);
    // The new control's id is kept so that the copies, not their sources, end up selected.
    const int newId = append(copy);
    copies.push_back(newId);
  }
  // Redrawing comes before selecting, so the selection applies to the windows as they are drawn
  // anew.
  redrawAllControls();
  selectCtrls(copies);
}

bool Hd_DlgDesignerData::removeCurControls() {
  if (!tracker_) return false;
  // Removing a window clears the selection: work from a copy of the ids taken first.
  const std::vector<int> selected = tracker_->getSelectedIds();
  for (int id : selected) {
    // The drawn window goes first, then the control record, looked up by its resource id.
    removeDrawnCtrlOnly(id);
    int index = -1;
    if (findCtrlFromResource(id, index)) removeControl(index);
  }
  // True whenever there is a tracker, even when nothing was selected.
  return true;
}

bool Hd_DlgDesignerData::findMostLeftCtrl(const std::vector<int>& ids, int& index) const {
  // The start value never decides anything: the found flag makes the first known control win, and
  // strict < keeps the earlier control on a tie.
  double best = 100000.0;
  bool found = false;
  for (int id : ids) {
    int i = -1;
    if (!findCtrlFromResource(id, i)) continue;
    const double left = getTopLeftX(*controls_[static_cast<size_t>(i)]);
    if (!found || left < best) {
      best = left;
      index = i;
      found = true;
    }
  }
  return found;
}

// Aligns the bottom edge of every other selected control with that of the leftmost one.
bool Hd_DlgDesignerData::outlineCurCtrls() {
  if (!tracker_ || tracker_->selected().empty() || !hasPicture()) return false;
  getSizeFromAllControls();
  const std::vector<int> selected = tracker_->getSelectedIds();
  int anchor = -1;
  if (!findMostLeftCtrl(selected, anchor)) return false;
  const double bottom = getBottomRightY(*controls_[static_cast<size_t>(anchor)]);
  for (int id : selected) {
    int i = -1;
    if (!findCtrlFromResource(id, i) || i == anchor) continue;
    Hd_DesignerControl& c = *controls_[static_cast<size_t>(i)];
    // The height is saved before the bottom moves and set again afterwards.
    const double height = getHeight(c);
    setBottomRightY(c, bottom);
    setHeight(c, height);
  }
  redrawAllControls();
  selectCtrls(selected);
  return true;
}

bool Hd_DlgDesignerData::stickRightCurCtrls() {
  // Works only with exactly two selected controls: the leftmost stays put and the other is placed
  // against its right edge.
  if (!tracker_ || tracker_->selected().size() != 2 || !hasPicture()) return false;
  getSizeFromAllControls();
  const std::vector<int> selected = tracker_->getSelectedIds();
  int anchor = -1;
  if (!findMostLeftCtrl(selected, anchor)) return false;
  int other = -1;
  for (int id : selected) {
    int i = -1;
    if (findCtrlFromResource(id, i) && i != anchor) other = i;
  }
  if (other < 0) return false;
  const Hd_DesignerControl& a = *controls_[static_cast<size_t>(anchor)];
  Hd_DesignerControl& c = *controls_[static_cast<size_t>(other)];
  const double width = getWidth(c);
  const double right = getBottomRightX(a);
  const double bottom = getBottomRightY(a);
  const double height = getHeight(a);
  // With an anchor whose right is 120, bottom 60 and height 20, and another control 50 wide, the
  // other control spans x 120 to 170 and y 40 to 60.
  setTopLeftY(c, bottom - height);
  setTopLeftX(c, right);
  setBottomRightY(c, bottom);
  setBottomRightX(c, right + width);
  redrawAllControls();
  selectCtrls(selected);
  return true;
}

bool Hd_DlgDesignerData::changeCtrlSize(bool width) {
  if (!tracker_ || tracker_->selected().empty() || !hasPicture()) return false;
  getSizeFromAllControls();
  const std::vector<int> selected = tracker_->getSelectedIds();
  Hd_DlgPromptString prompt(getDlgPtr());
  prompt.caption = dialString(width ? 90 : 744);
  prompt.prompt = dialString(width ? 825 : 826);
  // The prompt opens prefilled: 30 when asking for a width, 18 for a height.
  prompt.value = Hd_String(width ? 30 : 18);
  prompt.okText = dialString(1);
  prompt.cancelText = dialString(2);
  if (prompt.DoModal() != IDOK) return false;
  // Only a number above 0: a typo must not make the controls vanish.
  Hd_String text = prompt.value;
  text.trim();
  // Text that is not a number, zero, a negative number, infinity or NaN returns false and changes
  // nothing.
  if (!text.isNumber()) return false;
  const double size = text.toDouble();
  if (!(size > 0) || !std::isfinite(size)) return false;
  for (int id : selected) {
    int i = -1;
    if (findCtrlFromResource(id, i)) changeCtrlSize(i, width, size);
  }
  redrawAllControls();
  selectCtrls(selected);
  return true;
}

bool Hd_DlgDesignerData::changeCtrlSize(int index, bool width, double size) {
  Hd_DesignerControl* c = getControlWrite(index);
  // The same checks apply here, for callers that skip the prompt.
  if (c == nullptr || !hasPicture() || !(size > 0) || !std::isfinite(size)) return false;
  // Stored coordinates are pixels divided by width_ or height_: with width_ 400, a width of 30
  // pixels puts the right edge 0.075 past the left.
  if (width)
    c->bottomRightX = c->topLeftX + size / width_;
  else
    c->bottomRightY = c->topLeftY + size / height_;
  return true;
}

// The selection is replaced by the given ids; ids without a window are skipped by selectById.
void Hd_DlgDesignerData::selectCtrls(const std::vector<int>& ids) {
  if (!tracker_) return;
  tracker_->clearSelection();
  for (int id : ids) tracker_->selectById(id, false);
  if (CWnd* dlg = getDlgPtr()) dlg->Invalidate(TRUE);
}

bool Hd_DlgDesignerData::getSizeFromControl(int index) {
  CWnd* dlg = getDlgPtr();
  // drawn_ has to match controls_ one for one, because the same index is used in both.
  if (dlg == nullptr || !hasPicture() || drawn_.size() != controls_.size()) return false;
  CWnd* wnd = nullptr;
  if (!getCtrlPtr(index, wnd)) return false;
  CRect r;
  wnd->GetWindowRect(&r);
  // Screen coordinates are turned into the dialog's client pixels, the space of the tracker
  // rectangles.
  dlg->ScreenToClient(&r);
  Hd_DesignerControl& c = *controls_[static_cast<size_t>(index)];
  const Hd_ControlKind kind = controlKind(c.type);
  // A combo box shows its closed height, whatever it was given: in design mode its tracker
  // rectangle holds the height the user gave it; in run mode it was drawn with its list's height,
  // so its stored bottom stays.
  if (kind == Hd_ControlKind::kCombo && designMode_)
    r.bottom = r.top + drawn_[static_cast<size_t>(index)]->m_rect.Height();
  // A left edge at pixel 80 with width_ 400 is stored as 0.2.
  c.topLeftX = static_cast<double>(r.left) / width_;
  c.topLeftY = static_cast<double>(r.top) / height_;
  c.bottomRightX = static_cast<double>(r.right) / width_;
  // A combo box in run mode keeps its stored bottom.
  if (designMode_ || kind != Hd_ControlKind::kCombo) c.bottomRightY = static_cast<double>(r.bottom) / height_;
  return true;
}

void Hd_DlgDesignerData::getSizeFromAllControls() {
  // A control whose window cannot be read keeps its stored coordinates.
  for (int i = 0; i < getNrControls(); ++i) getSizeFromControl(i);
}

// Writes each control's stored coordinates to the command line.
void Hd_DlgDesignerData::printPositions() const {
  for (const auto& c : controls_) {
    acutPrintf(L"**** Control %s ****\n", c->contents.c_str());
    acutPrintf(L"Left: %f - Right: %f\n", c->topLeftX, c->bottomRightX);
    acutPrintf(L"Top: %f - Bottom: %f\n", c->topLeftY, c->bottomRightY);
  }
  acutPrintf(L"********\n");
}

// ---------------------------------------------------------------------------------------------
// The properties panel

int Hd_DlgDesignerData::getCurSel() const {
  // -1 without a tracker, unless exactly one control is selected, and for an id of 0 or less or
  // one matching no control.
  if (!tracker_) return -1;
  const int id = tracker_->getSingleSelectedId();
  int index = -1;
  return id > 0 && findCtrlFromResource(id, index) ? index : -1;
}

void Hd_DlgDesignerData::updatePropsOfCurSel() {
  if (!tracker_) return;
  // The flag makes propsOfCurSelUpdated ignore the change notifications raised while the panel is
  // being filled.
  updatingProps_ = true;
  if (designMode_) {
    const int id = tracker_->getSingleSelectedId();
    updateProps(getCurSel());
    // After the panel is filled, the selection is reset to that one control.
    if (id > 0) tracker_->selectById(id, true);
  }
  updatingProps_ = false;
}

void Hd_DlgDesignerData::updateProps(int index) {
  CWnd* type = panel(typeComboId_);
  CWnd* contentsCaption = panel(contentsCaptionId_);
  CWnd* contents = panel(contentsEditId_);
  CWnd* comboCaption = panel(comboListCaptionId_);
  CWnd* combo = panel(comboListEditId_);
  // The type combo, contents edit and comboList edit are required; the caption windows are
  // optional, since show skips null.
  if (!designMode_ || type == nullptr || contents == nullptr || combo == nullptr) return;
  auto show = [](CWnd* wnd, const Hd_String& text, bool enable) {
    if (wnd == nullptr) return;
    wnd->SetWindowText(text.c_str());
    wnd->EnableWindow(enable ? TRUE : FALSE);
  };
  const Hd_DesignerControl* c = getControl(index);
  if (c == nullptr) {
    // -1 clears the type combo's selection; every field is then blanked and disabled.
    type->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    type->EnableWindow(FALSE);
    show(contentsCaption, Hd_String(), false);
    show(contents, Hd_String(), false);
    show(comboCaption, Hd_String(), false);
    show(combo, Hd_String(), false);
    return;
  }
  const PanelCaptions& captions = captionsOf(c->type);
  // The type combo's item index equals the type value.
  type->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(c->type));
  type->EnableWindow(TRUE);
  show(contentsCaption, joined(captions.contents), true);
  show(contents, c->contents, true);
  const bool withList = !captions.comboList.empty();
  show(comboCaption, joined(captions.comboList), withList);
  // A type without comboList captions gets an emptied, disabled list edit.
  show(combo, withList ? c->getMergedExtComboList() : Hd_String(), withList);
}

void Hd_DlgDesignerData::readProps(int index) {
  Hd_DesignerControl* c = getControlWrite(index);
  CWnd* type = panel(typeComboId_);
  CWnd* contents = panel(contentsEditId_);
  CWnd* combo = panel(comboListEditId_);
  if (c == nullptr || !designMode_ || type == nullptr || contents == nullptr || combo == nullptr) return;
  const LRESULT chosen = type->SendMessage(CB_GETCURSEL);
  // A selection outside the type range, such as an empty combo's -1, leaves the type unchanged.
  if (chosen >= 0 && chosen < kNrControlTypes) c->type = static_cast<Hd_ControlType>(chosen);
  std::wstring text;
  contents->GetWindowText(text);
  c->contents = text;
  combo->GetWindowText(text);
  c->setSplitExtComboList(Hd_String(text));
}

bool Hd_DlgDesignerData::propsOfCurSelUpdated() {
  if (!tracker_ || !designMode_ || updatingProps_) return false;
  const int index = getCurSel();
  if (index < 0) return false;
  // A copy taken before reading the panel, so the changes can be found afterwards.
  const Hd_DesignerControl before = *controls_[static_cast<size_t>(index)];
  readProps(index);
  const Hd_DesignerControl& after = *controls_[static_cast<size_t>(index)];
  if (!(after.contents == before.contents)) {
    CWnd* wnd = nullptr;
    // The live window's text is rewritten only when the contents actually changed.
    if (getCtrlPtr(index, wnd)) wnd->SetWindowText(after.contents.c_str());
  }
  if (after.type != before.type) {
    // A type change refreshes sizes from the windows and redraws them all, then selects the
    // control alone again by its resource id.
    getSizeFromAllControls();
    redrawAllControls();
    tracker_->selectById(after.resourceId, true);
    if (CWnd* dlg = getDlgPtr()) dlg->Invalidate(TRUE);
  }
  // True when the contents, the type or the merged combo list changed.
  return !(after.contents == before.contents) || after.type != before.type ||
         !(after.getMergedExtComboList() == before.getMergedExtComboList());
}
