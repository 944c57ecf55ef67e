// Feeds arbitrary bytes as a ".pr" file's text to the profile values table's reader: a refused
// text leaves the table exactly as it was and names a reason; an accepted one gives a table of
// rectangular rows with unique system names that writes out and reads back to the same table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "library/prof_values_table.h"
#include "platform/hdcore/record_files.h"
#include "platform/win/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Hd_Array<Hd_StringArray> records;
  if (!recordsFromText(win::fromUtf8(bytes), records)) return 0;

  Hd_ProfValuesTable table;
  table.name = L"before";
  table.columnNames = Hd_StringArray{L"SysName", L"I/O"};
  const Hd_ProfValuesTable before = table;
  Hd_String reason;
  if (!table.fromRecords(L"T", records, reason)) {
    if (reason.isEmpty() || !(table.name == before.name) || !(table.columnNames == before.columnNames) ||
        !table.rows.isEmpty()) {
      std::abort();
    }
    return 0;
  }
  Hd_StringArray seen;
  for (const Hd_StringArray& row : table.rows) {
    if (row.length() != table.columnNames.length() || seen.contains(row[0], true)) std::abort();
    seen.append(row[0]);
  }
  Hd_Array<Hd_StringArray> written;
  if (!recordsFromText(recordsToText(table.toRecords()), written)) std::abort();
  Hd_ProfValuesTable again;
  if (!again.fromRecords(L"T", written, reason)) std::abort();
  if (!(again.sectionTemplate == table.sectionTemplate) || !(again.columnNames == table.columnNames) ||
      !(again.rows == table.rows)) {
    std::abort();
  }
  return 0;
}
