/*
 * Implements image lists and the icon form of the list view on top of the window layer. Image
 * lists are records in a handle table holding the piece size and the cut images; the ImageList_*
 * functions and CImageList reach them by handle, and CImageList::FromHandle attaches at most one
 * wrapper per record, which ImageList_Destroy detaches. The list view keeps its items in the
 * window record, and listViewProc answers LVM_* messages, clicks and keys. layoutOf and cellRect
 * recompute the geometry from the client rect, image size and font on each call, and paintListView
 * draws from the same geometry. Each item state change goes through setState, which notifies the
 * parent; the CListCtrl methods pack each call into one message.
 */
#include "platform/ui/listview.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <utility>

#include "platform/ui/detail.h"
#include "platform/ui/handle_table.h"
#include "platform/ui/paint.h"

namespace ui {
namespace {

// One image list: the piece size, the flags given at creation, the images in index order, and the
// wrapper handed out by FromHandle (owned here, null until first asked for).
struct ImageListRecord {
  int cx = 0, cy = 0;
  UINT flags = 0;
  std::vector<Image> images;
  std::unique_ptr<CImageList> wrapper;
};

// Allocated once and never deleted, so lookups made during static destruction (such as from
// ~CImageList) still find a live table.
detail::HandleTable<ImageListRecord>& imageLists() {
  static auto* l = new detail::HandleTable<ImageListRecord>(0x30000);
  return *l;
}

ImageListRecord* findList(HIMAGELIST h) { return imageLists().find(h); }

// Cuts `image` into cx-wide pieces; `mask` (white = transparent) or `maskColour` sets alpha.
std::vector<Image> piecesOf(const ImageListRecord& l, const Image& image, const Image* mask, const COLORREF* maskColour) {
  std::vector<Image> out;
  // Piece count is the number of whole cx widths in the image, at least 1: a 100-wide strip with
  // cx 32 gives 3 pieces and its last 4 columns are dropped; an image narrower than cx still gives
  // one piece. The inner max guards the division when cx is 0.
  const int n = std::max(1, image.width / std::max(1, l.cx));
  for (int k = 0; k < n; ++k) {
    Image piece = Image::filled(l.cx, l.cy, 0);
    // An alpha channel is made only when something can make pixels transparent; otherwise
    // piece.alpha stays empty. It starts fully opaque (255).
    const bool transparent = mask != nullptr || maskColour != nullptr || !image.alpha.empty();
    if (transparent) piece.alpha.assign(piece.pixels.size(), 255);
    for (int y = 0; y < l.cy; ++y) {
      for (int x = 0; x < l.cx; ++x) {
        const int sx = k * l.cx + x;
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(l.cx) + static_cast<std::size_t>(x);
        // Piece pixels with no source pixel (image narrower or shorter than the piece) stay 0 and
        // become transparent when there is an alpha channel.
        if (!image.contains(sx, y)) {
          if (transparent) piece.alpha[i] = 0;
          continue;
        }
        piece.pixels[i] = image.at(sx, y);
        // The source alpha is copied first; the mask and the colour key below can only clear it,
        // never restore it.
        if (!image.alpha.empty()) piece.alpha[i] = image.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(sx)];
        // Any mask pixel whose low 24 bits are not 0 makes the pixel transparent; where the mask
        // is smaller than the image, alpha is left as it is.
        if (mask != nullptr && mask->contains(sx, y) && (mask->at(sx, y) & 0xFFFFFFu) != 0) piece.alpha[i] = 0;
        // The colour key compares the low 24 bits only, ignoring the top byte on both sides.
        if (maskColour != nullptr && (image.at(sx, y) & 0xFFFFFFu) == (*maskColour & 0xFFFFFFu)) piece.alpha[i] = 0;
      }
    }
    out.push_back(std::move(piece));
  }
  return out;
}

// Appends every piece of the bitmap and returns the index of the first new one, or -1 for an
// unknown list or bitmap: a list of 5 images plus a 3-piece strip returns 5, the new images being
// 5 to 7.
int addImages(HIMAGELIST list, HBITMAP bitmap, HBITMAP mask, const COLORREF* maskColour) {
  ImageListRecord* l = findList(list);
  const Image* img = imageOf(bitmap);
  if (l == nullptr || img == nullptr) return -1;
  const int first = static_cast<int>(l->images.size());
  for (auto& p : piecesOf(*l, *img, imageOf(mask), maskColour)) l->images.push_back(std::move(p));
  return first;
}

// --- the list view ---

using detail::find;
using detail::ListViewItem;
using detail::Window;

// The list view's geometry at one moment: the client rect less the border, the cell size, the
// columns per row, the image size (32 x 32 without a normal image list) and the text line height.
struct Layout {
  RECT inner{};
  int cellW = 0, cellH = 0, columns = 1, imgW = 32, imgH = 32, lineH = 13;
};

Layout layoutOf(HWND h) {
  Layout lo;
  Window* w = find(h);
  RECT rc;
  GetClientRect(h, &rc);
  // A one-pixel inset when there is a border or client edge, the width of the frame paintListView
  // draws.
  const bool bordered = (w->style & WS_BORDER) != 0 || (w->exStyle & WS_EX_CLIENTEDGE) != 0;
  const int inset = bordered ? 1 : 0;
  lo.inner = RECT{rc.left + inset, rc.top + inset, rc.right - inset, rc.bottom - inset};
  if (ImageListRecord* l = findList(w->imageList)) lo.imgW = l->cx, lo.imgH = l->cy;
  lo.lineH = charCell(w->font).cy;
  // With 32 x 32 images and a 13-pixel line a cell is 48 wide and 32 + 4 + 26 + 6 = 68 high; a
  // spacing from LVM_SETICONSPACING replaces each side on its own, 0 keeping the default.
  lo.cellW = w->iconSpacing.cx > 0 ? w->iconSpacing.cx : lo.imgW + 16;
  lo.cellH = w->iconSpacing.cy > 0 ? w->iconSpacing.cy : lo.imgH + 4 + 2 * lo.lineH + 6;
  // Whole cells that fit across, at least one: an inner width of 200 with 48-wide cells gives 4
  // columns.
  lo.columns = std::max(1, static_cast<int>((lo.inner.right - lo.inner.left) / lo.cellW));
  return lo;
}

// Rows count from topRow, so rows scrolled above get negative offsets: item 9 with 4 columns and
// topRow 1 is row 1, column 1.
RECT cellRect(const Window& w, const Layout& lo, int index) {
  const int row = index / lo.columns - w.topRow, col = index % lo.columns;
  const int x = lo.inner.left + col * lo.cellW, y = lo.inner.top + row * lo.cellH;
  return RECT{x, y, x + lo.cellW, y + lo.cellH};
}
// The image is centred across the cell, 2 pixels below its top.
RECT iconRect(const Layout& lo, const RECT& cell) {
  const int x = cell.left + (lo.cellW - lo.imgW) / 2;
  return RECT{x, cell.top + 2, x + lo.imgW, cell.top + 2 + lo.imgH};
}
// Two text lines starting 4 pixels below the image, 2 pixels in from each side of the cell.
RECT labelRect(const Layout& lo, const RECT& cell) {
  const int top = cell.top + 2 + lo.imgH + 4;
  return RECT{cell.left + 2, top, cell.right - 2, top + 2 * lo.lineH};
}

// Half-open: points on the right or bottom edge are outside.
bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Returns the first item, in index order, whose image or label rect holds p and tells which part
// in flags; the gaps around them count as nowhere. Items scrolled out of view are tested too, at
// their rects outside the client area.
int hitItem(HWND h, POINT p, UINT* flags) {
  Window* w = find(h);
  const Layout lo = layoutOf(h);
  for (int i = 0; i < static_cast<int>(w->viewItems.size()); ++i) {
    const RECT cell = cellRect(*w, lo, i);
    if (inside(iconRect(lo, cell), p)) {
      if (flags != nullptr) *flags = LVHT_ONITEMICON;
      return i;
    }
    if (inside(labelRect(lo, cell), p)) {
      if (flags != nullptr) *flags = LVHT_ONITEMLABEL;
      return i;
    }
  }
  if (flags != nullptr) *flags = LVHT_NOWHERE;
  return -1;
}

// Sends WM_NOTIFY to the parent and returns its result, or 0 without a parent; the parent handles
// it before this returns.
LRESULT sendListNotify(HWND h, UINT code, int item, UINT newState, UINT oldState, POINT at) {
  Window* w = find(h);
  if (w == nullptr || w->parent == nullptr) return 0;
  NMITEMACTIVATE n;
  n.hdr.hwndFrom = h;
  n.hdr.idFrom = static_cast<UINT_PTR>(w->id);
  n.hdr.code = code;
  n.iItem = item;
  n.uNewState = newState;
  n.uOldState = oldState;
  // Only LVN_ITEMCHANGED reports which fields changed (the state).
  n.uChanged = code == LVN_ITEMCHANGED ? LVIF_STATE : 0;
  n.ptAction = at;
  if (item >= 0 && item < static_cast<int>(w->viewItems.size())) n.lParam = w->viewItems[static_cast<std::size_t>(item)].param;
  n.uKeyFlags = 0;
  // NMITEMACTIVATE starts as NMLISTVIEW, so one structure serves both kinds of notification.
  return detail::call(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&n));
}

