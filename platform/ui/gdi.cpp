/*
 * Emulates GDI objects in memory. Fonts, brushes, pens, bitmaps and icons are records in one
 * process-wide handle table, and each handle is its entry's key. The Win32-style functions create,
 * look up and delete entries; CGdiObject and its subclasses hold a handle and delete it when
 * destroyed, while FromHandle returns a non-owning wrapper kept inside the entry. Stock objects
 * and system-colour brushes are created on first request, cached, and survive DeleteObject. Text
 * measurement uses a fixed character cell derived from the font height.
 */
#include "platform/ui/gdi.h"

#include <cmath>
#include <cstring>
#include <map>
#include <variant>

#include "platform/ui/handle_table.h"
#include "platform/ui/resources.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

enum class Kind { Font, Brush, Pen, Bitmap, Icon };

// One table slot. kind must agree with the alternative held in record, because the typed lookups
// call std::get on it.
struct Entry {
  Kind kind;
  std::variant<FontRecord, BrushRecord, PenRecord, Image> record;
  bool stock = false;
  // Lives and dies with the entry, so a pointer from FromHandle becomes invalid once the handle is
  // deleted.
  std::unique_ptr<CGdiObject> wrapper;  // made by FromHandle, never owns the object
};

struct Table {
  detail::HandleTable<Entry> entries{0x10000};
  // The keys are stock-object ids from GetStockObject and 1000 plus the index for
  // GetSysColorBrush.
  std::map<int, std::uintptr_t> stock;
  std::uintptr_t dialogFont = 0;
};

// Never destroyed: wrappers and objects may be released during static destruction at exit.
Table& table() {
  static Table* t = new Table;
  return *t;
}

std::uintptr_t add(Kind kind, std::variant<FontRecord, BrushRecord, PenRecord, Image> record, bool stock = false) {
  return table().entries.add(Entry{kind, std::move(record), stock, nullptr});
}

// A handle of the wrong kind counts as absent, so fontOf given a brush handle returns null.
Entry* find(const void* handle, Kind kind) {
  Entry* e = table().entries.find(handle);
  return e != nullptr && e->kind == kind ? e : nullptr;
}

// Creates the wrapper on first use and returns the same object on every later call for that
// handle.
template <class T>
T* wrapperFor(const void* handle, Kind kind) {
  Entry* e = find(handle, kind);
  if (e == nullptr) return nullptr;
  if (!e->wrapper) {
    auto w = std::make_unique<T>();
    w->m_hObject = const_cast<void*>(handle);
    e->wrapper = std::move(w);
  }
  return static_cast<T*>(e->wrapper.get());
}

// Stock entries report success but stay in the table. The wrapper's handle is cleared before
// erasing so that its destructor, which runs as the entry goes, does not call DeleteObject on this
// handle a second time.
bool remove(const void* handle) {
  Entry* e = table().entries.find(handle);
  if (e == nullptr) return false;
  if (e->stock) return true;
  if (e->wrapper) e->wrapper->m_hObject = nullptr;
  return table().entries.erase(handle);
}

constexpr COLORREF kSysColours[] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
};
constexpr int kSysColourCount = static_cast<int>(sizeof(kSysColours) / sizeof(kSysColours[0]));

// Rounds half up for non-negative operands: roundDiv(101, 11) is 9 and roundDiv(213, 11) is 19.
int roundDiv(long a, long b) { return static_cast<int>((a + b / 2) / b); }

}  // namespace

HFONT createFont(const FontRecord& font) { return reinterpret_cast<HFONT>(add(Kind::Font, font)); }
HBRUSH createBrush(const BrushRecord& brush) { return reinterpret_cast<HBRUSH>(add(Kind::Brush, brush)); }
HPEN createPen(const PenRecord& pen) { return reinterpret_cast<HPEN>(add(Kind::Pen, pen)); }
HBITMAP createBitmap(Image image) { return reinterpret_cast<HBITMAP>(add(Kind::Bitmap, std::move(image))); }
HICON createIcon(Image image) { return reinterpret_cast<HICON>(add(Kind::Icon, std::move(image))); }

