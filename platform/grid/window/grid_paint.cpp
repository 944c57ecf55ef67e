// The picture of a grid window: headers, cells by their types and look, grid lines, the
// selection, the active cell and the editor. Painted by the window layer's paint cycle with the
// painter registered for "fpUSpread70"; the cells window over it draws nothing.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/grid/window/grid_paint.h"
#include "platform/grid/window/grid_window.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/paint.h"
#include "platform/ui/resources.h"

namespace grid {
namespace {

// Fonts made for one picture, freed with it.
class Fonts {
 public:
  // Every HFONT made by get is deleted here, so the CFont pointers it returned must not be used
  // after this object is gone.
  ~Fonts() {
    for (auto& [key, font] : made_) DeleteObject(font);
  }
  CFont* get(const Font& f) {
    // The key joins every attribute copied into the font record, so Font values that differ in any
    // of them get separate fonts and equal ones share one.
    const std::wstring key = f.face + L"|" + std::to_wstring(f.height) + L"|" + std::to_wstring(f.weight) +
                             (f.italic ? L"i" : L"") + (f.underline ? L"u" : L"");
    auto it = made_.find(key);
    if (it == made_.end()) {
      ui::FontRecord r;
      r.face = f.face;
      r.height = -f.height;
      r.weight = f.weight;
      r.italic = f.italic;
      r.underline = f.underline;
      it = made_.emplace(key, ui::createFont(r)).first;
    }
    return CFont::FromHandle(it->second);
  }

