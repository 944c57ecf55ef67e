/*
 * Keeps one module-wide observer pointer and a stack of sheet paths for the evaluations in
 * progress, outermost first. An EvaluationScope pushes its name on construction and pops on
 * destruction, so scopes must end in reverse order of creation. The default observer callbacks do
 * nothing, so a subclass overrides only the reports it wants.
 */
#include "engine/evaluation_observer.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/win/path.h"

namespace {

GvEvaluationObserver* gObserver = nullptr;

std::vector<Hd_String>& evaluations() {
  static std::vector<Hd_String> chain;
  return chain;
}

}  // namespace

GvEvaluationObserver::~GvEvaluationObserver() = default;
void GvEvaluationObserver::equation(const GvEquationReport&) {}
void GvEvaluationObserver::failure(int, const Hd_String&, const Hd_String&) {}
void GvEvaluationObserver::finished(int, const Hd_String&, const GvVarCells&, bool) {}

GvEvaluationObserver* SetEvaluationObserver(GvEvaluationObserver* observer) {
  GvEvaluationObserver* previous = gObserver;
  gObserver = observer;
  return previous;
}

namespace wk {

GvEvaluationObserver* evaluationObserver() { return gObserver; }

EvaluationScope::EvaluationScope(const Hd_String& fileName) { evaluations().push_back(fileName); }
EvaluationScope::~EvaluationScope() { evaluations().pop_back(); }
// Needs a live scope: back() on an empty chain is undefined.
void EvaluationScope::setPath(const Hd_String& path) { evaluations().back() = path; }

// Size minus one: no scope gives -1, one scope gives 0.
int evaluationDepth() { return static_cast<int>(evaluations().size()) - 1; }

bool isBeingEvaluated(const Hd_String& fileName) {
  for (const Hd_String& path : evaluations()) {
    if (sameFile(path, fileName)) return true;
  }
  return false;
}

bool sameFile(const Hd_String& a, const Hd_String& b) {
  std::error_code ec;
  // The error_code overload does not throw; a missing file or other error gives false and falls
  // through to a case-insensitive text comparison.
  if (std::filesystem::equivalent(win::toHost(a.str()), win::toHost(b.str()), ec)) return true;
  return a.equal(b, false);
}

}  // namespace wk