const FontRecord* fontOf(HFONT font) {
  Entry* e = find(font, Kind::Font);
  return e != nullptr ? &std::get<FontRecord>(e->record) : nullptr;
}
const BrushRecord* brushOf(HBRUSH brush) {
  Entry* e = find(brush, Kind::Brush);
  return e != nullptr ? &std::get<BrushRecord>(e->record) : nullptr;
}
const PenRecord* penOf(HPEN pen) {
  Entry* e = find(pen, Kind::Pen);
  return e != nullptr ? &std::get<PenRecord>(e->record) : nullptr;
}
Image* mutableImageOf(HBITMAP bitmap) {
  Entry* e = find(bitmap, Kind::Bitmap);
  return e != nullptr ? &std::get<Image>(e->record) : nullptr;
}
const Image* imageOf(HBITMAP bitmap) {
  Entry* e = find(bitmap, Kind::Bitmap);
  return e != nullptr ? &std::get<Image>(e->record) : nullptr;
}
const Image* imageOf(HICON icon) {
  Entry* e = find(icon, Kind::Icon);
  return e != nullptr ? &std::get<Image>(e->record) : nullptr;
}

HFONT defaultDialogFont() {
  Table& t = table();
  // Created on the first call, marked stock so DeleteObject cannot remove it, and returned
  // unchanged afterwards.
  if (t.dialogFont == 0) t.dialogFont = add(Kind::Font, FontRecord{}, true);
  return reinterpret_cast<HFONT>(t.dialogFont);
}

COLORREF resolveColour(COLORREF colour) {
  // A colour with its top bit set is read as a system-colour index in its low byte and replaced by
  // that entry of GetSysColor. Any other value is returned unchanged.
  if ((colour & 0x80000000u) != 0) return GetSysColor(static_cast<int>(colour & 0xFF));
  return colour;
}

SIZE charCell(HFONT font) {
  const FontRecord* f = fontOf(font);
  // Both a missing font and a height of 0 fall back to 11; a negative height counts by its
  // magnitude.
  const long h = f != nullptr && f->height != 0 ? std::labs(f->height) : 11;
  // The cell is 6/11 of the height wide and 13/11 tall, each at least 1: height 11 gives 6x13, and
  // height -16 gives 9x19.
  return SIZE{std::max(1, roundDiv(h * 6, 11)), std::max(1, roundDiv(h * 13, 11))};
}

SIZE textExtent(HFONT font, std::wstring_view text) {
  const SIZE cell = charCell(font);
  // Every character takes one cell and CR takes none. The width is the longest line and the height
  // is the line count, so "ab\ncde" with an 11 cell measures 18x26.
  long widest = 0, current = 0, lines = 1;
  for (wchar_t c : text) {
    if (c == L'\n') {
      widest = std::max(widest, current);
      current = 0;
      ++lines;
    } else if (c != L'\r') {
      ++current;
    }
  }
  widest = std::max(widest, current);
  return SIZE{static_cast<LONG>(widest * cell.cx), static_cast<LONG>(lines * cell.cy)};
}

// Splits at each LF, drops CR, and when wordBreak is set wraps each paragraph to width /
// cell-width characters, at least one per line. An empty text yields one empty line.
std::vector<std::wstring> layoutLines(HFONT font, std::wstring_view text, int width, bool wordBreak) {
  const int cw = charCell(font).cx;
  const std::size_t perLine = static_cast<std::size_t>(std::max(1, width / cw));
  std::vector<std::wstring> out;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(L'\n', start);
    std::wstring para(text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
    para.erase(std::remove(para.begin(), para.end(), L'\r'), para.end());
    if (!wordBreak || para.size() <= perLine) {
      out.push_back(para);
    } else {
      std::size_t pos = 0;
      while (pos < para.size()) {
        if (para.size() - pos <= perLine) {
          out.push_back(para.substr(pos));
          break;
        }
        // Break at the last space that keeps the line within the width.
        std::size_t cut = para.rfind(L' ', pos + perLine);
        // A run with no usable space is cut hard after perLine characters.
        if (cut == std::wstring::npos || cut <= pos) {
          out.push_back(para.substr(pos, perLine));
          pos += perLine;
        } else {
          out.push_back(para.substr(pos, cut - pos));
          pos = cut + 1;
        }
        while (pos < para.size() && para[pos] == L' ') ++pos;
      }
    }
    if (end == std::wstring_view::npos) break;
    start = end + 1;
  }
  return out;
}

