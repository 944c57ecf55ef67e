// GvDlgStandardsData: the request to evaluate a connection standard, and its result.
//
// Macro mode (0): values come from the macro and go back to it; cell mode (1): from and to the
// record's cells. A macro name "Module." + group selects module-group mode for that group. The
// pointers are not owned; copying copies them as pointers.
#pragma once

#include "engine/var_cells.h"
#include "module/export.h"
#include "platform/cad/error_status.h"
#include "platform/cad/transaction.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

class Hd_DbMacro;
class MacroData;

class WK_API GvDlgStandardsData {
 public:
  enum Mode { kMacroMode = 0, kCellMode = 1 };

  GvDlgStandardsData() = default;
  virtual ~GvDlgStandardsData();
  GvDlgStandardsData(const GvDlgStandardsData&) = default;
  GvDlgStandardsData& operator=(const GvDlgStandardsData&) = default;

  int mode = kMacroMode;
  Hd_String fileName;
  Hd_DbMacro* macroObject = nullptr;
  Hd_String macroName;
  Hd_String moduleGroup;
  AcTransaction* transaction = nullptr;
  MacroData* macroData = nullptr;
  Hd_StringArray genVarNames;
  Hd_StringArray genVarValues;
  GvVarCells cells;

  Acad::ErrorStatus initialize(Hd_DbMacro* macro, const Hd_String& file, const Hd_String& name, MacroData* record);
};
