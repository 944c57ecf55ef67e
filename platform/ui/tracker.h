// The rectangle tracker: a rectangle with a frame and resize handles that the user moves and
// sizes with the mouse, and rubber bands.
//
// - Handles lie outside the rectangle with `resizeOutside`, inside otherwise; each is
//   m_nHandleSize pixels square, at the corners (hit codes 0..3: top-left, top-right,
//   bottom-right, bottom-left) and the middles of the edges (4..7: top, right, bottom, left).
//   GetHandleMask says which are there: the corners always, the middle handles only when the
//   rectangle is long enough for them (more than three handles); a derived class may override it
//   (255 = all eight).
// - HitTest gives the handle under a point, hitMiddle inside the rectangle, hitNothing elsewhere;
//   handles win over the inside.
// - SetCursor (for WM_SETCURSOR with HTCLIENT) sets the cursor of the hit under the mouse: the
//   diagonal, vertical and horizontal size arrows for handles, the four-way arrow inside; it
//   returns FALSE (setting nothing) elsewhere.
// - Track captures the mouse in the given window and runs its own loop (ui::runInputLoop) until
//   the left button is released: inside the rectangle the mouse moves it, on a handle it moves
//   that handle's edges. Without `allowInvert` an edge cannot pass the opposite one: the size
//   stays at least m_sizeMin (default: twice the handle size, set when tracking starts if left
//   0). Escape, the right button or losing the capture cancels and restores the rectangle.
//   TRUE when released with a rectangle different from the start, FALSE otherwise.
//   OnChangedRect is called for every change on the way; AdjustRect may correct each.
// - TrackRubberBand starts an empty rectangle at the point and moves its bottom-right corner
//   with the mouse (inverted rectangles allowed unless told otherwise): m_rect may end with
//   left > right or top > bottom, as the mouse went; NormalizeRect / CRect::NormalizeRect fix that.
// - Draw paints a 1-pixel black frame (solidLine), dotted (dottedLine) and filled black handles.
#pragma once

#include "platform/ui/export.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

class PLATUI_API CRectTracker {
 public:
  enum StyleFlags {
    solidLine = 1,
    dottedLine = 2,
    hatchedBorder = 4,
    resizeInside = 8,
    resizeOutside = 16,
    hatchInside = 32,
  };
  enum TrackerHit {
    hitNothing = -1,
    hitTopLeft = 0,
    hitTopRight = 1,
    hitBottomRight = 2,
    hitBottomLeft = 3,
    hitTop = 4,
    hitRight = 5,
    hitBottom = 6,
    hitLeft = 7,
    hitMiddle = 8,
  };

  CRectTracker() = default;
  CRectTracker(LPCRECT rect, UINT style) : m_rect(*rect), m_nStyle(style) {}
  virtual ~CRectTracker() = default;

  CRect m_rect{0, 0, 0, 0};
  UINT m_nStyle = 0;
  int m_nHandleSize = 4;
  CSize m_sizeMin{0, 0};

  int HitTest(CPoint point) const;
  // The hit code seen the right way round for an inverted rectangle.
  int NormalizeHit(int handle) const;
  BOOL SetCursor(CWnd* wnd, UINT hitTest) const;
  void Draw(CDC* dc) const;
  // The rectangle with its handles (and frame) around it.
  void GetTrueRect(LPRECT rect) const;
  // The rectangle of one handle (0..7), in the same coordinates as m_rect.
  void GetHandleRect(int handle, CRect* rect) const;
  BOOL Track(CWnd* wnd, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);
  BOOL TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert = TRUE);

  virtual UINT GetHandleMask() const;
  virtual void AdjustRect(int handle, LPRECT rect);
  virtual void OnChangedRect(const CRect& oldRect);

 protected:
  int GetHandleSize(LPCRECT rect = nullptr) const;

 private:
  BOOL trackHandle(int handle, CWnd* wnd, CPoint point, BOOL allowInvert, CWnd* clipTo);
};
