/*
 * Implements the rectangle tracker's geometry, hit testing, cursor, drawing and mouse tracking.
 * GetHandleSize, GetHandleMask and GetHandleRect place the handle boxes on the normalized
 * rectangle, and HitTest, SetCursor and Draw all use those boxes. NormalizeHit maps a handle code
 * to the one it looks like when m_rect is inverted. Track and TrackRubberBand both go through
 * trackHandle, which runs ui::runInputLoop and rebuilds the rectangle on each mouse event from its
 * start value and the total offset, calling the overridable AdjustRect and OnChangedRect along the
 * way. A cancelled loop puts m_rect back where it started.
 */
#include "platform/ui/tracker.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Which edges a handle moves: left, top, right, bottom.
struct Edges {
  bool left, top, right, bottom;
};

// Maps a hit code to the edges that dragging it moves. Every other code, hitMiddle included, gets
// all four edges; trackHandle handles hitMiddle separately as a move by offset.
Edges edgesOf(int hit) {
  switch (hit) {
    case CRectTracker::hitTopLeft: return {true, true, false, false};
    case CRectTracker::hitTopRight: return {false, true, true, false};
    case CRectTracker::hitBottomRight: return {false, false, true, true};
    case CRectTracker::hitBottomLeft: return {true, false, false, true};
    case CRectTracker::hitTop: return {false, true, false, false};
    case CRectTracker::hitRight: return {false, false, true, false};
    case CRectTracker::hitBottom: return {false, false, false, true};
    case CRectTracker::hitLeft: return {true, false, false, false};
    default: return {true, true, true, true};  // the middle moves everything
  }
}

}  // namespace

// Uses the given rectangle, or m_rect when null. Inside handles are capped at a third of the
// shorter side and never go below 1: a 9x30 rectangle with handle size 4 gives min(4, 9/3) = 3.
int CRectTracker::GetHandleSize(LPCRECT rect) const {
  const CRect r = rect != nullptr ? CRect(*rect) : m_rect;
  int size = m_nHandleSize;
  if ((m_nStyle & resizeOutside) == 0) {
    // Handles inside a small rectangle shrink so that they do not cover it.
    const int small = std::min(std::abs(r.Width()), std::abs(r.Height())) / 3;
    size = std::max(1, std::min(size, small));
  }
  return size;
}

// Bit n stands for hit code n, and the four corners are always set. A middle appears only when its
// side exceeds three handle sizes: with size 4, a 13-wide rectangle gets the top and bottom
// middles (bits 4 and 6, 0x50) and a 12-wide one does not.
UINT CRectTracker::GetHandleMask() const {
  UINT mask = 0x0F;
  const int size = m_nHandleSize * 3;
  if (std::abs(m_rect.Width()) > size) mask |= 0x50;   // top and bottom middles
  if (std::abs(m_rect.Height()) > size) mask |= 0xA0;  // right and left middles
  return mask;
}

// Works on the normalized rectangle, and the code goes through NormalizeHit, so handle 0 still
// marks the corner where m_rect.left and m_rect.top actually lie when m_rect is inverted.
void CRectTracker::GetHandleRect(int handle, CRect* out) const {
  CRect r = m_rect;
  r.NormalizeRect();
  const int size = GetHandleSize(&r);
  const bool outside = (m_nStyle & resizeOutside) != 0;
  // Left / top of a handle box on each axis: before the edge (outside) or at it (inside).
  auto lowSide = [&](int edge) { return outside ? edge - size : edge; };
  auto highSide = [&](int edge) { return outside ? edge : edge - size; };
  // Centres a box between two edges: for left 10, right 50 and size 4, (10 + 50 - 4) / 2 = 28, so
  // the box spans 28..32 around 30.
  auto middle = [&](int a, int b) { return (a + b - size) / 2; };
  int x = 0, y = 0;
  switch (NormalizeHit(handle)) {
    case hitTopLeft: x = lowSide(r.left), y = lowSide(r.top); break;
    case hitTopRight: x = highSide(r.right), y = lowSide(r.top); break;
    case hitBottomRight: x = highSide(r.right), y = highSide(r.bottom); break;
    case hitBottomLeft: x = lowSide(r.left), y = highSide(r.bottom); break;
    case hitTop: x = middle(r.left, r.right), y = lowSide(r.top); break;
    case hitRight: x = highSide(r.right), y = middle(r.top, r.bottom); break;
    case hitBottom: x = middle(r.left, r.right), y = highSide(r.bottom); break;
    case hitLeft: x = lowSide(r.left), y = middle(r.top, r.bottom); break;
    // Any other code leaves a box of the handle size at (0, 0).
    default: break;
  }
  *out = CRect(x, y, x + size, y + size);
}

