// Fonts, brushes, pens, colours, images and device contexts.
//
// Every graphic object is a record in the layer's object table behind an opaque handle: a font is
// face, height and weight; a brush a colour or "null"; a pen a style, width and colour; a bitmap
// or icon an in-memory image with its pixel size. Device contexts draw into images:
// - a memory DC (CreateCompatibleDC) draws into the bitmap selected into it;
// - a window DC (CClientDC, CPaintDC, CWindowDC, and the DC that WM_ERASEBKGND brings) draws into
//   the picture of the window's top-level window (paint.h), clipped to the window;
// - a DC with nothing to draw on ignores drawing and keeps its state.
// Coordinates are those of the window's client area (its whole window for CWindowDC) or of the
// bitmap. Rectangles are half-open (right and bottom lie outside), lines exclude their end point.
//
// Text is laid out with a fixed, deterministic metric (textExtent) and painted by the installed
// glyph painter: by default each character is a solid block in its cell (so tests can find text
// by its pixels); the renderer (platform/ui/render) installs one with real glyphs for pictures a
// person looks at.
//
// Raster operations are the ternary ones (SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, PATCOPY ...).
// Blitting a monochrome bitmap into colour turns its white into the destination's background
// colour and its black into the destination's text colour; blitting colour into a monochrome
// bitmap gives white where the source equals the source DC's background colour, else black. So the
// transparent draw "AND the mask, then OR the colour picture whose transparent pixels are black"
// works as on the desktop with the default colours (white background, black text).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/export.h"
#include "platform/ui/geometry.h"

namespace ui {

struct FontRecord {
  std::wstring face = L"MS Shell Dlg";
  int height = -11;  // as in LOGFONT: negative = character height in pixels
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
};

// Pixels are 0x00BBGGRR, rows top-down; pixels.size() == width * height. `alpha` is empty for an
// opaque image, else one byte per pixel (0 transparent .. 255 opaque). A monochrome image holds
// only black (0) and white (0xFFFFFF).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels{};
  std::vector<std::uint8_t> alpha{};
  bool monochrome = false;

  static Image filled(int width, int height, COLORREF colour) {
    Image i;
    i.width = std::max(0, width);
    i.height = std::max(0, height);
    i.pixels.assign(static_cast<std::size_t>(i.width) * static_cast<std::size_t>(i.height), colour & 0xFFFFFFu);
    return i;
  }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  bool operator==(const Image& o) const = default;
};

struct BrushRecord {
  COLORREF colour = 0;
  bool null = false;  // the stock null (hollow) brush: nothing is painted
};

struct PenRecord {
  int style = PS_SOLID;
  int width = 1;
  COLORREF colour = 0;
};

PLATUI_API HFONT createFont(const FontRecord& font);
PLATUI_API HBRUSH createBrush(const BrushRecord& brush);
PLATUI_API HPEN createPen(const PenRecord& pen);
PLATUI_API HBITMAP createBitmap(Image image);
PLATUI_API HICON createIcon(Image image);
// Records behind handles; null for an unknown or deleted handle or one of another kind.
PLATUI_API const FontRecord* fontOf(HFONT font);
PLATUI_API const BrushRecord* brushOf(HBRUSH brush);
PLATUI_API const PenRecord* penOf(HPEN pen);
PLATUI_API const Image* imageOf(HBITMAP bitmap);
PLATUI_API const Image* imageOf(HICON icon);
// The pixels of a bitmap for editing in place (null as imageOf).
PLATUI_API Image* mutableImageOf(HBITMAP bitmap);
// The dialog font every dialog and its controls get unless their template names another.
PLATUI_API HFONT defaultDialogFont();

// A colour value with the high bit set names a system colour by its index in the low byte
// (0x8000000B is system colour 11); other values are returned as they are.
PLATUI_API COLORREF resolveColour(COLORREF colour);

