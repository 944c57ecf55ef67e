// CDC: drawing into images (a bitmap selected into a memory DC, or a window's picture).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/ui/detail.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

// Holds the one painter that text() on every CDC consults; it is built on first use and never
// freed, so it stays valid while other statics are destroyed. While it is empty, text() falls back
// to blockPainter.
GlyphPainter& glyphPainterRef() {
  static auto* p = new GlyphPainter;
  return *p;
}

// The overlap is clamped so that a miss gives zero width or height instead of a negative one. For
// a = {0,0,10,10} and b = {20,0,30,10}, left is 20 and right is 10, so right becomes 20 and loops
// over the result run zero times.
RECT intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// Half-open test: right and bottom lie outside, so RECT{0, 0, w, h} holds pixels 0..w-1 by 0..h-1,
// matching the loop bounds of the fills.
bool inRect(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Each character is a solid block in its cell, so text shows where and in which colour it is.
void blockPainter(Image& target, const RECT& clip, const RECT& box, const FontRecord& font, COLORREF colour,
                  std::wstring_view line) {
  if (line.empty()) return;
  // Cells are equal slices of the box, at least one pixel wide: an 80-pixel box holding 10
  // characters gives cw = 8. Integer division drops any remainder at the right end.
  const int cw = std::max(1, static_cast<int>((box.right - box.left) / static_cast<long>(line.size())));
  const int h = box.bottom - box.top;
  // The block covers a middle band of the cell height. For h = 16 it runs from box.top + 4 to
  // box.bottom - 2, so the bottom row stays free for the underline.
  const int top = box.top + h / 4;
  const int bottom = box.bottom - std::max(1, h / 6);
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Blanks leave their cell untouched, so gaps between words stay visible.
    if (line[i] == L' ' || line[i] == L'\t') continue;
    // When the cell is wide enough, a one-pixel gap on each side separates neighbouring blocks.
    // With cw = 8, character i spans box.left + 8i + 1 up to box.left + 8i + 7 (exclusive), six
    // pixels; with cw = 3 only the left gap remains.
    const int left = box.left + static_cast<int>(i) * cw + (cw > 2 ? 1 : 0);
    const int right = box.left + static_cast<int>(i + 1) * cw - (cw > 3 ? 1 : 0);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        // A pixel is written only if it lies inside both the clip and the image, so a block lying
        // partly outside either is cut there.
        if (inRect(clip, x, y) && target.contains(x, y)) target.at(x, y) = colour;
      }
    }
  }
  // The underline runs along the box's last row across its whole width, spaces included; the
  // blocks stop at least one row above it.
  if (font.underline) {
    const int y = box.bottom - 1;
    for (int x = box.left; x < box.right; ++x) {
      if (inRect(clip, x, y) && target.contains(x, y)) target.at(x, y) = colour;
    }
  }
}

// Ternary raster operation on 24-bit colours: each result bit is the rop's bit (P << 2 | S << 1 | D).
std::uint32_t ternary(DWORD rop, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  // Bits 16-23 of the rop form an 8-entry truth table, and the low word is ignored. Each set bit i
  // adds the term where P, S and D match bits 2, 1 and 0 of i, applied bitwise to every colour
  // bit. SRCCOPY's 0xCC sets bits 2, 3, 6 and 7, exactly the terms with S = 1, so the result is s.
  const unsigned code = (rop >> 16) & 0xFF;
  std::uint32_t out = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (((code >> i) & 1) == 0) continue;
    out |= ((i & 4) != 0 ? p : ~p) & ((i & 2) != 0 ? s : ~s) & ((i & 1) != 0 ? d : ~d);
  }
  // Complemented inputs set the top byte, so it is masked off to keep a 24-bit colour.
  return out & 0xFFFFFFu;
}

// Black and white pass through unchanged. Any other colour turns white when its three channels sum
// to 384 or more: 0x808080 sums to 384 and becomes white, while 0x7F7F7F sums to 381 and becomes
// black.
std::uint32_t toMono(std::uint32_t c) { return (c & 0xFFFFFFu) == 0 ? 0u : ((c & 0xFFFFFFu) == 0xFFFFFFu ? 0xFFFFFFu : (((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) >= 384 ? 0xFFFFFFu : 0u)); }

}  // namespace

