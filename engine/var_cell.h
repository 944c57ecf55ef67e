// GvVarCell: a cell of a connection-standard sheet that declares a named, typed variable and
// holds its value as text.
//
// A declaration is the cell's value text: leading blanks are skipped, then the text must start
// with "Int", "Double" or "String" (tested in that order, as a prefix, so "Integer" counts as
// Int); the name is everything after the first blank (so "Double  width" names " width"), empty
// when there is no blank. Trailing blanks stay part of the name.
//
// The declaring cell also holds the value: writing a value into the grid (setValueToWk) gives
// the cell the type of the value (Int: a number cell with 0 decimals, Double: 7 decimals, both
// within -99999999999999..99999999999999; String: an edit cell of at most 9999 characters) and
// writes the value as the cell's value, replacing the declaration.
#pragma once

#include <string_view>

#include "engine/value_types.h"
#include "module/export.h"
#include "platform/cad/error_status.h"
#include "platform/hdcore/hd_string.h"

class GvWkMapping;
class GvDlgStandardsData;
class Hd_Spread;

class WK_API GvVarCell {
 public:
  GvVarCell() = default;
  virtual ~GvVarCell();
  GvVarCell(const GvVarCell&) = default;
  GvVarCell& operator=(const GvVarCell&) = default;
  // Moves, so that lists of cells grow and take cells without copying their texts.
  GvVarCell(GvVarCell&&) noexcept = default;
  GvVarCell& operator=(GvVarCell&&) noexcept = default;

  Hd_String name;
  int cellType = GvInput;
  Hd_String value;
  int valueType = GvString;
  int column = 0;  // of the declaring cell, 1-based
  int row = 0;

  bool isInput() const { return cellType == GvInput; }
  bool isOutput() const { return cellType == GvOutput; }
  bool isLocal() const { return cellType == GvLocal; }

  // Reads the declaration from the value view of (column, row); on success stores the type,
  // the name, the place and the cell type. eInvalidInput when the cell cannot be read or holds
  // no declaration.
  Acad::ErrorStatus initialize(const Hd_Spread& grid, int column, int row, int cellType);
  // The same from the value view read already.
  Acad::ErrorStatus initialize(std::wstring_view valueText, int column, int row, int cellType);
  // Takes the other cell's value and writes it into the grid (setValueToWk).
  Acad::ErrorStatus setValueFromOther(Hd_Spread& grid, const GvVarCell& other);
  // Takes `text` as the value and writes it into the grid (setValueToWk); the value is taken
  // whether the grid takes it or not.
  Acad::ErrorStatus setValueFromText(Hd_Spread& grid, const Hd_String& text);
  // Writes `text` into the grid as setValueToWk writes the value; only when the grid takes it
  // does it become the value (on failure the value stays as it was).
  Acad::ErrorStatus storeValue(Hd_Spread& grid, const Hd_String& text);

  // value receives the macro's value through the mapping.
  Acad::ErrorStatus setValueFromMacro(const GvWkMapping& mapping, const GvDlgStandardsData& record);
  Acad::ErrorStatus setValueToMacro(const GvWkMapping& mapping, const GvDlgStandardsData& record) const;

 private:
  friend class GvVarCells;
  Acad::ErrorStatus setNewValue(const Hd_String& text);
  Acad::ErrorStatus setNewValue(Hd_Spread& grid, const Hd_String& text);
  // Types the declaring cell by valueType and writes value as its value; eInvalidInput when the
  // grid refuses either.
  Acad::ErrorStatus setValueToWk(Hd_Spread& grid) const { return writeToWk(grid, value); }
  // The same with `text` for the value.
  Acad::ErrorStatus writeToWk(Hd_Spread& grid, const Hd_String& text) const;
  // The declaring cell's value view.
  Acad::ErrorStatus getCurrentValue(const Hd_Spread& grid, Hd_String& text) const;
};

namespace wk {

// Parses a declaration (see above); false, with the outputs untouched, when the text does not
// start with a type word.
bool parseDeclaration(std::wstring_view text, int& valueType, Hd_String& name);

}  // namespace wk
