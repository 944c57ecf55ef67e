/*
 * Builds a Win32 popup menu tree from a parallel list of levels and entry records, then tracks it.
 * The root handle and every created submenu handle are kept, so the next build or the destructor
 * can free them. build walks the entries once and keeps a stack of the submenus that are open.
 * popup calls build and then runs TrackPopupMenu on the root.
 */
#include "components/dyn_menu.h"

#include <utility>

dynMenu::~dynMenu() { destroyMenus(); }

void dynMenu::destroyMenus() {
  // The root destroys the submenus appended to it; a submenu never attached is destroyed alone.
  if (popup_ != nullptr) ::DestroyMenu(popup_);
  for (HMENU m : submenus_)
    if (::IsMenu(m)) ::DestroyMenu(m);
  submenus_.clear();
  popup_ = nullptr;
}

HMENU dynMenu::build(const Hd_Array<int>& levels, const Hd_Array<dynMenuEntry>& entries) {
  destroyMenus();
  popup_ = ::CreatePopupMenu();
  if (popup_ == nullptr) return nullptr;
  constexpr int kIds = static_cast<int>(std::size(kCommandIds));
  int current = 1;
  // index counts the command ids handed out so far. It starts at -1, so the first id taken is
  // kCopy's neighbour in the table, kCommandIds[0].
  int index = -1;
  std::vector<std::pair<int, HMENU>> open;  // the submenus open below the root, by level
  const int n = std::min(levels.length(), entries.length());
  for (int k = 0; k < n; ++k) {
    const int level = levels[k];
    const dynMenuEntry& e = entries[k];
    // current is the deepest level the next entry may have. It starts at 1, is the level of the
    // last placed entry, and is one more than that right after a submenu.
    if (level > current || level < 1) continue;
    HMENU target = popup_;
    if (level == 1) {
      open.clear();
    } else {
      while (!open.empty() && open.back().first > level) open.pop_back();
      if (open.empty() || open.back().first != level) continue;
      target = open.back().second;
    }
    current = level;
    // Once index reaches 9, all ten ids are used. Then 10 < 11 holds, and every later entry is
    // dropped.
    if (kIds < index + 2) continue;  // the ten ids are taken
    switch (e.kind) {
      case dynMenuEntry::kSkipped: ++index; break;
      case dynMenuEntry::kSubmenu: {
        HMENU sub = ::CreatePopupMenu();
        if (sub == nullptr) break;
        submenus_.push_back(sub);
        ::AppendMenuW(target, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), e.text.c_str());
        // Example: a submenu at level 1 pushes (2, sub) and sets current to 2, so the level-2
        // entries after it land in it. If CreatePopupMenu fails, current stays where it was and
        // deeper entries are skipped.
        open.emplace_back(++current, sub);
        break;
      }
      case dynMenuEntry::kSeparator: ::AppendMenuW(target, MF_SEPARATOR, 0, nullptr); break;
      default: {
        ++index;
        UINT flags = MF_STRING;
        if (e.kind == dynMenuEntry::kGreyed) flags |= MF_GRAYED;
        if (e.kind == dynMenuEntry::kChecked) flags |= MF_CHECKED;
        if (e.kind == dynMenuEntry::kRadio) flags |= MF_CHECKED | MFT_RADIOCHECK;
        ::AppendMenuW(target, flags, static_cast<UINT_PTR>(kCommandIds[index]), e.text.c_str());
        break;
      }
    }
  }
  return popup_;
}

int dynMenu::popup(UINT flags, int x, int y, CWnd* owner, const Hd_Array<int>& levels,
                   const Hd_Array<dynMenuEntry>& entries) {
  if (build(levels, entries) == nullptr) return 0;
  const HWND ownerWindow = owner != nullptr ? owner->m_hWnd : nullptr;
  return ::TrackPopupMenu(popup_, flags | TPM_RETURNCMD, x, y, 0, ownerWindow, nullptr);
}
