/*
 * Moves a parent window's child controls when the parent is resized. registerParent records the
 * parent's window rectangle and each non-toolbar child's rectangle in client coordinates.
 * setAnchors stores modes for one child. apply re-places every entry that is still a window from
 * those recorded rectangles, one axis at a time through place.
 */
#include "components/anchor_layout.h"

#include "platform/ui/defs.h"

namespace {

// One axis: the new start and end of an edge pair.
void place(LONG start, LONG end, int mode, int size, int size0, LONG& newStart, LONG& newEnd) {
  // A registered size of 0 keeps the scale at 1, which avoids a division by zero. For example,
  // size0 200 and size 300 give a scale of 1.5, and mode 0 maps the edges 10..50 to 15..75.
  const double scale = size0 != 0 ? static_cast<double>(size) / size0 : 1.0;
  if ((mode & AnchorLayout::kKeepStart) != 0) newStart = start;
  else if ((mode & AnchorLayout::kKeepSize) != 0 && (mode & AnchorLayout::kFollowEnd) != 0) newStart = size + start - size0;
  else newStart = static_cast<LONG>(start * scale);
  // With mode 5 the same edges 10..50 become 300+10-200 = 110 and 300+50-200 = 150, so both move
  // by the 100 the parent grew.
  if ((mode & AnchorLayout::kFollowEnd) != 0) newEnd = size + end - size0;
  else if ((mode & AnchorLayout::kKeepSize) != 0) newEnd = newStart + (end - start);
  else newEnd = static_cast<LONG>(end * scale);
}

}  // namespace

AnchorLayout::~AnchorLayout() = default;

void AnchorLayout::registerParent(HWND parent) {
  parent_ = parent;
  entries_.clear();
  parentRect_ = RECT{};
  if (!IsWindow(parent)) return;
  GetWindowRect(parent, &parentRect_);
  for (HWND child : ui::childWindows(parent)) {
    if (ui::isClass(child, L"ToolbarWindow32")) continue;
    Entry e;
    e.hwnd = child;
    GetWindowRect(child, &e.rect);
    // The rectangle's two corners are mapped from screen coordinates into the parent's client
    // coordinates, the frame in which apply later positions the children.
    MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&e.rect), 2);
    entries_.push_back(e);
  }
}

bool AnchorLayout::setAnchors(int id, int horizontal, int vertical) {
  for (Entry& e : entries_) {
    if (IsWindow(e.hwnd) && GetParent(e.hwnd) == parent_ && GetDlgCtrlID(e.hwnd) == id) {
      e.horizontal = horizontal;
      e.vertical = vertical;
      return true;
    }
  }
  return false;
}

void AnchorLayout::apply() {
  if (!IsWindow(parent_)) return;
  RECT now;
  GetWindowRect(parent_, &now);
  const int w = now.right - now.left, h = now.bottom - now.top;
  // Both sizes come from window rectangles with the frame included, so frame thickness cancels out
  // and only the parent's growth counts.
  const int w0 = parentRect_.right - parentRect_.left, h0 = parentRect_.bottom - parentRect_.top;
  HDWP batch = BeginDeferWindowPos(static_cast<int>(entries_.size()));
  for (const Entry& e : entries_) {
    if (!IsWindow(e.hwnd)) continue;
    LONG left = 0, right = 0, top = 0, bottom = 0;
    place(e.rect.left, e.rect.right, e.horizontal, w, w0, left, right);
    place(e.rect.top, e.rect.bottom, e.vertical, h, h0, top, bottom);
    batch = DeferWindowPos(batch, e.hwnd, nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  EndDeferWindowPos(batch);
}
