/*
 * Moves variable values between a sheet's cells, its grid and a macro. getFromMacro sets up
 * mapping_ and reads each Input and Output cell's value through it, and setToMacro writes each
 * Output back through the same mapping_, so it needs getFromMacro to have set the mapping up
 * first. getValuesFromWk and setValuesToWk carry values between the cells and the grid.
 */
#include "engine/var_cells.h"

#include "engine/standards_data.h"
#include "engine/timers.h"
#include "platform/hdcore/settings.h"
#include "platform/ui/common_dialogs.h"

namespace wk {

// Input cells are read from the macro, so the text says "retrieved"; other cells say "Output" and
// "set".
Hd_String diagnosticsMessage(const GvVarCell& cell, const Hd_String& sheetFileName) {
  const bool input = cell.isInput();
  return Hd_String(L"The following ") + (input ? L"Input" : L"Output") + L" variable couldn't be " +
         (input ? L"retrieved" : L"set") + L" : \n" + cell.name +
         L"\nMake sure the variable exists in the macro or module.\n" + L"Spreadsheet : " + sheetFileName;
}

}  // namespace wk

GvVarCells::~GvVarCells() = default;

Acad::ErrorStatus GvVarCells::getFromMacro(const GvDlgStandardsData& record) {
  {
    Hd_FunctionTimer timer(gInitMapping);
    Acad::ErrorStatus es = Acad::eOk;
    // A module group takes priority. Only without one is a macro object needed, and the mapping
    // then comes from the mapping file of record.fileName, at the line keyed by record.macroName.
    if (!record.moduleGroup.isEmpty()) {
      es = mapping_.initFromModuleGroup(record.moduleGroup);
    } else if (record.macroObject == nullptr) {
      return Acad::eInvalidInput;
    } else {
      es = mapping_.initFromMacro(record);
    }
    // Without a mapping the cells keep the values the sheet holds.
    if (es != Acad::eOk) return Acad::eOk;
  }
  Hd_FunctionTimer timer(gInitFromMacro);
  for (GvVarCell& cell : cells_) {
    // Local cells are not tied to the macro, so their value is emptied rather than read.
    if (cell.isLocal()) {
      cell.value = Hd_String();
      continue;
    }
    // A failed read leaves the cell's value unchanged. With the diagnostics switch on, one box
    // shows per failing cell.
    if (cell.setValueFromMacro(mapping_, record) != Acad::eOk && gSettings.current.sheetDiagnostics) {
      MessageBoxW(ui::mainWindow(), wk::diagnosticsMessage(cell, record.fileName).c_str(), wk::kDiagnosticsCaption,
                  MB_OK | MB_ICONEXCLAMATION);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus GvVarCells::setToMacro(const GvDlgStandardsData& record) {
  // The result of each write is ignored, so this returns eOk whatever happens.
  for (const GvVarCell& cell : cells_) {
    // A value the macro cannot take is skipped; the other outputs are still written.
    if (cell.isOutput()) cell.setValueToMacro(mapping_, record);
  }
  return Acad::eOk;
}

Acad::ErrorStatus GvVarCells::getValuesFromWk(const Hd_Spread& grid) {
  for (GvVarCell& cell : cells_) {
    if (!cell.isOutput()) continue;
    Hd_String text;
    // Output cells before the unreadable one have already taken their new values.
    if (cell.getCurrentValue(grid, text) != Acad::eOk) return Acad::eInvalidInput;
    cell.setNewValue(text);
  }
  return Acad::eOk;
}

Acad::ErrorStatus GvVarCells::setValuesToWk(Hd_Spread& grid) {
  for (const GvVarCell& cell : cells_) {
    if (cell.setValueToWk(grid) != Acad::eOk) return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

bool GvVarCells::hasSameInput(const GvVarCells& other) const {
  for (const GvVarCell& cell : cells_) {
    if (!cell.isInput()) continue;
    bool found = false;
    for (const GvVarCell& o : other.cells_) {
      // Names match ignoring case, while value type and value text must match exactly. The test
      // runs one way: Input cells of other with no counterpart here do not matter.
      if (o.name.equal(cell.name, false) && o.valueType == cell.valueType && o.value == cell.value) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

Acad::ErrorStatus GvVarCells::findVarCell(const Hd_String& name, int& index) const {
  for (int i = 0; i < cells_.length(); ++i) {
    // The first match wins, and index is left untouched when nothing matches.
    if (cells_[i].name.equal(name, false)) {
      index = i;
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}
