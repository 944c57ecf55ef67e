// GvVarCell: a cell of a connection-standard sheet that declares a named, typed variable and
// holds its value as text.
//
// A declaration is the cell's value text: leading blanks are skipped, then the text must start
// with "Int", "Double" or "String" (tested in that order, as a prefix, so "Integer" counts as
// Int); the name is everything after the first blank (so "Double  width" names " width"), empty
// when there is no blank. Trailing blanks stay part of the name.
#pragma once

#include "engine/value_types.h"
#include "frame/export.h"
#include "platform/cad/error_status.h"
#include "platform/hdcore/hd_string.h"

class GvWkMapping;
class GvDlgStandardsData;

class WK_API GvVarCell {
 public:
  GvVarCell() = default;
  virtual ~GvVarCell();
  GvVarCell(const GvVarCell&) = default;
  GvVarCell& operator=(const GvVarCell&) = default;

  Hd_String name;
  int cellType = GvInput;
  Hd_String value;
  int valueType = GvString;
  int column = 0;  // of the declaring cell, 1-based
  int row = 0;

  bool isInput() const { return cellType == GvInput; }
  bool isOutput() const { return cellType == GvOutput; }
  bool isLocal() const { return cellType == GvLocal; }

  // value receives the macro's value through the mapping.
  Acad::ErrorStatus setValueFromMacro(const GvWkMapping& mapping, const GvDlgStandardsData& record);
  Acad::ErrorStatus setValueToMacro(const GvWkMapping& mapping, const GvDlgStandardsData& record) const;
};

namespace wk {

// Parses a declaration (see above); false, with the outputs untouched, when the text does not
// start with a type word.
bool parseDeclaration(const Hd_String& text, int& valueType, Hd_String& name);

}  // namespace wk
