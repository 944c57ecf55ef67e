// CTabEditLibItems: what the group page and the type page of the section library editor share —
// a drop-down list of the items with a check mark showing each one's enabled flag (1194 / 1199),
// add (1189) and remove (1190), an enabled check box (1185), a picture combo (1195, the record's
// picture names) and a grid of the item's names, one row per language (over 1193).
//
// The page shows one item at a time (current index, -1 before the first). Showing enables the
// controls, then the picture and names controls only when the item is enabled; with no valid
// item every control but the list, add and remove is disabled. Storing (before any change of
// selection, when the check box is clicked, and by the owner on tab switch and OK) writes the
// check box, the picture text and the names back into the record. Remove keeps the index, or
// takes the new last item when the last one went. Escape in the page cancels the owning dialog;
// Enter does nothing.
#pragma once

#include "components/anchor_layout.h"
#include "components/hd_spread.h"
#include "platform/hdcore/check_combo_box.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/hdcore/section_library.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

class CTabEditLibItems : public CDialog {
 public:
  static constexpr int kAdd = 1189;
  static constexpr int kRemove = 1190;
  static constexpr int kEnabled = 1185;
  static constexpr int kPictureLabel = 1186;
  static constexpr int kPicture = 1195;
  static constexpr int kNamesFrame = 1188;
  static constexpr int kNames = 1193;

  CTabEditLibItems(UINT templateId, int listId) : CDialog(templateId), listId_(listId) {}

  void bind(DlgEditLibData* data) { data_ = data; }
  int current() const { return current_; }
  // Writes the shown item back into the record (nothing without a valid item).
  void store();

 protected:
  // What differs between groups and types.
  virtual int frameId() const = 0;  // the frame around the item's properties
  virtual int itemCount() const = 0;
  virtual Hd_String itemName(int i) const = 0;
  virtual bool itemEnabled(int i) const = 0;
  virtual void setItemEnabled(int i, bool on) = 0;
  virtual Hd_String itemPicture(int i) const = 0;
  virtual void setItemPicture(int i, const Hd_String& picture) = 0;
  virtual Hd_StringArray itemNames(int i) const = 0;
  virtual void setItemNames(int i, const Hd_StringArray& names) = 0;
  virtual void appendItem() = 0;
  virtual void removeItem(int i) = 0;
  // The page's own controls: shown, stored and enabled with the shared ones.
  virtual void showExtra(int /*i*/) {}
  virtual void storeExtra(int /*i*/) {}
  virtual void enableExtra(bool /*valid*/, bool /*enabled*/) {}

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy) override;

  void fillList();
  void show(int i);

  DlgEditLibData* data_ = nullptr;
  CCheckComboBox list_;
  CButton enabled_;
  CComboBox picture_;
  Hd_Spread names_;

 private:
  void add();
  void remove();

  int listId_;
  int current_ = -1;
  AnchorLayout layout_;
};
