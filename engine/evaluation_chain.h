// The chain of standards evaluations in progress, and their reports to the core's evaluation
// observer (platform/hdcore/evaluation_observer.h).
//
// A child evaluation runs while its parent waits, so the evaluations in progress form a call
// chain, outermost first. A scope enters one evaluation with the name it was asked for, and
// takes the path of the sheet once it is loaded.
#pragma once

#include "engine/var_cells.h"
#include "platform/hdcore/evaluation_observer.h"
#include "platform/hdcore/hd_string.h"

namespace wk {

class EvaluationScope {
 public:
  explicit EvaluationScope(const Hd_String& fileName);
  ~EvaluationScope();
  void setPath(const Hd_String& path);
  EvaluationScope(const EvaluationScope&) = delete;
  EvaluationScope& operator=(const EvaluationScope&) = delete;
};
// How deep child sheets may call each other: a CallChild at this depth fails.
inline constexpr int kMaxChildDepth = 100;
// The depth of the innermost evaluation in progress (0 for the outermost), -1 when none runs.
int evaluationDepth();
// True when `fileName` is the sheet of an evaluation in progress.
bool isBeingEvaluated(const Hd_String& fileName);
// Whether two paths name the same file (the same file on disk, else the same text ignoring case).
bool sameFile(const Hd_String& a, const Hd_String& b);

// Variable cells as the observer sees them.
Hd_Array<Hd_EvaluationCell> evaluationCells(const GvVarCells& cells);

}  // namespace wk
