// dynMenu: popup menus built from two parallel lists, a level per entry (1 the top level) and an
// entry record (text and kind), and tracked at a screen point. Every grid's context menu is one.
//
// Kinds: 1 normal, 2 check-marked, 3 radio-marked, 4 greyed, 5 separator, 6 submenu (the entries
// after it, one level deeper, go into it), 7 skipped (takes a command id, adds nothing).
// Entries take the command ids 32811, 32812, 32816, 32817, 32818, 32800, 32801, 32802, 32803,
// 32804 in order (kinds 1-4 and 7; separators and submenus take none). Once the tenth id is
// taken no further entry of any kind is added.
//
// Levels: an entry deeper than the current level, or with a level below 1, is skipped. Level 1
// goes into the root; the current level into the submenu opened last at that level; a lower
// level goes back to the submenu open at that level (the deeper ones are closed), and is skipped
// when none is open there.
//
// popup always tracks with TPM_RETURNCMD: the result is the chosen command id, 0 for none, and
// nothing is sent to the owner. The menus live until the next popup or the destructor.
#pragma once

#include <vector>

#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/ui/menu.h"

struct dynMenuEntry {
  enum Kind { kNormal = 1, kChecked, kRadio, kGreyed, kSeparator, kSubmenu, kSkipped };
  Hd_String text;
  int kind = kNormal;
};

class dynMenu {
 public:
  static constexpr int kCommandIds[10] = {32811, 32812, 32816, 32817, 32818, 32800, 32801, 32802, 32803, 32804};

  dynMenu() = default;
  virtual ~dynMenu();
  dynMenu(const dynMenu&) = delete;
  dynMenu& operator=(const dynMenu&) = delete;

  // Builds the menu of `entries` at `levels` (an entry without a level is skipped) and tracks it.
  int popup(UINT flags, int x, int y, CWnd* owner, const Hd_Array<int>& levels, const Hd_Array<dynMenuEntry>& entries);
  // Builds the menu without tracking it (what popup shows); null when nothing could be made.
  HMENU build(const Hd_Array<int>& levels, const Hd_Array<dynMenuEntry>& entries);

  HMENU root() const { return popup_; }

 private:
  void destroyMenus();

  std::vector<HMENU> submenus_;
  HMENU popup_ = nullptr;
};
