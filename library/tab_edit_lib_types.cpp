/*
 * Fills in the type page's own controls on top of the shared item page: the group combo and its
 * parallel groupIds_ array map combo positions to group ids, and refreshGroups rebuilds both
 * together. The table combo is editable, so its text, not its selection, is what is shown and
 * stored, and refilling its list keeps that text.
 */
#include "library/tab_edit_lib_types.h"

#include "platform/hdcore/dialog_controls.h"
#include "platform/hdcore/language_texts.h"

namespace {

constexpr int kNewTypeText = 764;

}  // namespace

void CTabEditLibTypes::DoDataExchange(CDataExchange* dx) {
  CTabEditLibItems::DoDataExchange(dx);
  DDX_Control(dx, kGroup, group_);
  DDX_Control(dx, kTable, table_);
}

BOOL CTabEditLibTypes::OnInitDialog() {
  // The combos are bound by the base; the first type is shown again once they are filled.
  const BOOL result = CTabEditLibItems::OnInitDialog();
  refreshGroups();
  if (data_ != nullptr) refreshTables(data_->tableNames);
  show(current());
  return result;
}

void CTabEditLibTypes::refreshGroups() {
  if (data_ == nullptr) return;
  Hd_StringArray names;
  data_->groups.namesOfAllGroups(names, groupIds_);
  group_.ResetContent();
  FillCombo(group_, names);
  // Only with a valid current type: the current group is reselected by the position of its id in
  // groupIds_, which namesOfAllGroups filled in the same order as the names.
  if (current() >= 0 && current() < itemCount()) group_.SetCurSel(groupIds_.find(data_->types[current()].group));
}

// The text is saved before ResetContent and put back after, because emptying the combo would
// otherwise lose the table the user typed or the type holds.
void CTabEditLibTypes::refreshTables(const Hd_StringArray& tables) {
  std::wstring text;
  table_.GetWindowText(text);
  table_.ResetContent();
  FillCombo(table_, tables);
  table_.SetWindowText(text);
}

void CTabEditLibTypes::appendItem() {
  SectionType type;
  type.names = dialStringAllLangs(kNewTypeText);
  data_->types.append(type);
}

void CTabEditLibTypes::showExtra(int i) {
  group_.SetCurSel(groupIds_.find(data_->types[i].group));
  table_.SetWindowText(data_->types[i].table.str());
}

void CTabEditLibTypes::storeExtra(int i) {
  const int selected = group_.GetCurSel();
  // A combo position with no id behind it, such as -1 when nothing is selected, stores -1, the
  // value for no group.
  data_->types[i].group = groupIds_.isValidIndex(selected) ? groupIds_[selected] : -1;
  std::wstring text;
  table_.GetWindowText(text);
  data_->types[i].table = Hd_String(text);
}

void CTabEditLibTypes::enableExtra(bool valid, bool enabled) {
  for (int id : {kGroupLabel, kGroup, kTableLabel, kTable}) EnDisCtrl(this, id, valid && enabled);
  if (!valid) {
    group_.SetCurSel(-1);
    table_.SetWindowText(L"");
  }
}