 private:
  // Owns the HFONT handles, keyed by their attribute string.
  std::map<std::wstring, HFONT> made_;
};

// Draws a bitmap at its natural size, without scaling, either centred in the rectangle or at its
// top-left corner. Nothing is drawn when imageOf knows no image for the handle. The memory DC's
// previous bitmap is selected back afterwards, so the caller can delete the bitmap.
void drawBitmap(CDC& dc, HBITMAP bitmap, const RECT& r, bool centre) {
  const ui::Image* img = ui::imageOf(bitmap);
  if (img == nullptr) return;
  int x = r.left, y = r.top;
  if (centre) {
    // Example: for a cell from 0 to 100 and an image 20 wide, x = (0 + 100 - 20) / 2 = 40.
    x = (r.left + r.right - img->width) / 2;
    y = (r.top + r.bottom - img->height) / 2;
  }
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  CBitmap* old = mem.SelectObject(CBitmap::FromHandle(bitmap));
  dc.BitBlt(x, y, img->width, img->height, &mem, 0, 0, SRCCOPY);
  if (old != nullptr) mem.SelectObject(old);
}

// Each kind loads a fresh handle, draws it and frees it within this call, so nothing is kept
// between paints. Resource bitmaps and icons are centred; bitmaps from a file or from data start
// at the top-left corner.
void drawPicture(CDC& dc, const PictureRef& p, const RECT& r) {
  switch (p.kind) {
    case PictureRef::Kind::Bitmap:
      if (HBITMAP b = ui::loadBitmap(p.resource)) {
        drawBitmap(dc, b, r, true);
        DeleteObject(b);
      }
      break;
    case PictureRef::Kind::Icon:
      if (HICON i = ui::loadIcon(p.resource)) {
        const ui::Image* img = ui::imageOf(i);
        // When the icon's size is unknown, w and h are 0 and the icon's corner sits at the cell's
        // centre.
        const int w = img != nullptr ? img->width : 0, h = img != nullptr ? img->height : 0;
        dc.DrawIcon((r.left + r.right - w) / 2, (r.top + r.bottom - h) / 2, i);
        DestroyIcon(i);
      }
      break;
    case PictureRef::Kind::File:
      if (HBITMAP b = ui::loadBitmapFile(p.path)) {
        drawBitmap(dc, b, r, false);
        DeleteObject(b);
      }
      break;
    case PictureRef::Kind::Data: {
      ui::Image image;
      std::wstring error;
      // When decoding fails, the cell keeps only its background and the error text is not used.
      if (ui::decodeBitmapFile(p.bytes, image, error)) {
        HBITMAP b = ui::createBitmap(std::move(image));
        drawBitmap(dc, b, r, false);
        DeleteObject(b);
      }
      break;
    }
    case PictureRef::Kind::None: break;
  }
}

// An unticked or ticked box for check cells without pictures.
void drawCheckBox(CDC& dc, const RECT& r, bool checked, COLORREF fore) {
  // An 11-pixel box centred in the cell; the tick is a 5 by 5 square, 3 pixels inside the frame.
  const int size = 11;
  RECT box{(r.left + r.right - size) / 2, (r.top + r.bottom - size) / 2, 0, 0};
  box.right = box.left + size;
  box.bottom = box.top + size;
  dc.FillSolidRect(&box, RGB(255, 255, 255));
  dc.Draw3dRect(&box, fore, fore);
  if (checked) dc.FillSolidRect(box.left + 3, box.top + 3, size - 6, size - 6, fore);
}

// True only when wcstod consumes the whole text: "12.50" counts, while "12 kg" and "" do not.
bool isNumberText(const std::wstring& t) {
  if (t.empty()) return false;
  wchar_t* end = nullptr;
  std::wcstod(t.c_str(), &end);
  return end != nullptr && *end == 0;
}

// r is taken by value, so the 2-pixel padding on each side does not change the caller's rectangle.
// When less than 1 pixel is left, nothing is drawn.
void drawText(CDC& dc, const std::wstring& text, RECT r, UINT align) {
  r.left += 2;
  r.right -= 2;
  if (r.right > r.left) dc.DrawText(text, &r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Fills the cell with its back colour, using the selection colours instead when selected, and
// draws its content by cell type in the cell's font. The border is drawn last so it lies on top of
// the content.
void paintCell(CDC& dc, const Sheet& s, int col, int row, const RECT& r, bool selected, Fonts& fonts) {
  CellType t;
  s.getCellType(col, row, t);
  const COLORREF back = selected ? resolveColor(s.selectionBackColor()) : resolveColor(s.backColor(col, row));
  const COLORREF fore = selected ? resolveColor(s.selectionForeColor()) : resolveColor(s.foreColor(col, row));
  dc.FillSolidRect(&r, back);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(fore);
  dc.SelectObject(fonts.get(s.font(col, row)));
  std::wstring value;
  s.getText(col, row, kViewValue, value);
  switch (t.kind) {
    case CellKind::CheckBox: {
      // Only the value "1" counts as ticked; any other text, including an empty one, draws the
      // unticked state.
      const PictureRef& p = value == L"1" ? t.checkedPicture : t.uncheckedPicture;
      if (p.kind == PictureRef::Kind::None) drawCheckBox(dc, r, value == L"1", fore);
      else drawPicture(dc, p, r);
      break;
    }
    case CellKind::Button: {
      RECT b{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      dc.FillSolidRect(&b, resolveColor(systemColor(COLOR_BTNFACE)));
      dc.Draw3dRect(&b, resolveColor(systemColor(COLOR_BTNHIGHLIGHT)), resolveColor(systemColor(COLOR_BTNSHADOW)));
      dc.SetTextColor(resolveColor(systemColor(COLOR_BTNTEXT)));
      // The button shows its caption; when the caption is empty it shows the cell's value.
      drawText(dc, t.caption.empty() ? value : t.caption, b, DT_CENTER);
      break;
    }
    case CellKind::Picture: drawPicture(dc, t.picture, r); break;
    case CellKind::Combo: {
      // The arrow box is 16 pixels wide but never more than half the cell; a 20-pixel cell gets a
      // 10-pixel box, and the text is clipped before it.
      const int arrow = std::min<int>(16, (r.right - r.left) / 2);
      RECT a{r.right - arrow, r.top, r.right, r.bottom};
      drawText(dc, value, RECT{r.left, r.top, a.left, r.bottom}, DT_LEFT);
      dc.FillSolidRect(&a, resolveColor(systemColor(COLOR_BTNFACE)));
      dc.Draw3dRect(&a, resolveColor(systemColor(COLOR_BTNHIGHLIGHT)), resolveColor(systemColor(COLOR_BTNSHADOW)));
      const int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
      // Three black rows of 7, 5 and 3 pixels, each one lower and one further right, form a
      // downward triangle at the box's centre.
      for (int k = 0; k < 3; ++k) dc.FillSolidRect(cx - 3 + k, cy - 1 + k, 7 - 2 * k, 1, RGB(0, 0, 0));
      break;
    }
    default: {
      // General cells are right-aligned only when their whole shown text parses as a number.
      const bool number = t.kind == CellKind::Number || (t.kind == CellKind::General && isNumberText(value));
      drawText(dc, value, r, number ? DT_RIGHT : DT_LEFT);
      break;
    }
  }
  const Border b = s.border(col, row);
  // A border is drawn only when both its type and style are nonzero. Type bits 1, 2, 4 and 8 give
  // the left, right, top and bottom edges, each a 1-pixel line inside the rectangle.
  if (b.type != 0 && b.style != 0) {
    const COLORREF c = resolveColor(b.color);
    if ((b.type & 1) != 0) dc.FillSolidRect(r.left, r.top, 1, r.bottom - r.top, c);
    if ((b.type & 2) != 0) dc.FillSolidRect(r.right - 1, r.top, 1, r.bottom - r.top, c);
    if ((b.type & 4) != 0) dc.FillSolidRect(r.left, r.top, r.right - r.left, 1, c);
    if ((b.type & 8) != 0) dc.FillSolidRect(r.left, r.bottom - 1, r.right - r.left, 1, c);
  }
}

// Headers get a button-face fill and 3D edges. The corner gets no text, and other header cells
// show their centred text, fetched with kAll as in the dump.
void paintHeader(CDC& dc, const Sheet& s, int col, int row, const RECT& r, Fonts& fonts) {
  dc.FillSolidRect(&r, resolveColor(systemColor(COLOR_BTNFACE)));
  dc.Draw3dRect(&r, resolveColor(systemColor(COLOR_BTNHIGHLIGHT)), resolveColor(systemColor(COLOR_BTNSHADOW)));
  if (col == 0 && row == 0) return;
  std::wstring t;
  s.getText(col == 0 ? kAll : col, row == 0 ? kAll : row, kViewValue, t);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(resolveColor(systemColor(COLOR_BTNTEXT)));
  dc.SelectObject(fonts.get(s.font(col, row)));
  drawText(dc, t, r, DT_CENTER);
}

// The rectangle a cell covers: its span's when it is a span's first cell.
RECT coverOf(HWND grid, const Sheet& s, int col, int row, const RECT& cell) {
  // When the span's last cell cannot be placed, cellRect has failed for it, so the cover shrinks
  // to the single cell.
  Span sp;
  if (!s.spanAt(col, row, sp)) return cell;
  RECT last;
  if (!cellRect(grid, sp.col + sp.cols - 1, sp.row + sp.rows - 1, last)) return cell;
  return RECT{cell.left, cell.top, last.right, last.bottom};
}

}  // namespace

// Fills the whole client area with the area colour first, so space past the last cell shows it,
// and so does a window that has no sheet.
void paintGrid(HWND grid, CDC& dc) {
  Sheet* sheet = sheetOf(grid);
  RECT client;
  GetClientRect(grid, &client);
  dc.FillSolidRect(&client, resolveColor(areaBackColor(grid)));
  if (sheet == nullptr) return;
  const Sheet& s = *sheet;
  Fonts fonts;
  // The shown columns and rows (0 for the headers when they are shown).
  std::vector<int> cols, rows;
  RECT r;
  if (s.rowHeadersVisible()) cols.push_back(0);
  if (s.columnHeadersVisible()) rows.push_back(0);
  int firstCol = 1, firstRow = 1;
  scrollPosition(grid, firstCol, firstRow);
  // Columns are collected until one lies beyond the client area, cannot be placed, or passes
  // maxCols; rows are collected the same way.
  for (int c = firstCol; c <= s.maxCols() && cellRect(grid, c, 0, r) && r.left < client.right; ++c) cols.push_back(c);
  for (int w = firstRow; w <= s.maxRows() && cellRect(grid, 0, w, r) && r.top < client.bottom; ++w) rows.push_back(w);
  Block sel;
  const bool hasSelection = s.selection(sel);
  int activeCol = 0, activeRow = 0;
  s.activeCell(activeCol, activeRow);
  const COLORREF lines = resolveColor(s.gridLineColor());

  for (int row : rows) {
    for (int col : cols) {
      if (!cellRect(grid, col, row, r)) continue;
      Span sp;
      // Covered cells are skipped, so a span is drawn only through its own first cell.
      if (s.spanAt(col, row, sp) && (sp.col != col || sp.row != row)) continue;  // drawn with its span
      const RECT cover = coverOf(grid, s, col, row, r);
      if (row == 0 || col == 0) {
        paintHeader(dc, s, col, row, cover, fonts);
        continue;
      }
      const bool selected = hasSelection && sel.contains(col, row);
      paintCell(dc, s, col, row, cover, selected, fonts);
      // Grid lines go along the right and bottom edge of each cover, over the cell's drawing;
      // headers use their 3D edges instead.
      dc.FillSolidRect(cover.right - 1, cover.top, 1, cover.bottom - cover.top, lines);
      dc.FillSolidRect(cover.left, cover.bottom - 1, cover.right - cover.left, 1, lines);
    }
  }
  // The active cell: a frame, and while it is edited the editor's text with its caret.
  if (activeCol >= 1 && activeRow >= 1 && cellRect(grid, activeCol, activeRow, r)) {
    const RECT cover = coverOf(grid, s, activeCol, activeRow, r);
    // While editing, the cover is painted white with the editor text in black, replacing the
    // cell's own look.
    if (s.isEditing()) {
      std::wstring text;
      s.editorText(text);
      int start = 0, length = 0;
      s.editorSelection(start, length);
      dc.FillSolidRect(&cover, RGB(255, 255, 255));
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(RGB(0, 0, 0));
      dc.SelectObject(fonts.get(s.font(activeCol, activeRow)));
      drawText(dc, text, cover, DT_LEFT);
      // The caret sits at the end of the editor selection. Its x is the left padding plus the
      // extent of the text up to start + length, measured with the font just selected.
      const int caret = cover.left + 2 + static_cast<int>(dc.GetTextExtent(text.substr(0, static_cast<std::size_t>(start + length))).cx);
      if (caret < cover.right) dc.FillSolidRect(caret, cover.top + 2, 1, cover.bottom - cover.top - 4, RGB(0, 0, 0));
    }
    // Two nested 1-pixel black frames make a 2-pixel frame around the active cell, drawn over the
    // grid lines.
    dc.Draw3dRect(&cover, RGB(0, 0, 0), RGB(0, 0, 0));
    dc.Draw3dRect(cover.left + 1, cover.top + 1, cover.right - cover.left - 2, cover.bottom - cover.top - 2, RGB(0, 0, 0),
                  RGB(0, 0, 0));
  }
}

// The cells window gets an empty painter because it lies over the grid's whole client area, where
// paintGrid draws.
void registerGridPainters() {
  ui::registerClassPainter(kGridWindowClass, paintGrid);
  ui::registerClassPainter(kCellsWindowClass, [](HWND, CDC&) {});
}

}  // namespace grid
