// CCheckComboBox: the core's drop-down list combo box with a check mark per item. It subclasses a
// combo box of a dialog template (DDX_Control, SubclassDlgItem).
//
// - SetCheck(index, check) / GetCheck(index) by code; neither notifies anybody. An index out of
//   range gives FALSE and changes nothing. Items start unchecked; a mark stays with its item when
//   other items are added, inserted or deleted, by the wrapper's methods or by messages sent to
//   the window (combo_item_shadow.h).
// - A user's choice of an item only selects it (CBN_SELCHANGE, as in any combo box); the marks
//   do not change.
// - The closed box shows the selected item with its mark: a small box, ticked when checked, left
//   of the item's text.
// - The dump adds ` checks=[1,0,...]`, one entry per item.
#pragma once

#include "platform/hdcore/combo_item_shadow.h"
#include "platform/hdcore/export.h"
#include "platform/ui/controls.h"

class HDCORE_API CCheckComboBox : public CComboBox {
 public:
  BOOL SetCheck(int index, BOOL check);
  BOOL GetCheck(int index) const;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnPaint() override;

 private:
  hd::ComboItemShadow<int> checks_;
};