// Sets the state bits `mask` of one item to `state`; with single selection a selected item clears
// the others. Every change is notified.
void setState(HWND h, int index, UINT state, UINT mask) {
  Window* w = find(h);
  if (w == nullptr || index < 0 || index >= static_cast<int>(w->viewItems.size())) return;
  // Under LVS_SINGLESEL the other selected items are cleared first, each through setState, so
  // their LVN_ITEMCHANGED notifications come before this item's.
  if ((w->style & LVS_SINGLESEL) != 0 && (mask & state & LVIS_SELECTED) != 0) {
    for (int i = 0; i < static_cast<int>(w->viewItems.size()); ++i) {
      if (i != index && (w->viewItems[static_cast<std::size_t>(i)].state & LVIS_SELECTED) != 0) setState(h, i, 0, LVIS_SELECTED);
      // A parent's notification handler may destroy the window, so its record is looked up again
      // after each clearing and the work stops when it is gone.
      if ((w = find(h)) == nullptr) return;
    }
  }
  // Focus moves here: other items lose LVIS_FOCUSED directly, with no notification for them.
  if ((mask & state & LVIS_FOCUSED) != 0) {
    for (int i = 0; i < static_cast<int>(w->viewItems.size()); ++i) {
      if (i != index) w->viewItems[static_cast<std::size_t>(i)].state &= ~LVIS_FOCUSED;
    }
  }
  // Handlers run by the notifications above may have deleted items, so the index is checked again.
  if (index >= static_cast<int>(w->viewItems.size())) return;
  ListViewItem& item = w->viewItems[static_cast<std::size_t>(index)];
  const UINT old = item.state;
  // Only bits in mask change: old state 3 (focused and selected), mask LVIS_SELECTED, state 0
  // gives 1.
  item.state = (old & ~mask) | (state & mask);
  // A repaint is counted even when nothing changed; the parent hears only of a real change.
  ++w->invalidations;
  if (item.state != old) sendListNotify(h, LVN_ITEMCHANGED, index, item.state, old, POINT{0, 0});
}

