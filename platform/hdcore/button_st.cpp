/*
 * Implements a self-drawn push button that holds one owned image and paints its face, border,
 * image, caption and focus rectangle itself. The image is either an icon, or a loaded bitmap plus
 * an icon made from it with one colour transparent. Each image setter loads or copies its image
 * before calling freeImages, so a failed load keeps the previous image. freeImages detaches images
 * from the window before destroying them, and runs on destroy and in the destructor. Check mode
 * turns the window into a push-like auto check box and remembers which push kind to restore.
 */
#include "platform/hdcore/button_st.h"

#include <algorithm>

#include "platform/ui/bitmap_file.h"
#include "platform/ui/dump_state.h"
#include "platform/ui/resources.h"
#include "platform/ui/tooltip.h"

namespace {

constexpr COLORREF kPressedFace = RGB(218, 218, 218);

bool enabledWithAncestors(HWND h) {
  // The walk climbs through parents while the window is a child, so a disabled dialog also greys
  // the button; a top-level window ends the walk.
  for (; h != nullptr; h = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(h) : nullptr) {
    if (!IsWindowEnabled(h)) return false;
  }
  return true;
}

// A grey, lighter copy of an icon for a disabled button (the caller destroys it).
HICON greyedCopy(HICON icon) {
  const ui::Image* img = ui::imageOf(icon);
  if (img == nullptr) return nullptr;
  ui::Image grey = *img;
  for (auto& p : grey.pixels) {
    // Luminance is weighted 30/59/11 over the low, middle and high bytes, then halved and raised
    // by 128 to lighten it. White gives lum 255 and v 255; black gives v 128.
    const int lum = (static_cast<int>(p & 0xFF) * 30 + static_cast<int>((p >> 8) & 0xFF) * 59 + static_cast<int>((p >> 16) & 0xFF) * 11) / 100;
    const int v = 128 + lum / 2;
    p = RGB(v, v, v);
  }
  return ui::createIcon(std::move(grey));
}

}  // namespace

CButtonST::~CButtonST() { freeImages(); }

void CButtonST::freeImages() {
  if (m_hWnd != nullptr) {
    // The images are detached from the window before their handles are destroyed below, so the
    // window is not left holding a destroyed handle.
    SendMessage(BM_SETIMAGE, IMAGE_ICON, 0);
    SendMessage(BM_SETIMAGE, IMAGE_BITMAP, 0);
  }
  if (icon_ != nullptr) DestroyIcon(icon_);
  if (picture_ != nullptr) DestroyIcon(picture_);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  icon_ = picture_ = nullptr;
  bitmap_ = nullptr;
}

BOOL CButtonST::SetIcon(int resourceId) {
  if (m_hWnd == nullptr) return FALSE;
  HICON icon = ui::loadIcon(resourceId);
  if (icon == nullptr) return FALSE;
  // The old image is freed only after the new icon has loaded, so a failure keeps the current
  // image.
  freeImages();
  icon_ = icon;
  SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon_));
  return TRUE;
}

BOOL CButtonST::SetIcon(HICON icon) {
  if (m_hWnd == nullptr) return FALSE;
  // The button owns and later destroys only this copy; the caller's icon is untouched.
  HICON copy = CopyIcon(icon);
  if (copy == nullptr) return FALSE;
  freeImages();
  icon_ = copy;
  SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon_));
  return TRUE;
}

BOOL CButtonST::SetBitmaps(const Hd_String& path, COLORREF transparent) {
  if (m_hWnd == nullptr) return FALSE;
  HBITMAP bitmap = ui::loadBitmapFile(path.str());
  const ui::Image* img = ui::imageOf(bitmap);
  if (img == nullptr) return FALSE;
  // The picture as drawn: pixels of the transparent colour fully transparent.
  ui::Image shown = *img;
  // Alpha is widened to one opaque entry per pixel before the transparent colour's pixels are
  // cleared; the comparison ignores the top byte of both values.
  shown.alpha.resize(shown.pixels.size(), 255);
  for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
    if ((shown.pixels[i] & 0xFFFFFFu) == (transparent & 0xFFFFFFu)) shown.alpha[i] = 0;
  }
  freeImages();
  bitmap_ = bitmap;
  picture_ = ui::createIcon(std::move(shown));
  // Both handles are kept: bitmap_ is the one set on the window, while picture_ is what OnPaint
  // draws, since OnPaint only draws icon_ or picture_.
  SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap_));
  return TRUE;
}

BOOL CButtonST::SetCheckMode(BOOL checkMode) {
  if (m_hWnd == nullptr) return FALSE;
  const bool on = checkMode != FALSE;
  // An unchanged mode returns early so that pushType_ is not overwritten with the check box's
  // type.
  if (on == checkMode_) return TRUE;
  const UINT style = GetButtonStyle();
  if (on) {
    const UINT type = style & BS_TYPEMASK;
    // This remembers whether the button was a default push button so that leaving check mode
    // restores it; any other type comes back as a plain push button.
    pushType_ = type == BS_DEFPUSHBUTTON ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    SetButtonStyle((style & ~BS_TYPEMASK) | BS_AUTOCHECKBOX | BS_PUSHLIKE);
  } else {
    // The check is cleared before the style changes, so no checked state survives as a push
    // button.
    SetCheck(BST_UNCHECKED);
    SetButtonStyle((style & ~(BS_TYPEMASK | BS_PUSHLIKE)) | pushType_);
  }
  checkMode_ = on;
  return TRUE;
}

