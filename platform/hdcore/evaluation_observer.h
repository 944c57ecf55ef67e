// Watching standards evaluations from the core module's side: every Calc equation with the
// formula written and its value or why it failed, the variable cells a sheet declares, why an
// evaluation failed, and the cells it ended with. The host's --trace, its failure reasons and its
// cell-mode arguments come from here; evaluations work the same with or without an observer.
//
// Depth 0 is the evaluation the caller asked for; a child sheet called from it has depth 1, and
// so on. One observer at a time, process-wide; the caller keeps ownership.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"

struct Hd_EquationReport {
  int depth = 0;
  Hd_String fileName;  // the sheet the equation belongs to
  int column = 0;
  int row = 0;
  Hd_String equation;  // the Calc cell's text
  Hd_String formula;   // the formula written into the cell; empty when none was written
  bool ok = false;
  Hd_String value;     // the value the variable took (ok)
  Hd_String reason;    // why the equation failed (not ok)
};

// One variable cell of a sheet: section (0 Input, 1 Output, 2 Local), value type (0 Int,
// 1 Double, 2 String), name, value and the declaring cell.
struct Hd_EvaluationCell {
  int cellType = 0;
  int valueType = 2;
  Hd_String name;
  Hd_String value;
  int column = 0;
  int row = 0;
  bool operator==(const Hd_EvaluationCell&) const = default;
};

class HDCORE_API Hd_EvaluationObserver {
 public:
  Hd_EvaluationObserver() = default;
  virtual ~Hd_EvaluationObserver();
  Hd_EvaluationObserver(const Hd_EvaluationObserver&) = default;
  Hd_EvaluationObserver& operator=(const Hd_EvaluationObserver&) = default;

  virtual void equation(const Hd_EquationReport& report);
  // The sheet's variable cells as the scan found them, in scan order, before any value is read.
  virtual void scanned(int depth, const Hd_String& fileName, const Hd_Array<Hd_EvaluationCell>& cells);
  // The evaluation of `fileName` failed for `reason`.
  virtual void failure(int depth, const Hd_String& fileName, const Hd_String& reason);
  // Something an equation needed from outside the sheet could not be had: `kind` "data file" or
  // "profile section", its name as the sheet gave it, and why ("not found", "cannot be read").
  // The equation then fails.
  virtual void fileNotRead(int depth, const Hd_String& kind, const Hd_String& name, const Hd_String& reason);
  // An evaluation ended (ok or not) with these variable cells, in scan order.
  virtual void finished(int depth, const Hd_String& fileName, const Hd_Array<Hd_EvaluationCell>& cells, bool ok);
};

namespace hd {

// Installs the observer (null: none) and returns the previous one.
HDCORE_API Hd_EvaluationObserver* setEvaluationObserver(Hd_EvaluationObserver* observer);
// The installed observer, or null.
HDCORE_API Hd_EvaluationObserver* evaluationObserver();

}  // namespace hd
