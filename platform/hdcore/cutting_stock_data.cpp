#include "platform/hdcore/cutting_stock_data.h"

Hd_Array<Hd_StringArray> DlgCSP2Table::rowsOf(int group) const {
  Hd_Array<Hd_StringArray> out;
  for (int i = 0; i < rows.length() && i < rowGroups.length(); ++i) {
    if (rowGroups[i] == group) out.append(rows[i]);
  }
  return out;
}

void DlgCSP2Table::removeRows(int group) {
  // Tags and rows stay parallel: a row without a tag (a shorter tag list) belongs to no group.
  for (int i = rowGroups.length() - 1; i >= 0; --i) {
    if (rowGroups[i] != group) continue;
    rowGroups.removeAt(i);
    if (i < rows.length()) rows.removeAt(i);
  }
}

void DlgCSP2Table::replaceRows(int group, const Hd_Array<Hd_StringArray>& groupRows) {
  removeRows(group);
  // Untagged rows at the end would take the new tags: they are dropped first.
  while (rows.length() > rowGroups.length()) rows.removeAt(rows.length() - 1);
  while (rowGroups.length() > rows.length()) rowGroups.removeAt(rowGroups.length() - 1);
  for (const Hd_StringArray& row : groupRows) {
    rowGroups.append(group);
    rows.append(row);
  }
}
