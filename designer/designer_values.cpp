// Hd_DlgDesignerData: finding the live controls, their values, flex buttons and the Tab key.
#include <cmath>

#include "designer/hd_dlg_designer_data.h"
#include "platform/hdcore/dialog_controls.h"
#include "platform/hdcore/language_texts.h"
#include "platform/ui/resources.h"

namespace {

// Icon resource that setBtnIcon loads once into flexIcon_ and then sends to each button it is
// given.
constexpr int kFlexIcon = 239;

// Compares the masked style bits with CBS_DROPDOWNLIST, so it is true only for a combo whose text
// cannot be typed in.
bool isDropDownList(CWnd* wnd) { return (wnd->GetStyle() & 0x3u) == CBS_DROPDOWNLIST; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lookups

bool Hd_DlgDesignerData::findCtrlFromResource(int id, int& index) const {
  // Ids of zero or below never match. The first control with the id wins, and index is left
  // untouched when none is found.
  if (id <= 0) return false;
  for (int i = 0; i < getNrControls(); ++i) {
    if (controls_[static_cast<size_t>(i)]->resourceId == id) {
      index = i;
      return true;
    }
  }
  return false;
}

// Searches the drawn windows, not the descriptions: index is a position in drawn_, and entries
// whose window has not been created are skipped. Unlike findCtrlFromResource, only id 0 is
// rejected here.
bool Hd_DlgDesignerData::findDrawnCtrlFromResource(int id, int& index, CControlRect*& rect) const {
  if (id == 0) return false;
  for (size_t i = 0; i < drawn_.size(); ++i) {
    CControlRect* r = drawn_[i].get();
    if (r->GetSafeHwnd() != nullptr && r->GetDlgCtrlID() == id) {
      index = static_cast<int>(i);
      rect = r;
      return true;
    }
  }
  return false;
}

// Null when no described control carries the id.
Hd_DesignerControl* Hd_DlgDesignerData::getControlFromRes(int id) {
  int index = -1;
  return findCtrlFromResource(id, index) ? controls_[static_cast<size_t>(index)].get() : nullptr;
}

bool Hd_DlgDesignerData::isADynControl(int id) const {
  int index = -1;
  CControlRect* rect = nullptr;
  return findDrawnCtrlFromResource(id, index, rect);
}

bool Hd_DlgDesignerData::getDynControlType(int id, Hd_ControlType& type) const {
  int index = -1;
  if (!findCtrlFromResource(id, index)) return false;
  type = controls_[static_cast<size_t>(index)]->type;
  return true;
}

// True only for ctPatternValue and ctPatternCount. The ctLabel start value is never used, because
// a failed lookup already makes the result false.
bool Hd_DlgDesignerData::isTypeBoltCount(int id) const {
  Hd_ControlType type = ctLabel;
  return getDynControlType(id, type) && (type == ctPatternValue || type == ctPatternCount);
}

// Only variable edits and variable combos are compared with name; the first match wins.
bool Hd_DlgDesignerData::findEditCtrlWithContents(const Hd_String& name, int& index) const {
  for (int i = 0; i < getNrControls(); ++i) {
    const Hd_DesignerControl& c = *controls_[static_cast<size_t>(i)];
    if ((c.type == ctVarEdit || c.type == ctVarCombo) && c.contents.equal(name, false)) {
      index = i;
      return true;
    }
  }
  return false;
}

bool Hd_DlgDesignerData::getFocusedDynControl(int& id) const {
  HWND focus = ::GetFocus();
  if (focus == nullptr) return false;
  // The edit part of a combo box has the focus for its box.
  HWND parent = ::GetParent(focus);
  // Steps to the parent only when that parent is a direct child of dialog_, so focus on a direct
  // child of the dialog is kept as it is. id is written even when the final lookup fails.
  if (parent != nullptr && parent != dialog_ && ::GetParent(parent) == dialog_) focus = parent;
  id = CWnd::FromHandle(focus)->GetDlgCtrlID();
  int index = -1;
  return findCtrlFromResource(id, index);
}

// index is a position in drawn_. It fails for out-of-range positions and for entries whose window
// does not exist yet.
bool Hd_DlgDesignerData::getCtrlPtr(int index, CWnd*& wnd) const {
  if (index < 0 || index >= static_cast<int>(drawn_.size())) return false;
  CControlRect* r = drawn_[static_cast<size_t>(index)].get();
  if (r->GetSafeHwnd() == nullptr) return false;
  wnd = r;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Values

bool Hd_DlgDesignerData::getCtrlValue(int id, Hd_String& value) {
  int index = -1;
  CControlRect* rect = nullptr;
  // The position found in drawn_ is used as the position in controls_, so both lists are expected
  // to run in parallel. The check keeps that position inside controls_.
  if (!findDrawnCtrlFromResource(id, index, rect) || index >= getNrControls()) return false;
  const Hd_DesignerControl& c = *controls_[static_cast<size_t>(index)];
  // Check boxes and cut combos have their own text conversion; every other control reports its
  // window text.
  if (c.type == ctVarCheck) return getCheckValue(rect, value);
  if (c.type == ctCutCombo) return getComboValue(rect, value);
  // Example: a drop-down list with nothing chosen returns -1 from CB_GETCURSEL, so the call fails
  // instead of reporting an empty text.
  if (controlKind(c.type) == Hd_ControlKind::kCombo && isDropDownList(rect) && rect->SendMessage(CB_GETCURSEL) < 0) {
    return false;  // nothing chosen: the caller's value stays
  }
  std::wstring text;
  rect->GetWindowText(text);
  value = text;
  return true;
}

bool Hd_DlgDesignerData::setCtrlValue(int id, const Hd_String& value) {
  int index = -1;
  CControlRect* rect = nullptr;
  if (!findDrawnCtrlFromResource(id, index, rect) || index >= getNrControls()) return false;
  const Hd_DesignerControl& c = *controls_[static_cast<size_t>(index)];
  // Calculation buttons accept any value but keep their caption, and the call still reports
  // success.
  if (c.type == ctCalcSplitButton || c.type == ctCalcRestButton) return true;
  if (c.type == ctVarCheck) return setCheckValue(rect, value);
  if (c.type == ctCutCombo) return setComboValue(rect, value);
  if (controlKind(c.type) == Hd_ControlKind::kCombo && isDropDownList(rect)) {
    // A list shows only its items: a value that is none of them becomes one.
    LRESULT found =
        rect->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str()));
    // CB_ADDSTRING returns the new item's index, which is its sorted position in a sorted list;
    // CB_SETCURSEL then selects that position.
    if (found < 0) found = rect->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value.c_str()));
    rect->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(found));
    return true;
  }
  rect->SetWindowText(value.c_str());
  return true;
}

