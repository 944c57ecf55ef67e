// CTabEditLibGroups: the group page of the section library editor (template 8138): the section
// groups of the record (CTabEditLibItems), list 1194, frame 1108.
#pragma once

#include "library/tab_edit_lib_items.h"

// Adapts the generic item page to the record's groups, with each hook reading or writing
// data_->groups at index i. Only itemCount checks data_ for null. The other hooks rely on the base
// class calling them with an index below itemCount, which show and store ensure.
class CTabEditLibGroups : public CTabEditLibItems {
 public:
  static constexpr UINT IDD = 8138;
  static constexpr int kList = 1194;
  static constexpr int kFrame = 1108;

  CTabEditLibGroups() : CTabEditLibItems(IDD, kList) {}

 protected:
  int frameId() const override { return kFrame; }
  int itemCount() const override { return data_ != nullptr ? data_->groups.length() : 0; }
  Hd_String itemName(int i) const override { return data_->groups[i].getName(); }
  bool itemEnabled(int i) const override { return data_->groups[i].getEnabled(); }
  void setItemEnabled(int i, bool on) override { data_->groups[i].setEnabled(on); }
  Hd_String itemPicture(int i) const override { return data_->groups[i].getImage(); }
  void setItemPicture(int i, const Hd_String& picture) override { data_->groups[i].setImage(picture); }
  Hd_StringArray itemNames(int i) const override { return data_->groups[i].names; }
  void setItemNames(int i, const Hd_StringArray& names) override {
    // Each given name is written to language k; languages beyond the given names keep their texts.
    for (int k = 0; k < names.length(); ++k) data_->groups[i].setLangs(k, names[k]);
  }
  void appendItem() override { data_->groups.appendNewGrp(); }
  void removeItem(int i) override { data_->groups.removeAt(i); }
};
