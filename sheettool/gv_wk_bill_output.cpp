/*
 * Writes a bill into the sheet tool's grid as it is fed. The expected order is as follows. init
 * opens the window, sets up a new sheet and writes the column names into header row 0. setVars is
 * optional, and then come onStartFeed, any number of onAddRow and onAddSubTotals calls, and
 * onEndFeed. onEndFeed trims and sizes the sheet, stores the variables and saves it to the bill
 * file. currentRow_ is the shared cursor, and every data row and picture row takes the next number
 * from nextRow. Pictures are made only when setVars supplied both a bill and a transaction.
 */
#include "sheettool/gv_wk_bill_output.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "components/hd_spread.h"
#include "module/icons.h"
#include "platform/grid/sheet.h"
#include "platform/grid/window/grid_window.h"
#include "platform/hdcore/record_files.h"
#include "platform/ui/bitmap_file.h"
#include "platform/win/files.h"
#include "platform/win/text.h"
#include "sheettool/dlg_wk_as_tool.h"
#include "sheettool/gv_wk_settings.h"

namespace {

constexpr COLORREF kFrameColor = 2147483659u;  // system colour 11
constexpr COLORREF kSubtotalBack = 0xFFD1A4;    // RGB(164, 209, 255), a light blue
// Rows grow in batches. When the cursor passes maxRows, for instance row 12 on an 11-row sheet,
// the sheet becomes 111 rows long; onEndFeed trims the surplus.
constexpr int kRowStep = 100;

grid::Sheet* sheetOfGrid(Hd_Spread* g) { return g != nullptr ? grid::sheetOf(g->m_hWnd) : nullptr; }

// "Hall 7¿frame.gvs" -> "frame": the file's name without its extension and without everything up
// to and including its last "¿".
Hd_String titleOf(const Hd_String& billFile) {
  std::wstring title = billFile.fileNameWithoutExtension().str();
  const std::size_t mark = title.rfind(L'\u00BF');
  // Without a mark, the whole name without its extension is the title.
  if (mark != std::wstring::npos) title = title.substr(mark + 1);
  return Hd_String(title);
}

Hd_String nowText() {
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
  return Hd_String(win::formatFileTime(now.count()));
}

}  // namespace

GvWkBillOutput::GvWkBillOutput() : sheetTool_(std::make_shared<DlgWkAsTool>()) {}

GvWkBillOutput::~GvWkBillOutput() = default;

Hd_Spread* GvWkBillOutput::getWkPointer() const {
  return sheetTool_ != nullptr && sheetTool_->isOpen() ? sheetTool_->grid() : nullptr;
}

const grid::Sheet* GvWkBillOutput::billSheet() const { return sheetOfGrid(getWkPointer()); }

// Returns eBillWindowMissing when the window cannot be opened; the third argument is not used.
// setUpSheet runs before the column count is set, so the new sheet's six columns become one per
// column name. The cursor is reset so that the first row fed is row 1.
Acad::ErrorStatus GvWkBillOutput::init(Hd_String billFileName, const Hd_StringArray& columnNames, const AcArray<int>&,
                                       const AcArray<int>& columnKinds, Hd_String settingsName, Hd_StringArray varNames,
                                       Hd_StringArray varValues) {
  if (sheetTool_ == nullptr) return Acad::eBillWindowMissing;
  if (!sheetTool_->isOpen()) sheetTool_->open();
  Hd_Spread* g = getWkPointer();
  grid::Sheet* sheet = sheetOfGrid(g);
  if (sheet == nullptr) return Acad::eBillWindowMissing;
  billFileName_ = std::move(billFileName);
  sheetTool_->setUpSheet(settingsName);
  sheet->setGridLines(RGB(50, 50, 50), 7);
  varNames_ = std::move(varNames);
  varValues_ = std::move(varValues);
  g->setMaxCols(columnNames.length(), true);
  for (int c = 0; c < columnNames.length(); ++c) sheet->setData(c + 1, 0, columnNames[c].str());
  columnKinds_ = columnKinds;
  currentRow_ = 0;
  return Acad::eOk;
}

void GvWkBillOutput::setVars(int setting1, int size, int setting3, bool flag1, bool flag2, Hd_Bill* bill,
                             AcTransaction* transaction) {
  imageSettings_[0] = setting1;
  imageSettings_[1] = size;
  imageSettings_[2] = setting3;
  imageFlags_[0] = flag1;
  imageFlags_[1] = flag2;
  bill_ = bill;
  transaction_ = transaction;
}

