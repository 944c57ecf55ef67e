/*
 * Wraps the grid control as a dialog spreadsheet that takes the place of a placeholder control. It
 * offers sizing, cell text by cell, column or row, cell types, spans, search and replace, column
 * width distribution, linked check columns, and row and column edits; most calls fetch sheet()
 * afresh and return false without one. Right-clicks and the F3, F5 and F8 keys are caught here.
 * The context menu is built from menuItems codes through dynMenu, and the returned command id is
 * mapped back to a code and run by runMenuAction. The find dialog, the menu and the check bitmaps
 * are owned here.
 */
#include "components/hd_spread.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "components/dlg_find_replace.h"
#include "components/dyn_menu.h"
#include "components/hd_dlg_prompt_string.h"
#include "platform/cad/command_line.h"
#include "platform/grid/exchange/sheet_import.h"
#include "platform/grid/text_metric.h"
#include "platform/hdcore/language_texts.h"
#include "platform/ui/bitmap_file.h"
#include "platform/win/files.h"

using grid::Block;
using grid::CellType;
using grid::kAll;

namespace {

// Switch 8 is turned off around batches of changes and then restored.
constexpr int kSwitchDrawing = 8;
// Switch 30 is set through endRowColumnOperation after each successful insert or delete of a row
// or column, and after each row move.
constexpr int kSwitchRowColumnDone = 30;
constexpr int kTextCellLength = 200;
constexpr wchar_t kButtonCaption[] = L"...";
// dialString keys of the menu texts, indexed by code minus kCopy. menuText reads this table only
// for codes kCopy to kUncheckAll.
constexpr int kMenuTextKeys[8] = {1154, 1155, 774, 775, 1156, 1157, 1400, 1401};

// Only the exact text "1" counts as checked; "1.0" and " 1" do not.
bool isOne(const std::wstring& t) { return t == L"1"; }

}  // namespace

Hd_Spread::Hd_Spread() = default;

Hd_Spread::~Hd_Spread() {
  closeFindDialog();
  delete menu;
  delete checkPicture;
  delete uncheckPicture;
}

// ---- creation and look ------------------------------------------------------------------------

