/*
 * Tracks the evaluations in progress as a stack of sheet names that EvaluationScope pushes on
 * construction and pops on destruction. The stack's size gives the depth reported to the observer.
 * isBeingEvaluated checks every entry through sameFile, so a sheet already in the chain can be
 * recognised.
 */
#include "engine/evaluation_chain.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/win/path.h"

namespace {

std::vector<Hd_String>& evaluations() {
  static std::vector<Hd_String> chain;
  return chain;
}

}  // namespace

namespace wk {

EvaluationScope::EvaluationScope(const Hd_String& fileName) { evaluations().push_back(fileName); }
EvaluationScope::~EvaluationScope() { evaluations().pop_back(); }
// Replaces the innermost entry, so it must be called while this scope is the innermost one.
void EvaluationScope::setPath(const Hd_String& path) { evaluations().back() = path; }

int evaluationDepth() { return static_cast<int>(evaluations().size()) - 1; }

bool isBeingEvaluated(const Hd_String& fileName) {
  for (const Hd_String& path : evaluations()) {
    if (sameFile(path, fileName)) return true;
  }
  return false;
}

bool sameFile(const Hd_String& a, const Hd_String& b) {
  std::error_code ec;
  // The error_code form returns false instead of throwing when either path does not exist; the
  // case-insensitive text comparison then decides.
  if (std::filesystem::equivalent(win::toHost(a.str()), win::toHost(b.str()), ec)) return true;
  return a.equal(b, false);
}

Hd_Array<Hd_EvaluationCell> evaluationCells(const GvVarCells& cells) {
  Hd_Array<Hd_EvaluationCell> out;
  for (int i = 0; i < cells.length(); ++i) {
    const GvVarCell& c = cells[i];
    out.append(Hd_EvaluationCell{c.cellType, c.valueType, c.name, c.value, c.column, c.row});
  }
  return out;
}

}  // namespace wk