// Scrolls by whole rows, just far enough: an item above the view becomes the top row, one below
// becomes the last visible row. With 3 visible rows and topRow 0, an item in row 5 sets topRow 3.
void ensureVisible(HWND h, int index) {
  Window* w = find(h);
  if (w == nullptr || index < 0 || index >= static_cast<int>(w->viewItems.size())) return;
  const Layout lo = layoutOf(h);
  const int row = index / lo.columns;
  // Rows that fit wholly, at least one.
  const int rows = std::max(1, static_cast<int>((lo.inner.bottom - lo.inner.top) / lo.cellH));
  if (row < w->topRow) w->topRow = row;
  if (row >= w->topRow + rows) w->topRow = row - rows + 1;
}

// The user's path: a negative index clears the selection of every item (one notification per item
// that was selected), otherwise the item is selected, focused and scrolled into view.
void userSelect(HWND h, int index) {
  if (index < 0) {
    Window* w = find(h);
    for (int i = 0; w != nullptr && i < static_cast<int>(w->viewItems.size()); ++i) {
      setState(h, i, 0, LVIS_SELECTED);
      w = find(h);
    }
    return;
  }
  setState(h, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ensureVisible(h, index);
}

// Copies at most cchTextMax - 1 characters and always terminates: "Holiday" into a 4-character
// buffer gives "Hol". Nothing happens for a null or empty buffer.
void copyText(const std::wstring& t, LVITEMW* item) {
  if (item->pszText == nullptr || item->cchTextMax <= 0) return;
  const std::size_t n = std::min<std::size_t>(t.size(), static_cast<std::size_t>(item->cchTextMax - 1));
  std::wmemcpy(item->pszText, t.data(), n);
  item->pszText[n] = 0;
}

LRESULT listViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hwnd);
  if (w == nullptr) return 0;
  const int count = static_cast<int>(w->viewItems.size());
  // wParam is read as signed, so an index of -1 passed through WPARAM compares as -1.
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case LVM_SETIMAGELIST: {
      // Any list kind other than LVSIL_NORMAL goes to the small slot; the previous handle is
      // returned, not destroyed.
      HIMAGELIST& slot = static_cast<int>(wParam) == LVSIL_NORMAL ? w->imageList : w->smallImageList;
      const HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      ++w->invalidations;
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(static_cast<int>(wParam) == LVSIL_NORMAL ? w->imageList : w->smallImageList);
    case LVM_GETITEMCOUNT: return count;
    case LVM_INSERTITEMW: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      if (item == nullptr || item->iItem < 0) return -1;
      // The position is clamped to the end: iItem 99 in a 3-item list inserts at 3 and returns 3.
      const int at = std::min(item->iItem, count);
      ListViewItem v;
      if ((item->mask & LVIF_TEXT) != 0 && item->pszText != nullptr) v.text = item->pszText;
      if ((item->mask & LVIF_IMAGE) != 0) v.image = item->iImage;
      if ((item->mask & LVIF_PARAM) != 0) v.param = item->lParam;
      w->viewItems.insert(w->viewItems.begin() + at, v);
      ++w->invalidations;
      // State is applied after insertion through setState, so the selection rules and
      // LVN_ITEMCHANGED apply to new items too.
      if ((item->mask & LVIF_STATE) != 0 && (item->stateMask & item->state) != 0) setState(hwnd, at, item->state, item->stateMask);
      return at;
    }
    case LVM_DELETEITEM:
      if (index < 0 || index >= count) return FALSE;
      w->viewItems.erase(w->viewItems.begin() + index);
      ++w->invalidations;
      return TRUE;
    case LVM_DELETEALLITEMS:
      w->viewItems.clear();
      // The scroll position resets with the items.
      w->topRow = 0;
      ++w->invalidations;
      return TRUE;
    case LVM_GETNEXTITEM: {
      // Only the low word of the flags counts. The search starts after index (at 0 for -1) and
      // returns the first item holding all wanted bits; LVNI_ALL takes the next item whatever its
      // state.
      const UINT want = static_cast<UINT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      for (int i = index < 0 ? 0 : index + 1; i < count; ++i) {
        const UINT st = w->viewItems[static_cast<std::size_t>(i)].state;
        if (want == LVNI_ALL || (st & want) == want) return i;
      }
      return -1;
    }
    case LVM_SETITEMSTATE: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      if (item == nullptr) return FALSE;
      // With -1 the state goes to each item in turn, each through setState.
      if (index == -1) {
        for (int i = 0; i < count; ++i) setState(hwnd, i, item->state, item->stateMask);
        return TRUE;
      }
      if (index < 0 || index >= count) return FALSE;
      setState(hwnd, index, item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      if (index < 0 || index >= count) return 0;
      // lParam is the mask of bits asked for.
      return static_cast<LRESULT>(w->viewItems[static_cast<std::size_t>(index)].state & static_cast<UINT>(lParam));
    case LVM_GETITEMW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      if (item == nullptr || item->iItem < 0 || item->iItem >= count) return FALSE;
      const ListViewItem& v = w->viewItems[static_cast<std::size_t>(item->iItem)];
      if ((item->mask & LVIF_TEXT) != 0) copyText(v.text, item);
      if ((item->mask & LVIF_IMAGE) != 0) item->iImage = v.image;
      if ((item->mask & LVIF_PARAM) != 0) item->lParam = v.param;
      // The state given back holds only the bits of the caller's stateMask.
      if ((item->mask & LVIF_STATE) != 0) item->state = v.state & item->stateMask;
      return TRUE;
    }
    case LVM_SETITEMW: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      if (item == nullptr || item->iItem < 0 || item->iItem >= count) return FALSE;
      ListViewItem& v = w->viewItems[static_cast<std::size_t>(item->iItem)];
      // Null text is stored as an empty string.
      if ((item->mask & LVIF_TEXT) != 0) v.text = item->pszText != nullptr ? item->pszText : L"";
      if ((item->mask & LVIF_IMAGE) != 0) v.image = item->iImage;
      if ((item->mask & LVIF_PARAM) != 0) v.param = item->lParam;
      ++w->invalidations;
      // State goes last so its notification sees the new text, image and param.
      if ((item->mask & LVIF_STATE) != 0) setState(hwnd, item->iItem, item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMTEXTW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      if (item == nullptr || index < 0 || index >= count) return 0;
      copyText(w->viewItems[static_cast<std::size_t>(index)].text, item);
      // Returns the count of characters the buffer can take, not counting the terminator.
      return static_cast<LRESULT>(std::min<std::size_t>(w->viewItems[static_cast<std::size_t>(index)].text.size(),
                                                        static_cast<std::size_t>(std::max(0, item->cchTextMax - 1))));
    }
    case LVM_GETITEMRECT: {
      auto* rc = reinterpret_cast<RECT*>(lParam);
      if (rc == nullptr || index < 0 || index >= count) return FALSE;
      // On entry the rect's left field says which part is wanted: LVIR_ICON, LVIR_LABEL, or
      // anything else for the whole cell; CListCtrl::GetItemRect packs it there.
      const Layout lo = layoutOf(hwnd);
      const RECT cell = cellRect(*w, lo, index);
      *rc = rc->left == LVIR_ICON ? iconRect(lo, cell) : rc->left == LVIR_LABEL ? labelRect(lo, cell) : cell;
      return TRUE;
    }
    case LVM_HITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (info == nullptr) return -1;
      info->iItem = hitItem(hwnd, info->pt, &info->flags);
      return info->iItem;
    }
    case LVM_ENSUREVISIBLE:
      ensureVisible(hwnd, index);
      ++w->invalidations;
      return TRUE;
    case LVM_SETICONSPACING: {
      const Layout lo = layoutOf(hwnd);
      // The previous spacing is the effective one, defaults included, width in the low word and
      // height in the high.
      const LRESULT old = MAKELONG(static_cast<WORD>(lo.cellW), static_cast<WORD>(lo.cellH));
      // Each half is sign-extended; zero or negative stores 0, which layoutOf reads as the default
      // for that side.
      const int cx = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      const int cy = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      w->iconSpacing = SIZE{cx > 0 ? cx : 0, cy > 0 ? cy : 0};
      ++w->invalidations;
      return old;
    }
    // The first item of the first visible row: topRow 2 with 4 columns gives 8.
    case LVM_GETTOPINDEX: return w->topRow * layoutOf(hwnd).columns;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // Focus handlers may destroy the window, so it is checked again; focus comes first so the
      // selection paints in the focused colours.
      SetFocus(hwnd);
      if (find(hwnd) == nullptr) return 0;
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // An empty place gives -1, which clears the selection and is what the click notification
      // carries.
      const int hit = hitItem(hwnd, p, nullptr);
      userSelect(hwnd, hit);
      // Sent after the selection changed, so the parent sees the new selection.
      if (find(hwnd) != nullptr) sendListNotify(hwnd, msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK, hit, 0, 0, p);
      return 0;
    }
    case WM_KEYDOWN: {
      if (wParam == VK_RETURN) {
        sendListNotify(hwnd, NM_RETURN, -1, 0, 0, POINT{0, 0});
        return 0;
      }
      if (count == 0) return 0;
      // The current item is the last one that is focused or selected.
      int current = -1;
      for (int i = 0; i < count; ++i) {
        if ((w->viewItems[static_cast<std::size_t>(i)].state & (LVIS_FOCUSED | LVIS_SELECTED)) != 0) current = i;
      }
      const int cols = layoutOf(hwnd).columns;
      int next = current;
      // Left and right step one item across row ends; up and down step a row; down with no current
      // item goes to the first. The result is clamped: with 10 items and 4 columns, down from 8
      // gives 12, then 9.
      if (wParam == VK_RIGHT) next = current + 1;
      else if (wParam == VK_LEFT) next = current - 1;
      else if (wParam == VK_DOWN) next = current < 0 ? 0 : current + cols;
      else if (wParam == VK_UP) next = current - cols;
      else return 0;
      next = std::clamp(next, 0, count - 1);
      // No change and no notification when clamping keeps the same item.
      if (next != current) userSelect(hwnd, next);
      return 0;
    }
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