Acad::ErrorStatus GvWkBillOutput::onStartFeed() {
  // Set up only when images will be made, sized from the second image setting plus 20 (80 gives
  // 100); onEndFeed closes it under the same condition.
  if (bill_ != nullptr && transaction_ != nullptr) initBMPDialog(imageSettings_[1] + 20);
  return Acad::eOk;
}

void GvWkBillOutput::onAddRow(const Hd_StringArray& row) {
  if (bill_ == nullptr || transaction_ == nullptr) {
    addRow(row, Hd_String());
    return;
  }
  Hd_String picture;
  if (!createImage(row, picture, imageSettings_[0], imageSettings_[1], imageSettings_[2], imageFlags_[0], imageFlags_[1], bill_,
                   transaction_))
    picture = Hd_String();
  addRow(row, picture);
  // addRow has already copied the picture's bytes into the sheet, so the temporary file can be
  // deleted.
  if (!picture.str().empty()) deleteFile(picture);
}

int GvWkBillOutput::nextRow() {
  Hd_Spread* g = getWkPointer();
  ++currentRow_;
  if (g->maxRows() < currentRow_) g->setMaxRows(currentRow_ - 1 + kRowStep);
  return currentRow_;
}

void GvWkBillOutput::setRowProperties(int row) {
  Hd_Spread* g = getWkPointer();
  grid::Sheet* sheet = sheetOfGrid(g);
  if (sheet == nullptr) return;
  for (int c = 1; c <= g->maxCols() && c <= columnKinds_.length(); ++c) {
    const int kind = columnKinds_[c - 1];
    // Kinds 1 and 2 become number cells (last argument 0 or 2) and kind 3 an edit cell. Other
    // kinds, and columns beyond the kind list, keep their type.
    if (kind == 1 || kind == 2) g->setNumberCell(c, row, c, row, kind == 2 ? 2 : 0);
    else if (kind == 3) sheet->setCellType({c, row, c, row}, grid::CellType::edit(200, 0x110000));
  }
  for (int c = 1; c <= g->maxCols(); ++c) {
    grid::Span span;
    // Only a span anchored at this very cell is removed; spans starting elsewhere stay.
    if (sheet->spanAt(c, row, span) && span.col == c && span.row == row) sheet->removeSpan(c, row);
  }
  if (g->maxCols() > 0) sheet->setBorder({1, row, g->maxCols(), row}, grid::Border{0, 0, 0});
}

void GvWkBillOutput::addRow(const Hd_StringArray& row, const Hd_String& pictureFile) {
  Hd_Spread* g = getWkPointer();
  grid::Sheet* sheet = sheetOfGrid(g);
  if (sheet == nullptr) return;
  if (g->maxCols() < row.length()) g->setMaxCols(row.length(), true);
  const int r = nextRow();
  setRowProperties(r);
  for (int c = 0; c < row.length(); ++c) {
    // A value its typed cell refuses ("12 pcs" in a number column) stays, as a text cell.
    if (!g->setCellValue(c + 1, r, row[c])) {
      sheet->setCellType({c + 1, r, c + 1, r}, grid::CellType::edit(200, 0x110000));
      g->setCellText(c + 1, r, row[c]);
    }
  }
  int textHeight = 0;
  if (sheet->rowTextHeight(r, textHeight)) sheet->setRowHeight(r, textHeight);

  grid::PictureRef picture;
  if (pictureFile.str().empty() || !grid::embedPictureFile(pictureFile.str(), picture)) return;
  ui::Image image;
  std::wstring error;
  if (!ui::decodeBitmapFile(picture.bytes, image, error)) return;
  // The picture takes its own row right after the data row, so the cursor advances twice for such
  // an entry.
  const int p = nextRow();
  setRowProperties(p);
  sheet->setRowHeight(p, image.height);
  // With more than two columns, the picture spans from column 2 across maxCols - 1 columns. Column
  // 1 gets a framed fixed bitmap below.
  if (g->maxCols() > 2) sheet->addSpan(2, p, g->maxCols() - 1, 1);
  sheet->setBorder({1, p, 1, p}, grid::Border{18, 6, kFrameColor});
  if (g->maxCols() >= 2) sheet->setCellType({2, p, 2, p}, grid::CellType::pictureCell(picture, 36));
  sheet->setCellType({1, p, 1, p}, grid::CellType::pictureCell(grid::PictureRef::bitmap(wk::kBitmapBillRow), 0));
}

