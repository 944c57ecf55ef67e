// GvEvaluationObserver: lets a caller watch standards evaluations as they run: every Calc
// equation with the formula written and its value or why it failed, why an evaluation failed,
// and the variable cells an evaluation ended with. The host's --trace and its failure reasons
// use it; evaluations work the same with or without one.
//
// Depth 0 is the evaluation the caller asked for; a child sheet called from it has depth 1, and
// so on. One observer at a time, module-wide; the caller keeps ownership.
#pragma once

#include "engine/var_cells.h"
#include "frame/export.h"
#include "platform/hdcore/hd_string.h"

struct GvEquationReport {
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

class WK_API GvEvaluationObserver {
 public:
  GvEvaluationObserver() = default;
  virtual ~GvEvaluationObserver();
  GvEvaluationObserver(const GvEvaluationObserver&) = default;
  GvEvaluationObserver& operator=(const GvEvaluationObserver&) = default;

  virtual void equation(const GvEquationReport& report);
  // The evaluation of `fileName` failed for `reason`.
  virtual void failure(int depth, const Hd_String& fileName, const Hd_String& reason);
  // An evaluation ended (ok or not) with these variable cells, in scan order.
  virtual void finished(int depth, const Hd_String& fileName, const GvVarCells& cells, bool ok);
};

// Installs the observer (null: none) and returns the previous one.
WK_API GvEvaluationObserver* SetEvaluationObserver(GvEvaluationObserver* observer);

namespace wk {

// The installed observer, or null.
GvEvaluationObserver* evaluationObserver();

// The evaluations in progress, outermost first: their sheets' paths. A child evaluation runs
// while its parent waits, so the list is a call chain. A scope enters one evaluation with the
// name it was asked for, and takes the path of the sheet once it is loaded.
class EvaluationScope {
 public:
  explicit EvaluationScope(const Hd_String& fileName);
  ~EvaluationScope();
  void setPath(const Hd_String& path);
  EvaluationScope(const EvaluationScope&) = delete;
  EvaluationScope& operator=(const EvaluationScope&) = delete;
};
// The depth of the innermost evaluation in progress (0 for the outermost), -1 when none runs.
int evaluationDepth();
// True when `fileName` is the sheet of an evaluation in progress.
bool isBeingEvaluated(const Hd_String& fileName);
// Whether two paths name the same file (the same file on disk, else the same text ignoring case).
bool sameFile(const Hd_String& a, const Hd_String& b);

}  // namespace wk