// Removes the mnemonic markers: "&&" becomes one "&", and any other "&", a trailing one included,
// is dropped, so "Save &As" gives "Save As".
std::wstring withoutPrefix(std::wstring_view text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&') {
      if (i + 1 < text.size() && text[i + 1] == L'&') {
        out += L'&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

// Pixels equal to the colour, with the top byte ignored, become white in the monochrome mask;
// every other pixel stays black.
Image maskFromColour(const Image& image, COLORREF colour) {
  Image m = Image::filled(image.width, image.height, 0);
  m.monochrome = true;
  const COLORREF c = colour & 0xFFFFFFu;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    if ((image.pixels[i] & 0xFFFFFFu) == c) m.pixels[i] = 0xFFFFFF;
  }
  return m;
}

}  // namespace ui

COLORREF GetSysColor(int index) {
  // Indices outside the table give black (0).
  if (index < 0 || index >= ui::kSysColourCount) return 0;
  return ui::kSysColours[index];
}

HBRUSH GetSysColorBrush(int index) {
  auto& t = ui::table();
  // The offset keeps these brushes apart from the stock-object ids in the same map.
  const int key = 1000 + index;
  auto it = t.stock.find(key);
  if (it == t.stock.end()) {
    it = t.stock.emplace(key, ui::add(ui::Kind::Brush, ui::BrushRecord{GetSysColor(index), false}, true)).first;
  }
  return reinterpret_cast<HBRUSH>(it->second);
}

HGDIOBJ GetStockObject(int object) {
  auto& t = ui::table();
  auto it = t.stock.find(object);
  // Each stock object is created once, so repeated calls return the same handle.
  if (it != t.stock.end()) return reinterpret_cast<HGDIOBJ>(it->second);
  std::uintptr_t key = 0;
  switch (object) {
    case WHITE_BRUSH: key = ui::add(ui::Kind::Brush, ui::BrushRecord{RGB(255, 255, 255), false}, true); break;
    case LTGRAY_BRUSH: key = ui::add(ui::Kind::Brush, ui::BrushRecord{RGB(192, 192, 192), false}, true); break;
    case GRAY_BRUSH: key = ui::add(ui::Kind::Brush, ui::BrushRecord{RGB(128, 128, 128), false}, true); break;
    case DKGRAY_BRUSH: key = ui::add(ui::Kind::Brush, ui::BrushRecord{RGB(64, 64, 64), false}, true); break;
    case BLACK_BRUSH: key = ui::add(ui::Kind::Brush, ui::BrushRecord{RGB(0, 0, 0), false}, true); break;
    case NULL_BRUSH: key = ui::add(ui::Kind::Brush, ui::BrushRecord{0, true}, true); break;
    case WHITE_PEN: key = ui::add(ui::Kind::Pen, ui::PenRecord{PS_SOLID, 1, RGB(255, 255, 255)}, true); break;
    case BLACK_PEN: key = ui::add(ui::Kind::Pen, ui::PenRecord{PS_SOLID, 1, 0}, true); break;
    case NULL_PEN: key = ui::add(ui::Kind::Pen, ui::PenRecord{PS_NULL, 1, 0}, true); break;
    // DEFAULT_GUI_FONT is cached in dialogFont rather than the stock map.
    case DEFAULT_GUI_FONT: return ui::defaultDialogFont();
    // Unknown ids return null and are not cached.
    default: return nullptr;
  }
  t.stock.emplace(object, key);
  return reinterpret_cast<HGDIOBJ>(key);
}

HBRUSH CreateSolidBrush(COLORREF colour) { return ui::createBrush(ui::BrushRecord{ui::resolveColour(colour), false}); }

