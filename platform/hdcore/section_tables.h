// The section tables: every profile table of the library, published for look-ups by section name.
//
// A section is named by its qualified profile name: table name, "-", system name
// ("HEA-HEA200"); the table name is the part before the first "-". A published table
// (Hd_SectionTable) holds the rows of a profile table without its in-use column: column 0 the
// system name, then one display-name column per product language (4, or 5 when the column after
// the fourth language is exactly "Korean"), then the dimension values. The dimension columns
// are the section's "column names"; getSectionValue(section, k) is the text of dimension k.
//
// gSectionTables loads the library's profile tables (libDir + "prof\*.pr", record files: record
// 0 the template, record 1 the column names, then one record per row) when it is first asked
// after libDir was set or changed; a file that does not read as such a table is skipped and
// named in loadErrors(). addSectionTable / removeTable change the published set in memory only.
#pragma once

#include "platform/cad/error_status.h"
#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

class HDCORE_API Hd_SectionTable {
 public:
  Hd_String name;             // the table name (the file's base name)
  Hd_String fileName;         // name + ".pr"
  Hd_String sectionTemplate;  // a section type number ("1".."24") or a template drawing "Prof\x.dwg"
  Hd_StringArray columnNames;  // "SysName", the language names, the dimension names
  Hd_Array<Hd_StringArray> rows;

  virtual ~Hd_SectionTable() = default;
  bool operator==(const Hd_SectionTable& o) const;

  int nrLanguages() const;
  // The dimension names (the columns after the language columns).
  Hd_StringArray valueColumnNames() const;
  // Row of the system name (exact match), or -1.
  int findRow(const Hd_String& sysName) const;
  // The display name of a row in the working language, else English, else the system name.
  Hd_String userName(int row) const;
};

class HDCORE_API Hd_SectionTableManager {
 public:
  virtual ~Hd_SectionTableManager() = default;

  // Splits a qualified name at its first "-"; false when there is none or a part is empty.
  static bool splitQualifiedName(const Hd_String& qualified, Hd_String& table, Hd_String& sysName);

  // The table whose template is the section type number `sectionType`, or null.
  const Hd_SectionTable* findTable(int sectionType);
  // The table whose template drawing has this name (the file name compared ignoring case, with
  // or without a folder), or null.
  const Hd_SectionTable* findTable(const Hd_String& templateDrawing);
  // The table of this name (ignoring case), or null.
  const Hd_SectionTable* findTableByName(const Hd_String& name);
  bool hasTable(const Hd_String& name);
  Acad::ErrorStatus removeTable(const Hd_String& name);
  // Publishes a table: the name is fileName without folder and extension. Fails (eInvalidInput)
  // for an empty name or column names that do not start with the system-name column, and
  // (eDuplicateKey) when a table of that name is already published: remove it first.
  Acad::ErrorStatus addSectionTable(const Hd_String& fileName, const Hd_String& sectionTemplate,
                                    const Hd_StringArray& columnNames, const Hd_Array<Hd_StringArray>& rows);

  // The display name of a section in the working language; eKeyNotFound for an unknown section.
  Acad::ErrorStatus getUserName(const Hd_String& qualified, Hd_String& userName);
  // The qualified name of the section with this display name (in any language) or system name;
  // exact matches first, then ignoring case. eKeyNotFound when none.
  Acad::ErrorStatus getSystemName(const Hd_String& userName, Hd_String& qualified);
  // The text of dimension k (0-based) of the section; eKeyNotFound for an unknown section,
  // eInvalidIndex for a k outside its dimensions.
  Acad::ErrorStatus getSectionValue(const Hd_String& qualified, int k, Hd_String& value);
  // The dimension names of the section's table.
  Acad::ErrorStatus getSectionColumnNames(const Hd_String& qualified, Hd_StringArray& names);

  // Loads the tables of `folder` (a "prof\" folder), replacing the published set. Returns how
  // many were loaded.
  int loadFromFolder(const Hd_String& folder);
  // Forgets every table; the next question loads the library's tables again.
  void reload();
  int length();
  const Hd_SectionTable* tableAt(int i);
  // Files of the last load that were skipped, each as "path: reason".
  Hd_StringArray loadErrors() const { return loadErrors_; }

 private:
  void ensureLoaded();
  const Hd_SectionTable* findSection(const Hd_String& qualified, int& row);

  Hd_Array<Hd_SectionTable> tables_;
  Hd_StringArray loadErrors_;
  Hd_String loadedFor_;
  bool loaded_ = false;
};

HDCORE_API extern Hd_SectionTableManager gSectionTables;
