// The standard controls: window classes "Static", "Button", "Edit", "RichEdit20W", "ComboBox",
// "ListBox" and "SysTabControl32" (names match ignoring case, so templates may say "EDIT"), and the
// framework's wrapper classes that speak to them through their messages.
//
// Behaviour that dialog code relies on:
// - Buttons: a user click (mouse or Space) on an automatic check box cycles 0 -> 1 -> 0, on an
//   automatic three-state box 0 -> 1 -> 2 -> 0, checks an automatic radio button and clears the
//   other radio buttons of its group (from a WS_GROUP control up to the next one); then the parent
//   gets BN_CLICKED. Setting a check by code (BM_SETCHECK) sends nothing and touches nothing else,
//   and the state is kept as given. BM_SETSTYLE replaces the low 16 style bits (the button kind
//   and its options) and keeps the window style bits and the check state.
// - Statics with SS_NOTIFY send STN_CLICKED on a click; without it a click falls through to the
//   parent. A bitmap set on an SS_BITMAP static sizes it to the bitmap (unless SS_CENTERIMAGE).
// - Edits send EN_CHANGE after every change of their text, including WM_SETTEXT (a rich edit only
//   when its event mask has ENM_CHANGE), EN_SETFOCUS and EN_KILLFOCUS (0x200); read-only and
//   disabled edits keep their text. A click puts the caret at the end of the text. A rich edit is
//   a multi-line edit whose paragraphs are separated by "\r" (input "\r\n", "\n" and "\r" all end
//   a paragraph) and whose text reads back with "\r\n" between paragraphs.
// - Combo boxes: the drop-down kind (CBS_DROPDOWN) has an inner "Edit" child with id 1001 that
//   takes the focus when the combo box is focused; CBS_SORT keeps added items sorted ignoring case
//   (InsertString places where told); finds ignore case; the window is 21 pixels high and the
//   height given at creation or by a move is the height with the list dropped. Selection by code
//   sends nothing; typing into the edit part sends CBN_EDITUPDATE and CBN_EDITCHANGE.
// - The dropped list is part of the combo box's record, not a window: a click on the drop button
//   (the right 18 pixels; anywhere on a CBS_DROPDOWNLIST box) or F4 focuses the box, sends
//   CBN_DROPDOWN (the parent may fill the list then) and drops the list, which takes the mouse
//   (capture). It lies below the field in the box's client coordinates, as wide as the box (or
//   its dropped width), items kListItemHeight high up to the dropped height, scrolled so that the
//   selection shows (CB_SETTOPINDEX scrolls it). A click on an item selects it, closes the list
//   and sends CBN_SELCHANGE (when the selection changed), CBN_CLOSEUP and CBN_SELENDOK; Enter
//   closes keeping the selection (CBN_CLOSEUP, CBN_SELENDOK); Escape, a click anywhere else, the
//   focus leaving and the capture taken away close it without a change (CBN_SELENDCANCEL,
//   CBN_CLOSEUP). Enter and Escape go to a dropped list, not to the dialog. The arrows step the
//   selection with CBN_SELCHANGE, dropped or not (the edit part hands them to its box).
//   CB_SHOWDROPDOWN opens and closes the list as code (CBN_DROPDOWN / CBN_CLOSEUP). A CBS_SIMPLE
//   box shows its list below the field all the time; a double click there sends CBN_DBLCLK.
// - List boxes: items 16 pixels high; LBS_SORT sorts like combo boxes; with LBS_NOTIFY a user's
//   click sends LBN_SELCHANGE and a double click LBN_DBLCLK.
// - Tab controls: items 20 pixels high from (2, 2), each 12 + 6 per character wide; the display
//   area (AdjustRect) is the window less 4 pixels left, right and bottom and 26 on top; a user's
//   click on a tab sends TCN_SELCHANGING (a non-zero answer keeps the old tab) and TCN_SELCHANGE.
#pragma once

#include <string>

#include "platform/ui/window.h"

namespace ui {
inline constexpr int kComboEditId = 1001;
inline constexpr int kComboClosedHeight = 21;
inline constexpr int kListItemHeight = 16;
}  // namespace ui

class PLATUI_API CStatic : public CWnd {
 public:
  BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
};

class PLATUI_API CButton : public CWnd {
 public:
  BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCheck() const;
  void SetCheck(int state);
  UINT GetState() const;
  void SetState(BOOL pushed);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
};

class PLATUI_API CEdit : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void GetSel(int& start, int& end) const;
  DWORD GetSel() const;
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void SetSel(DWORD selection, BOOL noScroll = FALSE);
  void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE);
  void LimitText(int chars = 0);
  void SetLimitText(UINT chars) { LimitText(static_cast<int>(chars)); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  int GetLineCount() const;
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
};

class PLATUI_API CRichEditCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void GetSel(long& start, long& end) const;
  void SetSel(long start, long end);
  void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE);
  void LimitText(long chars = 0);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  int GetLineCount() const;
  DWORD SetEventMask(DWORD mask);
  DWORD GetEventMask() const;
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
};

class PLATUI_API CComboBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCWSTR text);
  int InsertString(int index, LPCWSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, LPWSTR buffer) const;
  void GetLBText(int index, std::wstring& text) const;
  int GetLBTextLen(int index) const;
  int FindString(int startAfter, LPCWSTR prefix) const;
  int FindStringExact(int startAfter, LPCWSTR text) const;
  int SelectString(int startAfter, LPCWSTR prefix);
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  void GetDroppedControlRect(LPRECT rect) const;
  int SetDroppedWidth(UINT width);
  int GetDroppedWidth() const;
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  BOOL LimitText(int chars);
  DWORD GetEditSel() const;
  BOOL SetEditSel(int start, int end);
};

class PLATUI_API CListBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCWSTR text);
  int InsertString(int index, LPCWSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetText(int index, LPWSTR buffer) const;
  void GetText(int index, std::wstring& text) const;
  int GetTextLen(int index) const;
  int FindString(int startAfter, LPCWSTR prefix) const;
  int FindStringExact(int startAfter, LPCWSTR text) const;
  int SelectString(int startAfter, LPCWSTR prefix);
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  int GetTopIndex() const;
  int SetTopIndex(int index);
  int GetItemRect(int index, LPRECT rect) const;
  int GetItemHeight(int index) const;
};

class PLATUI_API CTabCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  LONG InsertItem(int index, LPCWSTR text);
  LONG InsertItem(int index, TCITEMW* item);
  LONG InsertItem(UINT mask, int index, LPCWSTR text, int image, LPARAM param);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetCurFocus() const;
  void SetCurFocus(int index);
  BOOL GetItemRect(int index, LPRECT rect) const;
  // larger = FALSE: window rectangle -> display area; TRUE: display area -> window rectangle.
  void AdjustRect(BOOL larger, LPRECT rect);
  BOOL GetItem(int index, TCITEMW* item) const;
  BOOL SetItem(int index, TCITEMW* item);
};
