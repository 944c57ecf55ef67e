// The engine's own dialogs: the general variables (StartDlgGenVars), reading a sheet through the
// formula dialog (ReadWkFile), the formula test dialog on a sheet, and the fixed test evaluation
// (EvaluateWk).
#include "engine/formula_dialog.h"
#include "engine/gen_vars_dialog.h"
#include "host/dialogs/dialogs.h"
#include "host/script_user.h"
#include "platform/cad/transaction.h"
#include "platform/hdcore/number_text.h"

namespace host {
namespace {

// The sheet to read, and what ReadWkFile gives back.
struct FormulaReadRecord {
  // A host path as typed; run turns it into a Windows path before ReadWkFile, which fills the
  // other three fields in place.
  Hd_String file;
  Hd_String firstCell;
  Hd_StringArray columns;
  Hd_Array<Hd_StringArray> rows;
};

// The sheet the formula dialog loads when it opens.
struct FormulaRecord {
  // Empty leaves the dialog's own file name untouched.
  Hd_String file;
};

// The fixed test evaluation takes no input, so its schema has no fields.
struct NoRecord {};

// The general variables of a drawing's macro are the dialog's drawing list: name and value, no
// filter. The standards list has no place in the drawing and starts empty.
bool readMacroGenVars(Hd_Drawing& drawing, const std::wstring& macroName, GvAutoStandardsData& r, std::string& error) {
  // An empty name skips the lookup, so the error can tell a missing --macro apart from a name the
  // drawing lacks.
  const Hd_DbMacro* macro = macroName.empty() ? nullptr : drawing.findMacro(Hd_String(macroName));
  if (macro == nullptr) {
    error = macroName.empty() ? "genvars needs --macro with --drawing" : "the drawing has no macro of that name";
    return false;
  }
  // Starting from a fresh record empties the standards lists and any earlier rows, so the three
  // drawing lists grow together and stay the same length.
  r = GvAutoStandardsData();
  for (const Hd_GenVar& g : macro->content().genVars) {
    r.dwgGenVars.append(g.name);
    // The number becomes text here; writeMacroGenVars turns the text back into a number.
    r.dwgGenValues.append(Hd_String(hd::formatGeneral(g.value)));
    // One empty filter per row keeps the filter list aligned with names and values.
    r.dwgGenFilters.append(Hd_String());
  }
  return true;
}

// Rows with a name become the macro's general variables; their values must be numbers.
bool writeMacroGenVars(Hd_Drawing& drawing, const std::wstring& macroName, const GvAutoStandardsData& r,
                       std::string& error) {
  Hd_DbMacro* macro = drawing.findMacro(Hd_String(macroName));
  if (macro == nullptr) {
    error = "the drawing has no macro of that name";
    return false;
  }
  // Variables are collected before the macro is opened, so a bad value returns with the macro
  // untouched.
  Hd_Array<Hd_GenVar> vars;
  for (int i = 0; i < r.dwgGenVars.length(); ++i) {
    Hd_String name = r.dwgGenVars[i];
    // Rows with a blank name are dropped: names {"a", " ", "b"} give two variables, and clearing a
    // name in the grid removes that variable.
    if (name.trim().isEmpty()) continue;
    // A value list shorter than the name list gives an empty value, checked like any other.
    Hd_String value = i < r.dwgGenValues.length() ? r.dwgGenValues[i] : Hd_String();
    // The first value that is not a number stops the whole write, naming the row and its text.
    if (!value.trim().isNumber()) {
      error = "the value of " + name.toUtf8() + " is no number: \"" + value.toUtf8() + "\"";
      return false;
    }
    Hd_GenVar var;
    var.name = name;
    var.value = value.toDouble();
    vars.append(var);
  }
  // The macro's content is changed only while it is open for write inside this transaction, which
  // end() then closes.
  AcTransaction transaction;
  Hd_Macro* content = nullptr;
  if (macro->open(&transaction, AcDb::kForWrite, content) != Acad::eOk || content == nullptr) {
    error = "the macro cannot be opened for writing";
    return false;
  }
  // The list is replaced whole, so the grid's rows and order become the macro's.
  content->genVars = vars;
  transaction.end();
  return true;
}

}  // namespace

// Only genvars has a drawing reader and writer; the other three aliases run without one.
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
      .drawing = {.read = readMacroGenVars, .write = writeMacroGenVars},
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
        // Nothing shows here, so the run returns nullopt rather than an OK or cancel.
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
        // The script's host path is converted to the Windows path the dialog works on.
        if (!r.file.isEmpty()) dialog.fileName = Hd_String(scriptPath(r.file.str()));
        // Only OK counts as success; the record itself is left as it was.
        return dialog.DoModal() == IDOK;
      },
  });
  aliases.add(DialogAliasOf<NoRecord>{
      .alias = "formula-test",
      .launcher = "EvaluateWk",
      .description = "the formula test dialog on c:\\WkTest\\Formula.gvs with cell A1 recalculated",
      .schema = RecordSchema<NoRecord>(),
      .run = [](NoRecord&) -> DialogResult {
        // EvaluateWk takes no arguments and gives nothing back, so there is no result but nullopt.
        EvaluateWk();
        return std::nullopt;
      },
  });
}

}  // namespace host