// Deterministic text metric: an average character is |height| * 6 / 11 pixels wide and a line
// |height| * 13 / 11 high (rounded), so the dialog font (height -11) gives 6 x 13, the size of
// 4 x 8 dialog units. Lines are separated by "\n" ("\r" is ignored).
PLATUI_API SIZE textExtent(HFONT font, std::wstring_view text);
PLATUI_API SIZE charCell(HFONT font);  // width of a character, height of a line
// Lines of `text` as DrawText lays them out in `width` pixels: split at "\n" and, with
// `wordBreak`, at spaces (a word longer than the width is split at the width).
PLATUI_API std::vector<std::wstring> layoutLines(HFONT font, std::wstring_view text, int width, bool wordBreak);
// "&File" -> "File", "a && b" -> "a & b": the text a control shows for a caption with mnemonics.
PLATUI_API std::wstring withoutPrefix(std::wstring_view text);

// Paints one line of text whose metric box is `box` (clipped to `clip`) in `colour`.
using GlyphPainter = std::function<void(Image& target, const RECT& clip, const RECT& box, const FontRecord& font,
                                        COLORREF colour, std::wstring_view line)>;
// Installs a painter (empty: the block painter); returns the previous one.
PLATUI_API GlyphPainter setGlyphPainter(GlyphPainter painter);

// A monochrome image of the same size: white where `image` has `colour`, black elsewhere.
PLATUI_API Image maskFromColour(const Image& image, COLORREF colour);

}  // namespace ui

PLATUI_API COLORREF GetSysColor(int index);
PLATUI_API HBRUSH GetSysColorBrush(int index);
PLATUI_API HGDIOBJ GetStockObject(int object);
PLATUI_API HBRUSH CreateSolidBrush(COLORREF colour);
PLATUI_API HPEN CreatePen(int style, int width, COLORREF colour);
PLATUI_API HFONT CreateFontIndirectW(const LOGFONTW* font);
inline HFONT CreateFontIndirect(const LOGFONTW* font) { return CreateFontIndirectW(font); }
// A bitmap of width x height; one bit per pixel makes a monochrome one. `bits` (may be null:
// black) are rows of 32-bit 0x00BBGGRR pixels, or for one bit per pixel rows of bits padded to
// 16 bits, most significant bit first, 1 = white.
PLATUI_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Deletes a font, brush, pen or bitmap; stock objects stay. False for an unknown handle.
PLATUI_API BOOL DeleteObject(HGDIOBJ object);
PLATUI_API BOOL DestroyIcon(HICON icon);
PLATUI_API HICON CopyIcon(HICON icon);

class PLATUI_API CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();

  HGDIOBJ m_hObject = nullptr;
};

class PLATUI_API CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTW* font);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCWSTR face);
  // Size in tenths of a point at 96 pixels per inch.
  BOOL CreatePointFont(int pointSizeTenths, LPCWSTR face, class CDC* dc = nullptr);
  int GetLogFont(LOGFONTW* font) const;
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT(google-explicit-constructor)
  // A wrapper owned by the layer, valid while the font lives.
  static CFont* FromHandle(HFONT font);
};

class PLATUI_API CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  BOOL CreateSolidBrush(COLORREF colour);
  BOOL CreateStockObject(int index);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT(google-explicit-constructor)
  static CBrush* FromHandle(HBRUSH brush);
};

class PLATUI_API CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  BOOL CreatePen(int style, int width, COLORREF colour);
  BOOL CreateStockObject(int index);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT(google-explicit-constructor)
  static CPen* FromHandle(HPEN pen);
};

class PLATUI_API CBitmap : public CGdiObject {
 public:
  // Loads a bitmap resource from the current resource module (then the other modules).
  BOOL LoadBitmap(UINT id);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  // A colour bitmap (or a monochrome one when the DC has a monochrome bitmap selected).
  BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
  int GetBitmap(BITMAP* info) const;
  CSize GetSize() const;
  // Copies up to `count` bytes of 32-bit 0x00BBGGRR pixels, rows top-down.
  DWORD GetBitmapBits(DWORD count, void* bits) const;
  DWORD SetBitmapBits(DWORD count, const void* bits);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT(google-explicit-constructor)
  static CBitmap* FromHandle(HBITMAP bitmap);
};