// Codes outside 0..7, such as hitMiddle and hitNothing, pass unchanged. A negative width swaps
// left and right, and a negative height swaps top and bottom. Both flips apply when the rectangle
// is inverted both ways, so hitTopLeft becomes hitTopRight and then hitBottomRight.
int CRectTracker::NormalizeHit(int handle) const {
  if (handle < 0 || handle > 7) return handle;
  int h = handle;
  if (m_rect.Width() < 0) {
    static const int flipX[] = {hitTopRight, hitTopLeft, hitBottomLeft, hitBottomRight, hitTop, hitLeft, hitBottom, hitRight};
    h = flipX[h];
  }
  if (m_rect.Height() < 0) {
    static const int flipY[] = {hitBottomLeft, hitBottomRight, hitTopRight, hitTopLeft, hitBottom, hitRight, hitTop, hitLeft};
    h = flipY[h];
  }
  return h;
}

// Handles are tried first, in code order and only when a resize style is set, so a handle
// overlapping the inside wins. The code returned is the raw one, not normalized, and the inside
// test uses the normalized rectangle.
int CRectTracker::HitTest(CPoint point) const {
  const UINT mask = GetHandleMask();
  if ((m_nStyle & (resizeInside | resizeOutside)) != 0) {
    for (int i = 0; i < 8; ++i) {
      if ((mask & (1u << i)) == 0) continue;
      CRect h;
      GetHandleRect(i, &h);
      if (h.PtInRect(point)) return i;
    }
  }
  CRect r = m_rect;
  r.NormalizeRect();
  return r.PtInRect(point) ? hitMiddle : hitNothing;
}

void CRectTracker::GetTrueRect(LPRECT rect) const {
  CRect r = m_rect;
  r.NormalizeRect();
  // With outside handles, the result grows by the handle size on every side so that it covers
  // them.
  if ((m_nStyle & resizeOutside) != 0) {
    const int size = GetHandleSize(&r);
    r.InflateRect(size, size);
  }
  *rect = r;
}

BOOL CRectTracker::SetCursor(CWnd* wnd, UINT hitTest) const {
  // Reads the cursor position itself and converts it to wnd's client coordinates, the ones m_rect
  // is compared in. FALSE leaves the cursor for the caller to set.
  if (wnd == nullptr || hitTest != HTCLIENT) return FALSE;
  POINT p;
  ::GetCursorPos(&p);
  wnd->ScreenToClient(&p);
  const int hit = HitTest(CPoint(p));
  if (hit == hitNothing) return FALSE;
  LPCWSTR cursor = IDC_SIZEALL;
  // The hit is normalized so that an inverted rectangle shows the arrow of the corner it looks
  // like. The middle keeps the four-way arrow.
  switch (NormalizeHit(hit)) {
    case hitTopLeft:
    case hitBottomRight: cursor = IDC_SIZENWSE; break;
    case hitTopRight:
    case hitBottomLeft: cursor = IDC_SIZENESW; break;
    case hitTop:
    case hitBottom: cursor = IDC_SIZENS; break;
    case hitLeft:
    case hitRight: cursor = IDC_SIZEWE; break;
    default: break;
  }
  ::SetCursor(::LoadCursorW(nullptr, cursor));
  return TRUE;
}

void CRectTracker::Draw(CDC* dc) const {
  if (dc == nullptr) return;
  CRect r = m_rect;
  r.NormalizeRect();
  if ((m_nStyle & (solidLine | dottedLine)) != 0) {
    // A dotted line wins when both line styles are set.
    CPen pen((m_nStyle & dottedLine) != 0 ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    // The null brush keeps Rectangle from filling the inside. Both the old pen and the old brush
    // are put back afterwards.
    const HGDIOBJ oldBrush = dc->SelectStockObject(NULL_BRUSH);
    // The frame lies just outside the rectangle, so it does not cover what it frames.
    dc->Rectangle(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
    dc->SelectObject(oldPen);
    if (oldBrush != nullptr) dc->SelectObject(CBrush::FromHandle(static_cast<HBRUSH>(oldBrush)));
  }
  if ((m_nStyle & (resizeInside | resizeOutside)) != 0) {
    const UINT mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
      if ((mask & (1u << i)) == 0) continue;
      CRect h;
      GetHandleRect(i, &h);
      dc->FillSolidRect(&h, RGB(0, 0, 0));
    }
  }
}

// These default hooks do nothing. A derived class may correct each candidate rectangle or react to
// each change.
void CRectTracker::AdjustRect(int, LPRECT) {}
void CRectTracker::OnChangedRect(const CRect&) {}

BOOL CRectTracker::Track(CWnd* wnd, CPoint point, BOOL allowInvert, CWnd* clipTo) {
  const int hit = HitTest(point);
  // Tracking starts only on a handle or the inside; hitNothing returns FALSE at once.
  if (hit < 0) return FALSE;
  return trackHandle(hit, wnd, point, allowInvert, clipTo);
}

BOOL CRectTracker::TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert) {
  // An empty rectangle at the point, dragged by its bottom-right corner, so the mouse sets the
  // opposite corner.
  m_rect = CRect(point.x, point.y, point.x, point.y);
  return trackHandle(hitBottomRight, wnd, point, allowInvert, nullptr);
}

