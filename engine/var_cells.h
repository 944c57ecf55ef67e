// GvVarCells: the variable cells of one sheet, in scan order, with the mapping that ties their
// names to the macro.
//
// getFromMacro sets up the mapping (module-group mode or the sheet's mapping file) and reads
// every Input and Output value from the macro; a missing mapping or a missing macro variable
// never stops it: the cell keeps its value, and with the drawing's sheet-diagnostics switch on
// the user is warned by a message box (exclamation icon, caption kDiagnosticsCaption, text
// wk::diagnosticsMessage).
#pragma once

#include <utility>

#include "engine/var_cell.h"
#include "engine/wk_mapping.h"
#include "module/export.h"
#include "platform/cad/error_status.h"
#include "platform/hdcore/hd_array.h"

class WK_API GvVarCells {
 public:
  GvVarCells() = default;
  virtual ~GvVarCells();
  GvVarCells(const GvVarCells&) = default;
  GvVarCells& operator=(const GvVarCells&) = default;

  Acad::ErrorStatus getFromMacro(const GvDlgStandardsData& record);
  Acad::ErrorStatus setToMacro(const GvDlgStandardsData& record);
  // Every Output cell takes its current value from the grid; the first failure gives
  // eInvalidInput.
  Acad::ErrorStatus getValuesFromWk(const Hd_Spread& grid);
  // Every cell writes its value into the grid, in list order; the first failure gives
  // eInvalidInput.
  Acad::ErrorStatus setValuesToWk(Hd_Spread& grid);
  bool hasSameInput(const GvVarCells& other) const;
  Acad::ErrorStatus findVarCell(const Hd_String& name, int& index) const;

  int length() const { return cells_.length(); }
  GvVarCell& operator[](int i) { return cells_[i]; }
  const GvVarCell& operator[](int i) const { return cells_[i]; }
  int append(const GvVarCell& cell) { return cells_.append(cell); }
  int append(GvVarCell&& cell) { return cells_.append(std::move(cell)); }
  bool removeAt(int i) { return cells_.removeAt(i); }
  void resetVarCells() { cells_.removeAll(); }

  GvWkMapping& mapping() { return mapping_; }
  const GvWkMapping& mapping() const { return mapping_; }

 private:
  Hd_Array<GvVarCell> cells_;
  GvWkMapping mapping_;
};

namespace wk {

// The caption of the sheet-diagnostics warnings.
inline constexpr const wchar_t* kDiagnosticsCaption = L"Connection standard diagnostics";
// The warning for a cell whose value could not be moved from or to the macro.
Hd_String diagnosticsMessage(const GvVarCell& cell, const Hd_String& sheetFileName);

}  // namespace wk
