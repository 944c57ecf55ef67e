// Popup menus: string entries with command ids, check and radio marks, greyed entries,
// separators and submenus, and tracking a popup at a screen point.
//
// Menus are records behind HMENU handles. Entry positions count every entry, separators and
// submenu headers included (GetMenuItemID of a separator is 0, of a submenu header -1).
// TrackPopupMenu asks the modal driver which entry the user chooses (the scripted user answers
// from its expectations, the unattended user closes the menu). Only an enabled string entry can be
// chosen. With TPM_RETURNCMD the chosen command id is returned (0 for none) and nothing is sent;
// otherwise WM_COMMAND (id, code 0) is posted to the owner, unless TPM_NONOTIFY, and the result
// is TRUE. The owner gets WM_INITMENUPOPUP before the menu opens, so it can update the entries.
// Destroying a menu destroys its submenus; a CMenu destroys the menu it holds when it goes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui {

struct MenuEntry {
  UINT flags = 0;  // MF_SEPARATOR, MF_POPUP, MF_CHECKED, MF_GRAYED, MF_DISABLED, MFT_RADIOCHECK
  UINT id = 0;
  std::wstring text;
  HMENU submenu = nullptr;
  bool separator() const { return (flags & MF_SEPARATOR) != 0; }
  bool enabled() const { return (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
  bool checked() const { return (flags & MF_CHECKED) != 0; }
};

// The entries of a menu in order (empty for an unknown handle).
PLATUI_API std::vector<MenuEntry> menuEntries(HMENU menu);
// "&Copy\tCtrl+C" -> "Copy": the text a person reads, for matching entries by text.
PLATUI_API std::wstring menuLabel(const std::wstring& text);
// A text picture of a menu, one entry a line, submenus indented:
//   "Copy" 32811 checked|radio|greyed, "-" for a separator, "Sub >" for a submenu.
PLATUI_API std::wstring dumpMenu(HMENU menu);

}  // namespace ui

PLATUI_API HMENU CreatePopupMenu();
PLATUI_API HMENU CreateMenu();
PLATUI_API BOOL DestroyMenu(HMENU menu);
PLATUI_API BOOL IsMenu(HMENU menu);
// idOrSubmenu is the command id, or the HMENU of a submenu with MF_POPUP.
PLATUI_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text);
PLATUI_API BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text);
PLATUI_API BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys a submenu
PLATUI_API BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps a submenu
// Previous check state (MF_CHECKED or MF_UNCHECKED), -1 for no such entry.
PLATUI_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Checks `check` with a radio mark and clears the others of first..last (ids or positions).
PLATUI_API BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// Previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED), -1 for no such entry.
PLATUI_API BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
PLATUI_API int GetMenuItemCount(HMENU menu);
PLATUI_API UINT GetMenuItemID(HMENU menu, int position);
PLATUI_API HMENU GetSubMenu(HMENU menu, int position);
PLATUI_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
PLATUI_API int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags);
PLATUI_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);

class PLATUI_API CMenu {
 public:
  CMenu() = default;
  virtual ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }  // NOLINT(google-explicit-constructor)
  HMENU GetSafeHmenu() const { return m_hMenu; }
  // A wrapper owned by the layer, valid while the menu lives; it never destroys the menu.
  static CMenu* FromHandle(HMENU menu);

  BOOL CreatePopupMenu();
  BOOL CreateMenu();
  BOOL DestroyMenu();
  BOOL Attach(HMENU menu);
  HMENU Detach();

  BOOL AppendMenu(UINT flags, UINT_PTR idOrSubmenu = 0, LPCWSTR text = nullptr);
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu = 0, LPCWSTR text = nullptr);
  BOOL DeleteMenu(UINT position, UINT flags);
  BOOL RemoveMenu(UINT position, UINT flags);
  UINT CheckMenuItem(UINT item, UINT flags);
  BOOL CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags);
  UINT EnableMenuItem(UINT item, UINT flags);
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;
  UINT GetMenuState(UINT item, UINT flags) const;
  int GetMenuString(UINT item, std::wstring& text, UINT flags) const;
  CMenu* GetSubMenu(int position) const;
  // TPM_RETURNCMD: the command id chosen (0 for none); otherwise TRUE, and the owner gets WM_COMMAND.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};