// Swaps in the painter used by all text drawing and hands back the previous one so a caller can
// restore it; passing an empty painter brings back the block painter.
GlyphPainter setGlyphPainter(GlyphPainter painter) {
  GlyphPainter old = std::move(glyphPainterRef());
  glyphPainterRef() = std::move(painter);
  return old;
}

}  // namespace ui

using ui::Image;

// The handle is this object's own address, which FromHandle casts back, so an HDC is only
// meaningful while its CDC lives. Text starts in the default dialog font.
CDC::CDC() : m_hDC(reinterpret_cast<HDC>(this)), font_(ui::defaultDialogFont()) {}

// For a DC that was never made a memory or window DC, DeleteDC returns at once.
CDC::~CDC() { DeleteDC(); }

// Any value is stored; text() fills the background only when it equals OPAQUE.
int CDC::SetBkMode(int mode) {
  const int old = bkMode_;
  bkMode_ = mode;
  return old;
}
// Colours are stored after resolveColour, so the next call returns the resolved value, not the one
// passed in.
COLORREF CDC::SetTextColor(COLORREF colour) {
  const COLORREF old = textColour_;
  textColour_ = ui::resolveColour(colour);
  return old;
}
COLORREF CDC::SetBkColor(COLORREF colour) {
  const COLORREF old = bkColour_;
  bkColour_ = ui::resolveColour(colour);
  return old;
}
// A null font, or a handle that fontOf does not know, leaves the current font in place; the
// previously selected font is returned either way.
CFont* CDC::SelectObject(CFont* font) {
  CFont* old = CFont::FromHandle(font_);
  if (font != nullptr && ui::fontOf(static_cast<HFONT>(font->m_hObject)) != nullptr) font_ = static_cast<HFONT>(font->m_hObject);
  return old;
}
// Returns null while no brush was ever selected, even though drawing then uses the stock white
// brush. Any non-null brush is accepted without checking its handle.
CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = brush_ != nullptr ? CBrush::FromHandle(brush_) : nullptr;
  if (brush != nullptr) brush_ = static_cast<HBRUSH>(brush->m_hObject);
  return old;
}
CPen* CDC::SelectObject(CPen* pen) {
  CPen* old = pen_ != nullptr ? CPen::FromHandle(pen_) : nullptr;
  if (pen != nullptr) pen_ = static_cast<HPEN>(pen->m_hObject);
  return old;
}
// Only a memory DC takes a bitmap, and the bitmap must be known to imageOf; on refusal, null is
// returned and the current bitmap stays. The first successful call returns the 1 x 1 bitmap made
// by CreateCompatibleDC.
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  if (!memory_ || bitmap == nullptr || ui::imageOf(static_cast<HBITMAP>(bitmap->m_hObject)) == nullptr) return nullptr;
  CBitmap* old = CBitmap::FromHandle(bitmap_);
  bitmap_ = static_cast<HBITMAP>(bitmap->m_hObject);
  return old;
}
// The stock handle's kind is found by asking brushOf, then penOf, then fontOf, and the first that
// knows it decides which slot is swapped. The slot's old handle comes back, which is null for a
// brush or pen slot never set; an index none of them knows returns null and changes nothing.
HGDIOBJ CDC::SelectStockObject(int index) {
  HGDIOBJ obj = ::GetStockObject(index);
  if (ui::brushOf(static_cast<HBRUSH>(obj)) != nullptr) return std::exchange(brush_, static_cast<HBRUSH>(obj));
  if (ui::penOf(static_cast<HPEN>(obj)) != nullptr) return std::exchange(pen_, static_cast<HPEN>(obj));
  if (ui::fontOf(static_cast<HFONT>(obj)) != nullptr) return std::exchange(font_, static_cast<HFONT>(obj));
  return nullptr;
}
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(font_); }
// An unset brush reads as the stock white brush, the same default that Rectangle, Ellipse and
// StretchBlt draw with.
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(brush_ != nullptr ? brush_ : static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
}
// An unset pen reads as the stock black pen, the default that line(), Rectangle and Ellipse use.
CPen* CDC::GetCurrentPen() const {
  return CPen::FromHandle(pen_ != nullptr ? pen_ : static_cast<HPEN>(::GetStockObject(BLACK_PEN)));
}
CBitmap* CDC::GetCurrentBitmap() const { return bitmap_ != nullptr ? CBitmap::FromHandle(bitmap_) : nullptr; }
CSize CDC::GetTextExtent(const std::wstring& text) const { return CSize(ui::textExtent(font_, text)); }
// Only handles taken from a CDC's m_hDC may be passed, since the cast does no check.
CDC* CDC::FromHandle(HDC dc) { return reinterpret_cast<CDC*>(dc); }

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  const RECT r{left, top, right, bottom};
  // The first call replaces "no clip"; later calls can only shrink it, in logical coordinates. For
  // example, {0,0,100,50} then {80,60,120,90} gives left 80, top 60, right 100, bottom 50, clamped
  // to bottom 60, so the result is empty and 1 is returned.
  clip_ = hasClip_ ? ui::intersect(clip_, r) : r;
  hasClip_ = true;
  return clip_.right > clip_.left && clip_.bottom > clip_.top ? 2 : 1;  // SIMPLEREGION : NULLREGION
}

