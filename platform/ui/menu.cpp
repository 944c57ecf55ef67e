/*
 * Keeps menus as records in a handle table keyed by HMENU. Each record is an ordered vector of
 * MenuEntry plus an optional CMenu wrapper that FromHandle creates on demand. The Win32-style
 * functions look the record up on every call, so a handle that was already destroyed makes them
 * return their failure value. entryOf resolves an item either by position in one menu or by
 * command id, searching depth-first through the submenus. TrackPopupMenu sends WM_INITMENUPOPUP,
 * asks the modal driver for a choice, checks that choice with choosable, and then either returns
 * it or posts WM_COMMAND.
 */
#include "platform/ui/menu.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <utility>

#include "platform/ui/driver.h"
#include "platform/ui/handle_table.h"
#include "platform/win/text.h"

namespace ui {
namespace {

// entries are kept in display order. wrapper stays null until FromHandle asks for it; after that
// the record owns it, so the CMenu lives exactly as long as the record.
struct Menu {
  std::vector<MenuEntry> entries;
  std::unique_ptr<CMenu> wrapper;
};

// The table is allocated once and never deleted, so lookups made from other objects' destructors
// at program exit still find it.
detail::HandleTable<Menu>& menus() {
  static auto* m = new detail::HandleTable<Menu>(0x20000);
  return *m;
}

Menu* findMenu(HMENU h) { return menus().find(h); }

// The value the table hands back becomes the HMENU, and findMenu maps it back through the same
// table. The new record has no entries and no wrapper.
HMENU newMenu() { return reinterpret_cast<HMENU>(menus().add(Menu{})); }

// The entry an item names: by position, or by command id searched through the submenus.
MenuEntry* entryOf(HMENU h, UINT item, UINT flags, HMENU* owner = nullptr) {
  Menu* m = findMenu(h);
  if (m == nullptr) return nullptr;
  // By position, only this menu is looked at, with no recursion. Positions count separators and
  // popup headers too.
  if ((flags & MF_BYPOSITION) != 0) {
    if (item >= m->entries.size()) return nullptr;
    if (owner != nullptr) *owner = h;
    return &m->entries[item];
  }
  // The first pass matches only plain command entries of this menu. Separators and popup headers
  // are skipped, even though makeEntry leaves a popup's id at 0.
  for (auto& e : m->entries) {
    if (!e.separator() && (e.flags & MF_POPUP) == 0 && e.id == item) {
      if (owner != nullptr) *owner = h;
      return &e;
    }
  }
  // The second pass descends depth-first in entry order, and the first match wins. With menu A =
  // [Copy 10, popup B = [Paste 11]], entryOf(A, 11, by command) finds nothing in A, recurses into
  // B, and sets *owner = B. removeEntry needs that owner to erase the entry.
  for (auto& e : m->entries) {
    if (e.submenu != nullptr) {
      if (MenuEntry* found = entryOf(e.submenu, item, flags, owner)) return found;
    }
  }
  return nullptr;
}

MenuEntry makeEntry(UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text) {
  MenuEntry e;
  // MF_BYPOSITION describes how the call addressed the item, not the item itself, so it is not
  // stored.
  e.flags = flags & ~MF_BYPOSITION;
  // With MF_POPUP the argument is the submenu handle and id stays 0. Otherwise it is the command
  // id and submenu stays null.
  if ((flags & MF_POPUP) != 0) e.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
  else e.id = static_cast<UINT>(idOrSubmenu);
  // A separator keeps an empty text even when a text is passed.
  if ((flags & MF_SEPARATOR) == 0 && text != nullptr) e.text = text;
  return e;
}

// An id counts as choosable only if it belongs to an enabled, non-separator entry of this menu or
// of a submenu reached through enabled popup headers. A greyed popup header therefore hides its
// whole submenu. Id 0 never counts, because 0 means "no choice".
bool choosable(HMENU h, UINT id) {
  Menu* m = findMenu(h);
  if (m == nullptr || id == 0) return false;
  for (const auto& e : m->entries) {
    if (e.separator() || !e.enabled()) continue;
    if (e.submenu != nullptr ? choosable(e.submenu, id) : e.id == id) return true;
  }
  return false;
}

void dumpInto(HMENU h, int depth, std::wstring& out) {
  // menuEntries returns a copy, so the walk runs over a snapshot of each menu.
  for (const auto& e : menuEntries(h)) {
    out += std::wstring(static_cast<std::size_t>(depth) * 2, L' ');
    if (e.separator()) {
      out += L"-\n";
      continue;
    }
    out += L"\"" + e.text + L"\"";
    if (e.submenu != nullptr) out += L" >";
    else out += L" " + std::to_wstring(e.id);
    std::wstring marks;
    // The radio word is only printed when the entry is also checked. A depth-1 checked radio entry
    // "Copy" with id 5 prints as `  "Copy" 5 radio`.
    if (e.checked()) marks += (e.flags & MFT_RADIOCHECK) != 0 ? L" radio" : L" checked";
    if (!e.enabled()) marks += L" greyed";
    out += marks + L"\n";
    if (e.submenu != nullptr) dumpInto(e.submenu, depth + 1, out);
  }
}

}  // namespace

// The result is a copy, so editing it does not change the menu.
std::vector<MenuEntry> menuEntries(HMENU menu) {
  Menu* m = findMenu(menu);
  return m != nullptr ? m->entries : std::vector<MenuEntry>();
}

// Cuts the text at the first tab, then drops each '&' and keeps the character after it. "Save
// &As\tCtrl+S" gives "Save As", and "R&&D" gives "R&D". A lone '&' at the end is dropped.
std::wstring menuLabel(const std::wstring& text) {
  std::wstring t = text.substr(0, text.find(L'\t'));
  std::wstring out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == L'&' && i + 1 < t.size()) {
      ++i;
      out += t[i];
    } else if (t[i] != L'&') {
      out += t[i];
    }
  }
  return out;
}

