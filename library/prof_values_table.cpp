/*
 * Holds one profile values table in memory: a section template, a header of column names and rows
 * of text cells. Each row has SysName in column 0, the in-use flag in column 1, then one display
 * name per language and then the values. The .pr file under the library's prof folder is turned
 * into records and back, and fromRecords checks the header and rows before replacing any member.
 * The row helpers look up, insert, rename and filter rows by system name and flag.
 */
#include "library/prof_values_table.h"

#include <algorithm>

#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/record_files.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/win/files.h"

namespace {

constexpr int kFlagColumn = 1;
constexpr wchar_t kInUse[] = L"1";

}  // namespace

Hd_String Hd_ProfValuesTable::profileTableFolder() { return gSettings.libDir + L"prof\\"; }

Hd_String Hd_ProfValuesTable::tablePath(const Hd_String& fileName) {
  Hd_String path = profileTableFolder() + fileName;
  // Example: "steel" becomes the library folder plus "prof\steel.pr", and "steel.pr" gets no
  // second extension.
  if (!fileName.endsWith(L".pr", false)) path += L".pr";
  return path;
}

bool Hd_ProfValuesTable::readFromFile(const Hd_String& fileName) {
  Hd_String reason;
  return readFromFile(fileName, reason);
}

bool Hd_ProfValuesTable::readFromFile(const Hd_String& fileName, Hd_String& reason) {
  const Hd_String path = tablePath(fileName);
  if (!win::fileExists(path.str())) {
    reason = L"no such file";
    return false;
  }
  Hd_String readName;
  Hd_Array<Hd_StringArray> records;
  // reason tells a missing file apart from one that cannot be parsed; fromRecords supplies reasons
  // for layout errors.
  if (!readFile(path, readName, records)) {
    reason = L"not a table file (a malformed escape or text that is not UTF-8)";
    return false;
  }
  return fromRecords(readName, records, reason);
}

bool Hd_ProfValuesTable::fromRecords(const Hd_String& tableName, Hd_Array<Hd_StringArray> records, Hd_String& reason) {
  // Record 0 holds the section template and record 1 the column names; data rows follow.
  if (records.length() < 2) {
    reason = L"the template and column-name records are missing";
    return false;
  }
  const Hd_StringArray& header = records[1];
  if (header.length() < 2 || !(header[0] == L"SysName") || !(header[1] == L"I/O")) {
    reason = L"the column names do not start with SysName and I/O";
    return false;
  }
  Hd_StringArray seen;
  for (int i = 2; i < records.length(); ++i) {
    Hd_StringArray& row = records[i];
    // Rows longer than the header are refused. Shorter rows are padded to the header's length, so
    // afterwards every row has exactly one cell per column name.
    if (row.length() > header.length()) {
      // i - 1 numbers the data rows from 1, so records[2] is reported as row 1.
      reason = Hd_String::format(L"row %d has %d cells, more than the %d column names", i - 1, row.length(),
                                 header.length());
      return false;
    }
    row.setLength(header.length());
    // System names must be unique within the table; findSysName and insertPlace depend on that.
    if (seen.contains(row[0], true)) {
      reason = L"the system name \"" + row[0] + L"\" occurs twice";
      return false;
    }
    seen.append(row[0]);
  }
  // Members change only here, after every check passed, so a failed read leaves the table as it
  // was.
  name = tableName;
  sectionTemplate = records[0].isEmpty() ? Hd_String() : records[0][0];
  columnNames = header;
  records.removeAt(0);
  records.removeAt(0);
  rows = std::move(records);
  return true;
}

Hd_Array<Hd_StringArray> Hd_ProfValuesTable::toRecords() const {
  Hd_Array<Hd_StringArray> records;
  // The template record holds the template as its only cell, matching what fromRecords reads back
  // from records[0][0].
  records.append(Hd_StringArray{sectionTemplate});
  records.append(columnNames);
  records.append(rows);
  return records;
}

bool Hd_ProfValuesTable::writeToFile(const Hd_String& fileName) const {
  ObjectExportCreateDirectory(profileTableFolder());
  return writeFile(tablePath(fileName), toRecords());
}

int Hd_ProfValuesTable::getColumnIdx(const Hd_String& columnName) const { return columnNames.find(columnName, true); }

bool Hd_ProfValuesTable::getColumn(Hd_StringArray& out, int col) const {
  // The column bound comes from the first row; later rows lacking that column yield empty strings.
  // An empty table returns false and leaves out untouched.
  if (rows.isEmpty() || col < 0 || col >= rows[0].length()) return false;
  out.removeAll();
  for (const Hd_StringArray& row : rows) out.append(col < row.length() ? row[col] : Hd_String());
  return true;
}

bool Hd_ProfValuesTable::getColumn(Hd_StringArray& out, const Hd_String& columnName) const {
  const int col = getColumnIdx(columnName);
  return col >= 0 && getColumn(out, col);
}

bool Hd_ProfValuesTable::getRow(Hd_StringArray& out, int row) const {
  if (!rows.isValidIndex(row)) return false;
  out = rows[row];
  return true;
}

bool Hd_ProfValuesTable::deleteRow(int row) { return rows.isValidIndex(row) && rows.removeAt(row); }