// Reports the clip in logical coordinates by subtracting the origin found by target(). A null
// pointer gives 0, and a DC with nothing to draw on gives an empty rect and 1; otherwise 2 is
// returned even when the clip box is empty.
int CDC::GetClipBox(LPRECT rect) const {
  POINT origin;
  RECT clip;
  if (rect == nullptr) return 0;
  if (target(origin, clip) == nullptr) {
    *rect = RECT{};
    return 1;
  }
  *rect = RECT{clip.left - origin.x, clip.top - origin.y, clip.right - origin.x, clip.bottom - origin.y};
  return 2;
}

BOOL CDC::CreateCompatibleDC(CDC*) {
  // The source DC is ignored; a DC that is already a memory DC or bound to a window is refused.
  if (memory_ || window_ != nullptr) return FALSE;
  memory_ = true;
  // A new memory DC holds a 1 x 1 monochrome bitmap until another is selected.
  defaultBitmap_ = ::CreateBitmap(1, 1, 1, 1, nullptr);
  bitmap_ = defaultBitmap_;
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (!memory_ && window_ == nullptr) return FALSE;
  // Only the bitmap this DC created is deleted; one the caller selected stays alive and is merely
  // dropped. Clip, pen, brush and font are kept, but with neither memory nor window set, target()
  // returns null and drawing does nothing.
  if (defaultBitmap_ != nullptr) ::DeleteObject(defaultBitmap_);
  defaultBitmap_ = nullptr;
  bitmap_ = nullptr;
  memory_ = false;
  window_ = nullptr;
  return TRUE;
}

void CDC::bindWindow(HWND hwnd, bool wholeWindow) {
  // wholeWindow is later handed to windowTarget: CClientDC binds with false, CWindowDC with true.
  window_ = hwnd;
  wholeWindow_ = wholeWindow;
}

// Every drawing call resolves this afresh, so a newly selected bitmap takes effect at once. It
// returns the image, the origin that logical coordinates are shifted by, and the clip in image
// coordinates; a memory DC has origin 0 and its whole bitmap as clip.
Image* CDC::target(POINT& origin, RECT& clip) const {
  Image* img = nullptr;
  if (memory_) {
    img = ui::mutableImageOf(bitmap_);
    if (img == nullptr) return nullptr;
    origin = POINT{0, 0};
    clip = RECT{0, 0, img->width, img->height};
  } else if (window_ != nullptr) {
    img = ui::detail::windowTarget(window_, wholeWindow_, origin, clip);
    if (img == nullptr) return nullptr;
  } else {
    return nullptr;
  }
  if (hasClip_) {
    // The DC's own clip is shifted into image coordinates before intersecting: origin (10, 20) and
    // clip_ {0,0,5,5} give {10,20,15,25}.
    clip = ui::intersect(clip, RECT{clip_.left + origin.x, clip_.top + origin.y, clip_.right + origin.x, clip_.bottom + origin.y});
  }
  return img;
}