std::wstring dumpMenu(HMENU menu) {
  std::wstring out;
  dumpInto(menu, 0, out);
  return out;
}

}  // namespace ui

// Menu bars and popups are the same kind of record here.
HMENU CreatePopupMenu() { return ui::newMenu(); }
HMENU CreateMenu() { return ui::newMenu(); }

// Submenu handles are collected before the erase, because erasing frees the entries vector.
// Clearing the wrapper's m_hMenu first makes its destructor see null, so it does not destroy the
// menu a second time.
BOOL DestroyMenu(HMENU menu) {
  ui::Menu* m = ui::findMenu(menu);
  if (m == nullptr) return FALSE;
  std::vector<HMENU> subs;
  for (const auto& e : m->entries) {
    if (e.submenu != nullptr) subs.push_back(e.submenu);
  }
  if (m->wrapper) m->wrapper->m_hMenu = nullptr;
  // The wrapper object must outlive the erase of its own entry.
  std::unique_ptr<CMenu> keep = std::move(m->wrapper);
  ui::menus().erase(menu);
  // The wrapper is deleted only after its record is gone.
  keep.reset();
  // Submenus are destroyed after the parent. A handle that is already gone just yields FALSE.
  for (HMENU s : subs) DestroyMenu(s);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return ui::findMenu(menu) != nullptr ? TRUE : FALSE; }

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text) {
  ui::Menu* m = ui::findMenu(menu);
  if (m == nullptr) return FALSE;
  // A popup entry must name a live menu; otherwise nothing is added.
  if ((flags & MF_POPUP) != 0 && ui::findMenu(reinterpret_cast<HMENU>(idOrSubmenu)) == nullptr) return FALSE;
  m->entries.push_back(ui::makeEntry(flags, idOrSubmenu, text));
  return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text) {
  ui::Menu* m = ui::findMenu(menu);
  if (m == nullptr) return FALSE;
  if ((flags & MF_POPUP) != 0 && ui::findMenu(reinterpret_cast<HMENU>(idOrSubmenu)) == nullptr) return FALSE;
  // By command, only this menu's own plain entries are searched. An id that is not found appends,
  // and so does a position past the end: with 3 entries, position 7 gives at = 3.
  std::size_t at = m->entries.size();
  if ((flags & MF_BYPOSITION) != 0) {
    at = std::min<std::size_t>(position, m->entries.size());
  } else {
    for (std::size_t i = 0; i < m->entries.size(); ++i) {
      if (m->entries[i].id == position && m->entries[i].submenu == nullptr && !m->entries[i].separator()) {
        at = i;
        break;
      }
    }
  }
  // The new entry goes before the entry that was found.
  m->entries.insert(m->entries.begin() + static_cast<std::ptrdiff_t>(at), ui::makeEntry(flags, idOrSubmenu, text));
  return TRUE;
}

