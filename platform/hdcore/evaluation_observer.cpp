/*
 * Gives every observer callback an empty default body, so a subclass overrides only what it
 * watches. Keeps the single installed observer in a file-local pointer that is not owned.
 * setEvaluationObserver swaps the pointer and returns the previous observer, so a caller can put
 * it back when done.
 */
#include "platform/hdcore/evaluation_observer.h"

namespace {

Hd_EvaluationObserver* gObserver = nullptr;

}  // namespace

Hd_EvaluationObserver::~Hd_EvaluationObserver() = default;
void Hd_EvaluationObserver::equation(const Hd_EquationReport&) {}
void Hd_EvaluationObserver::scanned(int, const Hd_String&, const Hd_Array<Hd_EvaluationCell>&) {}
void Hd_EvaluationObserver::failure(int, const Hd_String&, const Hd_String&) {}
void Hd_EvaluationObserver::fileNotRead(int, const Hd_String&, const Hd_String&, const Hd_String&) {}
void Hd_EvaluationObserver::finished(int, const Hd_String&, const Hd_Array<Hd_EvaluationCell>&, bool) {}

namespace hd {

Hd_EvaluationObserver* setEvaluationObserver(Hd_EvaluationObserver* observer) {
  Hd_EvaluationObserver* previous = gObserver;
  gObserver = observer;
  return previous;
}

Hd_EvaluationObserver* evaluationObserver() { return gObserver; }

}  // namespace hd
