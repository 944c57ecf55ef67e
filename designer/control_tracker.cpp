/*
 * Implements the designer's selection of live controls as two lists of CControlRect pointers:
 * every registered rectangle in registration order, and the selected ones in selection order.
 * select, unselect and clearSelection keep the selected list and each rectangle's `selected` flag
 * in step. onLButtonDown walks the registered list, and the first rectangle hit decides the
 * action: toggle, add, move the whole selection or resize one control. To move the selection, this
 * object's own m_rect tracks the union of the selected rectangles. The lists hold pointers without
 * deleting them, so a rectangle has to be removed before it goes away.
 */
#include "designer/control_tracker.h"

#include <algorithm>

namespace {

// Where a press lands on a rectangle: its handles count only while it shows them (selected).
int hitOf(const CControlRect* rect, CPoint point) {
  // Handles lie outside the rectangle (resizeOutside), so an unselected control, which draws none,
  // must not react to presses there.
  const int hit = rect->HitTest(point);
  if (hit == CRectTracker::hitNothing) return hit;
  if (hit != CRectTracker::hitMiddle && !rect->selected) {
    CRect inner = rect->m_rect;
    inner.NormalizeRect();
    // A press 3 pixels left of an unselected control lands in its handle zone but falls outside
    // the normalized rectangle, so it counts as no hit.
    return inner.PtInRect(point) ? CRectTracker::hitMiddle : CRectTracker::hitNothing;
  }
  return hit;
}

}  // namespace

void CControlTracker::add(CControlRect* rect) {
  // Null and duplicate pointers are ignored, so each rectangle is registered at most once.
  if (rect == nullptr || std::find(rects_.begin(), rects_.end(), rect) != rects_.end()) return;
  rects_.push_back(rect);
  // Raising the window to the top of the dialog's z-order keeps window stacking in line with
  // registration order; a rectangle without a window is only listed.
  if (rect->GetSafeHwnd() != nullptr) rect->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CControlTracker::remove(CControlRect* rect) {
  // Unselecting first clears the flag and drops the pointer from the selection, so no stale
  // pointer stays selected once it leaves the registered list.
  unselect(rect);
  std::erase(rects_, rect);
}

void CControlTracker::clearSelection() {
  for (CControlRect* r : selected_) r->selected = false;
  selected_.clear();
}

void CControlTracker::select(CControlRect* rect) {
  // This guard keeps the selected list free of duplicates.
  if (rect->selected) return;
  rect->selected = true;
  selected_.push_back(rect);
}

void CControlTracker::unselect(CControlRect* rect) {
  if (rect == nullptr) return;
  rect->selected = false;
  std::erase(selected_, rect);
}

bool CControlTracker::selectById(int id, bool clearFirst) {
  if (clearFirst) clearSelection();
  for (CControlRect* r : rects_) {
    if (r->GetSafeHwnd() != nullptr && r->GetDlgCtrlID() == id) {
      select(r);
      return true;
    }
  }
  return false;
}

int CControlTracker::getSingleSelectedId() const {
  // Also -1 when the one selected rectangle has no window, so callers never read an id from a
  // missing window.
  if (selected_.size() != 1 || selected_.front()->GetSafeHwnd() == nullptr) return -1;
  return selected_.front()->GetDlgCtrlID();
}

std::vector<int> CControlTracker::getSelectedIds() const {
  std::vector<int> ids;
  for (const CControlRect* r : selected_) {
    if (r->GetSafeHwnd() != nullptr) ids.push_back(r->GetDlgCtrlID());
  }
  return ids;
}

void CControlTracker::repaint() {
  if (dlg_ != nullptr && dlg_->GetSafeHwnd() != nullptr) dlg_->Invalidate(TRUE);
}

bool CControlTracker::onLButtonDown(UINT flags, CPoint point, bool allowRubberBand) {
  if (dlg_ == nullptr || dlg_->GetSafeHwnd() == nullptr) return false;
  const bool ctrl = (flags & MK_CONTROL) != 0;
  const bool shift = (flags & MK_SHIFT) != 0;
  for (CControlRect* rect : rects_) {
    const int hit = hitOf(rect, point);
    if (hit == hitNothing) continue;
    // Ctrl is tested before Shift, so holding both toggles.
    if (ctrl) {
      if (rect->selected)
        unselect(rect);
      else
        select(rect);
    } else if (shift) {
      select(rect);
    } else {
      // Pressing a member that is already selected keeps the whole multi-selection, so it can be
      // dragged as one.
      if (!rect->selected) {
        clearSelection();
        select(rect);
      }
      if (hit == hitMiddle) {
        // The selection moves as one: track the union and shift every member by its travel.
        CRect all;
        for (const CControlRect* s : selected_) {
          CRect r = s->m_rect;
          r.NormalizeRect();
          // The union is seeded with the first member rather than grown from an empty rectangle.
          if (all.IsRectEmpty())
            all = r;
          else
            all.UnionRect(all, r);
        }
        m_rect = all;
        // FALSE forbids inverting the rectangle while it is dragged.
        if (Track(dlg_, point, FALSE)) {
          // The union is dragged from left 40 to 55: dx is 15, and every selected rectangle and
          // its window move 15 pixels right.
          const int dx = m_rect.left - all.left;
          const int dy = m_rect.top - all.top;
          for (CControlRect* s : selected_) {
            s->m_rect.OffsetRect(dx, dy);
            s->syncWindow();
          }
        }
      } else if (rect->Track(dlg_, point, FALSE)) {
        rect->syncWindow();
      }
    }
    repaint();
    return true;
  }
  // A miss with Ctrl or Shift held, or with the rubber band turned off, returns false and leaves
  // the selection as it was.
  if (ctrl || shift || !allowRubberBand) return false;
  clearSelection();
  // TRUE lets the band be dragged in any direction, which is why it is normalized before use.
  if (TrackRubberBand(dlg_, point, TRUE)) {
    CRect band = m_rect;
    band.NormalizeRect();
    for (CControlRect* rect : rects_) {
      CRect r = rect->m_rect;
      r.NormalizeRect();
      // Only rectangles lying wholly inside the band are selected; a control the band covers only
      // partly stays unselected.
      if (r.left >= band.left && r.right <= band.right && r.top >= band.top && r.bottom <= band.bottom) select(rect);
    }
  }
  repaint();
  return true;
}

BOOL CControlTracker::setCursor(CWnd* wnd, UINT hitTest) const {
  for (const CControlRect* rect : rects_) {
    // The first registered rectangle that sets a cursor wins, matching the order in which presses
    // are hit-tested.
    if (rect->SetCursor(wnd, hitTest)) return TRUE;
  }
  return FALSE;
}

void CControlTracker::draw(CDC* dc) const {
  // Only the selection gets frames and handles; unselected controls draw nothing here.
  for (const CControlRect* rect : selected_) rect->Draw(dc);
}
