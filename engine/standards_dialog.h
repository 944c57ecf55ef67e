// CDlgWkStandards: the hidden dialog that hosts one standards evaluation. It exists only to
// host the calculation grid: created from template 253 under the main window and never shown.
// The pool of these dialogs is gWkDlgsMgr (engine/dialog_pool.h).
//
// Its initialisation puts the calculation grid over the frame control 1196 (without the frame
// correction). evaluate runs the record: the sheet is loaded; macro mode (0) needs the macro
// object and the transaction, reads the inputs from the macro, calculates, writes the outputs
// back and leaves every variable cell of the sheet in the record; cell mode (1) takes the values
// from the record's cells and gives the outputs back in them; any other mode only loads.
#pragma once

#include "engine/calc_wk.h"
#include "engine/evaluation_chain.h"
#include "engine/standards_data.h"
#include "module/record_dialog.h"

class CDlgWkStandards : public CRecordDialog<GvDlgStandardsData, 253> {
 public:
  static constexpr int kGridPlaceholder = 1196;

  using CRecordDialog::CRecordDialog;

  GvCalcWk& sheet() { return sheet_; }

  // eOk or eInvalidInput; the reason of a failure goes to the evaluation observer.
  Acad::ErrorStatus evaluate();

 protected:
  BOOL OnInitDialog() override;

 private:
  Acad::ErrorStatus run(wk::EvaluationScope& scope, Hd_String& reason);

  GvCalcWk sheet_;
};
