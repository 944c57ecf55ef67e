// Window pictures, the paint cycle and the look of the standard controls.
#include "platform/ui/paint.h"

#include <algorithm>
#include <map>

#include "platform/ui/controls.h"
#include "platform/ui/detail.h"
#include "platform/win/text.h"

namespace ui {
namespace detail {
namespace {

// Painters are keyed by lowercased class name, so registration and lookup ignore case. The map is
// allocated once and never freed.
std::map<std::wstring, ClassPainter>& painters() {
  static auto* p = new std::map<std::wstring, ClassPainter>;
  return *p;
}

HWND topLevelOf(HWND hwnd) {
  HWND h = hwnd;
  // Follows parent links until it reaches a window with no parent or an unknown handle. That
  // handle is returned, and it may be hwnd itself.
  for (Window* w = find(h); w != nullptr && w->parent != nullptr; w = find(h)) h = w->parent;
  return h;
}

RECT intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Disjoint rectangles clamp to zero size rather than negative. {0,0,10,10} and {20,0,30,10} give
  // left 20 and right 10, so right becomes 20.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

Image& surfaceOf(Window& top) {
  const int w = top.rect.right - top.rect.left, h = top.rect.bottom - top.rect.top;
  // The picture is replaced, filled with the button face, whenever the top-level window's size no
  // longer matches. Otherwise the same image and its old pixels are reused.
  if (!top.surface || top.surface->width != w || top.surface->height != h) {
    top.surface = std::make_shared<Image>(Image::filled(w, h, GetSysColor(COLOR_BTNFACE)));
  }
  return *top.surface;
}

// Colours of the look.
constexpr COLORREF kBorder = RGB(122, 122, 122);
constexpr COLORREF kFocusBorder = RGB(0, 120, 215);
constexpr COLORREF kButtonFace = RGB(225, 225, 225);
constexpr COLORREF kButtonBorder = RGB(173, 173, 173);
constexpr COLORREF kDisabledFace = RGB(204, 204, 204);
constexpr COLORREF kDisabledBorder = RGB(191, 191, 191);
constexpr COLORREF kDisabledText = RGB(131, 131, 131);
constexpr COLORREF kMark = RGB(33, 33, 33);

bool focused(HWND h) { return GetFocus() == h; }
bool enabledChain(HWND h) {
  // A window counts as disabled if it or any ancestor has WS_DISABLED. The loop stops at the
  // top-level window.
  for (Window* w = find(h); w != nullptr; w = find(w->parent)) {
    if ((w->style & WS_DISABLED) != 0) return false;
    if (w->parent == nullptr) break;
  }
  return true;
}

CBrush* brushOrNull(HBRUSH b) { return b != nullptr ? CBrush::FromHandle(b) : nullptr; }

// Asks the parent for the colours of a control (WM_CTLCOLOR*); the DC gets its text colour and
// background, and the brush to fill with comes back (null: nothing to fill).
HBRUSH controlColours(HWND control, CDC& dc, UINT message) {
  HWND parent = GetParent(control);
  // A window without a parent asks itself. The message result is taken as the brush handle.
  if (parent == nullptr) parent = control;
  return reinterpret_cast<HBRUSH>(SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc.m_hDC),
                                               reinterpret_cast<LPARAM>(control)));
}

void fillWith(CDC& dc, const RECT& r, HBRUSH brush) {
  // A null brush fills nothing, leaving whatever is already underneath.
  if (CBrush* b = brushOrNull(brush)) dc.FillRect(&r, b);
}

void frame(CDC& dc, const RECT& r, COLORREF colour) { dc.Draw3dRect(&r, colour, colour); }

void drawBitmap(CDC& dc, HBITMAP bitmap, int x, int y) {
  const Image* img = imageOf(bitmap);
  // An unknown bitmap draws nothing. The memory DC's old bitmap is put back afterwards.
  if (img == nullptr) return;
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  CBitmap* old = mem.SelectObject(CBitmap::FromHandle(bitmap));
  dc.BitBlt(x, y, img->width, img->height, &mem, 0, 0, SRCCOPY);
  if (old != nullptr) mem.SelectObject(old);
}

SIZE imageSize(HICON icon, HBITMAP bitmap) {
  // The icon takes precedence over the bitmap, matching drawImage.
  if (const Image* i = imageOf(icon)) return SIZE{i->width, i->height};
  if (const Image* b = imageOf(bitmap)) return SIZE{b->width, b->height};
  return SIZE{0, 0};
}

void drawImage(CDC& dc, HICON icon, HBITMAP bitmap, int x, int y) {
  if (icon != nullptr) dc.DrawIcon(x, y, icon);
  else if (bitmap != nullptr) drawBitmap(dc, bitmap, x, y);
}

// --- statics ---

void paintStatic(HWND h, CDC& dc) {
  Window* w = find(h);
  RECT rc;
  GetClientRect(h, &rc);
  // The type is read before the colour message, because a handler may destroy the window and free
  // w.
  const DWORD type = w->style & SS_TYPEMASK;
  const HBRUSH brush = controlColours(h, dc, WM_CTLCOLORSTATIC);
  if ((w = find(h)) == nullptr) return;  // a colour handler may have destroyed the control
  // Text is greyed when the control or any ancestor is disabled.
  if (!enabledChain(h)) dc.SetTextColor(kDisabledText);
  switch (type) {
    case SS_BITMAP:
    case SS_ICON: {
      fillWith(dc, rc, brush);
      const SIZE s = imageSize(w->icon, w->bitmap);
      int x = 0, y = 0;
      // Without SS_CENTERIMAGE the image sits at the top-left. In a 100x40 client area, a 32x32
      // icon centres at x=34, y=4.
      if ((w->style & SS_CENTERIMAGE) != 0) {
        x = (rc.right - s.cx) / 2;
        y = (rc.bottom - s.cy) / 2;
      }
      drawImage(dc, w->icon, w->bitmap, x, y);
      break;
    }
    case SS_BLACKRECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT)); break;
    case SS_BLACKFRAME: frame(dc, rc, GetSysColor(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: frame(dc, rc, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: frame(dc, rc, GetSysColor(COLOR_BTNHIGHLIGHT)); break;
    case SS_ETCHEDFRAME:
      dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
      // The second call uses the x, y, width, height form, giving an inner rectangle one pixel in
      // on each side with the colours swapped.
      dc.Draw3dRect(rc.left + 1, rc.top + 1, rc.right - 2, rc.bottom - 2, GetSysColor(COLOR_BTNHIGHLIGHT),
                    GetSysColor(COLOR_BTNSHADOW));
      break;
    case SS_ETCHEDHORZ:
      // A dark line over a light one gives the etched look; the vertical variant is the same on
      // its side.
      dc.FillSolidRect(0, 0, rc.right, 1, GetSysColor(COLOR_BTNSHADOW));
      dc.FillSolidRect(0, 1, rc.right, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
      break;
    case SS_ETCHEDVERT:
      dc.FillSolidRect(0, 0, 1, rc.bottom, GetSysColor(COLOR_BTNSHADOW));
      dc.FillSolidRect(1, 0, 1, rc.bottom, GetSysColor(COLOR_BTNHIGHLIGHT));
      break;
    case SS_OWNERDRAW: break;
    default: {
      fillWith(dc, rc, brush);
      // With SS_NOPREFIX an '&' is shown as is, not as an underline marker.
      UINT format = (w->style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
      // Left, centred and right statics wrap words. Every other type in this branch is drawn as a
      // single line.
      if (type == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
      else if (type == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
      else if (type == SS_LEFT) format |= DT_WORDBREAK;
      else format |= DT_SINGLELINE;
      // Vertical centring applies only to the single-line types.
      if ((w->style & SS_CENTERIMAGE) != 0 && type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) format |= DT_VCENTER;
      // Text is drawn over the background just filled (or the parent's, for a null brush).
      const int oldMode = dc.SetBkMode(TRANSPARENT);
      dc.DrawText(w->text, &rc, format);
      dc.SetBkMode(oldMode);
      break;
    }
  }
  // The sunken edge is drawn last, over whatever the type painted.
  if ((w->style & SS_SUNKEN) != 0) dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

// --- buttons ---

void paintCheckMark(CDC& dc, int x, int y, COLORREF colour) {
  // A two-pixel pen draws the tick inside the 13-pixel box. The old pen is selected back before
  // this pen is destroyed.
  CPen pen(PS_SOLID, 2, colour);
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(x + 3, y + 6);
  dc.LineTo(x + 5, y + 8);
  dc.LineTo(x + 10, y + 3);
  dc.SelectObject(old);
}

void paintButton(HWND h, CDC& dc) {
  Window* w = find(h);
  RECT rc;
  GetClientRect(h, &rc);
  const DWORD type = w->style & BS_TYPEMASK;
  const bool enabled = enabledChain(h);
  const bool pushLike = (w->style & BS_PUSHLIKE) != 0;
  // The text is copied before the colour message, because a handler may change or destroy the
  // control.
  const std::wstring text = w->text;
  // Any push-like style other than a group box is drawn as a push button.
  const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW || type == BS_USERBUTTON ||
                    (pushLike && type != BS_GROUPBOX);
  const HBRUSH brush = controlColours(h, dc, WM_CTLCOLORBTN);
  if ((w = find(h)) == nullptr) return;  // a colour handler may have destroyed the control
  // An enabled button keeps whatever text colour the colour handler set on the DC.
  const COLORREF textColour = enabled ? dc.GetTextColor() : kDisabledText;
  dc.SetTextColor(textColour);
  if (push) {
    // A pushed button, or a push-like check box or radio button that is not unchecked, is drawn
    // pressed.
    const bool down = w->pushed || (pushLike && w->check != BST_UNCHECKED);
    COLORREF face = kButtonFace, border = kButtonBorder;
    if (!enabled) face = kDisabledFace, border = kDisabledBorder;
    else if (down) face = RGB(204, 228, 247), border = RGB(0, 84, 153);
    dc.FillSolidRect(&rc, face);
    frame(dc, rc, border);
    // A default push button, or a focused one, gets a two-pixel blue border.
    if (enabled && (type == BS_DEFPUSHBUTTON || focused(h))) {
      frame(dc, rc, kFocusBorder);
      frame(dc, RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}, kFocusBorder);
    }
    const SIZE img = imageSize(w->icon, w->bitmap);
    // The image is drawn alone when an image style is set or there is no caption.
    const bool imageOnly = (w->style & (BS_ICON | BS_BITMAP)) != 0 || text.empty();
    dc.SetBkMode(TRANSPARENT);
    if (img.cx > 0 && imageOnly) {
      drawImage(dc, w->icon, w->bitmap, (rc.right - img.cx) / 2, (rc.bottom - img.cy) / 2);
    } else if (img.cx > 0) {
      // Image left of the caption, both centred as a group.
      const SIZE t = textExtent(w->font, withoutPrefix(text));
      // Image and caption are centred as one group. Width 100, a 16-pixel image and 40 pixels of
      // text give total 60 and x=20, so the text starts at 40.
      const int total = img.cx + 4 + t.cx;
      const int x = (rc.right - total) / 2;
      drawImage(dc, w->icon, w->bitmap, x, (rc.bottom - img.cy) / 2);
      RECT tr{x + img.cx + 4, rc.top, rc.right, rc.bottom};
      dc.DrawText(text, &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    } else {
      RECT tr{rc.left + 3, rc.top + 2, rc.right - 3, rc.bottom - 2};
      const UINT format = (w->style & BS_MULTILINE) != 0 ? (DT_CENTER | DT_WORDBREAK) : (DT_SINGLELINE | DT_VCENTER | DT_CENTER);
      // Multi-line text is measured with DT_CALCRECT and moved down by half the spare height. A
      // 30-pixel area with 14-pixel text starts 8 pixels lower.
      if ((w->style & BS_MULTILINE) != 0) {
        RECT calc = tr;
        const int th = dc.DrawText(text, &calc, format | DT_CALCRECT);
        tr.top += std::max(0, (tr.bottom - tr.top - th) / 2);
      }
      dc.DrawText(text, &tr, format);
    }
    if (focused(h)) {
      const RECT fr{rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3};
      dc.DrawFocusRect(&fr);
    }
    return;
  }
  const SIZE cell = charCell(w->font);
  if (type == BS_GROUPBOX) {
    // The group frame starts half a character down, so its top line runs through the caption.
    const int top = cell.cy / 2;
    dc.Draw3dRect(rc.left, top, rc.right - 1, rc.bottom - top - 1, RGB(220, 220, 220), RGB(220, 220, 220));
    if (!text.empty()) {
      const std::wstring shown = withoutPrefix(text);
      // The caption width is estimated from the character count times the cell width, not
      // measured.
      const int width = static_cast<int>(shown.size()) * cell.cx;
      RECT tr{8, 0, std::min<LONG>(rc.right - 4, 8 + width + 4), cell.cy};
      // The background behind the caption is filled so the frame line does not show through.
      // Without a brush the button face is used.
      fillWith(dc, tr, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
      tr.left += 2;
      dc.SetBkMode(TRANSPARENT);
      dc.DrawText(text, &tr, DT_SINGLELINE | DT_LEFT);
    }
    return;
  }
  // Check boxes and radio buttons: the box, then the caption beside it.
  fillWith(dc, rc, brush);
  const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  const int box = 13;
  const bool leftText = (w->style & BS_LEFTTEXT) != 0;
  // BS_LEFTTEXT moves the 13-pixel box to the right edge and the caption to its left.
  const int bx = leftText ? rc.right - box : 0;
  const int by = (rc.bottom - box) / 2;
  const COLORREF edge = enabled ? RGB(51, 51, 51) : kDisabledBorder;
  const COLORREF inside = enabled ? RGB(255, 255, 255) : kButtonFace;
  const COLORREF mark = enabled ? kMark : kDisabledText;
  if (radio) {
    CPen pen(PS_SOLID, 1, edge);
    CBrush fillBrush(inside);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&fillBrush);
    dc.Ellipse(bx, by, bx + box, by + box);
    if (w->check == BST_CHECKED) {
      CBrush dot(mark);
      CPen none(PS_NULL, 1, 0);
      dc.SelectObject(&dot);
      dc.SelectObject(&none);
      dc.Ellipse(bx + 3, by + 3, bx + box - 3, by + box - 3);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
  } else {
    dc.FillSolidRect(bx, by, box, box, inside);
    dc.Draw3dRect(bx, by, box, box, edge, edge);
    if (w->check == BST_CHECKED) paintCheckMark(dc, bx, by, mark);
    else if (w->check == BST_INDETERMINATE) dc.FillSolidRect(bx + 3, by + 3, box - 6, box - 6, mark);
  }
  // The caption area leaves a 4-pixel gap beside the box.
  RECT tr = leftText ? RECT{rc.left, rc.top, bx - 4, rc.bottom} : RECT{bx + box + 4, rc.top, rc.right, rc.bottom};
  dc.SetBkMode(TRANSPARENT);
  if ((w->style & BS_MULTILINE) != 0) {
    RECT calc = tr;
    const int th = dc.DrawText(text, &calc, DT_WORDBREAK | DT_CALCRECT);
    tr.top += std::max(0, (tr.bottom - tr.top - th) / 2);
    dc.DrawText(text, &tr, DT_WORDBREAK | (leftText ? DT_RIGHT : DT_LEFT));
  } else {
    dc.DrawText(text, &tr, DT_SINGLELINE | DT_VCENTER | (leftText ? DT_RIGHT : DT_LEFT));
  }
  // The focus rectangle surrounds the caption's own extent, not the whole caption area.
  if (focused(h) && !text.empty()) {
    const SIZE t = textExtent(w->font, withoutPrefix(text));
    const int fx = leftText ? tr.right - t.cx - 1 : tr.left - 1;
    const int fy = (rc.bottom - t.cy) / 2 - 1;
    const RECT fr{fx, fy, fx + t.cx + 2, fy + t.cy + 2};
    dc.DrawFocusRect(&fr);
  }
}

// --- edits ---

void paintVScroll(CDC& dc, const RECT& area, int first, int visible, int total);

bool isRichEdit(const Window& w) { return win::equalsIgnoreCase(w.cls->name, L"RichEdit20W"); }

void paintEdit(HWND h, CDC& dc) {
  Window* w = find(h);
  RECT rc;
  GetClientRect(h, &rc);
  const bool enabled = enabledChain(h);
  const bool readOnly = (w->style & ES_READONLY) != 0;
  // Read-only and disabled edits ask for static colours instead of edit colours.
  const HBRUSH brush = controlColours(h, dc, readOnly || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  if ((w = find(h)) == nullptr) return;  // a colour handler may have destroyed the control
  fillWith(dc, rc, brush);
  const bool bordered = (w->style & WS_BORDER) != 0 || (w->exStyle & WS_EX_CLIENTEDGE) != 0;
  if (bordered) frame(dc, rc, focused(h) && enabled ? kFocusBorder : (enabled ? kBorder : kDisabledBorder));
  if (!enabled) dc.SetTextColor(kDisabledText);
  const int inset = bordered ? 1 : 0;
  const SIZE cell = charCell(w->font);
  const bool multi = isRichEdit(*w) || (w->style & ES_MULTILINE) != 0;
  // A multi-line edit with WS_VSCROLL always shows its scroll bar; the thumb only when the text
  // has more lines than fit.
  const bool scrollBar = multi && (w->style & WS_VSCROLL) != 0;
  // The scroll bar is a 17-pixel strip at the right, inside the border.
  const RECT bar{rc.right - inset - 17, rc.top + inset, rc.right - inset, rc.bottom - inset};
  const int textRight = scrollBar ? bar.left : rc.right - inset;
  RECT inner{rc.left + inset + 2, rc.top + inset + 1, textRight - 2, rc.bottom - inset - 1};
  std::wstring text = w->text;
  // A password edit shows one '*' per character, so the length is kept.
  if ((w->style & ES_PASSWORD) != 0) text.assign(text.size(), L'*');
  dc.SetBkMode(TRANSPARENT);
  if (multi) {
    // Paragraphs end with "\r\n" in a plain edit and with "\r" in a rich edit.
    std::wstring cleaned;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // "\r\n" becomes one break and a lone "\r" becomes one: "a\r\nb\rc" becomes "a\nb\nc".
      if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
      cleaned += text[i] == L'\r' ? L'\n' : text[i];
    }
    // Lines wrap at the text width unless ES_AUTOHSCROLL is set.
    const bool wrap = (w->style & ES_AUTOHSCROLL) == 0;
    const std::vector<std::wstring> lines = layoutLines(w->font, cleaned, inner.right - inner.left, wrap);
    if (scrollBar) {
      const int visible = std::max(1, static_cast<int>((inner.bottom - inner.top) / cell.cy));
      const int total = static_cast<int>(lines.size());
      // Passing 0 as total when everything fits draws only the track. The first visible line is
      // always 0, because painting starts at the top of the text.
      paintVScroll(dc, bar, 0, visible, total > visible ? total : 0);
    }
    dc.IntersectClipRect(&inner);
    int y = inner.top;
    for (const auto& l : lines) {
      dc.TextOut(inner.left, y, l);
      y += cell.cy;
      // Drawing stops once the next line would start at or below the text area.
      if (y >= inner.bottom) break;
    }
    return;
  }
  dc.IntersectClipRect(&inner);
  const int visible = std::max(1, static_cast<int>((inner.right - inner.left) / cell.cx));
  int first = 0;
  // A focused edit scrolls so that selEnd sits at the right edge. With 10 visible columns and
  // selEnd 14, first is 4.
  if (focused(h) && w->selEnd > visible) first = w->selEnd - visible;
  const std::wstring shown = text.substr(static_cast<std::size_t>(std::min<int>(first, static_cast<int>(text.size()))));
  const int width = static_cast<int>(shown.size()) * cell.cx;
  int x = inner.left;
  // The low two style bits hold the alignment.
  const DWORD align = w->style & 0x3;
  if (align == ES_CENTER) x = inner.left + (inner.right - inner.left - width) / 2;
  else if (align == ES_RIGHT) x = inner.right - width;
  const int y = inner.top + std::max(0, static_cast<int>((inner.bottom - inner.top - cell.cy) / 2));
  dc.TextOut(x, y, shown);
  // The selection of the focused edit, shown inverted.
  const int a = std::max(w->selStart, first) - first, b = std::min<int>(w->selEnd, static_cast<int>(text.size())) - first;
  if (focused(h) && enabled && b > a) {
    const COLORREF oldText = dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    // The selected characters are drawn again over an opaque highlight background.
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    dc.TextOut(x + a * cell.cx, y, shown.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
    dc.SetTextColor(oldText);
  }
}

// --- combo boxes ---

void paintVScroll(CDC& dc, const RECT& area, int first, int visible, int total) {
  dc.FillSolidRect(&area, RGB(240, 240, 240));
  // With no total, only the track is drawn.
  if (total <= 0) return;
  const int h = area.bottom - area.top;
  // The thumb's height is proportional to the visible share, with a minimum of 8. h=100, visible
  // 5, total 20 gives 25.
  const int thumbH = std::max(8, h * std::min(visible, total) / total);
  // The thumb's position follows first over the scrollable range. With thumbH 25, first 15 of 15
  // puts the thumb at 75, the bottom.
  const int thumbY = area.top + (h - thumbH) * first / std::max(1, total - visible);
  dc.FillSolidRect(area.left + 2, thumbY, area.right - area.left - 4, thumbH, RGB(205, 205, 205));
}


void paintDropArrow(CDC& dc, const RECT& r, bool enabled) {
  const COLORREF c = enabled ? kMark : kDisabledText;
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2 - 1;
  // Four rows 7, 5, 3 and 1 pixels wide, each one pixel lower and one further right, form a
  // downward triangle.
  for (int i = 0; i < 4; ++i) dc.FillSolidRect(cx - 3 + i, cy + i, 7 - 2 * i, 1, c);
}

// The rows of a combo box's list inside `r` (1-pixel frame): white, the items from the list's top
// index, the selection highlighted, a scroll bar when the items do not fit.
void paintComboRows(CDC& dc, const Window& w, const RECT& r, bool enabled) {
  dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
  frame(dc, r, enabled ? RGB(100, 100, 100) : kDisabledBorder);
  RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  const int count = static_cast<int>(w.items.size());
  const int rows = std::max(1, static_cast<int>((inner.bottom - inner.top) / kListItemHeight));
  // The scroll bar appears only when the items outnumber the rows, and it narrows the item area by
  // 17 pixels.
  if (count > rows) {
    paintVScroll(dc, RECT{inner.right - 17, inner.top, inner.right, inner.bottom}, w.topIndex, rows, count);
    inner.right -= 17;
  }
  dc.SetBkMode(TRANSPARENT);
  // A negative top index is treated as 0.
  for (int i = std::max(0, w.topIndex); i < count; ++i) {
    const int y = inner.top + (i - w.topIndex) * kListItemHeight;
    // The first row that does not fit entirely ends the loop, so no partial row is drawn.
    if (y + kListItemHeight > inner.bottom) break;
    const RECT item{inner.left, y, inner.right, y + kListItemHeight};
    const bool selected = i == w.curSel;
    if (selected) dc.FillSolidRect(&item, enabled ? GetSysColor(COLOR_HIGHLIGHT) : kDisabledFace);
    dc.SetTextColor(!enabled ? kDisabledText : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
    RECT tr{item.left + 2, item.top, item.right - 2, item.bottom};
    dc.DrawText(w.items[static_cast<std::size_t>(i)].text, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

void paintCombo(HWND h, CDC& dc) {
  Window* w = find(h);
  RECT client;
  GetClientRect(h, &client);
  const bool enabled = enabledChain(h);
  const HBRUSH brush = controlColours(h, dc, WM_CTLCOLOREDIT);
  if ((w = find(h)) == nullptr) return;  // a colour handler may have destroyed the control
  // The low two style bits give the combo box kind.
  const bool simple = (w->style & 0x3) == CBS_SIMPLE;
  // The field; a simple combo box shows its list below it all the time.
  const RECT rc{client.left, client.top, client.right, std::min<LONG>(client.bottom, kComboClosedHeight)};
  if (enabled) fillWith(dc, rc, brush);
  else dc.FillSolidRect(&rc, kButtonFace);
  frame(dc, rc, focused(h) && enabled ? kFocusBorder : (enabled ? kBorder : kDisabledBorder));
  if (simple) {
    paintComboRows(dc, *w, comboListRect(*w), enabled);
    return;  // the inner edit shows the text
  }
  const RECT arrow{rc.right - 18, rc.top + 1, rc.right - 1, rc.bottom - 1};
  dc.FillSolidRect(&arrow, enabled ? kButtonFace : kDisabledFace);
  dc.FillSolidRect(arrow.left, arrow.top, 1, arrow.bottom - arrow.top, enabled ? kButtonBorder : kDisabledBorder);
  paintDropArrow(dc, arrow, enabled);
  // Only a drop-down list draws its own text.
  if ((w->style & 0x3) != CBS_DROPDOWNLIST) return;  // the inner edit shows the text
  if (!enabled) dc.SetTextColor(kDisabledText);
  std::wstring text;
  // An out-of-range selection shows an empty field.
  if (w->curSel >= 0 && w->curSel < static_cast<int>(w->items.size())) text = w->items[static_cast<std::size_t>(w->curSel)].text;
  RECT field{rc.left + 2, rc.top + 2, arrow.left - 1, rc.bottom - 2};
  // A focused, enabled drop-down list highlights its whole field.
  if (focused(h) && enabled) {
    dc.FillSolidRect(&field, GetSysColor(COLOR_HIGHLIGHT));
    dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  RECT tr{field.left + 2, field.top, field.right - 1, field.bottom};
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// A dropped list lies over everything else of its top-level window, as the desktop's popup does;
// it is cut off where the window's picture ends.
void paintDroppedLists(HWND h, HWND top) {
  Window* w = find(h);
  // A hidden window is skipped together with all its children.
  if (w == nullptr || (w->style & WS_VISIBLE) == 0) return;
  if (w->dropped) {
    RECT topRect;
    GetWindowRect(top, &topRect);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    CRect list(comboListRect(*w));
    // The list rectangle is in the combo's client coordinates; it is shifted into the top-level
    // window's coordinates.
    list.OffsetRect(origin.x - topRect.left, origin.y - topRect.top);
    // Drawing on the top-level's window DC lets the list extend past the combo's own area.
    CWindowDC dc(CWnd::FromHandle(top));
    if (w->font != nullptr) dc.SelectObject(CFont::FromHandle(w->font));
    paintComboRows(dc, *w, list, true);
  }
  // The window is looked up again because painting may have run handlers that destroyed it. The
  // child list is copied for the same reason.
  if ((w = find(h)) == nullptr) return;
  for (HWND c : std::vector<HWND>(w->children)) paintDroppedLists(c, top);
}

// --- list boxes ---

void paintList(HWND h, CDC& dc) {
  Window* w = find(h);
  RECT rc;
  GetClientRect(h, &rc);
  const bool enabled = enabledChain(h);
  const HBRUSH brush = controlColours(h, dc, WM_CTLCOLORLISTBOX);
  if ((w = find(h)) == nullptr) return;  // a colour handler may have destroyed the control
  fillWith(dc, rc, brush);
  const bool bordered = (w->style & WS_BORDER) != 0 || (w->exStyle & WS_EX_CLIENTEDGE) != 0;
  if (bordered) frame(dc, rc, enabled ? RGB(130, 135, 144) : kDisabledBorder);
  const int inset = bordered ? 1 : 0;
  RECT inner{rc.left + inset, rc.top + inset, rc.right - inset, rc.bottom - inset};
  const int count = static_cast<int>(w->items.size());
  // At least one row always counts as visible.
  const int visible = std::max(1, static_cast<int>((inner.bottom - inner.top) / kListItemHeight));
  // A scroll bar is drawn only when WS_VSCROLL is set and the items overflow.
  if ((w->style & WS_VSCROLL) != 0 && count > visible) {
    paintVScroll(dc, RECT{inner.right - 17, inner.top, inner.right, inner.bottom}, w->topIndex, visible, count);
    inner.right -= 17;
  }
  dc.IntersectClipRect(&inner);
  dc.SetBkMode(TRANSPARENT);
  if (!enabled) dc.SetTextColor(kDisabledText);
  // The normal colour is captured after any disabled grey, so unselected rows keep it.
  const COLORREF normal = dc.GetTextColor();
  for (int i = w->topIndex; i < count; ++i) {
    const int y = inner.top + (i - w->topIndex) * kListItemHeight;
    // A partly visible last row is still drawn and is cut by the clip rectangle.
    if (y >= inner.bottom) break;
    RECT item{inner.left, y, inner.right, y + kListItemHeight};
    if (i == w->curSel) {
      dc.FillSolidRect(&item, enabled ? GetSysColor(COLOR_HIGHLIGHT) : kDisabledFace);
      dc.SetTextColor(enabled ? GetSysColor(COLOR_HIGHLIGHTTEXT) : kDisabledText);
    } else {
      dc.SetTextColor(normal);
    }
    RECT tr{item.left + 2, item.top, item.right - 2, item.bottom};
    dc.DrawText(w->items[static_cast<std::size_t>(i)].text, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (i == w->curSel && focused(h)) dc.DrawFocusRect(&item);
  }
}

// --- tab controls ---

void paintTab(HWND h, CDC& dc) {
  Window* w = find(h);
  RECT rc;
  GetClientRect(h, &rc);
  const bool enabled = enabledChain(h);
  const HBRUSH brush = controlColours(h, dc, WM_CTLCOLORDLG);
  if ((w = find(h)) == nullptr) return;  // a colour handler may have destroyed the control
  fillWith(dc, rc, brush);
  // The white body starts 22 pixels down, below the strip of tabs.
  const int bodyTop = 2 + 20;
  const COLORREF edge = RGB(172, 172, 172);
  dc.FillSolidRect(rc.left, bodyTop, rc.right, rc.bottom - bodyTop, RGB(255, 255, 255));
  dc.Draw3dRect(rc.left, bodyTop, rc.right, rc.bottom - bodyTop, edge, edge);
  if (!enabled) dc.SetTextColor(kDisabledText);
  dc.SetBkMode(TRANSPARENT);
  const int count = static_cast<int>(w->tabs.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < count; ++i) {
      const bool selected = i == w->curSel;
      if (selected != (pass == 1)) continue;  // the selected tab is drawn last, over its neighbours
      RECT r = tabItemRectOf(*w, i);
      // The selected tab grows 2 pixels on each side and 1 downward, so it covers the body's top
      // edge.
      if (selected) r = RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + 1};
      dc.FillSolidRect(&r, selected ? RGB(255, 255, 255) : RGB(240, 240, 240));
      dc.FillSolidRect(r.left, r.top, r.right - r.left, 1, edge);
      dc.FillSolidRect(r.left, r.top, 1, r.bottom - r.top, edge);
      dc.FillSolidRect(r.right - 1, r.top, 1, r.bottom - r.top, edge);
      RECT tr = r;
      dc.DrawText(w->tabs[static_cast<std::size_t>(i)].text, &tr, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
      if (selected && focused(h)) {
        const RECT fr{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        dc.DrawFocusRect(&fr);
      }
    }
  }
}

}  // namespace

// Finds the picture of hwnd's top-level window and returns it. It also gives the origin of hwnd's
// area and a clip rectangle, both in that picture's coordinates.
Image* windowTarget(HWND hwnd, bool wholeWindow, POINT& origin, RECT& clip) {
  Window* w = find(hwnd);
  if (w == nullptr) return nullptr;
  Window* top = find(topLevelOf(hwnd));
  if (top == nullptr) return nullptr;
  Image& surface = surfaceOf(*top);
  RECT topRect;
  GetWindowRect(top->handle, &topRect);
  RECT own;
  GetWindowRect(hwnd, &own);
  POINT client{0, 0};
  ClientToScreen(hwnd, &client);
  // Whole-window painting starts at the window rectangle; otherwise painting starts at the client
  // origin. A client origin at screen (120,90) with the top-level window at (100,50) gives origin
  // (20,40).
  const POINT o = wholeWindow ? POINT{own.left, own.top} : client;
  origin = POINT{o.x - topRect.left, o.y - topRect.top};
  RECT cr;
  GetClientRect(hwnd, &cr);
  clip = wholeWindow ? RECT{own.left - topRect.left, own.top - topRect.top, own.right - topRect.left, own.bottom - topRect.top}
                     : RECT{origin.x, origin.y, origin.x + cr.right, origin.y + cr.bottom};
  // Ancestors clip their children to their client areas.
  for (Window* a = find(w->parent); a != nullptr; a = find(a->parent)) {
    POINT ac{0, 0};
    ClientToScreen(a->handle, &ac);
    RECT acr;
    GetClientRect(a->handle, &acr);
    clip = intersect(clip, RECT{ac.x - topRect.left, ac.y - topRect.top, ac.x - topRect.left + acr.right,
                                ac.y - topRect.top + acr.bottom});
    if (a->parent == nullptr) break;
  }
  // The clip is finally cut to the picture's bounds.
  clip = intersect(clip, RECT{0, 0, surface.width, surface.height});
  return &surface;
}

void paintNonClient(HWND hwnd) {
  Window* w = find(hwnd);
  // Only windows with the full caption style get a frame and caption.
  if (w == nullptr || (w->style & WS_CAPTION) != WS_CAPTION) return;
  CWindowDC dc(CWnd::FromHandle(hwnd));
  const RECT nc = nonClient(*w);
  const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  const COLORREF captionColour = GetSysColor(COLOR_ACTIVECAPTION);
  // The whole window is filled with the caption colour; the client area is painted over it later.
  dc.FillSolidRect(0, 0, width, height, captionColour);
  dc.Draw3dRect(0, 0, width, height, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
  // The inner line is one pixel outside the client area.
  dc.Draw3dRect(static_cast<int>(nc.left) - 1, static_cast<int>(nc.top) - 1, width - nc.left - nc.right + 2,
                height - nc.top - nc.bottom + 2, RGB(130, 150, 175), RGB(130, 150, 175));
  int x = 6;
  if (const Image* icon = imageOf(w->iconSmall != nullptr ? w->iconSmall : w->iconBig)) {
    // An icon is drawn only if it is at most 18x18; the small icon is preferred.
    if (icon->width <= 18 && icon->height <= 18) {
      dc.DrawIcon(x, (static_cast<int>(nc.top) - icon->height) / 2 + 1, w->iconSmall != nullptr ? w->iconSmall : w->iconBig);
      x += icon->width + 4;
    }
  }
  int right = width - 6;
  if ((w->style & WS_SYSMENU) != 0) {
    // The close box.
    const RECT box{width - 6 - 24, 2, width - 6, static_cast<LONG>(nc.top) - 2};
    dc.FillSolidRect(&box, RGB(199, 80, 80));
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* old = dc.SelectObject(&pen);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    // Each stroke is drawn twice, one pixel apart, to make a two-pixel cross.
    for (int d = 0; d < 2; ++d) {
      dc.MoveTo(cx - 4 + d, cy - 4);
      dc.LineTo(cx + 5 + d, cy + 5);
      dc.MoveTo(cx + 4 + d, cy - 4);
      dc.LineTo(cx - 5 + d, cy + 5);
    }
    dc.SelectObject(old);
    // The caption text ends 4 pixels before the close box.
    right = box.left - 4;
  }
  dc.SelectObject(CFont::FromHandle(w->font != nullptr ? w->font : defaultDialogFont()));
  dc.SetTextColor(GetSysColor(COLOR_CAPTIONTEXT));
  dc.SetBkMode(TRANSPARENT);
  RECT tr{x, 0, right, nc.top};
  dc.DrawText(w->text, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void eraseBackground(HWND hwnd, HDC hdc) {
  Window* w = find(hwnd);
  CDC* dc = CDC::FromHandle(hdc);
  if (w == nullptr || dc == nullptr) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  // A dialog asks itself for its brush, falling back to the button face. Other top-level windows
  // are filled solid, and children are left untouched.
  if (w->isDialog) {
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(hwnd, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc),
                                                              reinterpret_cast<LPARAM>(hwnd)));
    fillWith(*dc, rc, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
  } else if (w->parent == nullptr) {
    dc->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  }
}

void paintClient(HWND hwnd) {
  Window* w = find(hwnd);
  if (w == nullptr) return;
  // The paint DC is set up even when no painter is found.
  CPaintDC dc(CWnd::FromHandle(hwnd));
  auto& p = painters();
  auto it = p.find(win::toLower(w->cls->name));
  if (it != p.end()) {
    it->second(hwnd, dc);
  } else if (!w->isDialog && w->parent != nullptr) {
    paintLabelledFrame(hwnd, dc);
  }
}

void registerStandardPainters() {
  registerClassPainter(L"Static", paintStatic);
  registerClassPainter(L"Button", paintButton);
  registerClassPainter(L"Edit", paintEdit);
  // Rich edits share the edit painter, which tells them apart by class name.
  registerClassPainter(L"RichEdit20W", paintEdit);
  registerClassPainter(L"ComboBox", paintCombo);
  registerClassPainter(L"ListBox", paintList);
  registerClassPainter(L"SysTabControl32", paintTab);
}

namespace {

void paintTree(HWND h) {
  Window* w = find(h);
  if (w == nullptr || (w->style & WS_VISIBLE) == 0) return;
  // Each window gets, in order, its frame, its background through a client DC, and its client
  // area, and only then its children, so children end up over their parent.
  SendMessageW(h, WM_NCPAINT, 1, 0);
  {
    CClientDC dc(CWnd::FromHandle(h));
    SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
  }
  SendMessageW(h, WM_PAINT, 0, 0);
  // Handlers may have destroyed the window, so it is looked up again and its children copied.
  w = find(h);
  if (w == nullptr) return;
  const std::vector<HWND> children = w->children;
  // The list is walked backwards, so its first child is painted last and ends up over later ones
  // where they overlap.
  for (auto it = children.rbegin(); it != children.rend(); ++it) paintTree(*it);
}

}  // namespace
}  // namespace detail

void registerClassPainter(const std::wstring& className, ClassPainter painter) {
  // A later registration for the same name replaces the earlier one.
  detail::painters()[win::toLower(className)] = std::move(painter);
}

bool hasClassPainter(std::wstring_view className) { return detail::painters().count(win::toLower(className)) != 0; }

const Image& paintWindow(HWND window) {
  static const Image empty;
  // Any window's handle paints its whole top-level window.
  const HWND top = detail::topLevelOf(window);
  detail::Window* w = detail::find(top);
  if (w == nullptr) return empty;
  Image& surface = detail::surfaceOf(*w);
  // The picture is refilled each time so nothing is left over from the last paint.
  std::fill(surface.pixels.begin(), surface.pixels.end(), GetSysColor(COLOR_BTNFACE));
  // A hidden top-level window is painted all the same: the picture is what it would show.
  const DWORD style = w->style;
  // paintTree skips hidden windows, so WS_VISIBLE is set only for the length of the paint.
  w->style |= WS_VISIBLE;
  detail::paintTree(top);
  // Dropped lists and then the hovered tooltip are painted after the tree, so they lie over
  // everything.
  detail::paintDroppedLists(top, top);
  detail::paintHoveredToolTip(top);
  if (detail::Window* again = detail::find(top)) {
    // Only the WS_VISIBLE bit is restored; other style changes made by handlers during painting
    // stay. The reference points at the top-level window's picture, which a later paint refills
    // and a resize replaces.
    again->style = (again->style & ~WS_VISIBLE) | (style & WS_VISIBLE);
    return *again->surface;
  }
  return empty;
}

Image pictureOf(HWND window) {
  detail::Window* top = detail::find(detail::topLevelOf(window));
  // The stored picture is copied without repainting. A window never painted gives an empty image.
  if (top == nullptr || !top->surface) return Image{};
  RECT topRect, own;
  GetWindowRect(top->handle, &topRect);
  GetWindowRect(window, &own);
  // The window rectangle is converted to the picture's coordinates and cut to its bounds. A window
  // sticking out past the picture yields only its visible part.
  const RECT r = detail::intersect(RECT{own.left - topRect.left, own.top - topRect.top, own.right - topRect.left,
                                        own.bottom - topRect.top},
                                   RECT{0, 0, top->surface->width, top->surface->height});
  Image out = Image::filled(r.right - r.left, r.bottom - r.top, 0);
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) out.at(x - r.left, y - r.top) = top->surface->at(x, y);
  }
  return out;
}

void paintLabelledFrame(HWND window, CDC& dc) {
  RECT rc;
  GetClientRect(window, &rc);
  dc.FillSolidRect(&rc, RGB(250, 250, 250));
  dc.Draw3dRect(&rc, RGB(128, 128, 128), RGB(128, 128, 128));
  dc.SetTextColor(RGB(96, 96, 96));
  dc.SetBkMode(TRANSPARENT);
  // The placeholder shows the class name and the control id.
  const std::wstring label = className(window) + L" " + std::to_wstring(GetDlgCtrlID(window));
  RECT tr{rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2};
  dc.DrawText(label, &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace ui