bool Hd_Spread::attachToDlgItem(CWnd* parent, int id, bool exact) {
  if (created || parent == nullptr || !::IsWindow(parent->m_hWnd)) return false;
  const HWND placeholder = ::GetDlgItem(parent->m_hWnd, id);
  if (placeholder == nullptr) return false;
  RECT rc, origin;
  ::GetWindowRect(placeholder, &rc);
  ::GetWindowRect(parent->m_hWnd, &origin);
  // Window rects are in screen coordinates. Subtracting the parent's outer window origin places
  // the grid relative to that corner; when exact is false, a further 5 left and 20 up are taken
  // off. Example: placeholder at (300,220) and parent at (100,100) give (200,120), or (195,100)
  // when not exact.
  int dx = -origin.left, dy = -origin.top;
  if (!exact) {
    dx -= 5;
    dy -= 20;
  }
  rc = RECT{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
  // GW_HWNDPREV is the window just above the placeholder in z-order. Inserting the grid after it
  // gives the grid the placeholder's place, and with it the placeholder's tab order.
  const HWND before = ::GetWindow(placeholder, GW_HWNDPREV);
  ::DestroyWindow(placeholder);
  if (!Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, parent, static_cast<UINT>(id))) return false;
  ::SetWindowPos(m_hWnd, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  created = true;
  parentWindow = parent->m_hWnd;
  controlId = id;
  grid::Sheet* s = sheet();
  s->setMaxCols(0);
  s->setMaxRows(0);
  for (int k = 0; k <= 2; ++k) s->setActionKey(k, 0, 0);
  return true;
}

void Hd_Spread::applyStandardLook(int mode) {
  grid::Sheet* s = sheet();
  if (s == nullptr) return;
  s->setSwitch(kSwitchDrawing, false);
  const std::pair<int, bool> sequence[] = {{12, false}, {7, false}, {21, true},  {26, false}, {34, true},
                                           {32, true},  {18, false}, {21, true}, {22, true},  {21, true}};
  for (const auto& [index, on] : sequence) s->setSwitch(index, on);
  SetAreaBackColor(grid::systemColor(COLOR_BTNFACE));
  s->setSelectionColors(RGB(10, 36, 106), RGB(255, 255, 255));
  for (int index : {11, 3, 4, 18}) s->setSwitch(index, true);
  s->setGridLines(RGB(230, 230, 230), s->gridLineType());
  // Modes 1 and 0 set switches 13 and 10 and the edit mode style in opposite ways. Any other mode
  // leaves them as they were.
  if (mode == 1) {
    s->setSwitch(13, true);
    s->setSwitch(10, false);
    s->setEditModeStyle(0);
  } else if (mode == 0) {
    s->setSwitch(13, false);
    s->setSwitch(10, true);
    s->setEditModeStyle(5);
  }
  s->setSwitch(kSwitchDrawing, true);
}

// ---- size -------------------------------------------------------------------------------------

int Hd_Spread::maxCols() const { return sheet() != nullptr ? sheet()->maxCols() : -1; }
int Hd_Spread::maxRows() const { return sheet() != nullptr ? sheet()->maxRows() : -1; }

void Hd_Spread::applyFonts(const Block& cells, const Block& header) {
  grid::Sheet* s = sheet();
  grid::Font f;
  f.face = fontName.str();
  f.height = fontSize;
  f.weight = 400;
  // An empty block (first column or row after the last) is skipped, which happens when nothing was
  // added. Weights 400 and 700 are the normal and bold Windows weights.
  if (cells.col1 <= cells.col2 && cells.row1 <= cells.row2) s->setFont(cells, f);
  f.weight = 700;
  if (header.col1 <= header.col2 && header.row1 <= header.row2) s->setFont(header, f);
}

bool Hd_Spread::setMaxRows(int rows) {
  grid::Sheet* s = sheet();
  if (s == nullptr || rows < 0) return false;
  const int old = s->maxRows();
  if (!s->setMaxRows(rows)) return false;
  // Shrinking, or keeping the same size, stops here: only new rows get copies and fonts.
  if (rows <= old) return true;
  const int cols = s->maxCols();
  // Example: 3 rows and 4 columns grown to 5 rows. Rows 4 and 5 each get a copy of row 3 and are
  // cleared, then get the cell font and the bold header font.
  if (cols > 0) {
    // New rows look like the old last one (the header row when there was none); they stay empty.
    for (int r = old + 1; r <= rows; ++r) s->copyBlock(Block{1, old, cols, old}, 1, r);
    s->clearBlock(Block{1, old + 1, cols, rows});
  }
  applyFonts(Block{1, old + 1, cols, rows}, Block{0, old + 1, 0, rows});
  return true;
}

bool Hd_Spread::setMaxCols(int cols, bool copy) {
  grid::Sheet* s = sheet();
  if (s == nullptr || cols < 0) return false;
  const int old = s->maxCols();
  if (!s->setMaxCols(cols)) return false;
  if (cols <= old) return true;
  const int rows = s->maxRows();
  // Unlike rows, new columns copy the last column only when copy is set. With no rows, nothing is
  // copied and only header row 0 gets its font.
  if (copy && rows > 0) {
    for (int c = old + 1; c <= cols; ++c) s->copyBlock(Block{old, 1, old, rows}, c, 1);
    s->clearBlock(Block{old + 1, 1, cols, rows});
  }
  applyFonts(Block{old + 1, 1, cols, rows}, Block{old + 1, 0, cols, 0});
  return true;
}

// ---- text -------------------------------------------------------------------------------------

bool Hd_Spread::getCellText(int col, int row, Hd_String& text, int view) const {
  // Read into the text's own storage, so that reading cell after cell into one text allocates
  // only when a longer text comes.
  text.str().clear();
  grid::Sheet* s = sheet();
  return s != nullptr && s->getText(col, row, view, text.str());
}

bool Hd_Spread::setCellText(int col, int row, const Hd_String& text) {
  grid::Sheet* s = sheet();
  return s != nullptr && s->setData(col, row, text.str());
}

bool Hd_Spread::setCellValue(int col, int row, const Hd_String& text) {
  grid::Sheet* s = sheet();
  return s != nullptr && s->setValue(col, row, text.str());
}

bool Hd_Spread::setCellFormula(int col, int row, const Hd_String& text, bool rebuild) {
  grid::Sheet* s = sheet();
  return s != nullptr && s->setFormula(col, row, text.str(), rebuild);
}

bool Hd_Spread::getCellInt(int col, int row, int& value) const {
  Hd_String t;
  if (!getCellText(col, row, t, grid::kViewValue)) return false;
  value = t.toInt();
  return true;
}

bool Hd_Spread::getCellDouble(int col, int row, double& value) const {
  Hd_String t;
  if (!getCellText(col, row, t, grid::kViewValue)) return false;
  value = t.toDouble();
  return true;
}

bool Hd_Spread::setCellDouble(int col, int row, double value) { return setCellText(col, row, Hd_String(value, 2)); }

// ---- bulk -------------------------------------------------------------------------------------

bool Hd_Spread::readColumn(int col, Hd_StringArray& texts, int view) const {
  texts.removeAll();
  grid::Sheet* s = sheet();
  // Column 0 is accepted, but rows run from 1, so row 0 is never read. A failed cell read still
  // appends an empty text, so the array always holds maxRows items.
  if (s == nullptr || col < 0 || col > s->maxCols()) return false;
  for (int r = 1; r <= s->maxRows(); ++r) {
    Hd_String t;
    getCellText(col, r, t, view);
    texts.append(t);
  }
  return true;
}

bool Hd_Spread::readColumn(int col, Hd_Array<int>& values) const {
  values.removeAll();
  Hd_StringArray texts;
  if (!readColumn(col, texts, grid::kViewValue)) return false;
  for (const Hd_String& t : texts) values.append(t.toInt());
  return true;
}

bool Hd_Spread::readColumn(int col, Hd_Array<double>& values) const {
  values.removeAll();
  Hd_StringArray texts;
  if (!readColumn(col, texts, grid::kViewValue)) return false;
  for (const Hd_String& t : texts) values.append(t.toDouble());
  return true;
}

bool Hd_Spread::readColumnBools(int col, std::vector<bool>& values) const {
  values.clear();
  Hd_StringArray texts;
  if (!readColumn(col, texts, grid::kViewValue)) return false;
  for (const Hd_String& t : texts) values.push_back(isOne(t.str()));
  return true;
}

bool Hd_Spread::readRow(int row, Hd_StringArray& texts, int view) const {
  texts.removeAll();
  grid::Sheet* s = sheet();
  if (s == nullptr || row < 0 || row > s->maxRows()) return false;
  for (int c = 1; c <= s->maxCols(); ++c) {
    Hd_String t;
    getCellText(c, row, t, view);
    texts.append(t);
  }
  return true;
}

bool Hd_Spread::readAllRows(Hd_Array<Hd_StringArray>& rows, int view) const {
  rows.removeAll();
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  for (int r = 1; r <= s->maxRows(); ++r) {
    Hd_StringArray texts;
    readRow(r, texts, view);
    rows.append(texts);
  }
  return true;
}

bool Hd_Spread::writeColumn(int col, const Hd_StringArray& texts, bool asValues) {
  grid::Sheet* s = sheet();
  if (s == nullptr || col < 0 || col > s->maxCols()) return false;
  bool all = true;
  // Extra texts are dropped, and rows past the texts keep their content. Example: 3 texts into 5
  // rows write rows 1 to 3.
  const int n = std::min(texts.length(), s->maxRows());
  for (int i = 0; i < n; ++i) {
    const std::wstring& t = texts[i].str();
    // The write comes before && all, so every cell is still written after a failed one.
    all = (asValues ? s->setValue(col, i + 1, t) : s->setData(col, i + 1, t)) && all;
  }
  return all;
}

bool Hd_Spread::writeColumn(int col, const Hd_Array<int>& values) {
  Hd_StringArray texts;
  for (int v : values) texts.append(Hd_String(v));
  return writeColumn(col, texts, false);
}

bool Hd_Spread::writeColumn(int col, const Hd_Array<double>& values) {
  Hd_StringArray texts;
  for (double v : values) texts.append(Hd_String(v, 2));
  return writeColumn(col, texts, false);
}

bool Hd_Spread::writeColumnBools(int col, const std::vector<bool>& values) {
  Hd_StringArray texts;
  for (bool v : values) texts.append(v ? L"1" : L"0");
  return writeColumn(col, texts, false);
}

bool Hd_Spread::writeRow(int row, const Hd_StringArray& texts) {
  grid::Sheet* s = sheet();
  if (s == nullptr || row < 0 || row > s->maxRows()) return false;
  bool all = true;
  const int n = std::min(texts.length(), s->maxCols());
  for (int i = 0; i < n; ++i) all = s->setData(i + 1, row, texts[i].str()) && all;
  return all;
}

bool Hd_Spread::clearRow(int row) {
  grid::Sheet* s = sheet();
  if (s == nullptr || row < 1 || row > s->maxRows()) return false;
  return s->maxCols() < 1 || s->clearBlock(Block{1, row, s->maxCols(), row});
}

// ---- cell types -------------------------------------------------------------------------------

bool Hd_Spread::setTextCell(int col1, int row1, int col2, int row2) {
  return setEditCell(col1, row1, col2, row2, kTextCellLength);
}

bool Hd_Spread::setNumberCell(int col1, int row1, int col2, int row2, int decimals) {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  // Cells are typed one at a time and mostly alike: the type is built again only when it differs.
  if (numberDecimals_ != decimals) {
    numberType_ = CellType::number(decimals);
    numberDecimals_ = decimals;
  }
  return s->setCellType(Block{col1, row1, col2, row2}, numberType_);
}

bool Hd_Spread::setEditCell(int col1, int row1, int col2, int row2, int maxLength) {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  if (editLength_ != maxLength) {
    editType_ = CellType::edit(maxLength);
    editLength_ = maxLength;
  }
  return s->setCellType(Block{col1, row1, col2, row2}, editType_);
}

bool Hd_Spread::loadCheckPictures() {
  // Either both bitmaps load or neither is kept, so a failed call is retried next time.
  // setCheckBoxColumn fails unless both load.
  if (checkPicture != nullptr && uncheckPicture != nullptr) return true;
  auto* on = new CBitmap;
  auto* off = new CBitmap;
  if (!on->LoadBitmap(kCheckedBitmap) || !off->LoadBitmap(kUncheckedBitmap)) {
    delete on;
    delete off;
    return false;
  }
  checkPicture = on;
  uncheckPicture = off;
  return true;
}

bool Hd_Spread::setCheckBoxColumn(int col, bool lock, bool /*headerSpan*/) {
  grid::Sheet* s = sheet();
  if (s == nullptr || col < 1 || col > s->maxCols() || !loadCheckPictures()) return false;
  // With no rows yet, the column is left untyped and the call still reports success.
  if (s->maxRows() < 1) return true;
  const Block column{col, 1, col, s->maxRows()};
  s->setCellType(column, CellType::checkBox(grid::PictureRef::bitmap(kCheckedBitmap), grid::PictureRef::bitmap(kUncheckedBitmap)));
  if (lock) s->setLocked(column, true);
  return true;
}

bool Hd_Spread::setPictureCell(int col, int row, int resource, bool icon) {
  grid::Sheet* s = sheet();
  const grid::PictureRef p = icon ? grid::PictureRef::icon(resource) : grid::PictureRef::bitmap(resource);
  return s != nullptr && s->setCellType(Block{col, row, col, row}, CellType::pictureCell(p));
}

bool Hd_Spread::setPictureRow(int row, const Hd_String& bitmapFile, int style) {
  grid::Sheet* s = sheet();
  if (s == nullptr || row < 1 || row > s->maxRows() || s->maxCols() < 1) return false;
  std::string bytes;
  ui::Image picture;
  std::wstring error;
  // The file is read and decoded only to learn the picture's height, which the row takes. The cell
  // itself refers to the file by its path.
  if (!win::readBytes(bitmapFile.str(), bytes) || !ui::decodeBitmapFile(bytes, picture, error)) return false;
  const int height = picture.height;
  // Spans on the row's cells are removed first, then the picture cell is spanned across the whole
  // row.
  for (int c = 1; c <= s->maxCols(); ++c) s->removeSpan(c, row);
  s->setCellType(Block{1, row, 1, row}, CellType::pictureCell(grid::PictureRef::file(bitmapFile.str()), style));
  if (s->maxCols() > 1) s->addSpan(1, row, s->maxCols(), 1);
  s->setRowHeight(row, height);
  return true;
}

bool Hd_Spread::setButtonColumn(int col, bool /*headerSpan*/) {
  grid::Sheet* s = sheet();
  if (s == nullptr || col < 1 || col > s->maxCols()) return false;
  return s->maxRows() < 1 || s->setCellType(Block{col, 1, col, s->maxRows()}, CellType::button(kButtonCaption));
}

// ---- spans ------------------------------------------------------------------------------------

bool Hd_Spread::mergeEqualTexts(int col) {
  grid::Sheet* s = sheet();
  if (s == nullptr || col < 1 || col > s->maxCols()) return false;
  const int rows = s->maxRows();
  // Example: texts A, A, B, "", "" give one span over rows 1-2. B stays alone, and the empty run
  // is not merged. A failed read of the next cell ends the run.
  for (int r = 1; r <= rows;) {
    std::wstring t, next;
    s->getText(col, r, grid::kViewValue, t);
    int end = r;
    while (end < rows && s->getText(col, end + 1, grid::kViewValue, next) && next == t) ++end;
    if (!t.empty() && end > r) s->addSpan(col, r, 1, end - r + 1);
    r = end + 1;
  }
  return true;
}

bool Hd_Spread::removeSpans() {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  s->removeAllSpans();
  return true;
}

// ---- search -----------------------------------------------------------------------------------

bool Hd_Spread::findText(const Hd_String& text, bool whole, int startCol, int startRow, int& col, int& row) const {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  for (int r = std::max(1, startRow); r <= s->maxRows(); ++r) {
    // Only the first row starts at startCol; later rows start at column 1. The start cell itself
    // is checked, so a search for the next hit must start past the last one. Example: a start of
    // (3,2) checks (3,2), (4,2) and so on, then (1,3).
    for (int c = r == std::max(1, startRow) ? std::max(1, startCol) : 1; c <= s->maxCols(); ++c) {
      Hd_String t;
      getCellText(c, r, t, grid::kViewValue);
      if (whole ? t.equal(text, false) : t.hasSubString(text, false)) {
        col = c;
        row = r;
        return true;
      }
    }
  }
  return false;
}

bool Hd_Spread::findInCell(int col, int row, const Hd_String& text, int from, int& position) const {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  Hd_String t;
  int ac = 0, ar = 0;
  s->activeCell(ac, ar);
  // While the cell is being edited, its editor text, including unsaved typing, is searched instead
  // of the stored value.
  if (s->isEditing() && ac == col && ar == row) {
    std::wstring e;
    s->editorText(e);
    t = e;
  } else if (!getCellText(col, row, t, grid::kViewValue)) {
    return false;
  }
  // A negative start searches from 0. position is the index of the match in whichever text was
  // searched.
  const int at = t.find(text, std::max(0, from), false);
  if (at < 0) return false;
  position = at;
  return true;
}

bool Hd_Spread::selectFound(int col, int row, int position, int length) {
  grid::Sheet* s = sheet();
  if (s == nullptr || !s->setActiveCell(col, row)) return false;
  // Edit mode is entered after the cell is made active, so the selection marks the match inside
  // that cell's editor.
  return s->setEditMode(true) && s->setEditorSelection(position, length);
}

int Hd_Spread::replaceInCell(int col, int row, const Hd_String& text, const Hd_String& replacement) {
  grid::Sheet* s = sheet();
  Hd_String t;
  // Read through the data view, which is the view setData writes back.
  if (s == nullptr || !getCellText(col, row, t, grid::kViewData)) return -1;
  if (text.isEmpty()) return 0;
  const int count = t.replace(text, replacement, false);
  if (count > 0 && s->setData(col, row, t.str())) s->setChangesMade(true);
  return count;
}

// ---- sizing -----------------------------------------------------------------------------------

bool Hd_Spread::fitToTexts() {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  for (int c = 1; c <= s->maxCols(); ++c) {
    const double w = s->columnIdealWidth(c);
    if (w > 0) s->setColumnWidth(c, w);
  }
  for (int r = 1; r <= s->maxRows(); ++r) {
    int h = 0;
    if (s->rowTextHeight(r, h)) s->setRowHeight(r, h);
  }
  return true;
}

bool Hd_Spread::distributeWidths() {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  const int cols = s->maxCols();
  // Mode 0 leaves the widths alone and mode 2 fits them to the texts. The other modes share out
  // the client width below.
  if (sizeMode == 0 || cols < 1) return true;
  if (sizeMode == 2) return fitToTexts();
  // The width the cells can take, in the grid's characters.
  RECT rc;
  GetClientRect(&rc);
  const double charPixels = grid::characterPixels(s->defaultFont());
  // The row header width is in characters; multiplied by a character's pixel width, it becomes
  // pixels and is taken off the client width. avail is then converted back to characters. Example:
  // 800 px with a 5-char header at 8 px gives (800 - 40) / 8 = 95.
  const double header = s->rowHeadersVisible() ? std::lround(s->columnWidth(0) * charPixels) : 0;
  const double avail = std::max(0.0, (rc.right - rc.left - header) / charPixels);
  // Fixed columns get their widths; the others share what is left equally.
  std::vector<double> fixed(static_cast<std::size_t>(cols) + 1, -1.0);
  switch (sizeMode) {
    case 1: break;
    case 3: {
      // Mode 3 fixes |param1| columns: the first ones when param1 is positive, the last ones when
      // it is negative. They share param2 percent of avail. Example: avail 100, param1 -2 and
      // param2 40 give columns cols and cols-1 a width of 20 each.
      const int n = std::min(std::abs(sizeParam1), cols);
      const double each = n > 0 ? avail * static_cast<double>(sizeParam2) / 100.0 / n : 0;
      for (int k = 0; k < n; ++k) fixed[static_cast<std::size_t>(sizeParam1 > 0 ? 1 + k : cols - k)] = each;
      break;
    }
    case 4:
      if (sizeParam1 >= 1 && sizeParam1 <= cols) fixed[static_cast<std::size_t>(sizeParam1)] = static_cast<double>(sizeParam2);
      break;
    case 5:
      for (int k = 0; k < std::min(sizeColumns.length(), sizeWidths.length()); ++k) {
        if (sizeColumns[k] >= 1 && sizeColumns[k] <= cols) fixed[static_cast<std::size_t>(sizeColumns[k])] = sizeWidths[k];
      }
      break;
    default: return false;
  }
  double used = 0;
  int free = 0;
  for (int c = 1; c <= cols; ++c) {
    if (fixed[static_cast<std::size_t>(c)] >= 0) used += fixed[static_cast<std::size_t>(c)];
    else ++free;
  }
  // Free columns share what the fixed ones leave; when the fixed widths exceed avail, the share is
  // 0. In the mode 3 example, the other columns split 60.
  const double share = free > 0 ? std::max(0.0, avail - used) / free : 0;
  // The drawing switch goes back to its earlier state rather than simply on, so a caller that had
  // drawing off keeps it off.
  const bool drawing = s->switchOn(kSwitchDrawing);
  s->setSwitch(kSwitchDrawing, false);
  for (int c = 1; c <= cols; ++c) {
    const double w = fixed[static_cast<std::size_t>(c)] >= 0 ? fixed[static_cast<std::size_t>(c)] : share;
    s->setColumnWidth(c, std::min(1000.0, std::max(0.0, w)));
  }
  s->setSwitch(kSwitchDrawing, drawing);
  return true;
}

bool Hd_Spread::setSizeMode(int mode, int param1, std::intptr_t param2) {
  if (sheet() == nullptr || mode < 0 || mode > 5) return false;
  sizeMode = mode;
  sizeParam1 = param1;
  sizeParam2 = param2;
  return distributeWidths();
}

void Hd_Spread::OnSize(UINT type, int cx, int cy) {
  TSpread::OnSize(type, cx, cy);
  if (created) distributeWidths();
}

// ---- check columns ----------------------------------------------------------------------------

bool Hd_Spread::linkCheckColumns(int a, int b) {
  grid::Sheet* s = sheet();
  if (s == nullptr || a < 1 || b < 1 || a > s->maxCols() || b > s->maxCols() || a == b) return false;
  for (int r = 1; r <= s->maxRows(); ++r) {
    std::wstring t;
    s->getText(a, r, grid::kViewValue, t);
    // Only rows where column a holds exactly "1" or "0" are touched, and b gets the opposite.
    // OnGridEvent keeps the two columns opposite from then on.
    if (t == L"1" || t == L"0") s->setData(b, r, isOne(t) ? L"0" : L"1");
  }
  linkedColumn1 = a;
  linkedColumn2 = b;
  return true;
}

bool Hd_Spread::setAllChecks(bool on) {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  Block b;
  if (!s->selection(b)) b = Block{1, 1, s->maxCols(), s->maxRows()};
  for (int c = std::max(1, b.col1); c <= std::min(b.col2, s->maxCols()); ++c)
    for (int r = std::max(1, b.row1); r <= std::min(b.row2, s->maxRows()); ++r)
      if (s->cellTypeCode(c, r) == 3) s->setData(c, r, on ? L"1" : L"0");
  return true;
}

void Hd_Spread::OnGridEvent(const grid::Event& e) {
  grid::Sheet* s = sheet();
  const bool linked = linkedColumn1 >= 1 && linkedColumn2 >= 1;
  // A change in either linked column sets the other column to the opposite check and moves the
  // active cell there.
  if (s != nullptr && linked && e.kind == grid::EventKind::CellChanged && (e.col == linkedColumn1 || e.col == linkedColumn2)) {
    const int other = e.col == linkedColumn1 ? linkedColumn2 : linkedColumn1;
    std::wstring t;
    s->getText(e.col, e.row, grid::kViewValue, t);
    if (other <= s->maxCols() && (t == L"1" || t == L"0")) {
      s->setData(other, e.row, isOne(t) ? L"0" : L"1");
      s->setActiveCell(other, e.row);
    }
  }
  if (s != nullptr && e.kind == grid::EventKind::RightClick && !menuItems.isEmpty()) {
    Block selected;
    const bool inSelection = s->selection(selected) && e.col >= selected.col1 && e.col <= selected.col2 &&
                             e.row >= selected.row1 && e.row <= selected.row2;
    // A click outside the selection makes the clicked cell active, so the row and column actions
    // work on it. A click inside keeps the selection for the check actions. Header clicks (column
    // or row below 1) move nothing.
    if (!inSelection && e.col >= 1 && e.row >= 1) s->setActiveCell(e.col, e.row);
    // The cursor position is taken before the base handler runs, and the menu is shown after it.
    // Returning here stops the base from handling the event a second time.
    POINT at{};
    ::GetCursorPos(&at);
    TSpread::OnGridEvent(e);
    showContextMenu(at.x, at.y);
    return;
  }
  TSpread::OnGridEvent(e);
}

// ---- rows and columns -------------------------------------------------------------------------

bool Hd_Spread::askTitle(int nounKey, Hd_String& title) {
  Hd_DlgPromptString dlg(CWnd::FromHandle(parentWindow != nullptr ? parentWindow : ::GetParent(m_hWnd)));
  dlg.caption = dialString(1150);
  dlg.prompt = dialString(1151) + L" " + dialString(nounKey) + L":";
  dlg.value = dialString(171);
  dlg.okText = L"Ok";
  if (dlg.DoModal() != IDOK || !dlg.confirmed) return false;
  title = dlg.value;
  return true;
}

void Hd_Spread::endRowColumnOperation() {
  if (grid::Sheet* s = sheet()) s->setSwitch(kSwitchRowColumnDone, true);
}

bool Hd_Spread::insertRowAt(int row, bool prompt, bool copy) {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  const int n = s->maxRows();
  if (row < 1 || row > n + 1) return false;
  Hd_String title;
  if (prompt && !askTitle(1152, title)) return false;
  // The prompt runs a modal loop, so the sheet is fetched again and the row count checked before
  // anything changes. If either differs, nothing is inserted.
  if ((s = sheet()) == nullptr || s->maxRows() != n || !s->setMaxRows(n + 1)) return false;
  // Appending needs no insert, because the row added by setMaxRows is the new one. A failed insert
  // gives that added row back.
  if (row <= n && !s->insertRow(row)) {
    s->setMaxRows(n);
    return false;
  }
  const int cols = s->maxCols();
  applyFonts(Block{1, row, cols, row}, Block{0, row, 0, row});
  // The row pushed down to row + 1 is the one the new row was inserted before. Copying it gives
  // the new row that row's content and look.
  if (copy && row <= n && cols > 0) s->copyBlock(Block{1, row + 1, cols, row + 1}, 1, row);
  if (prompt) s->setData(kAll, row, title.str());
  endRowColumnOperation();
  return true;
}

bool Hd_Spread::insertColumnAt(int col, bool prompt, bool copy) {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  const int n = s->maxCols();
  if (col < 1 || col > n + 1) return false;
  Hd_String title;
  if (prompt && !askTitle(1153, title)) return false;
  if ((s = sheet()) == nullptr || s->maxCols() != n || !s->setMaxCols(n + 1)) return false;
  if (col <= n && !s->insertColumn(col)) {
    s->setMaxCols(n);
    return false;
  }
  const int rows = s->maxRows();
  applyFonts(Block{col, 1, col, rows}, Block{col, 0, col, 0});
  // As in insertRowAt, the sheet is fetched again after the prompt, and the new column copies the
  // column it was inserted before.
  if (copy && col <= n && rows > 0) s->copyBlock(Block{col + 1, 1, col + 1, rows}, col, 1);
  if (prompt) s->setData(col, kAll, title.str());
  endRowColumnOperation();
  return true;
}

bool Hd_Spread::appendRow(bool copyPrevious) {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  const int n = s->maxRows();
  // The new last row has no row below it, so insertRowAt copies nothing. When asked, the previous
  // row, data included, is copied here instead.
  if (!insertRowAt(n + 1, false, false)) return false;
  if (copyPrevious && n >= 1 && s->maxCols() >= 1) s->copyBlock(Block{1, n, s->maxCols(), n}, 1, n + 1);
  return true;
}

bool Hd_Spread::deleteRow(int row) {
  grid::Sheet* s = sheet();
  if (s == nullptr || row < 1 || row > s->maxRows()) return false;
  if (!s->deleteRow(row) || !s->setMaxRows(s->maxRows() - 1)) return false;
  endRowColumnOperation();
  return true;
}

bool Hd_Spread::deleteColumn(int col) {
  grid::Sheet* s = sheet();
  if (s == nullptr || col < 1 || col > s->maxCols()) return false;
  if (!s->deleteColumn(col) || !s->setMaxCols(s->maxCols() - 1)) return false;
  endRowColumnOperation();
  return true;
}

// Callers must pass rows from 1 to maxRows. moveRowUp and moveRowDown check this before calling.
bool Hd_Spread::swapRows(int a, int b) {
  grid::Sheet* s = sheet();
  const int n = s->maxRows(), cols = s->maxCols();
  if (cols >= 1) {
    // Through a spare row after the last one, so that no cell is overwritten while it moves.
    if (!s->setMaxRows(n + 1)) return false;
    // Example: 5 rows, swapping rows 2 and 3. Row 2 moves to spare row 6, row 3 moves to 2, and
    // row 6 moves to 3; then the count goes back to 5. The count is restored even when a move
    // failed.
    const bool moved = s->moveBlock(Block{1, a, cols, a}, 1, n + 1) && s->moveBlock(Block{1, b, cols, b}, 1, a) &&
                       s->moveBlock(Block{1, n + 1, cols, n + 1}, 1, b);
    s->setMaxRows(n);
    if (!moved) return false;
  }
  // The cells move through moveBlock. The header texts and heights of the two rows are exchanged
  // here separately.
  std::wstring ha, hb;
  s->getText(kAll, a, grid::kViewData, ha);
  s->getText(kAll, b, grid::kViewData, hb);
  s->setData(kAll, a, hb);
  s->setData(kAll, b, ha);
  const int heightA = s->rowHeight(a), heightB = s->rowHeight(b);
  if (heightA != heightB) {
    s->setRowHeight(a, heightB);
    s->setRowHeight(b, heightA);
  }
  return true;
}

bool Hd_Spread::moveRowUp() {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  int col = 0, row = 0;
  s->activeCell(col, row);
  // The active row must have a row above it. Afterwards, the active cell and a whole-row selection
  // follow the moved row.
  if (row < 2 || row > s->maxRows() || !swapRows(row, row - 1)) return false;
  s->setActiveCell(std::max(1, col), row - 1);
  s->setSelection(Block{1, row - 1, s->maxCols(), row - 1});
  endRowColumnOperation();
  return true;
}

bool Hd_Spread::moveRowDown() {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  int col = 0, row = 0;
  s->activeCell(col, row);
  if (row < 1 || row >= s->maxRows() || !swapRows(row, row + 1)) return false;
  s->setActiveCell(std::max(1, col), row + 1);
  s->setSelection(Block{1, row + 1, s->maxCols(), row + 1});
  endRowColumnOperation();
  return true;
}

// ---- files ------------------------------------------------------------------------------------

// A sheet file; a ".xlsx", ".ods" or ".csv" file of another spreadsheet program is imported
// (grid::exchange::importSheet), and what it could not carry over is printed on the command line,
// one line each. False (the grid as it was) when the file does not read.
bool Hd_Spread::loadFile(const Hd_String& name) {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  const Hd_String ext = name.extension().lower();
  // The extension is compared in lower case, so "Data.CSV" is imported. Every other name goes to
  // the grid's own loader.
  if (ext != L"xlsx" && ext != L"ods" && ext != L"csv") return s->load(name.str());
  std::vector<std::wstring> notCarried;
  std::wstring error;
  if (!grid::exchange::importSheet(name.str(), *s, notCarried, error)) {
    acutPrintf(L"\n%ls: %ls", name.c_str(), error.c_str());
    return false;
  }
  for (const std::wstring& line : notCarried) acutPrintf(L"\n%ls: not carried over: %ls", name.c_str(), line.c_str());
  return true;
}

bool Hd_Spread::saveFile(const Hd_String& name, bool dataOnly) {
  grid::Sheet* s = sheet();
  return s != nullptr && s->save(name.str(), dataOnly);
}

// ---- context menu and keys --------------------------------------------------------------------

int Hd_Spread::menuCommand(int entry) { return entry >= 0 && entry < 10 ? kMenuCommands[entry] : 0; }

int Hd_Spread::menuEntry(int commandId) {
  for (int k = 0; k < 10; ++k) {
    if (kMenuCommands[k] == commandId) return k;
  }
  return -1;
}

Hd_String Hd_Spread::menuText(int code) {
  return code >= kCopy && code <= kUncheckAll ? dialString(kMenuTextKeys[code - kCopy]) : Hd_String();
}

int Hd_Spread::menuCodeOfEntry(int entry) const {
  // dynMenu gives the k-th non-separator entry the k-th command id, which is why separators are
  // skipped while counting. Example: for {kCopy, kSeparator, kPaste}, entry 0 is kCopy, entry 1 is
  // kPaste, and entries 2 or -1 give 0.
  int k = 0;
  for (int code : menuItems) {
    if (code == kSeparator) continue;
    if (k++ == entry) return code;
  }
  return 0;
}

bool Hd_Spread::runMenuAction(int code) {
  grid::Sheet* s = sheet();
  if (s == nullptr) return false;
  int col = 0, row = 0;
  s->activeCell(col, row);
  // Each action works on the active cell or on the selection; a right-click outside the selection
  // has already moved the active cell. Inserting a row asks nothing, while inserting a column asks
  // for a title, and both copy the neighbour they were inserted before.
  switch (code) {
    case kCopy: return s->clipboardCopy();
    case kPaste: return s->clipboardPaste();
    case kInsertRow: return insertRowAt(row, false, true);
    case kDeleteRow: return deleteRow(row);
    case kInsertColumn: return insertColumnAt(col, true, true);
    case kDeleteColumn: return deleteColumn(col);
    case kCheckAll: return setAllChecks(true);
    case kUncheckAll: return setAllChecks(false);
    default: return false;
  }
}

BOOL Hd_Spread::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A menu choice: no control window, the command id of an entry.
  const int entry = menuEntry(LOWORD(wParam));
  // An lParam of 0 marks a menu or accelerator command rather than a control notification. A known
  // id is consumed even when no item maps to it.
  if (lParam == 0 && entry >= 0) {
    if (const int code = menuCodeOfEntry(entry)) runMenuAction(code);
    return TRUE;
  }
  return TSpread::OnCommand(wParam, lParam);
}