class CWnd;

// A device context. HDC handles are the addresses of live CDC objects.
class PLATUI_API CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // --- state ---
  int SetBkMode(int mode);
  int GetBkMode() const { return bkMode_; }
  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return textColour_; }
  COLORREF SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const { return bkColour_; }
  CFont* SelectObject(CFont* font);
  CBrush* SelectObject(CBrush* brush);
  CPen* SelectObject(CPen* pen);
  // Selects a bitmap into a memory DC; returns the one selected before.
  CBitmap* SelectObject(CBitmap* bitmap);
  HGDIOBJ SelectStockObject(int index);
  CFont* GetCurrentFont() const;
  CBrush* GetCurrentBrush() const;
  CPen* GetCurrentPen() const;
  CBitmap* GetCurrentBitmap() const;
  CSize GetTextExtent(const std::wstring& text) const;
  // Restricts drawing to the rectangle (in this DC's coordinates) within the current clip.
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
  int GetClipBox(LPRECT rect) const;

  // --- memory DCs ---
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();

  // --- drawing ---
  COLORREF SetPixel(int x, int y, COLORREF colour);
  COLORREF SetPixel(POINT p, COLORREF colour) { return SetPixel(p.x, p.y, colour); }
  // CLR_INVALID (0xFFFFFFFF) outside the drawing area.
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
  void FillSolidRect(LPCRECT rect, COLORREF colour);  // also sets the background colour
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
  void FillRect(LPCRECT rect, CBrush* brush);
  void FrameRect(LPCRECT rect, CBrush* brush);
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  void DrawFocusRect(LPCRECT rect);  // dotted, inverting
  void InvertRect(LPCRECT rect);
  // Outline with the pen, inside with the brush (the null brush leaves it).
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
  BOOL Ellipse(int left, int top, int right, int bottom);
  BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  CPoint GetCurrentPosition() const { return position_; }
  // One line at (x, y), its top-left; OPAQUE mode fills the text's box with the background colour.
  BOOL TextOut(int x, int y, const std::wstring& text);
  // DT_* formats; returns the height of the text. DT_CALCRECT only measures, into `rect`.
  int DrawText(const std::wstring& text, LPRECT rect, UINT format);
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop);
  // Nearest-pixel scaling.
  BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh, DWORD rop);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
  // At the icon's own size, blended by its transparency.
  BOOL DrawIcon(int x, int y, HICON icon);
  BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }

  HDC GetSafeHdc() const { return m_hDC; }
  static CDC* FromHandle(HDC dc);

  HDC m_hDC = nullptr;

 protected:
  // Binds the DC to a window's picture: its client area, or its whole window.
  void bindWindow(HWND hwnd, bool wholeWindow);
  // The image drawn on and the offset of this DC's origin in it; null when there is none.
  ui::Image* target(POINT& origin, RECT& clip) const;

 private:
  void fill(const RECT& r, COLORREF colour);
  void plot(int x, int y, COLORREF colour);
  void line(int x0, int y0, int x1, int y1);
  void text(int x, int y, std::wstring_view line, int boxWidth);

  int bkMode_ = OPAQUE;
  COLORREF textColour_ = 0;
  COLORREF bkColour_ = 0xFFFFFF;
  HFONT font_ = nullptr;
  HBRUSH brush_ = nullptr;
  HPEN pen_ = nullptr;
  HBITMAP bitmap_ = nullptr;  // selected into a memory DC
  HBITMAP defaultBitmap_ = nullptr;
  bool memory_ = false;
  HWND window_ = nullptr;
  bool wholeWindow_ = false;
  bool hasClip_ = false;
  RECT clip_{};  // in DC coordinates
  CPoint position_{0, 0};
};

// The device context of a window's client area.
class PLATUI_API CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  HWND window() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};
class PLATUI_API CPaintDC : public CClientDC {
 public:
  explicit CPaintDC(CWnd* wnd);
};
// The device context of a whole window, frame and caption included.
class PLATUI_API CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* wnd);
};

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
