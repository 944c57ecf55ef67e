// Small helpers dialogs use on their controls, and the owner of the core's own dialogs.
//
// Contracts:
// - getDlgOwner: the innermost running modal dialog, else the active window, else the main
//   window; null when there is none of them.
// - ShowOrHideCtrl / EnDisCtrl / resizeCtrl act on the direct child `id` of `dlg`; a missing
//   dialog or id is harmless: false, nothing happens. They return true when the control exists.
// - resizeCtrl grows (positive) or shrinks (negative) the control by dx, dy pixels keeping its
//   top-left corner; a size never goes below 0. getCtrlHeight gives the control's height in
//   pixels, -1 for a missing control.
// - FillCombo / FillList empty the box and add the texts in the array's order, also in a sorted
//   box (each is inserted at the end, which a sorted box does not reorder); nothing is selected
//   afterwards. They give the number of items added (0 for a box without a window).
// - Check boxes: disableTriState turns a three-state box into the two-state box of the same
//   kind (automatic or not) and an indeterminate state into unchecked. changeCheckStatus(box,
//   state) shows `state` (0 unchecked, 1 checked, 2 mixed: the values differ) and makes the box
//   three-state exactly when state is 2, two-state otherwise, so a user can choose "mixed" again
//   only where it was offered. Both keep every other style bit; both leave buttons that are no
//   check box alone, and changeCheckStatus refuses a state outside 0..2; false then.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/ui/controls.h"

HDCORE_API CWnd* getDlgOwner();

HDCORE_API bool ShowOrHideCtrl(CWnd* dlg, int id, bool show);
HDCORE_API bool EnDisCtrl(CWnd* dlg, int id, bool enable);
HDCORE_API bool resizeCtrl(CWnd* dlg, int id, int dx, int dy);
HDCORE_API int getCtrlHeight(CWnd* dlg, int id);

HDCORE_API int FillCombo(CComboBox& combo, const Hd_StringArray& items);
HDCORE_API int FillList(CListBox& list, const Hd_StringArray& items);

HDCORE_API bool disableTriState(CButton& box);
HDCORE_API bool changeCheckStatus(CButton& box, int state);
