// Hd_ProfValuesTable: one profile values table of the section library in memory — a named list of
// profiles of one kind, each row a system name, an in-use flag, a display name per language and
// the dimension values (all cells text).
//
// Columns of `columnNames` and of every row:
//   0 "SysName" (unique in the table), 1 "I/O" ("1" in use, "0" switched off),
//   2 .. 1+L the display names per language (L = getNrLanguages(): 4, or 5 when entry 6 of the
//   column names is exactly "Korean"), 2+L .. the dimension values as number text.
// A profile is named from outside by its qualified name: table name, "-", system name.
//
// File: libDir + "prof\" + name + ".pr", a record file (platform/hdcore/record_files.h): record 0
// the template, record 1 the column names, then one record per row. Reading is strict: a file
// that is not a record file, that has fewer than two records, whose column names do not start
// with "SysName", "I/O", that has a row longer than the column names or a system name twice
// fails with a reason and leaves the table unchanged; shorter rows are padded with empty cells.
// Writing is atomic, makes the "prof\" folder when missing, and never changes the table.
//
// In use: one rule everywhere — a row is in use exactly when its flag is "1" (what the grid's
// check box shows); getFilteredSysNames, getfilteredIdx and removeInactiveEntries all use it.
//
// Grid exchange: setToWk shows the table in an Hd_Spread (column 2 a check-box column, the
// column names in the header row, `name` in every row header; a row longer than the column
// names widens the grid). A table with column names but no rows shows its header row; the result
// is true only when rows were shown. getFromWk reads the header row (also with 0 rows), the
// rows, and the flags in the value view as "1"/"0"; it fails on a grid without columns and keeps
// `name` when row 1's header is empty.
//
// Publishing (setToGlobals) replaces the table in the section table manager without the flag
// column; a table the manager would refuse leaves the published one in place.
#pragma once

#include "module/export.h"
#include "platform/cad/ac_array.h"
#include "platform/cad/error_status.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

class Hd_Spread;
class Hd_SectionTableManager;

class WK_API Hd_ProfValuesTable {
 public:
  Hd_ProfValuesTable() = default;
  Hd_ProfValuesTable(const Hd_ProfValuesTable&) = default;
  Hd_ProfValuesTable& operator=(const Hd_ProfValuesTable&) = default;
  virtual ~Hd_ProfValuesTable() = default;

  Hd_String name;
  Hd_String sectionTemplate;
  Hd_StringArray columnNames;
  Hd_Array<Hd_StringArray> rows;

  // The folder of the table files: libDir + "prof\".
  static Hd_String profileTableFolder();
  // The file of a table name: the folder + fileName, with ".pr" appended unless it ends in ".pr"
  // (letter case ignored).
  static Hd_String tablePath(const Hd_String& fileName);

  bool readFromFile(const Hd_String& fileName);
  // The same, with the reason of a failure in `reason`.
  bool readFromFile(const Hd_String& fileName, Hd_String& reason);
  bool writeToFile(const Hd_String& fileName) const;
  // The reading and the records of a file without the file: what readFromFile checks, and the
  // records writeToFile writes.
  bool fromRecords(const Hd_String& tableName, Hd_Array<Hd_StringArray> records, Hd_String& reason);
  Hd_Array<Hd_StringArray> toRecords() const;

  int getColumnIdx(const Hd_String& columnName) const;
  bool getColumn(Hd_StringArray& out, int col) const;
  bool getColumn(Hd_StringArray& out, const Hd_String& columnName) const;
  bool getRow(Hd_StringArray& out, int row) const;
  bool deleteRow(int row);
  // Inserts a copy of `row` directly below it with a fresh system name (from the copied one) and
  // the current language's display name made of the copied name's text before its first digit
  // and the new system name. Allowed for 0 <= row < number of rows (the last row appends).
  bool insertRow(int row);
  // The same, then the given system name and display name (every language) on the inserted row.
  // eInvalidInput, and nothing inserted, for an empty or existing system name or a bad row.
  Acad::ErrorStatus insertRow(int row, const Hd_String& sysName, const Hd_String& userName);
  Acad::ErrorStatus setSysName(int row, const Hd_String& sysName);
  Acad::ErrorStatus setUserNames(int row, const Hd_String& userName);
  // The row must have exactly 2 + L + values cells; each value is written with one decimal.
  Acad::ErrorStatus setValues(int row, const AcArray<double>& values);

  int getNrLanguages() const;
  void getSysNames(Hd_StringArray& out) const;
  void getFilteredSysNames(Hd_StringArray& out) const;
  bool findSysName(const Hd_String& sysName, int& row) const;
  Hd_String findUnusedSysName(const Hd_String& base) const;
  // The row's position among the rows in use (counting earlier rows in use), -1 out of range.
  int getfilteredIdx(int row) const;
  void removeInactiveEntries();
  // Whether the row is in use (its flag is exactly "1").
  bool isInUse(int row) const;

  bool getFromWk(Hd_Spread& grid);
  bool setToWk(Hd_Spread& grid) const;
  Acad::ErrorStatus setToGlobals(Hd_SectionTableManager* manager) const;

 private:
  void getSysNames(Hd_StringArray& out, bool filtered) const;
};
