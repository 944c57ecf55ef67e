// DlgCSP2Data: the input lists of the cutting-stock optimisation, per group of the user's: three
// tables of rows, the second (stock list, ".shp" files) and the third (buy list, ".buy" files)
// also kept in files in a folder per group.
//
// Every table holds the rows of all groups in one list; each row is tagged with its group's id
// in the parallel list rowGroups. The groups' ids and names are parallel lists too. The table
// helpers keep the tags and rows in step:
// - rowsOf gives every row tagged with the id, in table order, wherever they stand;
// - replaceRows removes every row of the group and appends the given rows tagged with its id;
// - removeRows removes every row of the group.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string_array.h"

struct HDCORE_API DlgCSP2Table {
  Hd_StringArray columnNames;
  Hd_Array<int> rowGroups;
  Hd_Array<Hd_StringArray> rows;

  Hd_Array<Hd_StringArray> rowsOf(int group) const;
  void replaceRows(int group, const Hd_Array<Hd_StringArray>& groupRows);
  void removeRows(int group);

  bool operator==(const DlgCSP2Table&) const = default;
};

struct DlgCSP2Data {
  bool stockOnly = false;
  Hd_Array<int> groupIds;
  Hd_StringArray groupNames;
  DlgCSP2Table table1;
  DlgCSP2Table table2;
  DlgCSP2Table table3;

  // Table 1, 2 or 3.
  DlgCSP2Table& table(int n) { return n == 1 ? table1 : n == 2 ? table2 : table3; }
  const DlgCSP2Table& table(int n) const { return n == 1 ? table1 : n == 2 ? table2 : table3; }

  bool operator==(const DlgCSP2Data&) const = default;
};
