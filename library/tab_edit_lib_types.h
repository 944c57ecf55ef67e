// CTabEditLibTypes: the type page of the section library editor (template 8139): the section
// types of the record (CTabEditLibItems), list 1199, frame 1081, and per type its group (combo
// 1196, a drop-down list of all groups; none stores -1) and its table (editable combo 1198).
// New types are named with text 764 in every language. Like the picture and names, the group and
// table controls are enabled only for an enabled type.
//
// The owner calls refreshGroups and refreshTables when the page comes to the front: the group
// combo is rebuilt from the record's groups (keeping the current type's group), the table combo
// refilled from the values page's working list without changing its text.
#pragma once

#include "library/tab_edit_lib_items.h"
#include "platform/hdcore/hd_array.h"

class CTabEditLibTypes : public CTabEditLibItems {
 public:
  static constexpr UINT IDD = 8139;
  static constexpr int kList = 1199;
  static constexpr int kFrame = 1081;
  static constexpr int kGroupLabel = 1187;
  static constexpr int kGroup = 1196;
  static constexpr int kTableLabel = 1192;
  static constexpr int kTable = 1198;

  CTabEditLibTypes() : CTabEditLibItems(IDD, kList) {}

  void refreshGroups();
  void refreshTables(const Hd_StringArray& tables);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  int frameId() const override { return kFrame; }
  int itemCount() const override { return data_ != nullptr ? data_->types.length() : 0; }
  Hd_String itemName(int i) const override { return data_->types[i].getName(); }
  bool itemEnabled(int i) const override { return data_->types[i].enabled; }
  void setItemEnabled(int i, bool on) override { data_->types[i].enabled = on; }
  Hd_String itemPicture(int i) const override { return data_->types[i].picture; }
  void setItemPicture(int i, const Hd_String& picture) override { data_->types[i].picture = picture; }
  Hd_StringArray itemNames(int i) const override { return data_->types[i].names; }
  void setItemNames(int i, const Hd_StringArray& names) override { data_->types[i].names = names; }
  void appendItem() override;
  void removeItem(int i) override { data_->types.removeAt(i); }
  void showExtra(int i) override;
  void storeExtra(int i) override;
  void enableExtra(bool valid, bool enabled) override;

 private:
  CComboBox group_;
  CComboBox table_;
  Hd_Array<long> groupIds_;
};