BOOL CRectTracker::trackHandle(int handle, CWnd* wnd, CPoint point, BOOL allowInvert, CWnd* clipTo) {
  if (wnd == nullptr || !::IsWindow(wnd->GetSafeHwnd())) return FALSE;
  // A zero minimum is replaced by two handle sizes, and the replacement stays in m_sizeMin for
  // later calls.
  if (m_sizeMin.cx == 0 && m_sizeMin.cy == 0) m_sizeMin = CSize(m_nHandleSize * 2, m_nHandleSize * 2);
  const CRect start = m_rect;
  const Edges edges = edgesOf(handle);
  // An empty start dragged from bottom-right is treated as a rubber band. It gets no minimum even
  // without allowInvert, so it can grow from zero.
  const bool rubberBand = start.Width() == 0 && start.Height() == 0 && handle == hitBottomRight;
  const CSize minimum = allowInvert || rubberBand ? CSize(0, 0) : m_sizeMin;
  CRect clip(0, 0, 0, 0);
  if (clipTo != nullptr) {
    clipTo->GetClientRect(&clip);
    // The clip is the clipping window's client area mapped into wnd's coordinates, the same ones
    // as the mouse points.
    clipTo->MapWindowPoints(wnd, &clip);
  }
  auto follow = [&](CPoint at) {
    // Each step starts again from start plus the total offset from the first point, so clamping in
    // one step never carries into the next.
    const int dx = at.x - point.x, dy = at.y - point.y;
    CRect r = start;
    if (handle == hitMiddle) {
      r.OffsetRect(dx, dy);
      if (clipTo != nullptr) {
        // A moved rectangle stays inside the clipping window.
        if (r.left < clip.left) r.OffsetRect(clip.left - r.left, 0);
        if (r.top < clip.top) r.OffsetRect(0, clip.top - r.top);
        // Right and bottom are checked after left and top, so a rectangle larger than the clip
        // ends up aligned to the clip's right and bottom.
        if (r.right > clip.right) r.OffsetRect(clip.right - r.right, 0);
        if (r.bottom > clip.bottom) r.OffsetRect(0, clip.bottom - r.bottom);
      }
    } else {
      if (edges.left) r.left = start.left + dx;
      if (edges.top) r.top = start.top + dy;
      if (edges.right) r.right = start.right + dx;
      if (edges.bottom) r.bottom = start.bottom + dy;
      // Each moved edge is held back from the opposite one by the minimum: with minimum 8 and
      // right at 100, a left edge dragged to 95 stops at 92.
      if (!allowInvert) {
        if (edges.left) r.left = std::min<LONG>(r.left, r.right - minimum.cx);
        if (edges.right) r.right = std::max<LONG>(r.right, r.left + minimum.cx);
        if (edges.top) r.top = std::min<LONG>(r.top, r.bottom - minimum.cy);
        if (edges.bottom) r.bottom = std::max<LONG>(r.bottom, r.top + minimum.cy);
      }
    }
    // AdjustRect sees every candidate rectangle. OnChangedRect runs only when the result differs,
    // and it receives the previous rectangle.
    AdjustRect(handle, &r);
    if (r != m_rect) {
      const CRect old = m_rect;
      m_rect = r;
      OnChangedRect(old);
    }
  };
  // The loop ends true on left button up and false on a cancel (right button or Escape).
  const bool finished = ui::runInputLoop(wnd->GetSafeHwnd(), [&](const MSG& m) {
    const CPoint at(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam));
    switch (m.message) {
      case WM_MOUSEMOVE: follow(at); return ui::InputLoopStep::Continue;
      // The release position is applied before finishing, so the last movement is kept.
      case WM_LBUTTONUP: follow(at); return ui::InputLoopStep::Finish;
      case WM_RBUTTONDOWN: return ui::InputLoopStep::Cancel;
      case WM_KEYDOWN: return m.wParam == VK_ESCAPE ? ui::InputLoopStep::Cancel : ui::InputLoopStep::Continue;
      default: return ui::InputLoopStep::Continue;
    }
  });
  // A cancel restores the start rectangle and reports that change through OnChangedRect too.
  if (!finished) {
    if (m_rect != start) {
      const CRect old = m_rect;
      m_rect = start;
      OnChangedRect(old);
    }
    return FALSE;
  }
  // TRUE only when the rectangle ended up different from where it started.
  return m_rect != start ? TRUE : FALSE;
}
