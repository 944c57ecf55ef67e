// The section library editors: "library" (the section library editor on the library's groups,
// types and table files) and "library-simple" (a profile added to a table by example).
#include <iostream>
#include <map>
#include <string>

#include "host/dialogs/dialogs.h"
#include "library/dlg_edit_lib_sections.h"
#include "library/dlg_edit_lib_simple.h"
#include "library/prof_values_table.h"
#include "platform/hdcore/record_files.h"
#include "platform/hdcore/section_tables.h"
#include "platform/win/files.h"

namespace host {
namespace {

// The section library editor's run: the profile to show, whether to write the groups and types
// back, and what the run left: the groups, the types, the table files written, renamed or
// deleted, and the reason when prof\sections.json did not read.
struct LibraryRecord {
  Hd_String profile;
  bool save = false;
  Hd_StringArray groups;
  Hd_StringArray types;
  Hd_StringArray files;
  Hd_String error;
};

// A profile added by example: the table, the system name to start from, whether to write the
// table back; after OK the new row and its index among the rows in use.
struct LibrarySimpleRecord {
  Hd_String table;
  Hd_String from;
  bool save = false;
  Hd_StringArray row;
  int index = -1;
  Hd_String error;
};

Hd_String onOff(bool on) { return on ? L"" : L" (off)"; }

void describe(const DlgEditLibData& data, LibraryRecord& r) {
  r.groups.removeAll();
  for (int i = 0; i < data.groups.length(); ++i) {
    const SectionGroup& g = data.groups[i];
    r.groups.append(Hd_String(static_cast<int>(g.id)) + L": " + g.getName() + onOff(g.enabled));
  }
  r.types.removeAll();
  for (const SectionType& t : data.types) {
    r.types.append(t.getName() + L": group " + Hd_String(static_cast<int>(t.group)) + L", table " + t.table +
                   L", picture " + t.picture + onOff(t.enabled));
  }
}

// The table files of the library and their contents, to tell afterwards what the editor wrote
// and deleted.
std::map<std::wstring, std::string> tableFiles() {
  std::map<std::wstring, std::string> files;
  Hd_StringArray paths;
  ObjectExportFindFiles(Hd_ProfValuesTable::profileTableFolder(), L"*.pr", paths);
  for (const Hd_String& p : paths) win::readBytes(p.str(), files[p.fileName().str()]);
  return files;
}

Hd_StringArray fileChanges(const std::map<std::wstring, std::string>& before,
                           const std::map<std::wstring, std::string>& after) {
  Hd_StringArray lines;
  for (const auto& [name, bytes] : after) {
    const auto old = before.find(name);
    if (old == before.end() || old->second != bytes) lines.append(L"wrote prof\\" + Hd_String(name));
  }
  for (const auto& [name, bytes] : before) {
    if (after.count(name) == 0) lines.append(L"deleted prof\\" + Hd_String(name));
  }
  return lines;
}

DialogResult runLibrary(LibraryRecord& r) {
  DlgEditLibData data;
  Hd_String error;
  const bool readOk = data.read(DlgEditLibData::recordFile(), error);
  if (!readOk) {
    // The editor opens on empty groups and types; the file is not overwritten afterwards.
    r.error = L"prof\\sections.json: " + error;
    std::cerr << "wkhost dialog: " << r.error.toUtf8() << "\n";
    data = DlgEditLibData();
  }
  const auto before = tableFiles();
  const bool ok = StartDlgEditLibSections(data, r.profile);
  r.files = fileChanges(before, tableFiles());
  describe(data, r);
  if (ok && r.save && readOk && !data.write(DlgEditLibData::recordFile())) {
    std::cerr << "wkhost dialog: prof\\sections.json could not be written\n";
    return false;
  }
  return ok;
}

DialogResult runLibrarySimple(LibrarySimpleRecord& r) {
  Hd_ProfValuesTable table;
  if (!table.readFromFile(r.table, r.error)) {
    std::cerr << "wkhost dialog: " << Hd_ProfValuesTable::tablePath(r.table).toUtf8() << ": " << r.error.toUtf8() << "\n";
    return false;
  }
  int index = -1;
  if (!StartDlgEditLibSimple(r.from, table, index)) return false;
  r.index = index;
  Hd_StringArray names;
  table.getFilteredSysNames(names);
  int row = -1;
  if (names.isValidIndex(index) && table.findSysName(names[index].substr(table.name.length() + 1), row)) {
    r.row = table.rows[row];
  }
  if (r.save) {
    if (!table.writeToFile(table.name)) {
      std::cerr << "wkhost dialog: " << Hd_ProfValuesTable::tablePath(table.name).toUtf8() << " could not be written\n";
      return false;
    }
    table.setToGlobals(&gSectionTables);
  }
  return true;
}

}  // namespace

void addLibraryDialogs(DialogAliases& aliases) {
  aliases.add(DialogAliasOf<LibraryRecord>{
      .alias = "library",
      .launcher = "StartDlgEditLibSections",
      .description = "the section library: groups, types and profile value tables of the library",
      .schema = RecordSchema<LibraryRecord>()
                    .field("profile", &LibraryRecord::profile)
                    .field("save", &LibraryRecord::save)
                    .field("groups", &LibraryRecord::groups)
                    .field("types", &LibraryRecord::types)
                    .field("files", &LibraryRecord::files)
                    .field("error", &LibraryRecord::error),
      .run = runLibrary,
  });
  aliases.add(DialogAliasOf<LibrarySimpleRecord>{
      .alias = "library-simple",
      .launcher = "StartDlgEditLibSimple",
      .description = "adds a profile to a table of the library, named after the pattern of an example",
      .schema = RecordSchema<LibrarySimpleRecord>()
                    .field("table", &LibrarySimpleRecord::table)
                    .field("from", &LibrarySimpleRecord::from)
                    .field("save", &LibrarySimpleRecord::save)
                    .field("row", &LibrarySimpleRecord::row)
                    .field("index", &LibrarySimpleRecord::index)
                    .field("error", &LibrarySimpleRecord::error),
      .run = runLibrarySimple,
  });
}

}  // namespace host
