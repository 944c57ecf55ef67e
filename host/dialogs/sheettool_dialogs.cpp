// The sheet tool: its window run on a sheet file (or a new sheet), with the grid's context menu
// and find/replace on F3/F5.
#include "host/dialogs/dialogs.h"
#include "host/script_user.h"
#include "sheettool/dlg_wk_as_tool.h"

namespace host {

void addSheetToolDialogs(DialogAliases& aliases) {
  aliases.add(DialogAliasOf<WkSheetToolData>{
      .alias = "sheet-tool",
      .launcher = "StartDlgWkAsTool",
      .description = "the sheet tool window on a sheet file or a new sheet; after OK its cells (and a saved copy)",
      .schema = RecordSchema<WkSheetToolData>()
                    .field("file", &WkSheetToolData::file)
                    .field("settings", &WkSheetToolData::settingsName)
                    .field("saveAs", &WkSheetToolData::saveAs)
                    .field("rows", &WkSheetToolData::rows),
      .run = [](WkSheetToolData& r) -> DialogResult {
        // Paths as the user typed them; the module works on Windows-style paths.
        WkSheetToolData data = r;
        if (!data.file.isEmpty()) data.file = scriptPath(data.file.str());
        if (!data.saveAs.isEmpty()) data.saveAs = scriptPath(data.saveAs.str());
        const bool ok = StartDlgWkAsTool(data);
        r.rows = data.rows;
        return ok;
      },
  });
}

}  // namespace host
