// The list editors: the cutting-stock lists (StartDlgCSP2) and the DSTV point groups
// (StartDSTVPointsDlg), both working on files of the library folder (--library).
#include <string>

#include "dialogs/cutting_stock_dialog.h"
#include "dialogs/dstv_points_dialogs.h"
#include "host/dialogs/dialogs.h"

namespace host {

// A table of the cutting-stock record: an object inside the record.
template <>
struct JsonCodec<DlgCSP2Table> {
  // The schema is built once, on the first call, and both read and write use it, so the three JSON
  // names map to the same members in both directions.
  static const RecordSchema<DlgCSP2Table>& schema() {
    static const RecordSchema<DlgCSP2Table> s = RecordSchema<DlgCSP2Table>()
                                                    .field("columnNames", &DlgCSP2Table::columnNames)
                                                    .field("rowGroups", &DlgCSP2Table::rowGroups)
                                                    .field("rows", &DlgCSP2Table::rows);
    return s;
  }
  // Returns true when the object fills `out`; otherwise `error` holds the schema's reason, placed
  // under `path`.
  static bool read(const Json& j, const std::string& path, DlgCSP2Table& out, std::string& error) {
    if (schema().read(j, out, error)) return true;
    // The schema reports errors from the table's own root "$". Swapping that root for `path`
    // places the error inside the whole record. For example, with path "$.table1", the error
    // "$.rows" becomes "$.table1.rows".
    if (error.starts_with("$")) error = path + error.substr(1);  // the path inside the record
    return false;
  }
  static Json write(const DlgCSP2Table& v) { return schema().write(v); }
};

namespace {

// An empty record for a dialog that takes no input and gives nothing back. Its schema has no
// fields.
struct NoRecord {};

}  // namespace

// Registers the two list editors: the cutting-stock dialog on a `DlgCSP2Data` record, and the DSTV
// point groups with no record.
void addListDialogs(DialogAliases& aliases) {
  aliases.add(DialogAliasOf<DlgCSP2Data>{
      .alias = "cutting-stock",
      .launcher = "StartDlgCSP2",
      .description = "the cutting-stock groups and their lists; stock and buy lists load and save in the library",
      .schema = RecordSchema<DlgCSP2Data>()
                    .field("stockOnly", &DlgCSP2Data::stockOnly)
                    .field("groupIds", &DlgCSP2Data::groupIds)
                    .field("groupNames", &DlgCSP2Data::groupNames)
                    .field("table1", &DlgCSP2Data::table1)
                    .field("table2", &DlgCSP2Data::table2)
                    .field("table3", &DlgCSP2Data::table3),
      .run = [](DlgCSP2Data& r) -> DialogResult { return StartDlgCSP2(r); },
  });
  aliases.add(DialogAliasOf<NoRecord>{
      .alias = "dstv-points",
      .launcher = "StartDSTVPointsDlg",
      .description = "the DSTV point groups of the library: new, delete, edit their points, the group in use",
      .schema = RecordSchema<NoRecord>(),
      .run = [](NoRecord&) -> DialogResult {
        // The launcher's outcome is not used. The alias reports std::nullopt instead of the
        // true/false result the other aliases return.
        StartDSTVPointsDlg();
        return std::nullopt;
      },
  });
}

}  // namespace host