void CDC::fill(const RECT& r, COLORREF colour) {
  POINT o;
  RECT clip;
  Image* img = target(o, clip);
  if (img == nullptr) return;
  // r is in logical coordinates; after shifting, only the part inside the clip is filled. Callers
  // pass colours already resolved.
  const RECT area = ui::intersect(clip, RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y});
  // Monochrome images get pure black or white from toMono; colour images drop the top byte.
  const std::uint32_t c = img->monochrome ? ui::toMono(colour) : (colour & 0xFFFFFFu);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) img->at(x, y) = c;
  }
}

void CDC::plot(int x, int y, COLORREF colour) {
  POINT o;
  RECT clip;
  Image* img = target(o, clip);
  if (img == nullptr) return;
  x += o.x;
  y += o.y;
  // Drawn only inside the clip, with the same colour conversion as fill().
  if (ui::inRect(clip, x, y)) img->at(x, y) = img->monochrome ? ui::toMono(colour) : (colour & 0xFFFFFFu);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
  // The return value is read back from the image. On a monochrome target it is the black or white
  // actually stored, and CLR_INVALID when the point is clipped away.
  plot(x, y, ui::resolveColour(colour));
  const COLORREF now = GetPixel(x, y);
  return now;
}

COLORREF CDC::GetPixel(int x, int y) const {
  POINT o;
  RECT clip;
  const Image* img = target(o, clip);
  // Points outside the DC clip read as CLR_INVALID even when the image holds them.
  if (img == nullptr || !ui::inRect(clip, x + o.x, y + o.y)) return CLR_INVALID;
  return img->at(x + o.x, y + o.y);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
  if (rect == nullptr) return;
  // The background colour changes as a side effect, so later OPAQUE text uses this colour.
  SetBkColor(colour);
  fill(*rect, ui::resolveColour(colour));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  // cx and cy are width and height; a negative one gives an empty rect and nothing is drawn.
  const RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, colour);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  if (rect == nullptr || brush == nullptr) return;
  const ui::BrushRecord* b = ui::brushOf(static_cast<HBRUSH>(brush->m_hObject));
  // Hollow brushes and handles that brushOf does not know draw nothing. The brush colour is used
  // as stored, without resolveColour.
  if (b == nullptr || b->null) return;
  fill(*rect, b->colour);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  if (rect == nullptr || brush == nullptr) return;
  const ui::BrushRecord* b = ui::brushOf(static_cast<HBRUSH>(brush->m_hObject));
  // Empty rects and hollow brushes draw nothing. The frame is one pixel wide, made of four fills
  // that overlap at the corners.
  if (b == nullptr || b->null || rect->right <= rect->left || rect->bottom <= rect->top) return;
  const RECT& r = *rect;
  fill(RECT{r.left, r.top, r.right, r.top + 1}, b->colour);
  fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, b->colour);
  fill(RECT{r.left, r.top, r.left + 1, r.bottom}, b->colour);
  fill(RECT{r.right - 1, r.top, r.right, r.bottom}, b->colour);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  if (rect == nullptr) return;
  // Converts edges to width and height for the overload below.
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  if (cx <= 0 || cy <= 0) return;
  const COLORREF tl = ui::resolveColour(topLeft), br = ui::resolveColour(bottomRight);
  // The top and left lines stop one pixel short, so the bottom-right colour owns both far corners.
  // For x = 0, y = 0, cx = 4, cy = 3: top x 0..2, left y 0..1, right column x = 3 for y 0..2,
  // bottom row y = 2 for x 0..3.
  fill(RECT{x, y, x + cx - 1, y + 1}, tl);
  fill(RECT{x, y, x + 1, y + cy - 1}, tl);
  fill(RECT{x + cx - 1, y, x + cx, y + cy}, br);
  fill(RECT{x, y + cy - 1, x + cx, y + cy}, br);
}

