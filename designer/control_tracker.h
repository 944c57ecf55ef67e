// CControlTracker: the designer's selection of live controls and what the mouse does to it.
//
// It knows every registered CControlRect (in drawing order; a newly registered one is put on top
// of the dialog's other windows) and the selected ones (in selection order). A left press on the
// dialog (onLButtonDown, point in client pixels):
// - the first registered rectangle hit (handles included) decides: Ctrl toggles its selection,
//   Shift adds it; otherwise it becomes selected (the selection cleared first unless it was
//   selected already) and then a press inside moves the whole selection together (their union
//   rectangle is tracked; each rectangle and its window move by the distance it went), a press on
//   a handle resizes that control alone;
// - nothing hit: with Shift or Ctrl nothing happens; otherwise the selection is cleared, a rubber
//   band is tracked and every rectangle lying wholly inside it is selected.
// The dialog is repainted afterwards. draw() paints the frames and handles of the selection;
// setCursor() gives the cursor of the rectangle under the mouse.
#pragma once

#include <vector>

#include "designer/control_rect.h"
#include "module/export.h"
#include "platform/ui/tracker.h"

class WK_API CControlTracker : public CRectTracker {
 public:
  explicit CControlTracker(CWnd* dlg = nullptr) : dlg_(dlg) {}

  void setDialog(CWnd* dlg) { dlg_ = dlg; }
  CWnd* dialog() const { return dlg_; }

  void add(CControlRect* rect);
  void remove(CControlRect* rect);
  void clearSelection();
  // Selects the registered rectangle whose window has `id`; false when there is none.
  bool selectById(int id, bool clearFirst = false);
  // The window id of the single selected rectangle; -1 unless exactly one is selected.
  int getSingleSelectedId() const;
  std::vector<int> getSelectedIds() const;
  const std::vector<CControlRect*>& selected() const { return selected_; }
  const std::vector<CControlRect*>& registered() const { return rects_; }

  // True when the press hit a rectangle or started a rubber band.
  bool onLButtonDown(UINT flags, CPoint point, bool allowRubberBand = true);
  BOOL setCursor(CWnd* wnd, UINT hitTest) const;
  void draw(CDC* dc) const;

 private:
  void select(CControlRect* rect);
  void unselect(CControlRect* rect);
  void repaint();

  CWnd* dlg_ = nullptr;
  std::vector<CControlRect*> rects_;
  std::vector<CControlRect*> selected_;
};