BOOL CButtonST::SetTooltipText(const Hd_String& text) {
  if (m_hWnd == nullptr) return FALSE;
  return ui::setToolTip(m_hWnd, text.str()) ? TRUE : FALSE;
}

bool CButtonST::hovered() const {
  POINT p;
  GetCursorPos(&p);
  return ui::windowUnderPoint(p) == m_hWnd;
}

LRESULT CButtonST::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::kDumpStateMessage) {
    if (std::wstring* out = ui::dumpStateText(lParam)) {
      if (flat_) *out += L" flat";
      if (!border_) *out += L" noborder";
      if (!focusRect_) *out += L" nofocusrect";
    }
    return 0;
  }
  return CButton::WindowProc(msg, wParam, lParam);
}

void CButtonST::OnDestroy() {
  freeImages();
  CButton::OnDestroy();
}

void CButtonST::OnPaint() {
  CPaintDC dc(this);
  const HWND self = m_hWnd;
  RECT rc;
  GetClientRect(&rc);
  // Colours from the parent, as for any button; the handler may have destroyed the button.
  const auto brush = reinterpret_cast<HBRUSH>(
      ::SendMessage(::GetParent(self), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(self)));
  // The parent's WM_CTLCOLORBTN handler may destroy the button; painting stops if it did.
  if (!IsWindow(self)) return;
  const bool enabled = enabledWithAncestors(self);
  // In check mode a checked button draws like a pressed one.
  const bool down = (GetState() & BST_PUSHED) != 0 || (checkMode_ && GetCheck() == BST_CHECKED);
  const bool over = hovered();
  const bool isDefault = (GetButtonStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;

  // Face and border.
  if (flat_ && !over && !down) {
    // A flat, idle button gets only the parent's brush colour, when that brush is known and not
    // null, and no border.
    if (const ui::BrushRecord* b = ui::brushOf(brush); b != nullptr && !b->null) dc.FillSolidRect(&rc, b->colour);
  } else {
    dc.FillSolidRect(&rc, down ? kPressedFace : GetSysColor(COLOR_BTNFACE));
  }
  if (border_ && (!flat_ || over || down)) {
    RECT r = rc;
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    if (flat_) {
      dc.Draw3dRect(&r, down ? shadow : light, down ? light : shadow);
    } else {
      if (isDefault) {
        // A default button gets an outer black frame, and the 3-D edges move one pixel inward.
        dc.Draw3dRect(&r, RGB(0, 0, 0), RGB(0, 0, 0));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      }
      const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW), soft = GetSysColor(COLOR_3DLIGHT);
      dc.Draw3dRect(&r, down ? dark : light, down ? light : dark);
      const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      dc.Draw3dRect(&inner, down ? shadow : soft, down ? soft : shadow);
    }
  }

  // Image and caption, centred as a group; pressed moves them one pixel.
  const int shift = down ? 1 : 0;
  const HICON image = icon_ != nullptr ? icon_ : picture_;
  const ui::Image* img = ui::imageOf(image);
  std::wstring text;
  GetWindowText(text);
  const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  const SIZE extent = ui::textExtent(font, ui::withoutPrefix(text));
  const int imageW = img != nullptr ? img->width : 0, imageH = img != nullptr ? img->height : 0;
  const int gap = imageW > 0 && !text.empty() ? 4 : 0;
  const int total = imageW + gap + (text.empty() ? 0 : static_cast<int>(extent.cx));
  // Image and text are centred as one group. For example, a 16-wide icon, a gap of 4 and 40-wide
  // text in a 100-wide button give left = (100-60)/2 = 20, or 21 while pressed.
  const int left = (rc.right - total) / 2 + shift;
  if (img != nullptr) {
    const int y = (rc.bottom - imageH) / 2 + shift;
    if (enabled) {
      dc.DrawIcon(left, y, image);
    } else if (HICON grey = greyedCopy(image)) {
      dc.DrawIcon(left, y, grey);
      DestroyIcon(grey);
    }
  }
  if (!text.empty()) {
    dc.SetTextColor(enabled ? dc.GetTextColor() : GetSysColor(COLOR_GRAYTEXT));
    dc.SetBkMode(TRANSPARENT);
    // The right edge is kept at least one pixel past the left, so the rectangle is never inverted
    // when the text is wider than the button.
    RECT tr{left + imageW + gap, rc.top + shift, std::max<LONG>(rc.right - 2, left + imageW + gap + 1), rc.bottom + shift};
    dc.DrawText(text, &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
  if (focusRect_ && ::GetFocus() == self) {
    const RECT fr{rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3};
    dc.DrawFocusRect(&fr);
  }
}
