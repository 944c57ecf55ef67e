// The dialog designer's family: the designer window on a description of the library.
#include "designer/dlg_designer.h"
#include "host/dialogs/dialogs.h"
#include "host/script_user.h"

namespace host {
namespace {

// What StartDlgDesigner takes: a description name below the designer root folder
// ("Plates\Base") or a path of a description file; empty: a new description.
struct DesignerRecord {
  Hd_String description;
};

}  // namespace

void addDesignerDialogs(DialogAliases& aliases) {
  aliases.add(DialogAliasOf<DesignerRecord>{
      .alias = "designer",
      .launcher = "StartDlgDesigner",
      .description = "lays out a dialog description: controls over a picture, moved and sized with the mouse",
      .schema = RecordSchema<DesignerRecord>().field("description", &DesignerRecord::description),
      .run = [](DesignerRecord& r) -> DialogResult {
        // A host path of a file is passed as a Windows path; a name stays a name.
        Hd_String description = r.description;
        if (description.endsWith(L".txt", false)) description = scriptPath(description.str());
        return StartDlgDesigner(description);
      },
  });
}

}  // namespace host
