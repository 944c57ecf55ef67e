// The shared dialog components that callers open on their own: the string-array dialog through
// its launcher startGridDialog, and the open/save dialog for properties files.
#include "components/dlg_open_save.h"
#include "components/dlg_string_array.h"
#include "host/dialogs/dialogs.h"
#include "host/script_user.h"

namespace host {
namespace {

// What startGridDialog takes: the column captions (its first list), the row captions (its second
// list), the rows, whether rows may be added and removed, the size key and the title.
struct StringArrayRecord {
  Hd_StringArray columns;
  Hd_StringArray rowCaptions;
  Hd_Array<Hd_StringArray> rows;
  bool editable = true;
  Hd_String sizeKey;
  Hd_String title;
};

// What the caller of the open/save dialog sets, and the name it gives back.
struct OpenSaveRecord {
  int mode = 0;  // 0 open, 1 save
  Hd_String folder;
  Hd_String extension;
  Hd_StringArray firstList;
  Hd_StringArray secondList;
  Hd_String chosenName;
};

}  // namespace

void addComponentDialogs(DialogAliases& aliases) {
  aliases.add(DialogAliasOf<StringArrayRecord>{
      .alias = "string-array",
      .launcher = "startGridDialog",
      .description = "a table of texts under column (and row) captions, edited in a grid",
      .schema = RecordSchema<StringArrayRecord>()
                    .field("columns", &StringArrayRecord::columns)
                    .field("rowCaptions", &StringArrayRecord::rowCaptions)
                    .field("rows", &StringArrayRecord::rows)
                    .field("editable", &StringArrayRecord::editable)
                    .field("sizeKey", &StringArrayRecord::sizeKey)
                    .field("title", &StringArrayRecord::title),
      .run = [](StringArrayRecord& r) -> DialogResult {
        return startGridDialog(r.columns, r.rowCaptions, r.rows, r.editable, r.sizeKey, r.title);
      },
  });
  aliases.add(DialogAliasOf<OpenSaveRecord>{
      .alias = "open-save",
      .launcher = "CDlgOpenSave",
      .description = "chooses a properties file of a folder to open or to save (and deletes files)",
      .schema = RecordSchema<OpenSaveRecord>()
                    .choice("mode", &OpenSaveRecord::mode, {"open", "save"})
                    .field("folder", &OpenSaveRecord::folder)
                    .field("extension", &OpenSaveRecord::extension)
                    .field("firstList", &OpenSaveRecord::firstList)
                    .field("secondList", &OpenSaveRecord::secondList)
                    .field("chosenName", &OpenSaveRecord::chosenName),
      .run = [](OpenSaveRecord& r) -> DialogResult {
        CDlgOpenSave dialog;
        dialog.saveMode = r.mode;
        // A host folder given as the user typed it; the dialog works on Windows-style paths.
        Hd_String folder = scriptPath(r.folder.str());
        if (!folder.isEmpty() && !folder.endsWith(L"\\") && !folder.endsWith(L"/")) folder += L'\\';
        dialog.folder = folder;
        dialog.extension = r.extension;
        dialog.firstList = r.firstList;
        dialog.secondList = r.secondList;
        const bool ok = dialog.DoModal() == IDOK;
        // The lists change when files are deleted, whatever the end.
        r.firstList = dialog.firstList;
        r.secondList = dialog.secondList;
        if (ok) r.chosenName = dialog.chosenName;
        return ok;
      },
  });
}

}  // namespace host
