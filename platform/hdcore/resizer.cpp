/*
 * Lays out a dialog's child controls from a rule table. Init checks every entry, then records the
 * dialog's client rectangle and the starting rectangle of each control and reference control; a
 * failed Init leaves the object unready. Move works through the entries in table order. It turns
 * each edge rule into a new coordinate from those base rectangles, keeps finished rectangles in
 * `placed` so later entries that refer to them see the new position, and applies all moves in one
 * deferred window-position batch.
 */
#include "platform/hdcore/resizer.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool horizontal(int side) { return side == CResizer::eLeft || side == CResizer::eRight; }

int sideOf(const CRect& r, int side) {
  switch (side) {
    case CResizer::eLeft:
      return r.left;
    case CResizer::eTop:
      return r.top;
    case CResizer::eRight:
      return r.right;
    default:
      return r.bottom;
  }
}

int sizeAlong(const CRect& r, int side) { return horizontal(side) ? r.Width() : r.Height(); }

// offset * now / base, rounded half away from zero (base > 0).
int scale(int offset, int now, int base) {
  const long long num = static_cast<long long>(offset) * now;
  const long long q = (std::llabs(num) * 2 + base) / (2LL * base);
  return static_cast<int>(num < 0 ? -q : q);
}

// A child's rectangle in its dialog's client pixels.
CRect rectInDialog(HWND dlg, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  // With a null source window the two points of the RECT are mapped from screen coordinates into
  // the dialog's client coordinates.
  MapWindowPoints(nullptr, dlg, reinterpret_cast<LPPOINT>(&r), 2);
  return CRect(r);
}

// A rule of kind 1 or 2 may follow a side of its own axis only.
bool validFollow(const CResizer::CBorder& b, bool horizontalEdge, int id) {
  if (b.kind != CResizer::eFixed && b.kind != CResizer::eProportional) return false;
  // The side must lie on the same axis as the edge, so a left edge cannot follow a top side.
  if (b.side < CResizer::eLeft || b.side > CResizer::eBottom || horizontal(b.side) != horizontalEdge) return false;
  return b.relative != id;
}

bool valid(const CResizer::CBorderInfo& e) {
  if (e.id == 0) return false;
  if (!validFollow(e.left, true, e.id) || !validFollow(e.top, false, e.id)) return false;
  // Only the right edge may take kind 3 and only the bottom edge kind 4; any other edge with kind
  // 3 or 4 fails validFollow.
  if (e.right.kind != CResizer::eWidth && !validFollow(e.right, true, e.id)) return false;
  if (e.bottom.kind != CResizer::eHeight && !validFollow(e.bottom, false, e.id)) return false;
  return true;
}

}  // namespace

bool CResizer::Init(CWnd* dlg, std::span<const CBorderInfo> table) {
  // State is cleared before any check, so a refused table also leaves Move returning false until a
  // later Init succeeds.
  ready_ = false;
  table_.clear();
  base_.clear();
  dlg_ = nullptr;
  if (dlg == nullptr || !IsWindow(dlg->m_hWnd)) return false;
  for (const CBorderInfo& e : table) {
    if (!valid(e)) return false;
  }
  dlg_ = dlg->m_hWnd;
  table_.assign(table.begin(), table.end());
  GetClientRect(dlg_, &baseClient_);
  for (const CBorderInfo& e : table_) {
    // Every id the table mentions gets one base rectangle, taken before anything moves; an id with
    // no window in the dialog gets none, which makes Move skip any entry that depends on it.
    for (const int id : {e.id, e.left.relative, e.top.relative, e.right.relative, e.bottom.relative}) {
      if (id == 0 || base_.contains(id)) continue;
      if (HWND h = GetDlgItem(dlg_, id)) base_[id] = rectInDialog(dlg_, h);
    }
  }
  ready_ = true;
  return true;
}

bool CResizer::Move() {
  if (!ready_ || !IsWindow(dlg_)) return false;
  CRect client;
  GetClientRect(dlg_, &client);
  // Lets an entry that refers to an earlier entry see that control's new rectangle rather than its
  // old one.
  std::map<int, CRect> placed;  // new rectangles of the entries resolved so far

  // The reference's rectangle at Init and now; false when it is missing.
  auto reference = [&](int id, CRect& before, CRect& now) {
    if (id == 0) {
      before = baseClient_;
      now = client;
      return true;
    }
    const auto b = base_.find(id);
    // A reference with no base rectangle from Init counts as missing, even if the control exists
    // now.
    if (b == base_.end()) return false;
    before = b->second;
    if (const auto p = placed.find(id); p != placed.end()) {
      now = p->second;
      return true;
    }
    HWND h = GetDlgItem(dlg_, id);
    if (h == nullptr) return false;
    now = rectInDialog(dlg_, h);
    return true;
  };
  auto follow = [&](const CBorder& rule, int edgeAtInit, int& edge) {
    CRect before, now;
    if (!reference(rule.relative, before, now)) return false;
    // Example: edge at 200 following a reference's right side at 180 gives offset 20; if the right
    // side is now at 280, eFixed gives 300, and eProportional with width 100 growing to 150 gives
    // 280 + 30 = 310.
    const int offset = edgeAtInit - sideOf(before, rule.side);
    const int baseSize = sizeAlong(before, rule.side);
    // A reference that had zero size at Init cannot be scaled, so its offset is kept as it was.
    const bool scaled = rule.kind == eProportional && baseSize > 0;
    edge = sideOf(now, rule.side) + (scaled ? scale(offset, sizeAlong(now, rule.side), baseSize) : offset);
    return true;
  };

  std::vector<std::pair<HWND, CRect>> moves;
  for (const CBorderInfo& e : table_) {
    const auto b = base_.find(e.id);
    HWND h = GetDlgItem(dlg_, e.id);
    if (b == base_.end() || h == nullptr) continue;
    const CRect& start = b->second;
    CRect r;
    // If any edge fails, the whole entry is skipped and the control stays where it is; no partial
    // moves happen.
    if (!follow(e.left, start.left, r.left) || !follow(e.top, start.top, r.top)) continue;
    if (e.right.kind == eWidth)
      r.right = r.left + start.Width();
    else if (!follow(e.right, start.right, r.right))
      continue;
    if (e.bottom.kind == eHeight)
      r.bottom = r.top + start.Height();
    else if (!follow(e.bottom, start.bottom, r.bottom))
      continue;
    // Clamps the rectangle after all edges are computed, so a shrunken reference cannot invert it.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    placed[e.id] = r;
    moves.emplace_back(h, r);
  }

  HDWP batch = BeginDeferWindowPos(static_cast<int>(moves.size()));
  for (const auto& [h, r] : moves) {
    // Once DeferWindowPos fails the handle is null, and the remaining moves are not queued.
    if (batch != nullptr) {
      batch = DeferWindowPos(batch, h, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // Returns true only when every deferral succeeded and the batch was applied.
  return batch != nullptr && EndDeferWindowPos(batch) != FALSE;
}