void paintListView(HWND h, CDC& dc) {
  Window* w = find(h);
  RECT rc;
  GetClientRect(h, &rc);
  // Background first, then a one-pixel grey frame over the border inset.
  dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
  const bool bordered = (w->style & WS_BORDER) != 0 || (w->exStyle & WS_EX_CLIENTEDGE) != 0;
  if (bordered) dc.Draw3dRect(&rc, RGB(130, 135, 144), RGB(130, 135, 144));
  const Layout lo = layoutOf(h);
  // Clipped to the inner area so cells partly scrolled out do not draw over the frame.
  dc.IntersectClipRect(&lo.inner);
  dc.SetBkMode(TRANSPARENT);
  const bool hasFocus = GetFocus() == h;
  const bool enabled = IsWindowEnabled(h) != FALSE;
  for (int i = 0; i < static_cast<int>(w->viewItems.size()); ++i) {
    const RECT cell = cellRect(*w, lo, i);
    // Cells wholly above or below the inner area are skipped.
    if (cell.bottom <= lo.inner.top || cell.top >= lo.inner.bottom) continue;
    const ListViewItem& item = w->viewItems[static_cast<std::size_t>(i)];
    const bool selected = (item.state & LVIS_SELECTED) != 0;
    if (selected) {
      // The selection box is blue with the focus and grey without.
      const RECT box{cell.left + 1, cell.top, cell.right - 1, cell.bottom - 2};
      dc.FillSolidRect(&box, hasFocus ? RGB(204, 232, 255) : RGB(217, 217, 217));
      dc.Draw3dRect(&box, hasFocus ? RGB(153, 209, 255) : RGB(190, 190, 190), hasFocus ? RGB(153, 209, 255) : RGB(190, 190, 190));
    }
    const RECT icon = iconRect(lo, cell);
    // ImageList_Draw returns FALSE for a missing list or image, so such an item draws only its
    // label.
    ImageList_Draw(w->imageList, item.image, dc.m_hDC, icon.left, icon.top, ILD_TRANSPARENT);
    RECT label = labelRect(lo, cell);
    dc.SetTextColor(enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
    // Centred, wrapped, cut with an ellipsis, with '&' shown as it is.
    dc.DrawText(item.text, &label, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

}  // namespace

// The pointer is into the list's image vector, so adding or removing images or destroying the list
// invalidates it.
const Image* imageListImage(HIMAGELIST list, int index) {
  ImageListRecord* l = findList(list);
  if (l == nullptr || index < 0 || index >= static_cast<int>(l->images.size())) return nullptr;
  return &l->images[static_cast<std::size_t>(index)];
}

namespace detail {

void registerListView() {
  // Each control of the class gets a CListCtrl as its window object, and paintListView as its
  // painter.
  registerWindowClass(L"SysListView32", listViewProc, [] { return std::unique_ptr<CWnd>(new CListCtrl()); });
  registerClassPainter(L"SysListView32", paintListView);
}

}  // namespace detail
}  // namespace ui

using ui::findList;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  // Sizes outside 1 to 4096 are refused with null; the handle is the table key of the new record.
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return nullptr;
  ui::ImageListRecord r;
  r.cx = cx;
  r.cy = cy;
  r.flags = flags;
  return reinterpret_cast<HIMAGELIST>(ui::imageLists().add(std::move(r)));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  ui::ImageListRecord* l = findList(list);
  if (l == nullptr) return FALSE;
  // The wrapper's handle is cleared and the wrapper moved out before erasing, so it is destroyed
  // after the record and its destructor finds no list to destroy again.
  if (l->wrapper) l->wrapper->m_hImageList = nullptr;
  std::unique_ptr<CImageList> keep = std::move(l->wrapper);
  ui::imageLists().erase(list);
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  ui::ImageListRecord* l = findList(list);
  // An unknown list counts as empty.
  return l != nullptr ? static_cast<int>(l->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  ui::ImageListRecord* l = findList(list);
  if (l == nullptr || cx == nullptr || cy == nullptr) return FALSE;
  *cx = l->cx;
  *cy = l->cy;
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) { return ui::addImages(list, image, mask, nullptr); }
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour) {
  // The colour is passed by address so piecesOf can tell a key from no key.
  return ui::addImages(list, image, nullptr, &maskColour);
}

int ImageList_AddIcon(HIMAGELIST list, HICON icon) {
  ui::ImageListRecord* l = findList(list);
  const ui::Image* img = ui::imageOf(icon);
  if (l == nullptr || img == nullptr) return -1;
  // Only the first cx-wide piece of the icon is kept; piecesOf always returns at least one, so
  // front() is valid.
  auto pieces = ui::piecesOf(*l, *img, nullptr, nullptr);
  l->images.push_back(std::move(pieces.front()));
  return static_cast<int>(l->images.size()) - 1;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
  ui::ImageListRecord* l = findList(list);
  const ui::Image* img = ui::imageOf(image);
  if (l == nullptr || img == nullptr || index < 0 || index >= static_cast<int>(l->images.size())) return FALSE;
  // Like ImageList_AddIcon, only the first piece replaces the image.
  l->images[static_cast<std::size_t>(index)] = std::move(ui::piecesOf(*l, *img, ui::imageOf(mask), nullptr).front());
  return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  ui::ImageListRecord* l = findList(list);
  if (l == nullptr) return FALSE;
  // -1 removes every image and keeps the list.
  if (index == -1) {
    l->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(l->images.size())) return FALSE;
  l->images.erase(l->images.begin() + index);
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT) {
  const ui::Image* img = ui::imageListImage(list, index);
  CDC* target = CDC::FromHandle(dc);
  if (img == nullptr || target == nullptr) return FALSE;
  // Drawn as an icon: its transparency blends.
  const HICON icon = ui::createIcon(*img);
  target->DrawIcon(x, y, icon);
  DestroyIcon(icon);
  return TRUE;
}

// --- CImageList ---

CImageList::~CImageList() {
  // A wrapper holding its own handle (Create or Attach) destroys the list; the wrapper a record
  // owns through FromHandle does not. A detached or destroyed handle finds no record.
  ui::ImageListRecord* l = findList(m_hImageList);
  if (l != nullptr && l->wrapper.get() != this) ImageList_Destroy(m_hImageList);
}

// Null for an unknown handle. The wrapper is made on first request, owned by the record and
// deleted by ImageList_Destroy, so the caller never deletes it.
CImageList* CImageList::FromHandle(HIMAGELIST list) {
  ui::ImageListRecord* l = findList(list);
  if (l == nullptr) return nullptr;
  if (!l->wrapper) {
    l->wrapper = std::make_unique<CImageList>();
    l->wrapper->m_hImageList = list;
  }
  return l->wrapper.get();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  // Fails when the wrapper already holds a list or the sizes are refused.
  return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}
// Detaching first leaves the destructor nothing to destroy.
BOOL CImageList::DeleteImageList() { return m_hImageList != nullptr && ImageList_Destroy(Detach()); }
BOOL CImageList::Attach(HIMAGELIST list) {
  // Refuses to replace a held handle or to take null.
  if (m_hImageList != nullptr || list == nullptr) return FALSE;
  m_hImageList = list;
  return TRUE;
}
HIMAGELIST CImageList::Detach() { return std::exchange(m_hImageList, nullptr); }
int CImageList::Add(CBitmap* image, CBitmap* mask) {
  return ImageList_Add(m_hImageList, image != nullptr ? static_cast<HBITMAP>(*image) : nullptr,
                       mask != nullptr ? static_cast<HBITMAP>(*mask) : nullptr);
}
int CImageList::Add(CBitmap* image, COLORREF maskColour) {
  return ImageList_AddMasked(m_hImageList, image != nullptr ? static_cast<HBITMAP>(*image) : nullptr, maskColour);
}
int CImageList::Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask) {
  return ImageList_Replace(m_hImageList, index, image != nullptr ? static_cast<HBITMAP>(*image) : nullptr,
                           mask != nullptr ? static_cast<HBITMAP>(*mask) : nullptr);
}
BOOL CImageList::Remove(int index) { return ImageList_Remove(m_hImageList, index); }
int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
BOOL CImageList::SetImageCount(UINT count) {
  ui::ImageListRecord* l = findList(m_hImageList);
  if (l == nullptr) return FALSE;
  // Grows with cx x cy images filled with 0, or drops images from the end.
  l->images.resize(count, ui::Image::filled(l->cx, l->cy, 0));
  return TRUE;
}
BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style) {
  return dc != nullptr && ImageList_Draw(m_hImageList, index, dc->m_hDC, at.x, at.y, style);
}

