/*
 * Implements the dialog control helpers. Every per-control helper looks its child up through
 * control(), which gives null for a null dialog, a destroyed dialog window or an unknown id; the
 * helper then does nothing and reports false or -1. The check-box helpers map a button's kind to
 * its two-state or three-state twin and then replace only the BS_TYPEMASK bits, so every other
 * style bit survives.
 */
#include "platform/hdcore/dialog_controls.h"

#include <algorithm>

#include "platform/ui/dialog.h"

namespace {

// The IsWindow test keeps GetDlgItem from being called on a stale handle; GetDlgItem itself gives
// null for an id the dialog does not have.
HWND control(CWnd* dlg, int id) {
  if (dlg == nullptr || !IsWindow(dlg->m_hWnd)) return nullptr;
  return GetDlgItem(dlg->m_hWnd, id);
}

// The two-state kind of a check box and its three-state kind; 0 for buttons of other kinds.
UINT twoStateKind(UINT kind) {
  switch (kind) {
    case BS_CHECKBOX:
    case BS_3STATE:
      return BS_CHECKBOX;
    case BS_AUTOCHECKBOX:
    case BS_AUTO3STATE:
      return BS_AUTOCHECKBOX;
    default:
      return 0;
  }
}

// Goes through twoStateKind first, so a box that is already three-state maps back to itself:
// BS_3STATE gives BS_CHECKBOX, which gives BS_3STATE again.
UINT threeStateKind(UINT kind) {
  const UINT two = twoStateKind(kind);
  return two == BS_CHECKBOX ? BS_3STATE : two == BS_AUTOCHECKBOX ? BS_AUTO3STATE : 0;
}

// Replaces the button kind, keeping the other style bits.
void setKind(CButton& box, UINT kind) {
  // Compares only the kind bits and skips SetButtonStyle when they already match.
  const UINT style = box.GetButtonStyle();
  if ((style & BS_TYPEMASK) != kind) box.SetButtonStyle((style & ~BS_TYPEMASK) | kind);
}

}  // namespace

CWnd* getDlgOwner() {
  const std::vector<HWND> modals = ui::modalDialogs();
  // The last entry of ui::modalDialogs is taken as the innermost modal dialog.
  if (!modals.empty()) return CWnd::FromHandle(modals.back());
  if (HWND active = GetActiveWindow()) return CWnd::FromHandle(active);
  return AfxGetMainWnd();
}

bool ShowOrHideCtrl(CWnd* dlg, int id, bool show) {
  HWND h = control(dlg, id);
  if (h == nullptr) return false;
  ShowWindow(h, show ? SW_SHOW : SW_HIDE);
  return true;
}

bool EnDisCtrl(CWnd* dlg, int id, bool enable) {
  HWND h = control(dlg, id);
  if (h == nullptr) return false;
  EnableWindow(h, enable ? TRUE : FALSE);
  return true;
}

bool resizeCtrl(CWnd* dlg, int id, int dx, int dy) {
  HWND h = control(dlg, id);
  if (h == nullptr) return false;
  RECT r;
  GetWindowRect(h, &r);
  // GetWindowRect gives screen pixels, but only width and height are used, and SWP_NOMOVE keeps
  // the position. Example: a width of 100 with dx -150 gives max(0, -50) = 0.
  const int width = std::max(0, static_cast<int>(r.right - r.left) + dx);
  const int height = std::max(0, static_cast<int>(r.bottom - r.top) + dy);
  SetWindowPos(h, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

int getCtrlHeight(CWnd* dlg, int id) {
  HWND h = control(dlg, id);
  if (h == nullptr) return -1;
  RECT r;
  GetWindowRect(h, &r);
  return r.bottom - r.top;
}

int FillCombo(CComboBox& combo, const Hd_StringArray& items) {
  if (!IsWindow(combo.m_hWnd)) return 0;
  combo.ResetContent();
  int added = 0;
  for (const Hd_String& item : items) {
    // Inserting at -1 appends at the end. A negative answer means the insert failed, so it is not
    // counted.
    if (combo.InsertString(-1, item.c_str()) >= 0) ++added;
  }
  combo.SetCurSel(-1);
  return added;
}

int FillList(CListBox& list, const Hd_StringArray& items) {
  if (!IsWindow(list.m_hWnd)) return 0;
  list.ResetContent();
  int added = 0;
  for (const Hd_String& item : items) {
    if (list.InsertString(-1, item.c_str()) >= 0) ++added;
  }
  list.SetCurSel(-1);
  return added;
}

bool disableTriState(CButton& box) {
  if (!IsWindow(box.m_hWnd)) return false;
  const UINT kind = twoStateKind(box.GetButtonStyle() & BS_TYPEMASK);
  if (kind == 0) return false;
  setKind(box, kind);
  // A two-state box cannot show the mixed state, so it is turned into unchecked.
  if (box.GetCheck() == BST_INDETERMINATE) box.SetCheck(BST_UNCHECKED);
  return true;
}

bool changeCheckStatus(CButton& box, int state) {
  if (!IsWindow(box.m_hWnd) || state < BST_UNCHECKED || state > BST_INDETERMINATE) return false;
  const UINT current = box.GetButtonStyle() & BS_TYPEMASK;
  // Unchecked and checked ask for the two-state kind; only BST_INDETERMINATE asks for the
  // three-state one.
  const UINT kind = state == BST_INDETERMINATE ? threeStateKind(current) : twoStateKind(current);
  if (kind == 0) return false;
  setKind(box, kind);
  box.SetCheck(state);
  return true;
}