void CDC::InvertRect(LPCRECT rect) {
  POINT o;
  RECT clip;
  Image* img = target(o, clip);
  if (img == nullptr || rect == nullptr) return;
  const RECT area = ui::intersect(clip, RECT{rect->left + o.x, rect->top + o.y, rect->right + o.x, rect->bottom + o.y});
  for (int y = area.top; y < area.bottom; ++y) {
    // All 24 colour bits are flipped, so inverting the same area twice restores it.
    for (int x = area.left; x < area.right; ++x) img->at(x, y) = ~img->at(x, y) & 0xFFFFFFu;
  }
}

// Inverts every other pixel of the outline, so drawing the same rect again erases it.
void CDC::DrawFocusRect(LPCRECT rect) {
  POINT o;
  RECT clip;
  Image* img = target(o, clip);
  if (img == nullptr || rect == nullptr) return;
  auto dot = [&](int x, int y) {
    x += o.x;
    y += o.y;
    if (ui::inRect(clip, x, y)) img->at(x, y) = ~img->at(x, y) & 0xFFFFFFu;
  };
  const RECT& r = *rect;
  for (int x = r.left; x < r.right; x += 2) {
    dot(x, r.top);
    // In a rect one row tall the bottom row is the top row; this check stops that row from being
    // inverted twice, which would cancel out.
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  // The sides start two below the top and stop above the bottom row, so corner pixels already set
  // by the rows are not inverted again.
  for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  // Corners given in either order are normalised first.
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const ui::BrushRecord* b = ui::brushOf(brush_ != nullptr ? brush_ : static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  const ui::PenRecord* p = ui::penOf(pen_ != nullptr ? pen_ : static_cast<HPEN>(::GetStockObject(BLACK_PEN)));
  // The outline width is zero for a null pen or an unknown handle, so no outline is drawn and the
  // fill covers the whole rect.
  const int w = p != nullptr && p->style != PS_NULL ? p->width : 0;
  // The interior is inset by the pen width because the outline lies inside: {0,0,10,10} with w = 2
  // fills {2,2,8,8}, and the two rings cover the rest.
  if (b != nullptr && !b->null) fill(RECT{left + w, top + w, right - w, bottom - w}, b->colour);
  if (w > 0) {
    const CPoint keep = position_;
    // The outline lies inside the rectangle.
    for (int i = 0; i < w; ++i) {
      // Ring i uses inclusive right and bottom edges, one ring per pixel of pen width.
      const int l = left + i, t = top + i, r = right - 1 - i, btm = bottom - 1 - i;
      // A rect thinner than twice the pen width runs out of rings early.
      if (r < l || btm < t) break;
      if (p->style == PS_SOLID) {
        fill(RECT{l, t, r + 1, t + 1}, p->colour);
        fill(RECT{l, btm, r + 1, btm + 1}, p->colour);
        fill(RECT{l, t, l + 1, btm + 1}, p->colour);
        fill(RECT{r, t, r + 1, btm + 1}, p->colour);
      } else {
        // Non-solid styles go through line(), which leaves out its end point, so the four sides
        // join with each corner drawn once.
        line(l, t, r, t);
        line(r, t, r, btm);
        line(r, btm, l, btm);
        line(l, btm, l, t);
      }
    }
    position_ = keep;
  }
  return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const ui::BrushRecord* b = ui::brushOf(brush_ != nullptr ? brush_ : static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  const ui::PenRecord* p = ui::penOf(pen_ != nullptr ? pen_ : static_cast<HPEN>(::GetStockObject(BLACK_PEN)));
  // Centre and radii are taken on pixel centres: left 0 and right 10 give cx = 4.5 and rx = 5, so
  // pixel 0 sits at dx = -0.9.
  const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
  const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  // An empty box draws nothing but still reports success.
  if (rx <= 0 || ry <= 0) return TRUE;
  const double pw = p != nullptr && p->style != PS_NULL ? p->width : 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      const double d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      // Inside the outline when the pixel is at least the pen's width from the edge.
      const double ix = (x - cx) / std::max(0.5, rx - pw), iy = (y - cy) / std::max(0.5, ry - pw);
      const bool inner = ix * ix + iy * iy <= 1.0;
      // Pixels between the two ellipses take the pen colour and those inside the inner one the
      // brush colour; with no pen, every pixel inside goes to the brush. Each pixel goes through
      // plot(), which resolves the target again.
      if (!inner && pw > 0) plot(x, y, p->colour);
      else if (b != nullptr && !b->null) plot(x, y, b->colour);
    }
  }
  return TRUE;
}

// Returns the previous position; nothing is drawn.
CPoint CDC::MoveTo(int x, int y) { return std::exchange(position_, CPoint(x, y)); }

void CDC::line(int x0, int y0, int x1, int y1) {
  const ui::PenRecord* p = ui::penOf(pen_ != nullptr ? pen_ : static_cast<HPEN>(::GetStockObject(BLACK_PEN)));
  if (p == nullptr || p->style == PS_NULL) return;
  // Bresenham's line for all directions: dy is kept negative so one error term serves both axes.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy, step = 0;
  int x = x0, y = y0;
  // The end point is not drawn.
  while (x != x1 || y != y1) {
    // The step counter runs over every pixel, drawn or not. PS_SOLID draws all, PS_DOT the even
    // steps, and any other style five of every eight. The pattern restarts with each call.
    const bool on = p->style == PS_SOLID || (p->style == PS_DOT ? step % 2 == 0 : step % 8 < 5);
    if (on) {
      if (p->width <= 1) plot(x, y, p->colour);
      else fill(RECT{x - p->width / 2, y - p->width / 2, x - p->width / 2 + p->width, y - p->width / 2 + p->width}, p->colour);
    }
    ++step;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

BOOL CDC::LineTo(int x, int y) {
  line(position_.x, position_.y, x, y);
  // The position moves to the end point even when a null pen drew nothing.
  position_ = CPoint(x, y);
  return TRUE;
}

void CDC::text(int x, int y, std::wstring_view lineText, int boxWidth) {
  POINT o;
  RECT clip;
  Image* img = target(o, clip);
  if (img == nullptr) return;
  const SIZE cell = ui::charCell(font_);
  // The box is in image coordinates for the painter, while the background fill takes logical
  // coordinates because fill() adds the origin itself.
  const RECT box{x + o.x, y + o.y, x + o.x + boxWidth, y + o.y + cell.cy};
  // The background covers the full box width and one cell height and is laid down before the
  // glyphs, so they draw over it.
  if (bkMode_ == OPAQUE) fill(RECT{x, y, x + boxWidth, y + cell.cy}, bkColour_);
  const ui::FontRecord* f = ui::fontOf(font_);
  // A font that fontOf does not know falls back to a default-constructed record.
  const ui::FontRecord font = f != nullptr ? *f : ui::FontRecord{};
  // Text on a monochrome image is drawn only in black or white.
  const COLORREF colour = img->monochrome ? ui::toMono(textColour_) : textColour_;
  if (ui::glyphPainterRef()) ui::glyphPainterRef()(*img, clip, box, font, colour, lineText);
  else ui::blockPainter(*img, clip, box, font, colour, lineText);
}

BOOL CDC::TextOut(int x, int y, const std::wstring& s) {
  std::wstring one;
  for (wchar_t c : s) {
    // Line breaks are removed, so the text stays on one line.
    if (c != L'\r' && c != L'\n') one += c;
  }
  // The width is one cell per character, not a measured extent.
  text(x, y, one, static_cast<int>(one.size()) * ui::charCell(font_).cx);
  return TRUE;
}

int CDC::DrawText(const std::wstring& s, LPRECT rect, UINT format) {
  if (rect == nullptr) return 0;
  // Unless DT_NOPREFIX is set, prefix marks are handled by withoutPrefix before layout.
  const std::wstring shown = (format & DT_NOPREFIX) != 0 ? s : ui::withoutPrefix(s);
  const SIZE cell = ui::charCell(font_);
  std::vector<std::wstring> lines;
  if ((format & DT_SINGLELINE) != 0) {
    std::wstring one;
    for (wchar_t c : shown) {
      if (c != L'\r' && c != L'\n') one += c;
    }
    lines.push_back(one);
  } else {
    // Without DT_SINGLELINE, layoutLines splits the text to the rect width, breaking words only
    // with DT_WORDBREAK.
    lines = ui::layoutLines(font_, shown, rect->right - rect->left, (format & DT_WORDBREAK) != 0);
  }
  // Each line takes one cell height: two lines of 16-pixel cells give 32.
  const int height = static_cast<int>(lines.size()) * cell.cy;
  // With DT_CALCRECT only the rect changes and nothing is drawn.
  if ((format & DT_CALCRECT) != 0) {
    long widest = 0;
    for (const auto& l : lines) widest = std::max<long>(widest, static_cast<long>(l.size()) * cell.cx);
    // The right edge is set to the widest line, unless word breaking produced several lines, which
    // were already wrapped to the given width.
    if ((format & DT_WORDBREAK) == 0 || lines.size() <= 1) rect->right = rect->left + static_cast<LONG>(widest);
    rect->bottom = rect->top + height;
    return height;
  }
  int y = rect->top;
  // Vertical alignment applies only to single-line text; several lines always start at the top.
  if ((format & DT_SINGLELINE) != 0) {
    if ((format & DT_VCENTER) != 0) y = rect->top + (rect->bottom - rect->top - cell.cy) / 2;
    else if ((format & DT_BOTTOM) != 0) y = rect->bottom - cell.cy;
  }
  // The clip is saved and restored around drawing, so DrawText leaves the DC clip as it found it.
  const bool keepClip = hasClip_;
  const RECT oldClip = clip_;
  if ((format & DT_NOCLIP) == 0) IntersectClipRect(rect);
  for (const auto& l : lines) {
    std::wstring shownLine = l;
    int width = static_cast<int>(shownLine.size()) * cell.cx;
    const int room = rect->right - rect->left;
    // A line is shortened only when at least three cells fit. Room 50 with 8-pixel cells holds 6,
    // so 3 characters are kept plus "...", 48 pixels in all.
    if ((format & DT_END_ELLIPSIS) != 0 && width > room && room >= 3 * cell.cx) {
      shownLine = shownLine.substr(0, static_cast<std::size_t>(room / cell.cx - 3)) + L"...";
      width = static_cast<int>(shownLine.size()) * cell.cx;
    }
    int x = rect->left;
    // A line wider than the rect gives a negative offset and starts left of it.
    if ((format & DT_CENTER) != 0) x = rect->left + (room - width) / 2;
    else if ((format & DT_RIGHT) != 0) x = rect->right - width;
    text(x, y, shownLine, width);
    // y advances one cell height for each line, even one the clip hides.
    y += cell.cy;
  }
  hasClip_ = keepClip;
  clip_ = oldClip;
  return height;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh, DWORD rop) {
  POINT o;
  RECT clip;
  Image* dst = target(o, clip);
  // Negative sizes are taken by magnitude; drawing still runs right and down from (x, y).
  if (dst == nullptr || width == 0 || height == 0) return FALSE;
  // The source matters when some result bit differs between S = 0 and S = 1.
  const unsigned code = (rop >> 16) & 0xFF;
  bool usesSource = false;
  // Bit i and bit i ^ 2 differ only in S, so the source matters if any such pair differs.
  // PATCOPY's 0xF0 has no differing pair and needs no source; SRCCOPY's 0xCC has bit 0 clear and
  // bit 2 set, so it does.
  for (unsigned i = 0; i < 8; ++i) usesSource = usesSource || ((code >> i) & 1) != ((code >> (i ^ 2)) & 1);
  POINT so{0, 0};
  RECT sclip{};
  const Image* src = nullptr;
  if (usesSource) {
    // A rop that reads the source fails if there is no source DC, the source has nothing to draw
    // on, or the source size is empty.
    if (source == nullptr) return FALSE;
    src = source->target(so, sclip);
    if (src == nullptr || sw == 0 || sh == 0) return FALSE;
  }
  const ui::BrushRecord* b = ui::brushOf(brush_ != nullptr ? brush_ : static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // The pattern is the brush's solid colour; a hollow or unknown brush acts as black.
  const std::uint32_t pattern = b != nullptr && !b->null ? b->colour & 0xFFFFFFu : 0u;
  const int w = std::abs(width), h = std::abs(height);
  for (int j = 0; j < h; ++j) {
    const int dy = y + j + o.y;
    for (int i = 0; i < w; ++i) {
      const int dx = x + i + o.x;
      if (!ui::inRect(clip, dx, dy)) continue;
      std::uint32_t s = 0;
      if (src != nullptr) {
        // Nearest-neighbour scaling: destination column i reads source column i * sw / w, so w = 4
        // and sw = 2 map columns 0 and 1 to 0, and 2 and 3 to 1. The product is taken in long long
        // so large sizes cannot overflow int.
        const int px = sx + static_cast<int>(static_cast<long long>(i) * sw / w) + so.x;
        const int py = sy + static_cast<int>(static_cast<long long>(j) * sh / h) + so.y;
        // A source pixel outside the source's clip leaves the destination pixel unchanged rather
        // than counting as black.
        if (!ui::inRect(sclip, px, py)) continue;
        s = src->at(px, py) & 0xFFFFFFu;
        // A monochrome source draws its white pixels in this DC's background colour and its black
        // ones in the text colour. A colour source into a monochrome image turns pixels equal to
        // the source DC's background colour white and all others black.
        if (src->monochrome && !dst->monochrome) s = s != 0 ? bkColour_ & 0xFFFFFFu : textColour_ & 0xFFFFFFu;
        else if (!src->monochrome && dst->monochrome) s = s == (source->bkColour_ & 0xFFFFFFu) ? 0xFFFFFFu : 0u;
      }
      std::uint32_t r = ui::ternary(rop, pattern, s, dst->at(dx, dy) & 0xFFFFFFu);
      // On a monochrome image the result is forced to black or white.
      if (dst->monochrome) r = ui::toMono(r);
      dst->at(dx, dy) = r;
    }
  }
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) {
  // Source and destination sizes are equal, so nothing is scaled.
  return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  // No source is given, so a rop that reads one returns FALSE here.
  return StretchBlt(x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

// The icon is drawn at its own size, alpha-blended per channel.
BOOL CDC::DrawIcon(int x, int y, HICON icon) {
  const Image* img = ui::imageOf(icon);
  POINT o;
  RECT clip;
  Image* dst = target(o, clip);
  if (img == nullptr || dst == nullptr) return FALSE;
  for (int j = 0; j < img->height; ++j) {
    for (int i = 0; i < img->width; ++i) {
      const int dx = x + i + o.x, dy = y + j + o.y;
      if (!ui::inRect(clip, dx, dy)) continue;
      const std::size_t k = static_cast<std::size_t>(j) * static_cast<std::size_t>(img->width) + static_cast<std::size_t>(i);
      // Without alpha values every pixel is opaque, and a = 255 copies the icon colour exactly.
      const unsigned a = img->alpha.empty() ? 255u : img->alpha[k];
      if (a == 0) continue;
      const std::uint32_t s = img->pixels[k], d = dst->at(dx, dy);
      std::uint32_t out = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const unsigned sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        // Rounded blend: icon channel 255 over 0 with a = 128 gives (32640 + 127) / 255 = 128.
        out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
      }
      dst->at(dx, dy) = dst->monochrome ? ui::toMono(out) : out;
    }
  }
  return TRUE;
}

// --- window DCs ---

CClientDC::CClientDC(CWnd* wnd) : hwnd_(wnd != nullptr ? wnd->GetSafeHwnd() : nullptr) {
  // Without a window the DC has no target and all drawing does nothing.
  if (hwnd_ == nullptr) return;
  bindWindow(hwnd_, false);
  // If the window has a font, it is taken so text drawn here matches the control; otherwise the
  // default dialog font stays.
  auto f = reinterpret_cast<HFONT>(::SendMessage(hwnd_, WM_GETFONT, 0, 0));
  if (f != nullptr) {
    if (CFont* font = CFont::FromHandle(f)) SelectObject(font);
  }
}

// Behaves exactly like a client DC.
CPaintDC::CPaintDC(CWnd* wnd) : CClientDC(wnd) {}

// Binds with wholeWindow set, unlike CClientDC, and does not take the window's font.
CWindowDC::CWindowDC(CWnd* wnd) {
  if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr) return;
  bindWindow(wnd->GetSafeHwnd(), true);
}
