// The engine's own dialogs: the general variables (StartDlgGenVars), reading a sheet through the
// formula dialog (ReadWkFile), the formula test dialog on a sheet, and the fixed test evaluation
// (EvaluateWk).
#include "engine/formula_dialog.h"
#include "engine/gen_vars_dialog.h"
#include "host/dialogs/dialogs.h"
#include "host/script_user.h"

namespace host {
namespace {

// The sheet to read, and what ReadWkFile gives back.
struct FormulaReadRecord {
  Hd_String file;
  Hd_String firstCell;
  Hd_StringArray columns;
  Hd_Array<Hd_StringArray> rows;
};

// The sheet the formula dialog loads when it opens.
struct FormulaRecord {
  Hd_String file;
};

struct NoRecord {};

}  // namespace

void addEngineDialogs(DialogAliases& aliases) {
  aliases.add(DialogAliasOf<GvAutoStandardsData>{
      .alias = "genvars",
      .launcher = "StartDlgGenVars",
      .description = "the general variables of the drawing and of the standards, with their filters",
      .schema = RecordSchema<GvAutoStandardsData>()
                    .field("dwgGenVars", &GvAutoStandardsData::dwgGenVars)
                    .field("dwgGenValues", &GvAutoStandardsData::dwgGenValues)
                    .field("dwgGenFilters", &GvAutoStandardsData::dwgGenFilters)
                    .field("stdGenVars", &GvAutoStandardsData::stdGenVars)
                    .field("stdGenValues", &GvAutoStandardsData::stdGenValues)
                    .field("stdGenOverrides", &GvAutoStandardsData::stdGenOverrides)
                    .field("stdGenFilters", &GvAutoStandardsData::stdGenFilters),
      .run = [](GvAutoStandardsData& r) -> DialogResult { return StartDlgGenVars(r); },
  });
  aliases.add(DialogAliasOf<FormulaReadRecord>{
      .alias = "formula-read",
      .launcher = "ReadWkFile",
      .description = "reads a sheet file into its first cell, column texts and rows (no dialog shows)",
      .schema = RecordSchema<FormulaReadRecord>()
                    .field("file", &FormulaReadRecord::file)
                    .field("firstCell", &FormulaReadRecord::firstCell)
                    .field("columns", &FormulaReadRecord::columns)
                    .field("rows", &FormulaReadRecord::rows),
      .run = [](FormulaReadRecord& r) -> DialogResult {
        ReadWkFile(Hd_String(scriptPath(r.file.str())), r.firstCell, r.columns, r.rows);
        return std::nullopt;
      },
  });
  aliases.add(DialogAliasOf<FormulaRecord>{
      .alias = "formula",
      .launcher = "CFormula",
      .description = "the formula test dialog on a sheet: load, recalculate, reference styles, save",
      .schema = RecordSchema<FormulaRecord>().field("file", &FormulaRecord::file),
      .run = [](FormulaRecord& r) -> DialogResult {
        CFormula dialog;
        if (!r.file.isEmpty()) dialog.fileName = Hd_String(scriptPath(r.file.str()));
        return dialog.DoModal() == IDOK;
      },
  });
  aliases.add(DialogAliasOf<NoRecord>{
      .alias = "formula-test",
      .launcher = "EvaluateWk",
      .description = "the formula test dialog on c:\\WkTest\\Formula.gvs with cell A1 recalculated",
      .schema = RecordSchema<NoRecord>(),
      .run = [](NoRecord&) -> DialogResult {
        EvaluateWk();
        return std::nullopt;
      },
  });
}

}  // namespace host