bool Hd_Spread::showContextMenu(int screenX, int screenY) {
  if (!created || menuItems.isEmpty()) return false;
  if (menu == nullptr) menu = new dynMenu;
  Hd_Array<int> levels;
  Hd_Array<dynMenuEntry> entries;
  // Every item is at level 1. Separators keep their place but take no command id.
  for (int code : menuItems) {
    levels.append(1);
    entries.append(code == kSeparator ? dynMenuEntry{Hd_String(), dynMenuEntry::kSeparator}
                                      : dynMenuEntry{menuText(code), dynMenuEntry::kNormal});
  }
  // dynMenu tracks with TPM_RETURNCMD, so the choice comes back here and runs directly rather than
  // through OnCommand.
  const int chosen = menu->popup(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenX, screenY, this, levels, entries);
  // An id that is not among kMenuCommands gives -1, and menuCodeOfEntry(-1) gives 0, so a
  // dismissed menu runs nothing.
  const int code = menuCodeOfEntry(menuEntry(chosen));
  return code != 0 && runMenuAction(code);
}

bool Hd_Spread::openFindDialog() {
  if (!created) return false;
  // A live dialog is shown again rather than opened twice. A pointer whose window is gone is freed
  // first.
  if (findDialog != nullptr && ::IsWindow(findDialog->m_hWnd)) {
    findDialog->ShowWindow(SW_SHOW);
    return true;
  }
  closeFindDialog();
  auto* dialog = new CDlgFindReplace(this);
  if (!dialog->open()) {
    delete dialog;
    return false;
  }
  findDialog = dialog;
  return true;
}

