// GvCalcWk: the calculation spreadsheet of a connection standard. It loads a sheet (".gvs"),
// finds its variable cells, takes input values, runs the Calc section equation by equation and
// hands the outputs back; it registers the engine's custom functions and runs child sheets
// called with "CallChild". A hidden standards dialog (CDlgWkStandards) owns one and drives it.
//
// A sheet has four section headers, each a cell whose whole value text is "Input", "Output",
// "Local" or "Calc" (the first such cell, row by row, then column by column). A section starts
// in the row after its header and ends with the start row of the next section below it, that row
// included: a declaration in the first row under a header belongs to both sections, and the
// duplicate check reports it. Input and Output are required; a section with no section after it
// holds no variables. Every cell of a section whose value text is a declaration ("Double width")
// is a variable cell, collected Input first, then Output, then Local.
//
// Every non-empty cell of the Calc section, from its start row down, is one equation
// "name = expression" (name a variable; the blanks around it do not count) or an expression that
// calls CallChild(file, variable, ...). The expression's variable names become references to
// their cells, the formula is written into the Calc cell (typed as the target: a text cell for a
// String variable, a number cell with 7 decimals otherwise) and computed at once; its value
// becomes the variable's value and is written into the variable's cell, so later equations see
// it. A failing equation is skipped (and, with the drawing's sheet-diagnostics switch on, shown
// to the user); it changes nothing. An equation fails when it assigns nothing, its formula cannot
// be written, computes an error value (#DIV/0!, #VALUE!, ...), or its value does not fit the
// variable's cell; a child call fails as callChild says.
//
// Messages: the duplicate-name message is always shown; equation failures and the custom
// functions' invalid-tolerances message only with the sheet-diagnostics switch on. All are
// exclamation boxes with an OK button; the duplicate one is captioned "Variable names must be
// unique", the others wk::kDiagnosticsCaption.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/evaluation_chain.h"
#include "engine/name_replacer.h"
#include "engine/text_index.h"
#include "components/hd_spread.h"
#include "engine/standards_data.h"
#include "engine/var_cells.h"
#include "platform/cad/error_status.h"
#include "platform/grid/value.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/hdcore/timer.h"

class GvCalcWk : public Hd_Spread {
 public:
  // The engine's own function, run by the engine rather than the grid.
  static constexpr const wchar_t* kCallChild = L"CallChild";
  static constexpr const wchar_t* kDuplicateCaption = L"Variable names must be unique";

  GvCalcWk();
  ~GvCalcWk() override;

  Hd_String fileName;     // the path the sheet was loaded from
  GvVarCells varCells;    // in scan order
  Hd_StringArray genVarNames;
  Hd_StringArray genVarValues;

  // A name that is not an existing file is taken as libDir + "Connection Standards\" + name +
  // ".gvs" (".gvs" not added again when the name ends with it). Switches 13 on, 8 off, 12 on and
  // 7 off, then the file is loaded.
  Acad::ErrorStatus load(const Hd_String& name);
  Acad::ErrorStatus scanVarCells();
  // Empties varCells, keeping its cells for the next scan to fill (their texts' storage).
  void recycleVarCells();
  // Macro mode: general variables in, scan, values from the macro into the cells and the sheet,
  // general variables replaced.
  Acad::ErrorStatus initForInput(const GvDlgStandardsData& data);
  // Macro mode: calculate, outputs read back from the sheet and written to the macro.
  Acad::ErrorStatus calcAndStore(const GvDlgStandardsData& data);
  // Child mode: general variables in, scan, values from the caller's cells (data.cells).
  Acad::ErrorStatus initFromCells(const GvDlgStandardsData& data);
  // Child mode: calculate, outputs copied into the caller's cells.
  Acad::ErrorStatus calcToCells(GvVarCells& cells);
  // Registers the custom functions, removes duplicate variables, evaluates the Calc section.
  Acad::ErrorStatus calculate();
  // Runs the child sheet named in `equation`'s call of `functionName`.
  Acad::ErrorStatus callChild(const Hd_String& equation, const Hd_String& functionName);

  // Replaces the general variables in every cell (quoted where not numbers).
  Acad::ErrorStatus replaceGenVars();
  // The start row of a section (the row after its header), -1 without the header.
  int sectionStart(const Hd_String& header) const;

  // Why the last failing operation failed (load, scan, calculate, a child call).
  const Hd_String& failureReason() const { return failure_; }

 private:
  struct Sections {
    int input = -1, output = -1, local = -1, calc = -1;
  };
  Sections findSections() const;
  Acad::ErrorStatus fail(const Hd_String& reason);
  // Indexes the variable names (letter case ignored); false when a name occurs twice.
  bool indexNames();
  void removeDuplicates();
  // The replacer of variable names by cell references, for the Calc loop.
  void prepareNames();
  int findVar(std::wstring_view name) const;
  // One Calc cell; true when the equation succeeded (or the cell was empty).
  bool calcCell(int col, int row);
  // `observed`: an observer hears the report, so it gets the formula and the value too. The
  // steps' timer goes on to the formula's two steps; the caller finishes it.
  bool calcFormula(int col, int row, int target, std::wstring_view expression, Hd_EquationReport& report,
                   bool observed, Hd_StepTimer& steps);
  void equationFailed(const Hd_EquationReport& report, const Hd_String& name, const Hd_String& expression);
  // The value into variable `index` and its cell; on failure the variable keeps its value.
  bool storeValue(int index, const Hd_String& value);
  void notice(const Hd_String& text);

  Hd_String failure_;
  // Variable cells of an earlier scan, filled again by the next one.
  std::vector<GvVarCell> spareCells_;
  // Child mode: the caller's cell each variable cell took its value from (-1 for a Local), so
  // that outputs go back to the same cells after duplicates were removed.
  std::vector<int> argumentOf_;
  // What the last child call gave back, "name = value" joined by ", ".
  Hd_String childResult_;
  // The variables' names in lower case, one after the other (foldedName), and the index from
  // a lower-case name to its first variable cell.
  std::wstring foldedNames_;
  std::vector<std::uint32_t> foldedStarts_;
  wk::TextIndex nameIndex_;
  std::wstring_view foldedName(int i) const;
  wk::NameReplacer references_;
  mutable std::wstring folded_;  // findVar's lower-case copy of the name, kept to spare allocations
  // The Calc loop's texts and value, kept from equation to equation for their storage.
  Hd_String equationText_;
  Hd_String formula_;
  Hd_String value_;
  grid::Value result_;
};