HPEN CreatePen(int style, int width, COLORREF colour) {
  // Widths below 1 are raised to 1, and system colours are resolved when the pen is created.
  return ui::createPen(ui::PenRecord{style, std::max(1, width), ui::resolveColour(colour)});
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  // Refuses non-positive sizes, more than one plane, and more than 2^26 pixels.
  if (width <= 0 || height <= 0 || planes != 1 || static_cast<long long>(width) * height > (1LL << 26)) return nullptr;
  ui::Image img = ui::Image::filled(width, height, 0);
  if (bitsPerPixel == 1) {
    img.monochrome = true;
    if (bits != nullptr) {
      const auto* b = static_cast<const std::uint8_t*>(bits);
      // Source rows are padded to a multiple of 16 bits: width 20 gives a stride of 4 bytes.
      // Within a byte the highest bit is the leftmost pixel.
      const int stride = ((width + 15) / 16) * 2;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const bool white = ((b[y * stride + x / 8] >> (7 - x % 8)) & 1) != 0;
          img.at(x, y) = white ? 0xFFFFFFu : 0u;
        }
      }
    }
  } else if (bits != nullptr) {
    const auto* p = static_cast<const std::uint32_t*>(bits);
    // Any other depth is read as one 32-bit value per pixel, with the top byte cleared.
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = p[i] & 0xFFFFFFu;
  }
  return ui::createBitmap(std::move(img));
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (font == nullptr) return nullptr;
  ui::FontRecord r;
  // The face name keeps at most 31 characters.
  r.face.assign(font->lfFaceName, std::wcslen(font->lfFaceName) < 32 ? std::wcslen(font->lfFaceName) : 31);
  r.height = font->lfHeight;
  // A weight of 0 is stored as FW_NORMAL.
  r.weight = font->lfWeight == 0 ? FW_NORMAL : font->lfWeight;
  r.italic = font->lfItalic != 0;
  r.underline = font->lfUnderline != 0;
  return ui::createFont(r);
}

// Accepts a handle of any kind. A stock handle returns TRUE without being removed, and an unknown
// handle returns FALSE.
BOOL DeleteObject(HGDIOBJ object) { return ui::remove(object) ? TRUE : FALSE; }

BOOL DestroyIcon(HICON icon) {
  // Only icon handles count, so a bitmap handle given here is left alone and FALSE is returned.
  return ui::find(icon, ui::Kind::Icon) != nullptr && ui::remove(icon) ? TRUE : FALSE;
}

HICON CopyIcon(HICON icon) {
  const ui::Image* img = ui::imageOf(icon);
  // The new icon gets its own entry holding a copy of the image, so destroying either icon leaves
  // the other intact.
  return img != nullptr ? ui::createIcon(*img) : nullptr;
}

// --- CGdiObject and friends ---

CGdiObject::~CGdiObject() {
  // An attached handle is owned and deleted here. Detach first when the handle should outlive the
  // object.
  if (m_hObject != nullptr) ::DeleteObject(m_hObject);
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
  // Fails on a null handle and on an object that already holds one.
  if (object == nullptr || m_hObject != nullptr) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Detaching first leaves the object empty even when the table no longer knows the handle.
  HGDIOBJ h = Detach();
  return ::DeleteObject(h);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* font) {
  if (m_hObject != nullptr) return FALSE;
  m_hObject = ::CreateFontIndirectW(font);
  return m_hObject != nullptr;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCWSTR face) {
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  if (face != nullptr) std::wcsncpy(lf.lfFaceName, face, 31);
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCWSTR face, CDC*) {
  LOGFONTW lf;
  // Converts tenths of a point to a negative pixel height at 96 pixels per inch: 100 (10 pt) gives
  // -13.
  lf.lfHeight = -ui::roundDiv(static_cast<long>(pointSizeTenths) * 96, 720);
  lf.lfWeight = FW_NORMAL;
  if (face != nullptr) std::wcsncpy(lf.lfFaceName, face, 31);
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTW* font) const {
  const ui::FontRecord* r = ui::fontOf(static_cast<HFONT>(m_hObject));
  if (r == nullptr || font == nullptr) return 0;
  *font = LOGFONTW{};
  font->lfHeight = r->height;
  font->lfWeight = r->weight;
  font->lfItalic = r->italic ? 1 : 0;
  font->lfUnderline = r->underline ? 1 : 0;
  std::wcsncpy(font->lfFaceName, r->face.c_str(), 31);
  return static_cast<int>(sizeof(LOGFONTW));
}