// --- CListCtrl ---

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"SysListView32", L"", style, rect, parent, id);
}
// Returns the wrapper of the previous list (null when none), owned by that list's record.
CImageList* CListCtrl::SetImageList(CImageList* list, int which) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
      SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list != nullptr ? list->m_hImageList : nullptr))));
}
CImageList* CListCtrl::GetImageList(int which) const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(which), 0)));
}
int CListCtrl::InsertItem(int index, LPCWSTR text) {
  // LVM_INSERTITEMW reads only the fields named by mask, so the rest may stay unset.
  LVITEMW item;
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<LPWSTR>(text);
  return InsertItem(&item);
}
int CListCtrl::InsertItem(int index, LPCWSTR text, int image) {
  LVITEMW item;
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = index;
  item.pszText = const_cast<LPWSTR>(text);
  item.iImage = image;
  return InsertItem(&item);
}
int CListCtrl::InsertItem(const LVITEMW* item) {
  return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index), 0)); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS, 0, 0)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT, 0, 0)); }
int CListCtrl::GetNextItem(int start, int flags) const {
  // start is sign-extended through WPARAM so -1 reaches the search as -1; the flags go in the low
  // word.
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(static_cast<INT_PTR>(start)), MAKELPARAM(flags, 0)));
}
UINT CListCtrl::GetSelectedCount() const {
  UINT n = 0;
  // Counted by walking the selected items with LVM_GETNEXTITEM.
  for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) ++n;
  return n;
}
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int i = GetNextItem(-1, LVNI_SELECTED);
  // A position is the index plus 1, so item 0 does not give a null position.
  return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(i) + 1);
}
int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  // Returns the item at position and moves position to the next selected item or null: with items
  // 2 and 5 selected, position 3 returns 2 and becomes 6, then 5 is returned and position becomes
  // null.
  const int i = static_cast<int>(reinterpret_cast<std::uintptr_t>(position)) - 1;
  const int next = GetNextItem(i, LVNI_SELECTED);
  position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(next) + 1);
  return i;
}
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEMW item;
  item.state = state;
  item.stateMask = mask;
  // An index of -1 sets the state of every item.
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(static_cast<INT_PTR>(index)), reinterpret_cast<LPARAM>(&item)));
}
UINT CListCtrl::GetItemState(int index, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
}
std::wstring CListCtrl::GetItemText(int index, int) const {
  // Text longer than 1023 characters comes back cut to 1023; the buffer is then trimmed to the
  // count returned.
  std::wstring buf(1024, L'\0');
  LVITEMW item;
  item.pszText = buf.data();
  item.cchTextMax = static_cast<int>(buf.size());
  const auto n = SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  buf.resize(static_cast<std::size_t>(std::max<LRESULT>(0, n)));
  return buf;
}
BOOL CListCtrl::SetItemText(int index, int, LPCWSTR text) {
  LVITEMW item;
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<LPWSTR>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}
BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  LVITEMW item;
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = static_cast<LPARAM>(data);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}
DWORD_PTR CListCtrl::GetItemData(int index) const {
  LVITEMW item;
  item.mask = LVIF_PARAM;
  item.iItem = index;
  // Reads through LVM_GETITEMW asking only for the param.
  SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return static_cast<DWORD_PTR>(item.lParam);
}
BOOL CListCtrl::EnsureVisible(int index, BOOL partialOk) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk));
}
BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
  if (rect == nullptr) return FALSE;
  // The part wanted travels in rect->left, where LVM_GETITEMRECT reads it.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info;
  info.pt = point;
  const int i = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  if (flags != nullptr) *flags = info.flags;
  return i;
}
CSize CListCtrl::SetIconSpacing(int cx, int cy) {
  const auto old = static_cast<std::uintptr_t>(SendMessage(LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy)));
  // Unpacks the previous effective spacing, width from the low word and height from the high.
  return CSize(LOWORD(old), HIWORD(old));
}
int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX, 0, 0)); }
