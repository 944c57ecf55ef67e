// GvWkBillOutput: lays a bill out in the sheet tool's grid. The core feeds it the bill's rows as
// an Hd_ListOutputCallback; it opens the tool window, writes each row with its column's cell
// kind, optionally a picture row under each part, marks subtotal rows, and at the end stamps the
// sheet variables "Date", "Title" and "BillFilename" into the sheet's print settings and saves
// the sheet with its header and footer files.
//
// Contracts:
// - Order of calls: init, setVars, onStartFeed, any mix of onAddRow and onAddSubTotals,
//   onEndFeed. init reports eBillWindowMissing (337) when the tool window or its grid cannot be
//   made; onEndFeed reports eInvalidInput without a grid and eFileError when the sheet or its
//   header/footer files cannot be saved (the window still shows the bill). Every other step does
//   nothing without a grid.
// - Column kinds: 1 whole-number cells, 2 number cells with 2 decimals, 3 text cells (at most 200
//   characters, style 0x110000); other values leave the cells as the sheet set-up made them. A
//   value a number cell refuses ("12 pcs", "-") makes that cell a text cell holding the text.
// - Pictures (with bill and transaction set): under each part row one picture row as high as
//   the picture, the arrow bitmap 251 in column 1 (bordered), the picture kept in the sheet in
//   column 2 spanning the remaining columns; the temporary picture file is deleted at once.
// - The grid grows in steps of 100 rows; onEndFeed cuts the rows left empty.
// - Copies share the tool window; it is destroyed with the last of them.
#pragma once

#include <memory>

#include "module/export.h"
#include "platform/cad/ac_array.h"
#include "platform/hdcore/hd_list_output.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

class DlgWkAsTool;
class Hd_Spread;
namespace grid {
class Sheet;
}

class WK_API GvWkBillOutput : public Hd_ListOutputCallback {
 public:
  GvWkBillOutput();
  ~GvWkBillOutput() override;
  GvWkBillOutput(const GvWkBillOutput&) = default;
  GvWkBillOutput& operator=(const GvWkBillOutput&) = default;

  Acad::ErrorStatus init(Hd_String billFileName, const Hd_StringArray& columnNames, const AcArray<int>& unused,
                         const AcArray<int>& columnKinds, Hd_String settingsName, Hd_StringArray varNames,
                         Hd_StringArray varValues);
  void setVars(int setting1, int size, int setting3, bool flag1, bool flag2, Hd_Bill* bill, AcTransaction* transaction);

  Acad::ErrorStatus onStartFeed() override;
  Acad::ErrorStatus onEndFeed() override;
  void onAddRow(const Hd_StringArray& row) override;
  void onAddSubTotals(const Hd_StringArray& totals, const Hd_StringArray& labels, bool grand, int level) override;

  // The tool window that shows the bill (shared by copies), its sheet (null while not open), the
  // last row written and the sheet variables (after onEndFeed: Date, Title, BillFilename first).
  DlgWkAsTool* tool() const { return sheetTool_.get(); }
  const grid::Sheet* billSheet() const;
  int currentRow() const { return currentRow_; }
  const Hd_StringArray& variableNames() const { return varNames_; }
  const Hd_StringArray& variableValues() const { return varValues_; }

 private:
  Hd_Spread* getWkPointer() const;
  void addRow(const Hd_StringArray& row, const Hd_String& pictureFile);
  void setRowProperties(int row);
  int nextRow();

  int imageSettings_[3] = {-1, 0, 0};
  bool imageFlags_[2] = {true, true};
  Hd_Bill* bill_ = nullptr;
  AcTransaction* transaction_ = nullptr;
  std::shared_ptr<DlgWkAsTool> sheetTool_;
  int currentRow_ = 0;
  AcArray<int> columnKinds_;
  Hd_String billFileName_;
  Hd_StringArray varNames_;
  Hd_StringArray varValues_;
};