CFont* CFont::FromHandle(HFONT font) { return ui::wrapperFor<CFont>(font, ui::Kind::Font); }

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
  if (m_hObject != nullptr) return FALSE;
  m_hObject = ::CreateSolidBrush(colour);
  return TRUE;
}

BOOL CBrush::CreateStockObject(int index) {
  if (m_hObject != nullptr) return FALSE;
  m_hObject = ::GetStockObject(index);
  return m_hObject != nullptr;
}

CBrush* CBrush::FromHandle(HBRUSH brush) { return ui::wrapperFor<CBrush>(brush, ui::Kind::Brush); }

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
  if (m_hObject != nullptr) return FALSE;
  m_hObject = ::CreatePen(style, width, colour);
  return TRUE;
}

BOOL CPen::CreateStockObject(int index) {
  if (m_hObject != nullptr) return FALSE;
  m_hObject = ::GetStockObject(index);
  // The result reports whether the stock object found is a pen.
  return ui::penOf(static_cast<HPEN>(m_hObject)) != nullptr;
}

CPen* CPen::FromHandle(HPEN pen) { return ui::wrapperFor<CPen>(pen, ui::Kind::Pen); }

BOOL CBitmap::LoadBitmap(UINT id) {
  if (m_hObject != nullptr) return FALSE;
  m_hObject = ui::loadBitmap(id);
  return m_hObject != nullptr;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (m_hObject != nullptr) return FALSE;
  m_hObject = ::CreateBitmap(width, height, planes, bitsPerPixel, bits);
  return m_hObject != nullptr;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  bool mono = false;
  if (dc != nullptr) {
    const CBitmap* selected = dc->GetCurrentBitmap();
    const ui::Image* img = selected != nullptr ? ui::imageOf(static_cast<HBITMAP>(selected->m_hObject)) : nullptr;
    // The new bitmap is monochrome only when the DC's selected bitmap is; a null DC or no
    // selection gives 32 bits.
    mono = img != nullptr && img->monochrome;
  }
  return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

DWORD CBitmap::GetBitmapBits(DWORD count, void* bits) const {
  const ui::Image* img = ui::imageOf(static_cast<HBITMAP>(m_hObject));
  if (img == nullptr || bits == nullptr) return 0;
  // Copies at most count bytes at 4 bytes per pixel, the same layout for monochrome images.
  const DWORD n = std::min<DWORD>(count, static_cast<DWORD>(img->pixels.size() * 4));
  std::memcpy(bits, img->pixels.data(), n);
  return n;
}

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
  ui::Image* img = ui::mutableImageOf(static_cast<HBITMAP>(m_hObject));
  if (img == nullptr || bits == nullptr) return 0;
  // count is rounded down to whole pixels, so 10 bytes write two pixels.
  const DWORD n = std::min<DWORD>(count / 4 * 4, static_cast<DWORD>(img->pixels.size() * 4));
  std::memcpy(img->pixels.data(), bits, n);
  // Every pixel is normalised afterwards, not just those written: in monochrome any non-zero
  // colour becomes white, and in colour the top byte is cleared.
  for (auto& p : img->pixels) p = img->monochrome ? ((p & 0xFFFFFFu) != 0 ? 0xFFFFFFu : 0u) : (p & 0xFFFFFFu);
  return n;
}

int CBitmap::GetBitmap(BITMAP* info) const {
  const ui::Image* img = ui::imageOf(static_cast<HBITMAP>(m_hObject));
  if (img == nullptr || info == nullptr) return 0;
  *info = BITMAP{};
  info->bmWidth = img->width;
  info->bmHeight = img->height;
  // Monochrome rows use the same 16-bit padding that CreateBitmap reads, and colour rows take 4
  // bytes per pixel.
  info->bmWidthBytes = img->monochrome ? ((img->width + 15) / 16) * 2 : img->width * 4;
  info->bmBitsPixel = img->monochrome ? 1 : 32;
  return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetSize() const {
  const ui::Image* img = ui::imageOf(static_cast<HBITMAP>(m_hObject));
  // An unknown or non-bitmap handle gives 0x0.
  return img != nullptr ? CSize(img->width, img->height) : CSize(0, 0);
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return ui::wrapperFor<CBitmap>(bitmap, ui::Kind::Bitmap); }

