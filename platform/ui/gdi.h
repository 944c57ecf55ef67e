// Fonts, brushes, colours, images and device contexts as records.
//
// Every graphic object is a record in the layer's object table behind an opaque handle: a font is
// face, height and weight; a brush a colour or "null"; a bitmap or icon an in-memory image with its
// pixel size. Device contexts carry the drawing state that handlers set (background mode, text and
// background colour, selected font); drawing into them arrives with the renderer, so nothing here
// paints. Text is measured with a fixed, deterministic metric (see textExtent).
#pragma once

#include <cstdint>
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

// Pixels are 0x00BBGGRR, rows top-down; pixels.size() == width * height.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  static Image filled(int width, int height, COLORREF colour) {
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
  }
};

struct BrushRecord {
  COLORREF colour = 0;
  bool null = false;  // the stock null (hollow) brush: nothing is painted
};

PLATUI_API HFONT createFont(const FontRecord& font);
PLATUI_API HBRUSH createBrush(const BrushRecord& brush);
PLATUI_API HBITMAP createBitmap(Image image);
PLATUI_API HICON createIcon(Image image);
// Records behind handles; null for an unknown or deleted handle or one of another kind.
PLATUI_API const FontRecord* fontOf(HFONT font);
PLATUI_API const BrushRecord* brushOf(HBRUSH brush);
PLATUI_API const Image* imageOf(HBITMAP bitmap);
PLATUI_API const Image* imageOf(HICON icon);
// The dialog font every dialog and its controls get unless their template names another.
PLATUI_API HFONT defaultDialogFont();

// A colour value with the high bit set names a system colour by its index in the low byte
// (0x8000000B is system colour 11); other values are returned as they are.
PLATUI_API COLORREF resolveColour(COLORREF colour);

// Deterministic text metric: an average character is |height| * 6 / 11 pixels wide and a line
// |height| * 13 / 11 high (rounded), so the dialog font (height -11) gives 6 x 13, the size of
// 4 x 8 dialog units. Lines are separated by "\n" ("\r" is ignored).
PLATUI_API SIZE textExtent(HFONT font, std::wstring_view text);

}  // namespace ui

PLATUI_API COLORREF GetSysColor(int index);
PLATUI_API HBRUSH GetSysColorBrush(int index);
PLATUI_API HGDIOBJ GetStockObject(int object);
PLATUI_API HBRUSH CreateSolidBrush(COLORREF colour);
PLATUI_API HFONT CreateFontIndirectW(const LOGFONTW* font);
inline HFONT CreateFontIndirect(const LOGFONTW* font) { return CreateFontIndirectW(font); }
// Deletes a font, brush or bitmap; stock objects stay. False for an unknown handle.
PLATUI_API BOOL DeleteObject(HGDIOBJ object);
PLATUI_API BOOL DestroyIcon(HICON icon);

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

class PLATUI_API CBitmap : public CGdiObject {
 public:
  // Loads a bitmap resource from the current resource module (then the other modules).
  BOOL LoadBitmap(UINT id);
  int GetBitmap(BITMAP* info) const;
  CSize GetSize() const;
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT(google-explicit-constructor)
  static CBitmap* FromHandle(HBITMAP bitmap);
};

// Drawing state of a device context. HDC handles are the addresses of live CDC objects.
class PLATUI_API CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  int SetBkMode(int mode);
  int GetBkMode() const { return bkMode_; }
  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return textColour_; }
  COLORREF SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const { return bkColour_; }
  CFont* SelectObject(CFont* font);
  CBrush* SelectObject(CBrush* brush);
  HGDIOBJ SelectStockObject(int index);
  CFont* GetCurrentFont() const;
  CSize GetTextExtent(const std::wstring& text) const;
  HDC GetSafeHdc() const { return m_hDC; }
  static CDC* FromHandle(HDC dc);

  HDC m_hDC = nullptr;

 private:
  int bkMode_ = OPAQUE;
  COLORREF textColour_ = 0;
  COLORREF bkColour_ = 0xFFFFFF;
  HFONT font_ = nullptr;
  HBRUSH brush_ = nullptr;
};

class CWnd;
// The device context of a window's client area (state only for now).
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