// Read-only is made by disabling the window, and only variable edits and combos take part.
// Example: readOnly true on an enabled edit calls EnableWindow(FALSE). When the state already
// matches, nothing is sent, but the result is still true.
bool Hd_DlgDesignerData::setCtrlReadOnly(int id, bool readOnly) {
  int index = -1;
  CControlRect* rect = nullptr;
  if (!findDrawnCtrlFromResource(id, index, rect) || index >= getNrControls()) return false;
  const Hd_ControlType type = controls_[static_cast<size_t>(index)]->type;
  if (type != ctVarEdit && type != ctVarCombo) return false;
  const bool enabled = rect->IsWindowEnabled() != FALSE;
  if (enabled == readOnly) rect->EnableWindow(readOnly ? FALSE : TRUE);
  return true;
}

// For cut combos only. The value is the selected index as decimal text, so no selection gives
// "-1"; setting reads the text back as an index.
bool Hd_DlgDesignerData::getSetComboValue(CWnd* wnd, bool get, Hd_String& value) {
  int index = -1;
  if (wnd == nullptr || !findCtrlFromResource(wnd->GetDlgCtrlID(), index)) return false;
  if (controls_[static_cast<size_t>(index)]->type != ctCutCombo) return false;
  if (get) {
    value = Hd_String(static_cast<int>(wnd->SendMessage(CB_GETCURSEL)));
  } else {
    wnd->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(value.toInt()));
  }
  return true;
}

