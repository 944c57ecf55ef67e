// The example family: the window layer's example dialog (platform/ui/examples/new_row_dialog.h),
// so that the dialog command has a dialog of its own to run and to test with.
#include "host/dialogs/dialogs.h"
#include "platform/ui/examples/new_row_dialog.h"

namespace host {

void addExampleDialogs(DialogAliases& aliases) {
  using example::NewRow;
  aliases.add(DialogAliasOf<NewRow>{
      .alias = "example",
      .launcher = "example::CDlgNewRow",
      .description = "the window layer's example dialog: a new row's name, kind and required flag",
      .schema = RecordSchema<NewRow>()
                    .field("name", &NewRow::name)
                    .choice("kind", &NewRow::kind, {"Input", "Output", "Local"})
                    .field("required", &NewRow::required),
      .run = [](NewRow& row) -> DialogResult {
        example::CDlgNewRow dialog(row);
        const bool ok = dialog.DoModal() == IDOK;
        if (ok) row = dialog.row();
        return ok;
      },
  });
}

}  // namespace host
