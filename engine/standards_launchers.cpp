/*
 * Bridges a caller's standards record to a pooled hidden dialog: StartDlgStandardsWk borrows a
 * dialog, copies the record in, evaluates it and copies it back only on success. The test entry
 * builds a fixed cell-mode record and sends it down the same path.
 */
#include "engine/standards_launchers.h"

#include "engine/evaluation_chain.h"
#include "engine/standards_dialog.h"
#include "engine/dialog_pool.h"
#include "module/resource_scope.h"

bool StartDlgStandardsWk(GvDlgStandardsData& data) {
  GvTempResourceScope resources;
  CDlgWkStandards* dialog = gWkDlgsMgr.getDlg();
  if (dialog == nullptr) return false;
  dialog->record() = data;
  const bool ok = dialog->evaluate() == Acad::eOk;
  // Copying back only on eOk keeps the caller's record unchanged after a failed evaluation.
  if (ok) data = dialog->record();
  gWkDlgsMgr.releaseDlg(dialog);
  return ok;
}

bool StartDlgStandardsWktest() {
  GvDlgStandardsData data;
  data.mode = GvDlgStandardsData::kCellMode;
  data.fileName = L"c:\\a\\a\\a\\test.gvs";
  struct Cell {
    const wchar_t* name;
    int cellType;
    int valueType;
    const wchar_t* value;
  };
  const Cell cells[] = {{L"Column", GvInput, GvString, L"IPE-200"},
                        {L"Thickness", GvInput, GvDouble, L"10"},
                        {L"Width", GvOutput, GvDouble, L"212"},
                        {L"Length", GvOutput, GvDouble, L"356"}};
  for (const Cell& c : cells) {
    GvVarCell cell;
    cell.name = c.name;
    cell.cellType = c.cellType;
    cell.valueType = c.valueType;
    cell.value = c.value;
    data.cells.append(cell);
  }
  return StartDlgStandardsWk(data);
}