bool Hd_DlgDesignerData::getSetCheckValue(CWnd* wnd, bool get, Hd_String& value) {
  int index = -1;
  if (wnd == nullptr || !findCtrlFromResource(wnd->GetDlgCtrlID(), index)) return false;
  const Hd_ControlType type = controls_[static_cast<size_t>(index)]->type;
  if (type != ctVarCheck && type != ctFlexButton) return false;
  // The language text used for the mixed state, compared with value when setting and returned for
  // an indeterminate box when getting.
  const Hd_String mixed = dialString(695);
  if (get) {
    const LRESULT state = wnd->SendMessage(BM_GETCHECK);
    value = state == BST_INDETERMINATE ? mixed : state == BST_CHECKED ? Hd_String(L"1") : Hd_String(L"0");
    return true;
  }
  // The button's type bits are replaced while its other style bits are kept. BM_SETSTYLE takes the
  // style in its low word, hence the mask. A mixed value needs a three-state style before
  // BST_INDETERMINATE can be shown.
  const DWORD others = wnd->GetStyle() & ~static_cast<DWORD>(BS_TYPEMASK);
  const bool isMixed = value == mixed;
  const DWORD kind = isMixed ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
  wnd->SendMessage(BM_SETSTYLE, (others & 0xFFFFu) | kind, TRUE);
  // Any value above 0 checks the box, for example "2" or "0.5"; "0" and negative values uncheck
  // it.
  wnd->SendMessage(BM_SETCHECK, isMixed ? BST_INDETERMINATE : value.toDouble() > 0 ? BST_CHECKED : BST_UNCHECKED);
  wnd->Invalidate();
  return true;
}

// The second parameter is ignored, and only controls of button kind get the icon.
bool Hd_DlgDesignerData::setBtnIcon(CWnd* wnd, int /*unused*/) {
  int index = -1;
  if (wnd == nullptr || !findCtrlFromResource(wnd->GetDlgCtrlID(), index)) return false;
  if (controlKind(controls_[static_cast<size_t>(index)]->type) != Hd_ControlKind::kButton) return false;
  // The icon is loaded on first use. If loading fails, flexIcon_ stays null, this call fails and
  // the next call tries again.
  if (flexIcon_ == nullptr) flexIcon_ = ui::loadIcon(kFlexIcon);
  if (flexIcon_ == nullptr) return false;
  wnd->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(flexIcon_));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Flex buttons

bool Hd_DlgDesignerData::getFlexBtnsInGroup(const Hd_String& group, Hd_Array<int>& all, Hd_Array<int>& marked) const {
  // Both lists are cleared first, so they hold only this call's result; an empty group gives two
  // empty lists and true. The entries are positions in controls_.
  all.removeAll();
  marked.removeAll();
  if (group.isEmpty()) return true;
  for (int i = 0; i < getNrControls(); ++i) {
    const Hd_DesignerControl& c = *controls_[static_cast<size_t>(i)];
    if (c.type != ctFlexButton || !c.flexGroup.equal(group, false)) continue;
    all.append(i);
    // A flex button counts as marked when the third part of its packed comboList is not empty.
    if (!c.flexPart3.isEmpty()) marked.append(i);
  }
  return true;
}

// groups is not cleared: names already in it are kept, and each flex group not yet present is
// appended once.
void Hd_DlgDesignerData::getFlexBtnsGroups(Hd_StringArray& groups) const {
  for (const auto& c : controls_) {
    if (c->type == ctFlexButton && !groups.contains(c->flexGroup, false)) groups.append(c->flexGroup);
  }
}

bool Hd_DlgDesignerData::findFlexButton(const Hd_String& group, const Hd_String& name, int& index) const {
  for (int i = 0; i < getNrControls(); ++i) {
    const Hd_DesignerControl& c = *controls_[static_cast<size_t>(i)];
    if (c.type == ctFlexButton && c.flexGroup.equal(group, false) && c.contents.equal(name, false)) {
      index = i;
      return true;
    }
  }
  return false;
}

// names is appended to, not cleared, and the call always reports success.
bool Hd_DlgDesignerData::getAllFlexVarsOfGroup(const Hd_String& group, Hd_StringArray& names) const {
  for (const auto& c : controls_) {
    if (c->type == ctFlexButton && c->flexGroup.equal(group, false)) names.append(c->contents);
  }
  return true;
}

bool Hd_DlgDesignerData::getFlexBtnGroupName(int id, Hd_String& group, Hd_String& name) const {
  int index = -1;
  if (!findCtrlFromResource(id, index)) return false;
  const Hd_DesignerControl& c = *controls_[static_cast<size_t>(index)];
  if (c.type != ctFlexButton) return false;
  group = c.flexGroup;
  name = c.contents;
  return true;
}

