/*
 * Keeps every profile table of the library's prof folder in memory and answers lookups by table
 * name, template and qualified "table-SysName" names. Each public query calls ensureLoaded, which
 * loads lazily and loads again when libDir changes. loadFromFolder reads each .pr record file:
 * record 0 holds the template, record 1 the column names, and the rest are rows. Column 1 is
 * removed from the column names and from every row before the table is added. In each table,
 * column 0 is SysName, then come four or five language columns, then the value columns.
 */
#include "platform/hdcore/section_tables.h"

#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/record_files.h"
#include "platform/hdcore/settings.h"

// The one shared set used throughout the program.
Hd_SectionTableManager gSectionTables;

namespace {

// Column 0 holds SysName; the language columns start right after it.
constexpr int kFirstLanguageColumn = 1;

}  // namespace

bool Hd_SectionTable::operator==(const Hd_SectionTable& o) const {
  return name == o.name && fileName == o.fileName && sectionTemplate == o.sectionTemplate &&
         columnNames == o.columnNames && rows == o.rows;
}

int Hd_SectionTable::nrLanguages() const {
  // The fifth language column exists only when it is named exactly "Korean".
  const int fifth = kFirstLanguageColumn + 4;
  // Example: columns SysName, four languages and then "Korean" at index 5 give 5 languages, so
  // value columns start at index 6; any other name there gives 4.
  return columnNames.length() > fifth && columnNames[fifth] == L"Korean" ? 5 : 4;
}

Hd_StringArray Hd_SectionTable::valueColumnNames() const {
  Hd_StringArray out;
  for (int i = kFirstLanguageColumn + nrLanguages(); i < columnNames.length(); ++i) out.append(columnNames[i]);
  return out;
}

int Hd_SectionTable::findRow(const Hd_String& sysName) const {
  for (int r = 0; r < rows.length(); ++r) {
    if (rows[r].length() > 0 && rows[r][0] == sysName) return r;
  }
  return -1;
}

// Tries the working language, then English, using only non-empty cells inside the language
// columns; otherwise it returns the row's SysName.
Hd_String Hd_SectionTable::userName(int row) const {
  if (!rows.isValidIndex(row)) return {};
  const Hd_StringArray& cells = rows[row];
  for (const Hd_String& language : {gMacroLangs.GetCurLanguage(), Hd_String(L"English")}) {
    const int col = columnNames.find(language, true);
    if (col >= kFirstLanguageColumn && col < kFirstLanguageColumn + nrLanguages() && col < cells.length() &&
        !cells[col].isEmpty()) {
      return cells[col];
    }
  }
  return cells.length() > 0 ? cells[0] : Hd_String();
}

bool Hd_SectionTableManager::splitQualifiedName(const Hd_String& qualified, Hd_String& table, Hd_String& sysName) {
  Hd_String left;
  Hd_String right;
  // Both parts must be non-empty; otherwise the outputs are left untouched.
  if (!qualified.splitAtSymbol(L'-', left, right) || left.isEmpty() || right.isEmpty()) return false;
  table = left;
  sysName = right;
  return true;
}

void Hd_SectionTableManager::ensureLoaded() {
  // Also reloads when the library folder has changed since the last load.
  if (loaded_ && loadedFor_ == gSettings.libDir) return;
  loaded_ = true;
  loadedFor_ = gSettings.libDir;
  tables_.removeAll();
  loadErrors_.removeAll();
  if (!gSettings.libDir.isEmpty()) loadFromFolder(gSettings.libDir + L"prof\\");
}

int Hd_SectionTableManager::loadFromFolder(const Hd_String& folder) {
  // Marks the set as loaded for the current library, so an explicit load is not replaced.
  loaded_ = true;
  loadedFor_ = gSettings.libDir;
  tables_.removeAll();
  loadErrors_.removeAll();
  Hd_StringArray files;
  ObjectExportFindFiles(folder, L"*.pr", files);
  for (const Hd_String& path : files) {
    Hd_String name;
    Hd_Array<Hd_StringArray> records;
    if (!readFile(path, name, records)) {
      loadErrors_.append(path + L": not a readable record file");
      continue;
    }
    // Needs a template record of at most one field, then column names of at least two fields
    // beginning with SysName; files that fail are listed in loadErrors_ and skipped.
    if (records.length() < 2 || records[0].length() > 1 || records[1].length() < 2 ||
        !(records[1][0] == L"SysName")) {
      loadErrors_.append(path + L": expected a template record and column names starting with SysName, I/O");
      continue;
    }
    // Published rows leave out column 1, the in-use flag; rows switched off are published too.
    const auto withoutFlag = [](const Hd_StringArray& in) {
      Hd_StringArray out = in;
      // Index 1 is removed from the column names and from every row alike, so cells stay lined up
      // with their column names.
      if (out.length() > 1) out.removeAt(1);
      return out;
    };
    Hd_Array<Hd_StringArray> rows;
    for (int r = 2; r < records.length(); ++r) rows.append(withoutFlag(records[r]));
    Hd_String tmpl = records[0].isEmpty() ? Hd_String() : records[0][0];
    // A template containing a dot gets "Prof\" in front of it; a template without one is kept as
    // written.
    if (tmpl.findChar(L'.') >= 0) tmpl = Hd_String(L"Prof\\") + tmpl;
    // The table name comes from the file's base name, so a second file with the same name
    // (compared with equal(..., false)) is refused.
    if (addSectionTable(name + L".pr", tmpl, withoutFlag(records[1]), rows) != Acad::eOk) {
      loadErrors_.append(path + L": a table of this name is already loaded");
    }
  }
  return tables_.length();
}