void GvWkBillOutput::onAddSubTotals(const Hd_StringArray& totals, const Hd_StringArray&, bool, int) {
  addRow(totals, Hd_String());
  grid::Sheet* sheet = sheetOfGrid(getWkPointer());
  if (sheet == nullptr) return;
  // addRow without a picture uses exactly one row, so the cursor now points at the totals row.
  // Only cells with text get the frame and the light-blue background.
  const int r = currentRow_;
  for (int c = 1; c <= sheet->maxCols(); ++c) {
    std::wstring text;
    sheet->getText(c, r, grid::kViewData, text);
    if (text.empty()) continue;
    sheet->setBorder({c, r, c, r}, grid::Border{31, 1, kFrameColor});
    sheet->setColors({c, r, c, r}, kSubtotalBack, kFrameColor);
  }
}

Acad::ErrorStatus GvWkBillOutput::onEndFeed() {
  if (bill_ != nullptr && transaction_ != nullptr) closeBMPDialog();
  Hd_Spread* g = getWkPointer();
  if (sheetOfGrid(g) == nullptr) return Acad::eInvalidInput;
  // Only shrinks, dropping rows left over from the growth steps.
  if (currentRow_ < g->maxRows()) g->setMaxRows(currentRow_);
  g->fitToTexts();
  // Fitting sizes rows: picture rows keep their pictures' height, text rows their texts'; a column is at
  // least as wide as its values as shown (numbers with their decimals) and its header, with a
  // character to spare (the window's and the printer's faces run a little wider than the metric).
  grid::Sheet* sheet = sheetOfGrid(g);
  // Widths only grow from the fitted width. Spanned cells are left out so that a spanning picture
  // row does not widen a single column.
  for (int c = 1; c <= sheet->maxCols(); ++c) {
    double width = sheet->columnWidth(c);
    for (int r = 0; r <= currentRow_; ++r) {
      std::wstring shown;
      sheet->getText(c, r == 0 ? grid::kAll : r, grid::kViewValue, shown);
      grid::Span span;
      if (!shown.empty() && !sheet->spanAt(c, r, span)) width = std::max(width, sheet->idealWidth(shown, sheet->font(c, r)) + 1.0);
    }
    sheet->setColumnWidth(c, width);
  }
  // This second pass gives any row whose column 2 holds an embedded picture that picture's height;
  // all other rows take their text height.
  for (int r = 1; r <= currentRow_; ++r) {
    grid::CellType t;
    ui::Image image;
    std::wstring error;
    int textHeight = 0;
    if (sheet->getCellType(2, r, t) && t.kind == grid::CellKind::Picture && t.picture.kind == grid::PictureRef::Kind::Data &&
        ui::decodeBitmapFile(t.picture.bytes, image, error))
      sheet->setRowHeight(r, image.height);
    else if (sheet->rowTextHeight(r, textHeight))
      sheet->setRowHeight(r, textHeight);
  }
  // The three variables stand first; a caller's own of the same names (or an earlier end of the
  // feed) does not double them.
  for (int k = varNames_.length() - 1; k >= 0; --k) {
    // The loop walks backwards so that a removal does not shift entries still to be visited. A
    // value is removed only where the value list has an entry.
    const std::wstring name = win::toLower(varNames_[k].str());
    if (name == L"date" || name == L"title" || name == L"billfilename") {
      varNames_.removeAt(k);
      if (k < varValues_.length()) varValues_.removeAt(k);
    }
  }
  // Each insert goes to the front, so the final order is Date, Title, BillFilename.
  varNames_.insertAt(0, Hd_String(L"BillFilename"));
  varValues_.insertAt(0, billFileName_);
  varNames_.insertAt(0, Hd_String(L"Title"));
  varValues_.insertAt(0, titleOf(billFileName_));
  varNames_.insertAt(0, Hd_String(L"Date"));
  varValues_.insertAt(0, nowText());
  GvWkSettings settings;
  // Starts from the settings already stored in the sheet, so only the variables change before they
  // are written back and the sheet is saved.
  settings.readFromSheet(g);
  settings.varNames = varNames_;
  settings.varValues = varValues_;
  settings.writeToSheet(g);
  return settings.saveSheetWithHeaderFooter(g, billFileName_) ? Acad::eOk : Acad::eFileError;
}