namespace {
BOOL removeEntry(HMENU menu, UINT position, UINT flags, bool destroy) {
  HMENU owner = nullptr;
  ui::MenuEntry* e = ui::entryOf(menu, position, flags, &owner);
  if (e == nullptr) return FALSE;
  ui::Menu* m = ui::findMenu(owner);
  // The submenu handle is copied now because e dangles after the erase. The index comes from the
  // pointer difference within the owner's vector.
  const HMENU sub = e->submenu;
  m->entries.erase(m->entries.begin() + (e - m->entries.data()));
  // DeleteMenu destroys the detached submenu. RemoveMenu leaves it alive for the caller.
  if (destroy && sub != nullptr) DestroyMenu(sub);
  return TRUE;
}
}  // namespace

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return removeEntry(menu, position, flags, true); }
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return removeEntry(menu, position, flags, false); }

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  ui::MenuEntry* e = ui::entryOf(menu, item, flags);
  if (e == nullptr) return static_cast<DWORD>(-1);
  // Only the MF_CHECKED bit of flags is applied, and only the old check bit is returned.
  // MFT_RADIOCHECK is left as it was.
  const DWORD old = e->flags & MF_CHECKED;
  e->flags = (e->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

// Only this menu's own entries are looked at; separators and popup headers are skipped even inside
// the range. For ids 10..12 with check 11, entries 10 and 12 lose MF_CHECKED and 11 gains
// MF_CHECKED|MFT_RADIOCHECK. The result is FALSE when no entry in range matched check, although
// the others are still cleared.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  ui::Menu* m = ui::findMenu(menu);
  if (m == nullptr) return FALSE;
  bool found = false;
  for (std::size_t i = 0; i < m->entries.size(); ++i) {
    ui::MenuEntry& e = m->entries[i];
    const UINT key = (flags & MF_BYPOSITION) != 0 ? static_cast<UINT>(i) : e.id;
    if (e.separator() || e.submenu != nullptr || key < first || key > last) continue;
    if (key == check) {
      e.flags |= MF_CHECKED | MFT_RADIOCHECK;
      found = true;
    } else {
      e.flags &= ~MF_CHECKED;
    }
  }
  return found ? TRUE : FALSE;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  ui::MenuEntry* e = ui::entryOf(menu, item, flags);
  // -1 signals that no such entry exists. Otherwise the old grey and disabled bits are returned,
  // and the other bits of flags are ignored.
  if (e == nullptr) return -1;
  const BOOL old = static_cast<BOOL>(e->flags & (MF_GRAYED | MF_DISABLED));
  e->flags = (e->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

int GetMenuItemCount(HMENU menu) {
  ui::Menu* m = ui::findMenu(menu);
  return m != nullptr ? static_cast<int>(m->entries.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  ui::Menu* m = ui::findMenu(menu);
  // -1 for a bad position or a popup header, and 0 for a separator.
  if (m == nullptr || position < 0 || position >= static_cast<int>(m->entries.size())) return static_cast<UINT>(-1);
  const ui::MenuEntry& e = m->entries[static_cast<std::size_t>(position)];
  if (e.submenu != nullptr) return static_cast<UINT>(-1);
  return e.separator() ? 0 : e.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  ui::Menu* m = ui::findMenu(menu);
  if (m == nullptr || position < 0 || position >= static_cast<int>(m->entries.size())) return nullptr;
  return m->entries[static_cast<std::size_t>(position)].submenu;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  ui::MenuEntry* e = ui::entryOf(menu, item, flags);
  if (e == nullptr) return static_cast<UINT>(-1);
  UINT state = e->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP | MFT_RADIOCHECK);
  // For a popup header, the submenu's entry count goes in bits 8 and up: three entries give
  // MF_POPUP | (3 << 8).
  if (e->submenu != nullptr) state |= static_cast<UINT>(GetMenuItemCount(e->submenu)) << 8;
  return state;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags) {
  ui::MenuEntry* e = ui::entryOf(menu, item, flags);
  if (e == nullptr) return 0;
  // A null buffer or a size <= 0 is a length query, returning the text length without the
  // terminator.
  if (buffer == nullptr || size <= 0) return static_cast<int>(e->text.size());
  // The copy is cut to size-1 characters and always terminated. "Open" with size 3 gives "Op" and
  // returns 2.
  const int n = std::min(static_cast<int>(e->text.size()), size - 1);
  std::wmemcpy(buffer, e->text.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
  if (ui::findMenu(menu) == nullptr) return FALSE;
  // The message is sent synchronously, so the owner's handler can change the entries before the
  // driver sees them.
  if (IsWindow(owner)) SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  // The WM_INITMENUPOPUP handler may have destroyed the menu, so it is looked up again.
  if (ui::findMenu(menu) == nullptr) return FALSE;
  ui::PopupMenuRequest request;
  request.menu = menu;
  request.owner = owner;
  request.at = POINT{x, y};
  request.flags = flags;
  UINT id = ui::modalDriver().popupMenu(request);
  // A choice the menu could not offer is reported and treated as no choice.
  if (id != 0 && !ui::choosable(menu, id)) {
    ui::reportFailure(L"popup menu of " + ui::describeWindow(owner) + L": command " + std::to_wstring(id) +
                      L" is no entry that can be chosen");
    id = 0;
  }
  if ((flags & TPM_RETURNCMD) != 0) return static_cast<BOOL>(id);
  // The message is posted, not sent, so the owner handles it after TrackPopupMenu returns. The
  // high word of wParam is 0.
  if (id != 0 && (flags & TPM_NONOTIFY) == 0 && IsWindow(owner)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
  return TRUE;
}

// --- CMenu ---

CMenu::~CMenu() {
  if (m_hMenu != nullptr) {
    ui::Menu* m = ui::findMenu(m_hMenu);
    // The menu is destroyed only when this object is not the table's own wrapper, so wrappers from
    // FromHandle never destroy.
    if (m == nullptr || m->wrapper.get() != this) ::DestroyMenu(m_hMenu);
  }
}

CMenu* CMenu::FromHandle(HMENU menu) {
  ui::Menu* m = ui::findMenu(menu);
  if (m == nullptr) return nullptr;
  // The wrapper is created once per record; later calls return the same pointer until the menu is
  // destroyed.
  if (!m->wrapper) {
    m->wrapper = std::make_unique<CMenu>();
    m->wrapper->m_hMenu = menu;
  }
  return m->wrapper.get();
}

BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  // Detach runs first so m_hMenu is already null when the menu goes.
  return ::DestroyMenu(Detach());
}
BOOL CMenu::Attach(HMENU menu) {
  // Attach refuses a null handle and refuses to replace a handle it already holds.
  if (m_hMenu != nullptr || menu == nullptr) return FALSE;
  m_hMenu = menu;
  return TRUE;
}
HMENU CMenu::Detach() { return std::exchange(m_hMenu, nullptr); }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text) { return ::AppendMenuW(m_hMenu, flags, idOrSubmenu, text); }
BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text) {
  return ::InsertMenuW(m_hMenu, position, flags, idOrSubmenu, text);
}
BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
UINT CMenu::CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags) {
  return ::CheckMenuRadioItem(m_hMenu, first, last, check, flags);
}
UINT CMenu::EnableMenuItem(UINT item, UINT flags) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, flags)); }
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
int CMenu::GetMenuString(UINT item, std::wstring& text, UINT flags) const {
  // The first call asks for the length. The second copies into n+1 characters, and resize drops
  // the terminator. For an unknown item both return 0, leaving text empty.
  const int n = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
  text.assign(static_cast<std::size_t>(n) + 1, L'\0');
  const int got = ::GetMenuStringW(m_hMenu, item, text.data(), n + 1, flags);
  text.resize(static_cast<std::size_t>(got));
  return got;
}
// A position with no submenu gives a null handle, and FromHandle turns that into a null CMenu.
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner != nullptr ? owner->GetSafeHwnd() : nullptr, rect);
}