void Hd_Spread::closeFindDialog() {
  // The member is cleared before the window is destroyed, so a call made during that destruction
  // finds null and returns.
  CDlgFindReplace* dialog = std::exchange(findDialog, nullptr);
  if (dialog == nullptr) return;
  if (::IsWindow(dialog->m_hWnd)) dialog->DestroyWindow();
  delete dialog;
}

BOOL Hd_Spread::PreTranslateMessage(MSG* msg) {
  grid::Sheet* s = sheet();
  // Keys count only when they are sent to the grid or to one of its child windows.
  const bool onGrid = msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd);
  if (s != nullptr && f8Toggle && msg->message == WM_KEYDOWN && msg->wParam == VK_F8 && onGrid) {
    s->setEditMode(!s->editMode());
    return TRUE;
  }
  if (s != nullptr && msg->message == WM_KEYDOWN && (msg->wParam == VK_F3 || msg->wParam == VK_F5) && onGrid) {
    // F3 and F5 open the find dialog when it is absent, gone or hidden. When it is visible, F3
    // finds the next hit and F5 replaces the current one. The key is consumed in either case.
    if (findDialog == nullptr || !::IsWindow(findDialog->m_hWnd) || !::IsWindowVisible(findDialog->m_hWnd)) openFindDialog();
    else if (msg->wParam == VK_F3) findDialog->findNext(true);
    else findDialog->replaceCurrent();
    return TRUE;
  }
  return TSpread::PreTranslateMessage(msg);
}

LRESULT Hd_Spread::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kMsgCloseFindDialog) {
    closeFindDialog();
    return 0;
  }
  return TSpread::WindowProc(msg, wParam, lParam);
}

void Hd_Spread::PostNcDestroy() {
  closeFindDialog();
  // created is cleared, so the menu, find and resize code stop once the window is gone.
  created = false;
  pinned_ = nullptr;
  TSpread::PostNcDestroy();
}