void Hd_SectionTableManager::reload() {
  // Only clears the set; the next query loads it again.
  loaded_ = false;
  tables_.removeAll();
  loadErrors_.removeAll();
}

int Hd_SectionTableManager::length() {
  ensureLoaded();
  return tables_.length();
}

const Hd_SectionTable* Hd_SectionTableManager::tableAt(int i) {
  ensureLoaded();
  return tables_.isValidIndex(i) ? &tables_[i] : nullptr;
}

const Hd_SectionTable* Hd_SectionTableManager::findTable(int sectionType) {
  ensureLoaded();
  // Compares the template text with the decimal text of the number.
  const Hd_String wanted(sectionType);
  for (const Hd_SectionTable& t : tables_) {
    if (t.sectionTemplate == wanted) return &t;
  }
  return nullptr;
}

const Hd_SectionTable* Hd_SectionTableManager::findTable(const Hd_String& templateDrawing) {
  ensureLoaded();
  // Matches on the file-name part only, using equal(..., false), so folders are ignored.
  const Hd_String wanted = templateDrawing.fileName();
  if (wanted.isEmpty()) return nullptr;
  for (const Hd_SectionTable& t : tables_) {
    if (t.sectionTemplate.fileName().equal(wanted, false)) return &t;
  }
  return nullptr;
}

const Hd_SectionTable* Hd_SectionTableManager::findTableByName(const Hd_String& name) {
  ensureLoaded();
  for (const Hd_SectionTable& t : tables_) {
    if (t.name.equal(name, false)) return &t;
  }
  return nullptr;
}

bool Hd_SectionTableManager::hasTable(const Hd_String& name) { return findTableByName(name) != nullptr; }

// Removes the table from memory only; no file is touched.
Acad::ErrorStatus Hd_SectionTableManager::removeTable(const Hd_String& name) {
  ensureLoaded();
  for (int i = 0; i < tables_.length(); ++i) {
    if (tables_[i].name.equal(name, false)) {
      tables_.removeAt(i);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus Hd_SectionTableManager::addSectionTable(const Hd_String& fileName, const Hd_String& sectionTemplate,
                                                          const Hd_StringArray& columnNames,
                                                          const Hd_Array<Hd_StringArray>& rows) {
  ensureLoaded();
  Hd_SectionTable t;
  t.name = fileName.fileNameWithoutExtension();
  if (t.name.isEmpty() || columnNames.isEmpty() || !(columnNames[0] == L"SysName")) return Acad::eInvalidInput;
  if (findTableByName(t.name) != nullptr) return Acad::eDuplicateKey;
  // The stored file name is rebuilt from the table name, whatever extension was passed in.
  t.fileName = t.name + L".pr";
  t.sectionTemplate = sectionTemplate;
  t.columnNames = columnNames;
  t.rows = rows;
  tables_.append(std::move(t));
  return Acad::eOk;
}

const Hd_SectionTable* Hd_SectionTableManager::findSection(const Hd_String& qualified, int& row) {
  Hd_String table;
  Hd_String sys;
  if (!splitQualifiedName(qualified, table, sys)) return nullptr;
  const Hd_SectionTable* t = findTableByName(table);
  if (t == nullptr) return nullptr;
  row = t->findRow(sys);
  // row is set to -1 when the table exists but the SysName is not in it; it is left unchanged when
  // the name cannot be split.
  return row >= 0 ? t : nullptr;
}

Acad::ErrorStatus Hd_SectionTableManager::getUserName(const Hd_String& qualified, Hd_String& userName) {
  int row = -1;
  const Hd_SectionTable* t = findSection(qualified, row);
  if (t == nullptr) return Acad::eKeyNotFound;
  userName = t->userName(row);
  return Acad::eOk;
}

Acad::ErrorStatus Hd_SectionTableManager::getSystemName(const Hd_String& userName, Hd_String& qualified) {
  ensureLoaded();
  // The first pass compares with equal(..., true) and the second with false, so a first-pass match
  // in any table wins over a second-pass match.
  for (const bool exact : {true, false}) {
    for (const Hd_SectionTable& t : tables_) {
      const int lastName = kFirstLanguageColumn + t.nrLanguages();
      for (const Hd_StringArray& cells : t.rows) {
        // Searches SysName and the language columns only, never the value columns.
        for (int c = 0; c < lastName && c < cells.length(); ++c) {
          if (!cells[c].isEmpty() && cells[c].equal(userName, exact)) {
            qualified = t.name + L"-" + cells[0];
            return Acad::eOk;
          }
        }
      }
    }
  }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus Hd_SectionTableManager::getSectionValue(const Hd_String& qualified, int k, Hd_String& value) {
  int row = -1;
  const Hd_SectionTable* t = findSection(qualified, row);
  if (t == nullptr) return Acad::eKeyNotFound;
  // k counts value columns from 0: with 4 languages, k = 0 reads column 5.
  const int col = kFirstLanguageColumn + t->nrLanguages() + k;
  // The index must lie inside both the column names and the row's own cells.
  if (k < 0 || col >= t->columnNames.length() || col >= t->rows[row].length()) return Acad::eInvalidIndex;
  value = t->rows[row][col];
  return Acad::eOk;
}

Acad::ErrorStatus Hd_SectionTableManager::getSectionColumnNames(const Hd_String& qualified, Hd_StringArray& names) {
  int row = -1;
  const Hd_SectionTable* t = findSection(qualified, row);
  if (t == nullptr) return Acad::eKeyNotFound;
  names = t->valueColumnNames();
  return Acad::eOk;
}