bool Hd_ProfValuesTable::insertRow(int row) {
  if (!rows.isValidIndex(row)) return false;
  const int langCol = getColumnIdx(gMacroLangs.GetCurLanguage());
  Hd_StringArray copy = rows[row];

  // The new display name is the current-language text up to its first number, falling back to the
  // table name when that text is empty or the column is missing.
  Hd_String prefix = name;
  if (langCol >= 0 && langCol < copy.length()) {
    Hd_String text = copy[langCol];
    int position = 0;
    if (findFirstNumbers(text, position)) text = text.left(position);
    if (!text.isEmpty()) prefix = text;
  }
  // A copied row without a system name starts the search for a free name from "1".
  const Hd_String base = copy.isEmpty() || copy[0].isEmpty() ? Hd_String(L"1") : copy[0];
  const Hd_String sysName = findUnusedSysName(base);
  // An empty example row is given one cell per column name (at least one) so that the system name
  // can be stored.
  if (copy.isEmpty()) copy.setLength(std::max(columnNames.length(), 1));
  copy[0] = sysName;
  // Without a column for the current language the display names stay as copied.
  if (langCol >= 0 && langCol < copy.length()) copy[langCol] = prefix + sysName;
  return rows.insertAt(row + 1, copy);
}

Acad::ErrorStatus Hd_ProfValuesTable::insertRow(int row, const Hd_String& sysName, const Hd_String& userName) {
  int existing = -1;
  // Empty or taken system names and rows shorter than SysName, I/O and the language cells are
  // refused before anything is inserted.
  if (sysName.isEmpty() || findSysName(sysName, existing) || !rows.isValidIndex(row)) return Acad::eInvalidInput;
  if (rows[row].length() < getNrLanguages() + 2) return Acad::eInvalidInput;
  if (!insertRow(row)) return Acad::eInvalidInput;
  if (setSysName(row + 1, sysName) != Acad::eOk || setUserNames(row + 1, userName) != Acad::eOk) {
    // When renaming fails, the row inserted just before is removed, so an error leaves the rows as
    // they were.
    rows.removeAt(row + 1);
    return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

Acad::ErrorStatus Hd_ProfValuesTable::setSysName(int row, const Hd_String& sysName) {
  if (!rows.isValidIndex(row) || rows[row].isEmpty()) return Acad::eInvalidInput;
  rows[row][0] = sysName;
  return Acad::eOk;
}

Acad::ErrorStatus Hd_ProfValuesTable::setUserNames(int row, const Hd_String& userName) {
  const int languages = getNrLanguages();
  if (!rows.isValidIndex(row) || rows[row].length() < languages + 2) return Acad::eInvalidInput;
  // Every language column gets the same display name.
  for (int i = 2; i < 2 + languages; ++i) rows[row][i] = userName;
  return Acad::eOk;
}

Acad::ErrorStatus Hd_ProfValuesTable::setValues(int row, const AcArray<double>& values) {
  const int first = 2 + getNrLanguages();
  // The row must have exactly one value cell per given value after the language columns.
  if (!rows.isValidIndex(row) || rows[row].length() != first + values.length()) return Acad::eInvalidInput;
  for (int i = 0; i < values.length(); ++i) rows[row][first + i] = Hd_String(values[i], 1, false);
  return Acad::eOk;
}

int Hd_ProfValuesTable::getNrLanguages() const {
  // A header with "Korean" in column 6 has five language columns; any other header is taken to
  // have four.
  return columnNames.length() > 6 && columnNames[6] == L"Korean" ? 5 : 4;
}

bool Hd_ProfValuesTable::isInUse(int row) const {
  return rows.isValidIndex(row) && rows[row].length() > kFlagColumn && rows[row][kFlagColumn] == kInUse;
}

void Hd_ProfValuesTable::getSysNames(Hd_StringArray& out) const { getSysNames(out, false); }
void Hd_ProfValuesTable::getFilteredSysNames(Hd_StringArray& out) const { getSysNames(out, true); }

void Hd_ProfValuesTable::getSysNames(Hd_StringArray& out, bool filtered) const {
  out.removeAll();
  Hd_StringArray sysNames, flags;
  // Unequal column lengths cannot happen after getColumn, since both take one entry per row; on
  // failure out stays empty.
  if (!getColumn(sysNames, 0) || !getColumn(flags, kFlagColumn) || sysNames.length() != flags.length()) return;
  for (int i = 0; i < sysNames.length(); ++i) {
    if (filtered && !(flags[i] == kInUse)) continue;
    // Names come back qualified with the table name, such as "tableName-sysName".
    out.append(name + L"-" + sysNames[i]);
  }
}

bool Hd_ProfValuesTable::findSysName(const Hd_String& sysName, int& row) const {
  for (int i = 0; i < rows.length(); ++i) {
    if (!rows[i].isEmpty() && rows[i][0] == sysName) {
      row = i;
      return true;
    }
  }
  return false;
}

Hd_String Hd_ProfValuesTable::findUnusedSysName(const Hd_String& base) const {
  Hd_StringArray sysNames;
  getColumn(sysNames, 0);
  return findNonExistingString(sysNames, base);
}

int Hd_ProfValuesTable::getfilteredIdx(int row) const {
  Hd_StringArray flags;
  // Example: flags "1", "0", "1", "1" and row 3 give 3 - 1 = 2. The flag of the row itself is not
  // checked.
  if (!getColumn(flags, kFlagColumn) || row < 0 || row >= flags.length()) return -1;
  int index = row;
  for (int i = 0; i < row; ++i) {
    if (!(flags[i] == kInUse)) --index;
  }
  return index;
}

void Hd_ProfValuesTable::removeInactiveEntries() {
  // Walking backwards keeps the indices of rows not yet visited valid as rows are removed. Rows
  // with fewer than two cells are kept.
  for (int i = rows.length() - 1; i >= 0; --i) {
    if (rows[i].length() >= 2 && !isInUse(i)) rows.removeAt(i);
  }
}

