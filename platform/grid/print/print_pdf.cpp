/*
 * Draws a sheet's laid-out pages with cairo and pango, either into a PDF kept in memory and then
 * written to a file, or into an image of one page. Each public entry point computes the header and
 * footer band heights with bandPixels and passes them to layoutPages. drawPage then draws each
 * page: first the bands at page pixels, then the cells and headers in a translated and scaled
 * frame. All drawing is in 96-dpi pixels, and the caller's cairo scale maps them to points or
 * image pixels. Cells, headers and bands share drawText, pictureImage and drawImage.
 */
#include "platform/grid/print/print_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/grid/sheet.h"
#include "platform/grid/text_metric.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/defs.h"
#include "platform/ui/resources.h"
#include "platform/win/files.h"
#include "platform/win/text.h"

namespace grid::print {
namespace {

using Variables = std::vector<std::pair<std::wstring, std::wstring>>;

// 72 points per inch over 96 pixels per inch; an A4 width of 595.276 pt is 793.7 pixels.
constexpr double kPointsPerPixel = 0.75;
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr int kBandGap = 6;           // pixels between a band and the cells
// Height of the default footer line in pixels; with the gap, bandPixels reserves 24 for it.
constexpr int kDefaultFooterLine = 18;
const Font kFooterFont{L"Tahoma", 11, 400};

// The installed faces that stand in for the sheet's fonts (as the window pictures use them).
std::string familyFor(const std::wstring& face) {
  // Matching is on the lowercased face, checked in order: monospace names first, then serif names;
  // every other face gets the sans face.
  const std::wstring f = win::toLower(face);
  if (f.find(L"courier") != std::wstring::npos || f.find(L"consol") != std::wstring::npos || f.find(L"mono") != std::wstring::npos)
    return "DejaVu Sans Mono";
  if (f.find(L"times") != std::wstring::npos || f.find(L"serif") != std::wstring::npos) return "DejaVu Serif Condensed";
  return "DejaVu Sans Condensed";
}

void setColor(cairo_t* cr, COLORREF c) {
  // COLORREF channels of 0..255 become cairo's 0..1 range.
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, COLORREF c) {
  setColor(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

enum class Align { Left, Centre, Right };

// One line of text in `box` (2 pixels of padding each side), vertically centred; `clip` cuts it
// at the box (with an ellipsis), else it may run on to the right.
void drawText(cairo_t* cr, const std::wstring& text, const Font& font, const Box& box, Align align, COLORREF colour,
              bool clip = true) {
  // Empty text, a box no wider than the 4 pixels of padding, or a box with no height draws
  // nothing.
  if (text.empty() || box.w <= 4 || box.h <= 0) return;
  std::wstring line = text;
  // Breaks and tabs become spaces so the layout stays a single line.
  std::replace(line.begin(), line.end(), L'\n', L' ');
  std::replace(line.begin(), line.end(), L'\r', L' ');
  std::replace(line.begin(), line.end(), L'\t', L' ');
  const std::string utf8 = win::toUtf8(line);
  // The save/restore pair undoes the clip and the source colour for the caller.
  cairo_save(cr);
  if (clip) {
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
  }
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, familyFor(font.face).c_str());
  // The size is in device units, which are pixels under the caller's scale. Negative heights count
  // by their magnitude, with a minimum of 4, so a height of -13 gives 13 pixels.
  pango_font_description_set_absolute_size(desc, std::max(4, std::abs(font.height)) * PANGO_SCALE);
  // Weights of 600 and up print bold, so 400 prints normal.
  pango_font_description_set_weight(desc, font.weight >= 600 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  if (font.underline) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  if (clip) {
    // A width and an ellipsis are set only when clipping; unclipped text has no width limit and
    // runs past the box.
    pango_layout_set_width(layout, static_cast<int>((box.w - 4) * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  }
  PangoRectangle logical;
  // The logical extents give the advance box used to align the text.
  pango_layout_get_extents(layout, nullptr, &logical);
  const double width = static_cast<double>(logical.width) / PANGO_SCALE;
  const double height = static_cast<double>(logical.height) / PANGO_SCALE;
  double x = box.x + 2;
  // Example for a box at x 10 of width 100 and text 40 wide: left gives 12, right gives 68, centre
  // gives 40.
  if (align == Align::Right) x = box.x + box.w - 2 - width;
  if (align == Align::Centre) x = box.x + (box.w - width) / 2;
  setColor(cr, colour);
  // Subtracting logical.x starts the text exactly at x, and the logical height is centred in the
  // box.
  cairo_move_to(cr, x - static_cast<double>(logical.x) / PANGO_SCALE, box.y + (box.h - height) / 2);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_restore(cr);
}

// The picture a reference stands for, when it can be had.
std::optional<ui::Image> pictureImage(const PictureRef& p) {
  // Each kind loads its image in its own way. Bitmaps and icons are copied out of the handle
  // before the handle is released. A zero-width result counts as failure. Decode errors are
  // dropped, and None gives nullopt.
  ui::Image image;
  std::wstring error;
  switch (p.kind) {
    case PictureRef::Kind::Bitmap:
      if (HBITMAP b = ui::loadBitmap(p.resource)) {
        if (const ui::Image* i = ui::imageOf(b)) image = *i;
        DeleteObject(b);
        if (image.width > 0) return image;
      }
      break;
    case PictureRef::Kind::Icon:
      if (HICON i = ui::loadIcon(p.resource)) {
        if (const ui::Image* img = ui::imageOf(i)) image = *img;
        DestroyIcon(i);
        if (image.width > 0) return image;
      }
      break;
    case PictureRef::Kind::File: {
      std::string bytes;
      if (win::readBytes(p.path, bytes) && ui::decodeBitmapFile(bytes, image, error)) return image;
      break;
    }
    case PictureRef::Kind::Data:
      if (ui::decodeBitmapFile(p.bytes, image, error)) return image;
      break;
    case PictureRef::Kind::None: break;
  }
  return std::nullopt;
}

// The image at (x, y) at its pixel size, cut at `clip`.
void drawImage(cairo_t* cr, const ui::Image& image, double x, double y, const Box& clip) {
  // Converts COLORREF pixels into cairo's premultiplied ARGB32. Alpha is 255 when the image has no
  // alpha plane. Example: red 220 at alpha 128 gives (220*128+127)/255 = 110.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int j = 0; j < image.height; ++j) {
    // Rows may be padded, so each row is addressed through the stride and not through width*4.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(j) * stride);
    for (int i = 0; i < image.width; ++i) {
      const COLORREF c = image.at(i, j);
      const unsigned a = image.alpha.empty()
                             ? 255u
                             : image.alpha[static_cast<std::size_t>(j) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(i)];
      const unsigned r = (GetRValue(c) * a + 127) / 255, g = (GetGValue(c) * a + 127) / 255, b = (GetBValue(c) * a + 127) / 255;
      // Packs one native-endian word the way cairo's ARGB32 expects it.
      row[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  // Tells cairo the pixels were written directly into the surface.
  cairo_surface_mark_dirty(surface);
  cairo_save(cr);
  cairo_rectangle(cr, clip.x, clip.y, clip.w, clip.h);
  cairo_clip(cr);
  // The image sits at (x, y) at its own size under the current transform, cut at `clip`.
  cairo_set_source_surface(cr, surface, x, y);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

void drawPicture(cairo_t* cr, const PictureRef& p, const Box& box) {
  const auto image = pictureImage(p);
  if (!image) return;
  // Resource pictures are centred in the cell (as the window shows them), files at its corner.
  const bool centre = p.kind == PictureRef::Kind::Bitmap || p.kind == PictureRef::Kind::Icon;
  // Example: a 36-pixel picture in a 100-pixel cell is offset by 32. A picture larger than its
  // cell gets a negative offset and is cut on both sides.
  const double x = centre ? box.x + (box.w - image->width) / 2 : box.x;
  const double y = centre ? box.y + (box.h - image->height) / 2 : box.y;
  drawImage(cr, *image, x, y, box);
}

// True only when wcstod consumes the whole text. "12.5" and " 12" count as numbers; "12.5 kg" and
// "12 " do not.
bool isNumberText(const std::wstring& t) {
  if (t.empty()) return false;
  wchar_t* end = nullptr;
  std::wcstod(t.c_str(), &end);
  return end != nullptr && *end == 0;
}


// `type` is a bit mask: 1 left, 2 right, 4 top, 8 bottom, 16 all four. Each side is a 1-pixel
// strip inside the box. A type or style of 0 draws nothing, and without colours the lines are
// black.
void drawBorder(cairo_t* cr, const Border& b, const Box& r, bool colors) {
  if (b.type == 0 || b.style == 0) return;
  const COLORREF c = colors ? resolveColor(b.color) : kBlack;
  if ((b.type & (1 | 16)) != 0) fillRect(cr, r.x, r.y, 1, r.h, c);
  if ((b.type & (2 | 16)) != 0) fillRect(cr, r.x + r.w - 1, r.y, 1, r.h, c);
  if ((b.type & (4 | 16)) != 0) fillRect(cr, r.x, r.y, r.w, 1, c);
  if ((b.type & (8 | 16)) != 0) fillRect(cr, r.x, r.y + r.h - 1, r.w, 1, c);
}

// Weighted brightness in 0..1.
double luminance(COLORREF c) { return (0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c)) / 255.0; }

// Text the page can be read by: a fore colour too close to its back colour (light grey on light
// blue looks quiet on a screen and vanishes on paper) prints black, or white on a dark back.
COLORREF legible(COLORREF fore, COLORREF back) {
  // Example: light grey (192,192,192) is 0.753 and light blue (164,209,255) is 0.787. The gap of
  // 0.034 is under 0.35, and the back is above 0.5, so the text prints black.
  if (std::abs(luminance(fore) - luminance(back)) >= 0.35) return fore;
  return luminance(back) > 0.5 ? kBlack : kWhite;
}

// The back is filled first, the content drawn by cell kind, and the border last so it lies over
// the content. Without `colors` the cell prints black on white.
void drawCell(cairo_t* cr, const Sheet& s, int col, int row, const Box& r, bool colors) {
  CellType t;
  s.getCellType(col, row, t);
  const COLORREF back = colors ? resolveColor(s.backColor(col, row)) : kWhite;
  fillRect(cr, r.x, r.y, r.w, r.h, back);
  const COLORREF fore = colors ? legible(resolveColor(s.foreColor(col, row)), back) : kBlack;
  const Font font = s.font(col, row);
  std::wstring value;
  s.getText(col, row, kViewValue, value);
  switch (t.kind) {
    case CellKind::CheckBox: {
      // Only the value "1" counts as checked.
      const PictureRef& p = value == L"1" ? t.checkedPicture : t.uncheckedPicture;
      if (p.kind != PictureRef::Kind::None) {
        drawPicture(cr, p, r);
      } else {
        // The fallback is an 11-pixel square, stroked at half-pixel offsets so the 1-pixel line
        // covers whole pixels. When checked, a 5-pixel square is filled 3 pixels in.
        const double size = 11, x = r.x + (r.w - size) / 2, y = r.y + (r.h - size) / 2;
        setColor(cr, fore);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, x + 0.5, y + 0.5, size - 1, size - 1);
        cairo_stroke(cr);
        if (value == L"1") fillRect(cr, x + 3, y + 3, size - 6, size - 6, fore);
      }
      break;
    }
    case CellKind::Button:
      // An empty caption falls back to the cell's value.
      drawText(cr, t.caption.empty() ? value : t.caption, font, r, Align::Centre, fore);
      break;
    case CellKind::Picture:
      drawPicture(cr, t.picture, r);
      // The cell's text is drawn over its picture, at the left.
      drawText(cr, value, font, r, Align::Left, fore);
      break;
    default: {
      // Number cells always align right; General cells align right only when the whole text parses
      // as a number.
      const bool number = t.kind == CellKind::Number || (t.kind == CellKind::General && isNumberText(value));
      drawText(cr, value, font, r, number ? Align::Right : Align::Left, fore);
      break;
    }
  }
  drawBorder(cr, s.border(col, row), r, colors);
}

// The last row and column of a band sheet with something in it.
void bandRange(const Sheet& s, int& lastCol, int& lastRow) {
  // Scans every cell from (1,1) to (maxRows, maxCols), so header cells are not included. A cell
  // counts when it has content or a picture type with a picture. An empty sheet gives 0 and 0.
  lastCol = lastRow = 0;
  for (int r = 1; r <= s.maxRows(); ++r)
    for (int c = 1; c <= s.maxCols(); ++c) {
      CellType t;
      const bool picture = s.getCellType(c, r, t) && t.kind == CellKind::Picture && t.picture.kind != PictureRef::Kind::None;
      if (s.hasContent(c, r) || picture) {
        lastRow = std::max(lastRow, r);
        lastCol = std::max(lastCol, c);
      }
    }
}

std::optional<ui::Image> logoOf(const PrintBand& band) {
  // The logo is read as a file picture; an unreadable file gives no logo.
  if (band.logoPath.empty()) return std::nullopt;
  return pictureImage(PictureRef::file(band.logoPath));
}

// The height is the sum of all rows up to the last used one, including empty rows above it, or the
// logo's height when that is larger. In the test, two rows and a 30-pixel logo give
// max(2*rowHeight, 30).
int bandContentPixels(const PrintBand& band) {
  int height = 0;
  if (band.sheet != nullptr) {
    int lastCol = 0, lastRow = 0;
    bandRange(*band.sheet, lastCol, lastRow);
    for (int r = 1; r <= lastRow; ++r) height += band.sheet->rowHeight(r);
  }
  if (const auto logo = logoOf(band)) height = std::max(height, logo->height);
  return height;
}

void drawBand(cairo_t* cr, const PrintBand& band, bool footer, const Box& area, const Variables& vars, bool colors,
              int page, int pages) {
  // Only a footer with neither sheet nor logo takes this path. A header in the same state has a
  // height of 0 from bandPixels and is not drawn.
  if (band.sheet == nullptr && footer && band.logoPath.empty()) {
    // The default footer: the title at the left, the page number at the right, a rule above.
    fillRect(cr, area.x, area.y + kBandGap - 2, area.w, 0.5, RGB(128, 128, 128));
    const Box line{area.x, area.y + kBandGap, area.w, kDefaultFooterLine};
    for (const auto& [name, value] : vars)
      if (win::toLower(name) == L"title") drawText(cr, value, kFooterFont, line, Align::Left, kBlack);
    // `page` is 1-based here, passed by drawPage as index + 1.
    drawText(cr, L"Page " + std::to_wstring(page) + L" of " + std::to_wstring(pages), kFooterFont, line, Align::Right, kBlack);
    return;
  }
  // Footer content starts below the gap that separates it from the cells above. Header content
  // starts at the top, and its gap lies below it, as bandPixels adds it.
  const double top = footer ? area.y + kBandGap : area.y;
  double x = area.x;
  if (const auto logo = logoOf(band)) {
    // The logo is cut at the band's width and its own height; the cells start 4 pixels to its
    // right.
    drawImage(cr, *logo, x, top, Box{area.x, top, area.w, static_cast<double>(logo->height)});
    x += logo->width + 4;
  }
  if (band.sheet == nullptr) return;
  const Sheet& s = *band.sheet;
  int lastCol = 0, lastRow = 0;
  bandRange(s, lastCol, lastRow);
  // Column widths are in characters of the default font, rounded to whole pixels. For example, 12
  // characters of 7 pixels give 84.
  const double charPx = characterPixels(s.defaultFont());
  double y = top;
  for (int r = 1; r <= lastRow; ++r) {
    double cx = x;
    const double h = s.rowHeight(r);
    for (int c = 1; c <= lastCol; ++c) {
      const double w = std::lround(s.columnWidth(c) * charPx);
      std::wstring text;
      s.getText(c, r, kViewValue, text);
      // Each cell is substituted separately; `vars` already includes Page and Pages.
      text = substituteVariables(text, vars);
      // Non-number texts get a box from the cell to the band's right edge and are drawn unclipped.
      // A cell with 4 pixels or less left before the edge therefore draws no text.
      const Box cell{cx, y, std::max(0.0, area.x + area.w - cx), h};
      // Back colours are filled only when colours print and are not white.
      if (colors && resolveColor(s.backColor(c, r)) != kWhite) fillRect(cr, cx, y, w, h, resolveColor(s.backColor(c, r)));
      CellType t;
      if (s.getCellType(c, r, t) && t.kind == CellKind::Picture) drawPicture(cr, t.picture, Box{cx, y, w, h});
      // Numbers are clipped and ellipsized in their own cell and aligned right.
      const bool number = isNumberText(text);
      // Texts may run on over the empty cells to their right, up to the band's edge.
      drawText(cr, text, s.font(c, r), number ? Box{cx, y, w, h} : cell, number ? Align::Right : Align::Left,
               colors ? resolveColor(s.foreColor(c, r)) : kBlack, number);
      cx += w;
    }
    y += h;
  }
  (void)page;
  (void)pages;
}

// Places of columns and rows on a page, relative to the cell area's origin; lines before the
// page's first one lie at negative places (a span that began on an earlier page).
struct Axis {
  // `sizes` is indexed by line number, with index 0 holding the header size; out-of-range lines
  // have size 0.
  const std::vector<int>* sizes = nullptr;
  int first = 1;
  double origin = 0;
  // Example with origin 30, first 5, size(5)=20 and size(6)=40: at(5)=30 and at(7)=90, while at(4)
  // is 30 minus size(4).
  double at(int k) const {
    double p = origin;
    if (k >= first)
      for (int j = first; j < k; ++j) p += size(j);
    else
      for (int j = k; j < first; ++j) p -= size(j);
    return p;
  }
  double size(int k) const {
    // Returning 0 out of range lets at(last + 1) work past the final line.
    return k >= 0 && k < static_cast<int>(sizes->size()) ? (*sizes)[static_cast<std::size_t>(k)] : 0.0;
  }
};

void drawPage(cairo_t* cr, const Sheet& s, const PrintJob& job, const PrintLayout& l, int index) {
  const PrintOptions& o = job.options;
  const PrintPage& page = l.pages[static_cast<std::size_t>(index)];
  const int pages = static_cast<int>(l.pages.size());
  // 96 pixels per inch over 25.4 mm per inch.
  const double pxPerMm = 96.0 / 25.4;
  const double pageW = l.pageWidthPt / kPointsPerPixel, pageH = l.pageHeightPt / kPointsPerPixel;
  const double left = o.marginLeftMm * pxPerMm, top = o.marginTopMm * pxPerMm;
  const double width = pageW - left - o.marginRightMm * pxPerMm;
  // `bottom` is the top of the bottom margin; the footer band ends there.
  const double bottom = pageH - o.marginBottomMm * pxPerMm;
  // Page and Pages are added after the job's variables. substituteVariables takes the first match,
  // so a job variable named Page overrides the page number.
  Variables vars = job.variables;
  vars.emplace_back(L"Page", std::to_wstring(index + 1));
  vars.emplace_back(L"Pages", std::to_wstring(pages));

  const int headerPx = o.headerBandPixels, footerPx = o.footerBandPixels;
  // Bands are drawn before the translate and scale, at page pixels and unscaled.
  if (headerPx > 0) drawBand(cr, job.header, false, Box{left, top, width, static_cast<double>(headerPx)}, vars, o.colors, index + 1, pages);
  if (footerPx > 0)
    drawBand(cr, job.footer, true, Box{left, bottom - footerPx, width, static_cast<double>(footerPx)}, vars, o.colors, index + 1,
             pages);

  cairo_save(cr);
  // The cell area starts below the header band, and the layout scale applies only to cells and
  // headers.
  cairo_translate(cr, left, top + headerPx);
  cairo_scale(cr, l.scale, l.scale);
  // When headers are not printed these are 0, so the cells start at the origin.
  const double rowHeaderW = o.rowHeaders ? l.columnPixels[0] : 0;
  const double colHeaderH = o.colHeaders ? l.rowPixels[0] : 0;
  const Axis xs{&l.columnPixels, page.firstCol, rowHeaderW};
  const Axis ys{&l.rowPixels, page.firstRow, colHeaderH};
  // These are the right and lower edges of the printed cells; an empty range collapses to the
  // header size.
  const double right = page.lastCol >= page.firstCol ? xs.at(page.lastCol + 1) : rowHeaderW;
  const double lower = page.lastRow >= page.firstRow ? ys.at(page.lastRow + 1) : colHeaderH;
  const COLORREF lines = o.colors ? resolveColor(s.gridLineColor()) : RGB(128, 128, 128);

  // Cells, each span once (from its first cell on this page), cut at the cell area.
  cairo_save(cr);
  // The clip cuts spans that cross the page's edges and keeps cells off the header areas.
  cairo_rectangle(cr, rowHeaderW, colHeaderH, right - rowHeaderW, lower - colHeaderH);
  cairo_clip(cr);
  for (int r = page.firstRow; r <= page.lastRow; ++r) {
    for (int c = page.firstCol; c <= page.lastCol; ++c) {
      int c0 = c, r0 = r, c1 = c, r1 = r;
      Span sp;
      if (s.spanAt(c, r, sp)) {
        // A span is drawn once, at its first cell on this page. A span starting at row 10 on a
        // page that begins at row 12 is drawn at r == 12. Its box starts at ys.at(10), above the
        // area, and the clip cuts that part off.
        if (c != std::max(sp.col, page.firstCol) || r != std::max(sp.row, page.firstRow)) continue;
        c0 = sp.col, r0 = sp.row, c1 = sp.col + sp.cols - 1, r1 = sp.row + sp.rows - 1;
      }
      const Box box{xs.at(c0), ys.at(r0), xs.at(c1 + 1) - xs.at(c0), ys.at(r1 + 1) - ys.at(r0)};
      drawCell(cr, s, c0, r0, box, o.colors);
      if (o.cellSeparators) {
        // One pixel on the right and bottom edges, as the window draws them.
        fillRect(cr, box.x + box.w - 1, box.y, 1, box.h, lines);
        fillRect(cr, box.x, box.y + box.h - 1, box.w, 1, lines);
      }
    }
  }
  // The restore drops the clip so the headers can be drawn outside the cell area.
  cairo_restore(cr);

  // Headers: the column-header row and the row-header column, on the button face when colours
  // are printed.
  const COLORREF face = o.colors ? resolveColor(systemColor(COLOR_BTNFACE)) : kWhite;
  const COLORREF faceText = kBlack;
  const COLORREF headerLines = RGB(128, 128, 128);
  if (o.colHeaders) {
    for (int c = page.firstCol; c <= page.lastCol; ++c) {
      // Column headers lie at y 0 above the cell area, using the same xs positions as the cells.
      const Box box{xs.at(c), 0, xs.size(c), colHeaderH};
      fillRect(cr, box.x, box.y, box.w, box.h, face);
      fillRect(cr, box.x + box.w - 0.5, 0, 0.5, box.h, headerLines);
      fillRect(cr, box.x, box.h - 0.5, box.w, 0.5, headerLines);
      std::wstring text;
      s.getText(c, kAll, kViewValue, text);
      Font f = s.font(c, 0);
      drawText(cr, text, f, box, Align::Centre, faceText);
    }
  }
  if (o.rowHeaders) {
    for (int r = page.firstRow; r <= page.lastRow; ++r) {
      const Box box{0, ys.at(r), rowHeaderW, ys.size(r)};
      fillRect(cr, box.x, box.y, box.w, box.h, face);
      fillRect(cr, box.w - 0.5, box.y, 0.5, box.h, headerLines);
      fillRect(cr, 0, box.y + box.h - 0.5, box.w, 0.5, headerLines);
      std::wstring text;
      s.getText(kAll, r, kViewValue, text);
      drawText(cr, text, s.font(0, r), box, Align::Centre, faceText);
    }
    // Fills the corner where the two header strips meet.
    if (o.colHeaders) fillRect(cr, 0, 0, rowHeaderW, colHeaderH, face);
  }
  if (o.border) {
    cairo_set_line_width(cr, 1);
    setColor(cr, kBlack);
    // The frame is stroked at a half-pixel inset around headers and cells, from the origin to
    // right and lower.
    cairo_rectangle(cr, 0.5, 0.5, right - 1, lower - 1);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// cairo's write callback: it appends each chunk to the std::string given as closure and always
// reports success.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Finds each '[' and the next ']' after it. The lowercased name is looked up case-insensitively,
// and the first match wins. Unknown names stay with their brackets, and inserted values are not
// scanned again. Example: in "[[Page]]" the name is "[page", which is unknown, so the text stays
// as it was. A '[' with no ']' after it stops the scan, and the rest is copied as it stands.
std::wstring substituteVariables(const std::wstring& text, const Variables& variables) {
  std::wstring out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find(L'[', at);
    const std::size_t close = open == std::wstring::npos ? std::wstring::npos : text.find(L']', open + 1);
    if (close == std::wstring::npos) break;
    out.append(text, at, open - at);
    const std::wstring name = win::toLower(text.substr(open + 1, close - open - 1));
    const auto found = std::find_if(variables.begin(), variables.end(), [&](const auto& v) { return win::toLower(v.first) == name; });
    if (found != variables.end()) out += found->second;
    else out.append(text, open, close - open + 1);
    at = close + 1;
  }
  // `at` is at most the text's size after each match; the min keeps the append in range.
  out.append(text, std::min(at, text.size()), std::wstring::npos);
  return out;
}

// The default footer takes 18 + 6 = 24. A band with no content takes 0, and any other band takes
// its content height plus the gap.
int bandPixels(const PrintBand& band, bool footer) {
  const int content = bandContentPixels(band);
  if (footer && band.sheet == nullptr && band.logoPath.empty()) return kDefaultFooterLine + kBandGap;
  return content > 0 ? content + kBandGap : 0;
}

// Fills in the band heights the same way printToPdf and renderPrintedPage do, so all three produce
// the same layout.
PrintLayout layoutJob(const Sheet& sheet, const PrintJob& job) {
  PrintOptions o = job.options;
  o.headerBandPixels = bandPixels(job.header, false);
  o.footerBandPixels = bandPixels(job.footer, true);
  return layoutPages(sheet, o);
}

bool printToPdf(const Sheet& sheet, const PrintJob& job, const std::wstring& path, std::wstring& error) {
  PrintJob j = job;
  j.options.headerBandPixels = bandPixels(job.header, false);
  j.options.footerBandPixels = bandPixels(job.footer, true);
  const PrintLayout l = layoutPages(sheet, j.options);
  std::string bytes;
  // The surface is sized in points from the layout, and its output collects in `bytes`.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendBytes, &bytes, l.pageWidthPt, l.pageHeightPt);
  for (const auto& [name, value] : job.variables)
    if (win::toLower(name) == L"title") cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, win::toUtf8(value).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Wk");
  cairo_t* cr = cairo_create(surface);
  for (int i = 0; i < static_cast<int>(l.pages.size()); ++i) {
    cairo_save(cr);
    // Each page is drawn in pixels scaled to points. The save/restore keeps the scale from
    // building up from page to page before show_page emits the page.
    cairo_scale(cr, kPointsPerPixel, kPointsPerPixel);
    drawPage(cr, sheet, j, l, i);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing flushes the rest of the PDF into `bytes`; the status is read before the surface is
  // destroyed.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = L"the pages could not be drawn: " + win::fromUtf8(cairo_status_to_string(status));
    return false;
  }
  // The file is written only after the whole PDF has been drawn without error.
  if (!win::writeBytesAtomic(path, bytes)) {
    error = L"cannot write " + path;
    return false;
  }
  return true;
}

bool renderPrintedPage(const Sheet& sheet, const PrintJob& job, int index, double pixelsPerPoint, ui::Image& out) {
  PrintJob j = job;
  j.options.headerBandPixels = bandPixels(job.header, false);
  j.options.footerBandPixels = bandPixels(job.footer, true);
  const PrintLayout l = layoutPages(sheet, j.options);
  // The index can be checked only after layout, once the page count is known.
  if (index < 0 || index >= static_cast<int>(l.pages.size()) || pixelsPerPoint <= 0) return false;
  // At 96/72 this gives ceil(793.7) = 794 by ceil(1122.5) = 1123.
  const int w = static_cast<int>(std::ceil(l.pageWidthPt * pixelsPerPoint));
  const int h = static_cast<int>(std::ceil(l.pageHeightPt * pixelsPerPoint));
  // RGB24 ignores the top byte of each pixel.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  // Without hinting, glyph positions follow the font outlines and are not snapped to pixels.
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  // The white page is filled in image pixels, before scaling.
  fillRect(cr, 0, 0, w, h, kWhite);
  // Pixels become points and then image pixels; at 96/72 the combined scale is 1.
  cairo_scale(cr, pixelsPerPoint * kPointsPerPixel, pixelsPerPoint * kPointsPerPixel);
  drawPage(cr, sheet, j, l, index);
  cairo_destroy(cr);
  // Flushing makes cairo's drawing visible before the pixels are read directly.
  cairo_surface_flush(surface);
  ui::Image image = ui::Image::filled(w, h, kWhite);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    // Each RGB24 pixel is a native word with red in bits 16 to 23.
    for (int x = 0; x < w; ++x) image.at(x, y) = RGB((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
  }
  cairo_surface_destroy(surface);
  out = std::move(image);
  return true;
}

}  // namespace grid::print
