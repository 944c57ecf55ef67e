/*
 * Moves and resizes dialog controls when the dialog's client area changes. Add records each
 * control's rectangle and the client size at that moment. place applies the change in size to each
 * axis according to that axis's anchor. Move works out every new rectangle first and then applies
 * them all in one deferred batch. Init must come first: without a bound dialog, Add, Move and
 * ShowControls do nothing.
 */
#include "platform/hdcore/gv_resizer.h"

#include <algorithm>

namespace {

// The new start and end of an edge pair along one axis.
void placeAxis(GvResizeControl::Anchor anchor, int delta, LONG& start, LONG& end) {
  switch (anchor) {
    case GvResizeControl::eKeep:
      break;
    case GvResizeControl::eFollow:
      start += delta;
      end += delta;
      break;
    case GvResizeControl::eStretch:
      // std::max stops the end from passing the start. Example: a control 30 wide whose dialog
      // shrinks by 50 ends at width 0.
      end = std::max(start, end + delta);
      break;
  }
}

CRect rectInDialog(HWND dlg, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  // GetWindowRect gives screen coordinates. Mapping both corners into the dialog's client
  // coordinates gives the form used when the child is placed.
  MapWindowPoints(nullptr, dlg, reinterpret_cast<LPPOINT>(&r), 2);
  return CRect(r);
}

CSize clientSize(HWND dlg) {
  RECT r;
  GetClientRect(dlg, &r);
  return CSize(r.right - r.left, r.bottom - r.top);
}

}  // namespace

GvResizeControl::GvResizeControl(int id, Anchor horizontal, Anchor vertical, Hd_String name, const CRect& rect,
                                 const CSize& client)
    : id_(id), horizontal_(horizontal), vertical_(vertical), name_(std::move(name)), rect_(rect), client_(client) {}

CRect GvResizeControl::place(const CSize& client) const {
  CRect r = rect_;
  // Example: registered at client width 400 with left 100 and right 180, and now 460 wide, so d =
  // 60. eFollow gives 160 and 240; eStretch gives 100 and 240.
  placeAxis(horizontal_, client.cx - client_.cx, r.left, r.right);
  placeAxis(vertical_, client.cy - client_.cy, r.top, r.bottom);
  return r;
}

bool GvResizer::Init(CWnd* dlg) {
  controls_.clear();
  dlg_ = dlg != nullptr && IsWindow(dlg->m_hWnd) ? dlg->m_hWnd : nullptr;
  return dlg_ != nullptr;
}

bool GvResizer::Add(int id, GvResizeControl::Anchor horizontal, GvResizeControl::Anchor vertical,
                    const Hd_String& name) {
  if (!IsWindow(dlg_)) return false;
  HWND h = GetDlgItem(dlg_, id);
  if (h == nullptr) return false;
  // Drops any earlier entry for this id, so adding an id again replaces its registration.
  std::erase_if(controls_, [id](const GvResizeControl& c) { return c.id() == id; });
  controls_.emplace_back(id, horizontal, vertical, name, rectInDialog(dlg_, h), clientSize(dlg_));
  return true;
}

bool GvResizer::Move() {
  if (!IsWindow(dlg_)) return false;
  const CSize client = clientSize(dlg_);
  std::vector<std::pair<HWND, CRect>> moves;
  for (const GvResizeControl& c : controls_) {
    // Controls that no longer exist are skipped, and the batch is sized to the moves that remain.
    if (HWND h = GetDlgItem(dlg_, c.id())) moves.emplace_back(h, c.place(client));
  }
  HDWP batch = BeginDeferWindowPos(static_cast<int>(moves.size()));
  for (const auto& [h, r] : moves) {
    if (batch != nullptr) {
      // A failed DeferWindowPos gives null. The remaining calls are then skipped and Move returns
      // false.
      batch = DeferWindowPos(batch, h, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return batch != nullptr && EndDeferWindowPos(batch) != FALSE;
}

int GvResizer::ShowControls(const Hd_String& name, bool show) {
  if (!IsWindow(dlg_) || name.isEmpty()) return 0;
  int count = 0;
  for (const GvResizeControl& c : controls_) {
    // Names are compared ignoring letter case. Because an empty name returns 0 earlier, controls
    // registered without a name are never matched.
    if (!c.name().equal(name, false)) continue;
    if (HWND h = GetDlgItem(dlg_, c.id())) {
      ShowWindow(h, show ? SW_SHOW : SW_HIDE);
      ++count;
    }
  }
  return count;
}
