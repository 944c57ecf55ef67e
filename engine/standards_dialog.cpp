/*
 * Hosts the sheet that evaluates a connection standard. evaluate wraps run in an evaluation scope
 * and reports the outcome to the observer when one is set. run loads the standard's file and
 * computes in macro mode or cell mode.
 */
#include "engine/standards_dialog.h"

#include "engine/evaluation_chain.h"

BOOL CDlgWkStandards::OnInitDialog() {
  CDialog::OnInitDialog();
  sheet_.attachToDlgItem(this, kGridPlaceholder, true);
  return TRUE;
}

Acad::ErrorStatus CDlgWkStandards::evaluate() {
  wk::EvaluationScope scope(record_.fileName);
  // The depth is taken after the scope is created and before run, and both observer calls use it.
  const int depth = wk::evaluationDepth();
  Hd_String reason;
  const Acad::ErrorStatus es = run(scope, reason);
  if (Hd_EvaluationObserver* observer = hd::evaluationObserver()) {
    // When loading gave the sheet no file name, the request's file name is reported instead.
    const Hd_String& file = sheet_.fileName.isEmpty() ? record_.fileName : sheet_.fileName;
    if (es != Acad::eOk) observer->failure(depth, file, reason);
    observer->finished(depth, file, wk::evaluationCells(sheet_.varCells), es == Acad::eOk);
  }
  return es;
}

Acad::ErrorStatus CDlgWkStandards::run(wk::EvaluationScope& scope, Hd_String& reason) {
  // The sheet's file name and cells are reset first, so a failed load leaves no name from an
  // earlier evaluation for evaluate to report.
  sheet_.fileName = Hd_String();
  sheet_.recycleVarCells();
  if (sheet_.load(record_.fileName) != Acad::eOk) {
    reason = sheet_.failureReason();
    return Acad::eInvalidInput;
  }
  scope.setPath(sheet_.fileName);
  Acad::ErrorStatus es = Acad::eOk;
  switch (record_.mode) {
    case GvDlgStandardsData::kMacroMode:
      if (record_.macroObject == nullptr) {
        reason = L"macro mode needs the macro";
        return Acad::eInvalidInput;
      }
      if (record_.transaction == nullptr) {
        reason = L"macro mode needs a transaction";
        return Acad::eInvalidInput;
      }
      es = sheet_.initForInput(record_);
      if (es == Acad::eOk) es = sheet_.calcAndStore(record_);
      // Only a macro-mode evaluation that succeeded copies the sheet's cells back into the
      // request.
      if (es == Acad::eOk) record_.cells = sheet_.varCells;
      break;
    case GvDlgStandardsData::kCellMode:
      es = sheet_.initFromCells(record_);
      if (es == Acad::eOk) es = sheet_.calcToCells(record_.cells);
      break;
    default:
      // Any other mode leaves es at eOk and computes nothing.
      break;
  }
  if (es != Acad::eOk) reason = sheet_.failureReason();
  return es;
}