// status is passed by reference. When setting, 2 (BST_INDETERMINATE) is changed to 0 both in the
// message and in the caller's variable.
bool Hd_DlgDesignerData::getSetFlexBtnStatus(bool set, int index, int& status) {
  const Hd_DesignerControl* c = getControl(index);
  CWnd* wnd = nullptr;
  if (c == nullptr || c->type != ctFlexButton || !getCtrlPtr(index, wnd)) return false;
  if (set) {
    if (status == 2) status = 0;
    wnd->SendMessage(BM_SETCHECK, static_cast<WPARAM>(status));
  } else {
    status = static_cast<int>(wnd->SendMessage(BM_GETCHECK));
  }
  return true;
}

bool Hd_DlgDesignerData::setFlexBtnStatus(const Hd_String& group, const Hd_String& name, int status) {
  int index = -1;
  return findFlexButton(group, name, index) && getSetFlexBtnStatus(true, index, status);
}

// Always returns true, whether or not any button of the group was found.
bool Hd_DlgDesignerData::hideAllFlexBtns(const Hd_String& group) {
  CWnd* dlg = getDlgPtr();
  for (const auto& c : controls_) {
    if (c->type == ctFlexButton && c->flexGroup.equal(group, false)) ShowOrHideCtrl(dlg, c->resourceId, false);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The Tab key

bool Hd_DlgDesignerData::containsEditableCtrls() const {
  // A dialog made only of read-only controls gets neither Tab handling nor an initial focus.
  for (const auto& c : controls_) {
    if (!c->readOnly) return true;
  }
  return false;
}

// The first control with the position wins when several share a tab order.
bool Hd_DlgDesignerData::findCtrlWithTabOrder(int position, int& index) const {
  for (int i = 0; i < getNrControls(); ++i) {
    if (controls_[static_cast<size_t>(i)]->tabOrder == position) {
      index = i;
      return true;
    }
  }
  return false;
}

bool Hd_DlgDesignerData::setFocusToCtrl(int index) {
  CWnd* wnd = nullptr;
  // index is checked against controls_ here and against drawn_ in getCtrlPtr. For edits the whole
  // text is then selected and scrolled into view, so typing replaces it.
  if (index >= getNrControls() || !getCtrlPtr(index, wnd)) return false;
  wnd->SetFocus();
  if (controlKind(controls_[static_cast<size_t>(index)]->type) == Hd_ControlKind::kEdit) {
    wnd->SendMessage(EM_SETSEL, 0, static_cast<LPARAM>(-1));
    wnd->SendMessage(EM_SCROLLCARET);
  }
  return true;
}

// first looks for tab order exactly 1, so numbering is expected to start at 1. Otherwise the
// control with the highest tab order above 0 is chosen, and on ties the earliest one. With no tab
// order above 0, index stays -1 and the call fails.
bool Hd_DlgDesignerData::setFocusToCtrl(bool first) {
  if (!containsEditableCtrls()) return false;
  int index = -1;
  if (first) {
    if (!findCtrlWithTabOrder(1, index)) return false;
  } else {
    int highest = 0;
    for (int i = 0; i < getNrControls(); ++i) {
      if (controls_[static_cast<size_t>(i)]->tabOrder > highest) {
        highest = controls_[static_cast<size_t>(i)]->tabOrder;
        index = i;
      }
    }
    if (index < 0) return false;
  }
  return setFocusToCtrl(index);
}

// Example: the focus is on tab order 3. Tab looks for 4; if it exists it gets the focus and result
// is tmhHandled, otherwise result is tmhLeaveForward. Shift+Tab from 1, or from a position with no
// predecessor, gives tmhLeaveBackward. A false return means the key was not considered, for
// example when the focus is not on a designed control.
bool Hd_DlgDesignerData::handleTabKey(UINT key, Hd_TabMsgHandle& result) {
  result = tmhNotHandled;
  if (key != VK_TAB || getDlgPtr() == nullptr || !containsEditableCtrls()) return false;
  // The high bit of GetKeyState is set while Shift is held down.
  const bool backward = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
  int id = 0;
  int index = -1;
  if (!getFocusedDynControl(id) || id == 0 || !findCtrlFromResource(id, index)) return false;
  const int position = controls_[static_cast<size_t>(index)]->tabOrder;
  int target = -1;
  if (backward) {
    if (position <= 1 || !findCtrlWithTabOrder(position - 1, target)) {
      result = tmhLeaveBackward;
      return true;
    }
  } else if (!findCtrlWithTabOrder(position + 1, target)) {
    result = tmhLeaveForward;
    return true;
  }
  setFocusToCtrl(target);
  result = tmhHandled;
  return true;
}
