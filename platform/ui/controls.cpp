/*
 * Implements the standard controls (static, button, edit and rich edit, combo box, list box, tab
 * control) as window procedures over the Window records that find returns. The file also holds the
 * CWnd wrapper classes, which turn each call into one or more messages. Every procedure keeps its
 * state in the record, such as text, selection, items, check and dropped state. It bumps
 * invalidations whenever what it draws would change, and tells the parent through notifyParent or
 * notifyParentNm. A notification or focus change can run parent code that destroys the control, so
 * procedures look the record up again or test IsWindow afterwards. registerStandardClasses binds
 * the class names to these procedures and to wrapper factories.
 */
#include "platform/ui/controls.h"

#include <algorithm>
#include <cwchar>

#include "platform/ui/detail.h"
#include "platform/win/text.h"

using ui::detail::find;
using ui::detail::notifyParent;
using ui::detail::Window;

namespace ui::detail {

// Declared here only so that registerStandardClasses can register the dialog class with it.
LRESULT dialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);  // dialog.cpp

namespace {

// The low bits of the style give the button kind; masking drops flags such as BS_NOTIFY that share
// the style word.
DWORD buttonType(const Window& w) { return w.style & BS_TYPEMASK; }

// Only these kinds hold a check state; BM_GETCHECK reports 0 for any other kind and BM_SETCHECK
// ignores it.
bool isCheckType(DWORD t) {
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE || t == BS_RADIOBUTTON ||
         t == BS_AUTORADIOBUTTON;
}

// lParam carries client coordinates; the right and bottom edges count as outside, so on a 50-wide
// button x = 50 misses.
bool inside(HWND hwnd, LPARAM lParam) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// Advances the check state of the automatic kinds before the parent hears BN_CLICKED, so a handler
// reading the check sees the new state. Push buttons and the manual kinds only repaint and notify.
void buttonClicked(HWND hwnd) {
  Window* w = find(hwnd);
  if (w == nullptr) return;
  switch (buttonType(*w)) {
    case BS_AUTOCHECKBOX: w->check = w->check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED; break;
    // A three-state box cycles unchecked, checked, indeterminate (0, 1, 2) and back to 0.
    case BS_AUTO3STATE: w->check = (w->check + 1) % 3; break;
    case BS_AUTORADIOBUTTON:
      for (HWND other : radioGroupOf(hwnd)) {
        Window* o = find(other);
        // Only other automatic radio buttons of the group are cleared; plain BS_RADIOBUTTON
        // members keep their check.
        if (o != nullptr && other != hwnd && buttonType(*o) == BS_AUTORADIOBUTTON) o->check = BST_UNCHECKED;
      }
      w->check = BST_CHECKED;
      break;
    default: break;
  }
  ++w->invalidations;
  notifyParent(hwnd, BN_CLICKED);
}

LRESULT buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hwnd);
  if (w == nullptr) return 0;
  const DWORD type = buttonType(*w);
  switch (msg) {
    case WM_GETDLGCODE:
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    // A group box lets hits through to the controls it frames; every other button takes them.
    case WM_NCHITTEST: return type == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      SetFocus(hwnd);
      // Looked up again because SetFocus sends focus messages whose handlers may destroy the
      // button. The capture makes the button-up come here even when the pointer has left the
      // button.
      if (Window* again = find(hwnd)) {
        again->pushed = true;
        SetCapture(hwnd);
      }
      return 0;
    case WM_LBUTTONUP:
      // The release clicks only when the press began on this button and the pointer is still
      // inside it; a release elsewhere just unpushes.
      if (w->pushed) {
        w->pushed = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        if (inside(hwnd, lParam)) buttonClicked(hwnd);
      }
      return 0;
    case WM_KEYDOWN:
      // Space pushes on key down and clicks on key up, so a key-up without a matching press, or
      // after focus loss cleared pushed, does nothing.
      if (wParam == VK_SPACE && type != BS_GROUPBOX) w->pushed = true;
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && w->pushed) {
        w->pushed = false;
        buttonClicked(hwnd);
      }
      return 0;
    case WM_CHAR: return 0;
    case BM_CLICK:
      // A click by code skips the pushed state and the pointer test, but a disabled button ignores
      // it.
      if (IsWindowEnabled(hwnd)) buttonClicked(hwnd);
      return 0;
    case BM_GETCHECK: return isCheckType(type) ? w->check : 0;
    case BM_SETCHECK:
      if (isCheckType(type)) {
        w->check = static_cast<int>(wParam);
        ++w->invalidations;
      }
      return 0;
    case BM_GETSTATE:
      // Combines the check value with the pushed and focus bits, so a focused, pushed, checked box
      // reports BST_CHECKED | BST_PUSHED | BST_FOCUS.
      return (isCheckType(type) ? w->check : 0) | (w->pushed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
      w->pushed = wParam != 0;
      return 0;
    case BM_SETSTYLE:
      // Only the low word is replaced, keeping the window styles in the high word; a nonzero
      // lParam asks for a repaint.
      w->style = (w->style & 0xFFFF0000u) | (static_cast<DWORD>(wParam) & 0xFFFFu);
      if (lParam != 0) ++w->invalidations;
      return 0;
    case BM_SETIMAGE: {
      // Returns the previous image of the same kind; an unknown kind changes nothing and returns
      // null, yet still repaints.
      void* old = nullptr;
      if (wParam == IMAGE_ICON) {
        old = w->icon;
        w->icon = reinterpret_cast<HICON>(lParam);
      } else if (wParam == IMAGE_BITMAP) {
        old = w->bitmap;
        w->bitmap = reinterpret_cast<HBITMAP>(lParam);
      }
      ++w->invalidations;
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(w->icon) : reinterpret_cast<LRESULT>(w->bitmap);
    case WM_SETFOCUS:
      if ((w->style & BS_NOTIFY) != 0) notifyParent(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      w->pushed = false;
      if ((w->style & BS_NOTIFY) != 0) notifyParent(hwnd, BN_KILLFOCUS);
      return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

LRESULT staticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hwnd);
  if (w == nullptr) return 0;
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Without SS_NOTIFY a static is transparent to hits and sends no STN_ notifications.
    case WM_NCHITTEST: return (w->style & SS_NOTIFY) != 0 ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if ((w->style & SS_NOTIFY) != 0) notifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if ((w->style & SS_NOTIFY) != 0) notifyParent(hwnd, STN_DBLCLK);
      return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
      void* old = nullptr;
      // STM_SETICON carries the icon in wParam, STM_SETIMAGE in lParam with the kind in wParam;
      // both report the previous icon.
      if (msg == STM_SETICON || wParam == IMAGE_ICON) {
        old = w->icon;
        w->icon = reinterpret_cast<HICON>(msg == STM_SETICON ? static_cast<LPARAM>(wParam) : lParam);
      } else if (wParam == IMAGE_BITMAP) {
        old = w->bitmap;
        w->bitmap = reinterpret_cast<HBITMAP>(lParam);
        const Image* img = imageOf(w->bitmap);
        // A bitmap static without SS_CENTERIMAGE takes the bitmap's size: a 32 by 16 bitmap at
        // left 10, top 20 gives right 42, bottom 36. A handle that imageOf does not know leaves
        // the size alone.
        if (img != nullptr && (w->style & SS_TYPEMASK) == SS_BITMAP && (w->style & SS_CENTERIMAGE) == 0) {
          w->rect.right = w->rect.left + img->width;
          w->rect.bottom = w->rect.top + img->height;
        }
      }
      ++w->invalidations;
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
      return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(w->icon) : reinterpret_cast<LRESULT>(w->bitmap);
    case STM_GETICON: return reinterpret_cast<LRESULT>(w->icon);
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// --- edits ---

bool isRich(const Window& w) { return win::equalsIgnoreCase(w.cls->name, L"RichEdit20W"); }
// Every rich edit counts as multi-line, whatever its style; a plain edit needs ES_MULTILINE.
bool isMultiLine(const Window& w) { return isRich(w) || (w.style & ES_MULTILINE) != 0; }

// Rich edits store each line break as a single '\r'. "\r\n" and a lone "\n" both become "\r", and
// a lone "\r" stays, so "a\r\nb\nc" becomes "a\rb\rc".
std::wstring normaliseRich(std::wstring_view in) {
  std::wstring out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == L'\r' && i + 1 < in.size() && in[i + 1] == L'\n') {
      out += L'\r';
      ++i;
    } else if (in[i] == L'\n') {
      out += L'\r';
    } else {
      out += in[i];
    }
  }
  return out;
}

// The text as callers read it. For a rich edit each stored '\r' becomes "\r\n", so a stored "a\rb"
// (3 characters) reads as "a\r\nb" and reports length 4. Selection positions keep counting the
// stored form.
std::wstring visibleText(const Window& w) {
  if (!isRich(w)) return w.text;
  std::wstring out;
  for (wchar_t c : w.text) {
    if (c == L'\r') out += L"\r\n";
    else out += c;
  }
  return out;
}

// Every change sets the modified flag and repaints. A plain edit always sends EN_UPDATE then
// EN_CHANGE; a rich edit sends them only when ENM_CHANGE is in its event mask.
void editChanged(HWND hwnd) {
  Window* w = find(hwnd);
  if (w == nullptr) return;
  w->modified = true;
  ++w->invalidations;
  if (isRich(*w) && (w->eventMask & ENM_CHANGE) == 0) return;
  notifyParent(hwnd, EN_UPDATE);
  notifyParent(hwnd, EN_CHANGE);
}

// Keeps 0 <= selStart <= selEnd <= text length, swapping a reversed pair: with 5 characters, (7,
// 2) becomes (5, 2) and then (2, 5).
void clampSel(Window& w) {
  const int n = static_cast<int>(w.text.size());
  w.selStart = std::clamp(w.selStart, 0, n);
  w.selEnd = std::clamp(w.selEnd, 0, n);
  if (w.selStart > w.selEnd) std::swap(w.selStart, w.selEnd);
}

// Replaces the selection; false when the limit leaves no room.
bool replaceSelection(Window& w, std::wstring_view text, bool respectLimit) {
  // keep is the text that survives the replacement. With limit 10, 8 characters and 2 selected,
  // keep is 6 and at most 4 new characters go in. With keep already at 10, nothing goes in and
  // false comes back. A limit of 0 means none.
  clampSel(w);
  const std::size_t keep = w.text.size() - static_cast<std::size_t>(w.selEnd - w.selStart);
  if (respectLimit && w.limit > 0 && keep + text.size() > static_cast<std::size_t>(w.limit)) {
    if (keep >= static_cast<std::size_t>(w.limit)) return false;
    text = text.substr(0, static_cast<std::size_t>(w.limit) - keep);
  }
  w.text.replace(static_cast<std::size_t>(w.selStart), static_cast<std::size_t>(w.selEnd - w.selStart), text);
  // The caret lands after the inserted text with nothing selected, and the length is the one left
  // after any cut at the limit.
  w.selStart = w.selEnd = w.selStart + static_cast<int>(text.size());
  return true;
}

// The combo box whose edit part `edit` is (null for other edits).
HWND comboOfEdit(HWND edit) {
  Window* e = find(edit);
  Window* p = e != nullptr ? find(e->parent) : nullptr;
  // An edit belongs to a combo box only when its parent's innerEdit names it; any other edit with
  // a parent gives null.
  return p != nullptr && p->innerEdit == edit ? p->handle : nullptr;
}

// Keys that the edit part of a combo box hands to its combo box: the arrows choose items, F4
// opens and closes the list, Enter and Escape close a dropped list.
bool isComboKey(WPARAM vk) { return vk == VK_UP || vk == VK_DOWN || vk == VK_F4 || vk == VK_RETURN || vk == VK_ESCAPE; }

// Enter and Escape close a dropped list instead of reaching the dialog.
bool keepsDialogKey(const Window& combo, const MSG* m) {
  // Only a WM_KEYDOWN of Enter or Escape counts, and only while the list is dropped; a closed
  // combo box lets the dialog have both keys.
  return combo.dropped && m != nullptr && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE);
}

LRESULT editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hwnd);
  if (w == nullptr) return 0;
  switch (msg) {
    case WM_CREATE:
      // Text given at creation is brought into the stored rich form, just as WM_SETTEXT does.
      if (isRich(*w)) w->text = normaliseRich(w->text);
      return 0;
    case WM_GETDLGCODE: {
      // A multi-line edit that wants Enter keeps that key from the dialog; Escape and Tab still
      // reach the dialog.
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // lParam may be null when the dialog only asks for the general code, and then neither extra
      // key rule applies.
      const auto* m = reinterpret_cast<const MSG*>(lParam);
      if (m != nullptr && m->message == WM_KEYDOWN && m->wParam == VK_RETURN && isMultiLine(*w) &&
          (w->style & ES_WANTRETURN) != 0) {
        code |= DLGC_WANTALLKEYS;
      }
      // The edit part of a dropped combo box also claims Enter and Escape, so the combo box's own
      // key handling closes the list.
      if (Window* combo = find(comboOfEdit(hwnd)); combo != nullptr && keepsDialogKey(*combo, m)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETTEXT:
      // A null text sets the text to empty.
      w->text = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      if (isRich(*w)) w->text = normaliseRich(w->text);
      // Text set by code is kept whole even beyond the limit, as on the desktop.
      w->selStart = w->selEnd = 0;
      // editChanged notifies first; the record is then looked up again to clear modified, so
      // code-set text never counts as a user change, even if a handler destroyed the edit.
      editChanged(hwnd);
      if (Window* again = find(hwnd)) again->modified = false;
      return TRUE;
    case WM_GETTEXT: {
      auto* buf = reinterpret_cast<LPWSTR>(lParam);
      if (buf == nullptr || wParam == 0) return 0;
      const std::wstring t = visibleText(*w);
      // At most wParam minus 1 characters are copied and the rest is cut: a 4-character buffer
      // takes "abc" of "abcdef" and 3 comes back. Rich edits copy the expanded "\r\n" form.
      const std::size_t n = std::min<std::size_t>(t.size(), wParam - 1);
      std::wmemcpy(buf, t.data(), n);
      buf[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(visibleText(*w).size());
    case EM_GETSEL:
      clampSel(*w);
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(w->selStart);
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(w->selEnd);
      // The pointers get the full positions; the packed return keeps only 16 bits of each.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(w->selStart), static_cast<WORD>(w->selEnd)));
    case EM_SETSEL: {
      const int n = static_cast<int>(w->text.size());
      // start -1 drops the selection and leaves the caret at selEnd. An end below 0 or past the
      // text means the end, so (0, -1) selects all, and a start past the end is clamped. The pair
      // is ordered, so (5, 2) selects 2 to 5.
      int start = static_cast<int>(static_cast<INT_PTR>(wParam));
      int end = static_cast<int>(lParam);
      if (start == -1) {
        w->selStart = w->selEnd;  // no selection, caret stays
      } else {
        if (end < 0 || end > n) end = n;
        if (start > n) start = n;
        w->selStart = std::min(start, end);
        w->selEnd = std::max(start, end);
      }
      ++w->invalidations;
      return 0;
    }
    case EM_REPLACESEL:
      // Text replaced by code ignores the limit, as WM_SETTEXT does, and it does count as a
      // modification.
      replaceSelection(*w, lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"", false);
      editChanged(hwnd);
      return 0;
    case EM_LIMITTEXT:
      w->limit = static_cast<int>(wParam);
      return 0;
    case EM_GETLIMITTEXT: return w->limit > 0 ? w->limit : 0x7FFFFFFE;
    case EM_SETREADONLY:
      if (wParam != 0) w->style |= ES_READONLY;
      else w->style &= ~ES_READONLY;
      return TRUE;
    case EM_GETMODIFY: return w->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      w->modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT: {
      // Counts the stored line separator, so a plain edit holding "a\r\nb" has 2 lines; empty text
      // and any single-line edit report 1.
      if (!isMultiLine(*w)) return 1;
      const wchar_t sep = isRich(*w) ? L'\r' : L'\n';
      return 1 + static_cast<LRESULT>(std::count(w->text.begin(), w->text.end(), sep));
    }
    // Nothing scrolls in this model: the caret always counts as shown and the first visible line
    // is always 0.
    case EM_SCROLLCARET: return TRUE;
    case EM_GETFIRSTVISIBLELINE: return 0;
    case EM_SETEVENTMASK: {
      // Returns the previous mask, which the caller can use to restore it.
      const DWORD old = w->eventMask;
      w->eventMask = static_cast<DWORD>(lParam);
      return old;
    }
    case EM_GETEVENTMASK: return w->eventMask;
    case WM_CHAR: {
      // A read-only edit drops every typed character, backspace included; code can still change
      // its text.
      if ((w->style & ES_READONLY) != 0) return 0;
      const auto ch = static_cast<wchar_t>(wParam);
      if (ch == L'\b') {
        clampSel(*w);
        // Backspace with no selection first widens it one character to the left; at position 0
        // nothing is deleted and no notification is sent.
        if (w->selStart == w->selEnd && w->selStart > 0) --w->selStart;
        if (w->selStart == w->selEnd) return 0;
        replaceSelection(*w, L"", false);
        editChanged(hwnd);
        return 0;
      }
      std::wstring insert;
      if (ch == L'\r') {
        if (!isMultiLine(*w)) return 0;
        // Enter inserts a break only in a multi-line edit, in each kind's stored form; other
        // control characters are dropped silently.
        insert = isRich(*w) ? L"\r" : L"\r\n";
      } else if (ch < 0x20) {
        return 0;
      } else {
        if ((w->style & ES_NUMBER) != 0 && (ch < L'0' || ch > L'9')) return 0;
        wchar_t c = ch;
        if ((w->style & ES_UPPERCASE) != 0) c = win::toUpper(c);
        // Lowercase is applied last, so a style with both ES_UPPERCASE and ES_LOWERCASE types
        // lowercase.
        if ((w->style & ES_LOWERCASE) != 0) c = win::toLower(c);
        insert = std::wstring(1, c);
      }
      // A full edit refuses a typed character and tells the parent with EN_MAXTEXT instead of
      // EN_CHANGE.
      if (!replaceSelection(*w, insert, true)) {
        notifyParent(hwnd, EN_MAXTEXT);
        return 0;
      }
      editChanged(hwnd);
      return 0;
    }
    case WM_KEYDOWN: {
      if (const HWND combo = comboOfEdit(hwnd); combo != nullptr && isComboKey(wParam)) {
        // The combo box's answer is returned, and the edit itself does not move its caret for
        // these keys.
        return SendMessageW(combo, WM_KEYDOWN, wParam, lParam);
      }
      clampSel(*w);
      const int n = static_cast<int>(w->text.size());
      switch (wParam) {
        case VK_DELETE:
          if ((w->style & ES_READONLY) != 0) return 0;
          // Delete with no selection takes the next character; at the end of the text nothing
          // happens.
          if (w->selStart == w->selEnd && w->selEnd < n) ++w->selEnd;
          if (w->selStart == w->selEnd) return 0;
          replaceSelection(*w, L"", false);
          editChanged(hwnd);
          return 0;
        // Left and Right collapse a selection onto its start or end; with none they move the caret
        // one character, stopping at the ends. No key here extends a selection.
        case VK_LEFT: w->selStart = w->selEnd = std::max(0, w->selStart - (w->selStart == w->selEnd ? 1 : 0)); return 0;
        case VK_RIGHT: w->selStart = w->selEnd = std::min(n, w->selEnd + (w->selStart == w->selEnd ? 1 : 0)); return 0;
        case VK_HOME: w->selStart = w->selEnd = 0; return 0;
        case VK_END: w->selStart = w->selEnd = n; return 0;
        default: return 0;
      }
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd);
      // A click puts the caret at the end of the text; the record is looked up again because
      // SetFocus may run handlers.
      if (Window* again = find(hwnd)) again->selStart = again->selEnd = static_cast<int>(again->text.size());
      return 0;
    case WM_SETFOCUS:
      notifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// --- lists shared by combo boxes and list boxes ---

int addItem(Window& w, std::wstring text, bool sorted) {
  // Appends, or for a sorted list inserts after every item that compares lower or equal ignoring
  // case, so equal texts keep their adding order: "b" added to "a", "B", "c" lands at index 2. A
  // current selection at or after the spot moves down one to stay on its item.
  auto& items = w.items;
  std::size_t pos = items.size();
  if (sorted) {
    pos = static_cast<std::size_t>(
        std::upper_bound(items.begin(), items.end(), text,
                         [](const std::wstring& t, const ListItem& it) { return win::compareIgnoreCase(t, it.text) < 0; }) -
        items.begin());
  }
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(pos), ListItem{std::move(text), 0});
  if (w.curSel >= static_cast<int>(pos)) ++w.curSel;
  ++w.invalidations;
  return static_cast<int>(pos);
}

// A negative index appends; an index past the end fails with -1. Sorting never applies here, even
// for a sorted list.
int insertItem(Window& w, int index, std::wstring text) {
  const int n = static_cast<int>(w.items.size());
  if (index < 0) index = n;
  if (index > n) return -1;
  w.items.insert(w.items.begin() + index, ListItem{std::move(text), 0});
  if (w.curSel >= index) ++w.curSel;
  ++w.invalidations;
  return index;
}

int deleteItem(Window& w, int index) {
  const int n = static_cast<int>(w.items.size());
  if (index < 0 || index >= n) return -1;
  w.items.erase(w.items.begin() + index);
  // Deleting the selected item leaves nothing selected; the return is the new count.
  if (w.curSel == index) w.curSel = -1;
  else if (w.curSel > index) --w.curSel;
  ++w.invalidations;
  return n - 1;
}

int findItem(const Window& w, int startAfter, std::wstring_view text, bool exact) {
  const int n = static_cast<int>(w.items.size());
  if (n == 0) return -1;
  // The search starts after startAfter and wraps, visiting each item once; -1 or an out-of-range
  // value starts at 0. With "Alpha", "beta", "Alps", a start after 0 and the prefix "al", it finds
  // 2. An empty prefix matches the first item visited.
  const int first = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    const std::wstring& t = w.items[static_cast<std::size_t>(i)].text;
    const bool match = exact ? win::equalsIgnoreCase(t, text)
                             : t.size() >= text.size() && win::equalsIgnoreCase(std::wstring_view(t).substr(0, text.size()), text);
    if (match) return i;
  }
  return -1;
}

LRESULT copyItemText(const Window& w, int index, LPARAM buffer) {
  if (index < 0 || index >= static_cast<int>(w.items.size())) return -1;
  const std::wstring& t = w.items[static_cast<std::size_t>(index)].text;
  // Returns the length without the terminator, or -1 for a bad index. A buffer receives the whole
  // text and a terminator with no size check, so it must hold length plus 1.
  if (buffer != 0) {
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    std::wmemcpy(out, t.data(), t.size());
    out[t.size()] = 0;
  }
  return static_cast<LRESULT>(t.size());
}

// --- combo boxes ---

DWORD comboType(const Window& w) { return w.style & 0x3; }

// Changes the edit part's text and caret directly: no EN_CHANGE, no modified flag and no limit
// apply.
void setInnerEditText(Window& combo, const std::wstring& text) {
  Window* e = find(combo.innerEdit);
  if (e == nullptr) return;
  e->text = text;
  e->selStart = e->selEnd = 0;
  ++e->invalidations;
}

void comboSelect(Window& w, int index) {
  w.curSel = index;
  if (comboType(w) != CBS_DROPDOWNLIST) {
    // A drop-down list has no edit part; the other kinds copy the chosen item's text into it, and
    // index -1 empties it. No notification is sent.
    setInnerEditText(w, index >= 0 ? w.items[static_cast<std::size_t>(index)].text : std::wstring());
  }
  ++w.invalidations;
}

// The rows the list shows at most: what the dropped height (or a simple combo box's height) leaves
// below the field, inside the list's 1-pixel border.
int comboListRows(const Window& w) {
  const int height = comboType(w) == CBS_SIMPLE ? w.rect.bottom - w.rect.top : w.dropHeight;
  // A height too small for one row still gives 1 row.
  return std::max(1, (height - kComboClosedHeight - 2) / kListItemHeight);
}

void comboScrollTo(Window& w, int index) {
  const int rows = comboListRows(w);
  const int count = static_cast<int>(w.items.size());
  // Moves topIndex the least needed to show index, then clamps so the last page stays full. With
  // 10 items and 4 rows, showing 9 sets topIndex to 6. Index -1 only clamps.
  if (index >= 0 && index < w.topIndex) w.topIndex = index;
  if (index >= w.topIndex + rows) w.topIndex = index - rows + 1;
  w.topIndex = std::clamp(w.topIndex, 0, std::max(0, count - rows));
}

// A simple combo box always shows its list, so list clicks and arrow scrolling apply to it even
// though it never drops.
bool listShown(const Window& w) { return w.dropped || comboType(w) == CBS_SIMPLE; }

// What ends a dropped list: a chosen item (CBN_CLOSEUP, CBN_SELENDOK), Escape, a click elsewhere
// or the focus leaving (CBN_SELENDCANCEL, CBN_CLOSEUP), or code (CBN_CLOSEUP).
enum class Close { Choose, Cancel, ByCode };

void openList(HWND hwnd) {
  Window* w = find(hwnd);
  if (w == nullptr || w->dropped || comboType(*w) == CBS_SIMPLE) return;
  // The record is looked up again after CBN_DROPDOWN because the handler may destroy the combo
  // box. The list scrolls to the selection only after the parent has filled it.
  notifyParent(hwnd, CBN_DROPDOWN);  // the parent may fill the list now
  if ((w = find(hwnd)) == nullptr) return;
  w->dropped = true;
  comboScrollTo(*w, w->curSel);
  ++w->invalidations;
  // The dropped list takes the mouse: a click anywhere else closes it.
  SetCapture(hwnd);
}

void closeList(HWND hwnd, Close how) {
  Window* w = find(hwnd);
  // Closing a list that is not dropped does nothing, with no notifications. Otherwise the order is
  // CBN_SELENDCANCEL (Cancel only), CBN_CLOSEUP, CBN_SELENDOK (Choose only), each later one only
  // while the window exists.
  if (w == nullptr || !w->dropped) return;
  w->dropped = false;
  ++w->invalidations;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (how == Close::Cancel) notifyParent(hwnd, CBN_SELENDCANCEL);
  if (IsWindow(hwnd)) notifyParent(hwnd, CBN_CLOSEUP);
  if (how == Close::Choose && IsWindow(hwnd)) notifyParent(hwnd, CBN_SELENDOK);
}

// A user's choice in the list: the selection, CBN_SELCHANGE when it changed, then the list closes.
void chooseInList(HWND hwnd, int index, bool doubleClick) {
  Window* w = find(hwnd);
  if (w == nullptr) return;
  // CBN_SELENDOK goes out even when the item chosen was already selected; only CBN_SELCHANGE
  // depends on a change. CBN_CLOSEUP is sent only if the list was dropped.
  const bool changed = w->curSel != index;
  const bool dropped = w->dropped;
  comboSelect(*w, index);
  if (dropped) {
    // Closed before anyone hears of the choice, so that a handler may open a dialog.
    w->dropped = false;
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  if (changed && IsWindow(hwnd)) notifyParent(hwnd, CBN_SELCHANGE);
  if (doubleClick && IsWindow(hwnd)) notifyParent(hwnd, CBN_DBLCLK);
  if (dropped && IsWindow(hwnd)) notifyParent(hwnd, CBN_CLOSEUP);
  if (IsWindow(hwnd)) notifyParent(hwnd, CBN_SELENDOK);
}

// An arrow key: the next or previous item, shown in a dropped list.
void stepSelection(HWND hwnd, int delta) {
  Window* w = find(hwnd);
  const int count = w != nullptr ? static_cast<int>(w->items.size()) : 0;
  if (count == 0) return;
  // With no selection, either arrow picks item 0. Otherwise the step is clamped at both ends, so
  // Down on the last of 5 items stays at 4, scrolls into view and sends nothing.
  const int i = std::clamp(w->curSel < 0 ? 0 : w->curSel + delta, 0, count - 1);
  if (listShown(*w)) comboScrollTo(*w, i);
  if (i == w->curSel) return;
  comboSelect(*w, i);
  notifyParent(hwnd, CBN_SELCHANGE);
}

LRESULT comboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hwnd);
  if (w == nullptr) return 0;
  const bool sorted = (w->style & CBS_SORT) != 0;
  const int count = static_cast<int>(w->items.size());
  switch (msg) {
    case WM_CREATE: {
      // A drop-down kind keeps its created height as the dropped list's height and shrinks to the
      // closed field: created 150 high, it becomes one field high with dropHeight 150. A simple
      // combo box keeps its full height for field and list.
      const int width = w->rect.right - w->rect.left;
      if (comboType(*w) != CBS_SIMPLE) {
        w->dropHeight = w->rect.bottom - w->rect.top;
        w->rect.bottom = w->rect.top + kComboClosedHeight;
      }
      if (comboType(*w) != CBS_DROPDOWNLIST) {
        const DWORD editStyle = WS_CHILD | WS_VISIBLE | ((w->style & CBS_AUTOHSCROLL) != 0 ? ES_AUTOHSCROLL : 0);
        const std::wstring text = w->text;
        // The edit part is inset 3 pixels on each side and leaves 17 for the drop button, so a
        // 120-wide combo box gets a 97-wide edit. The combo record is then looked up again rather
        // than used through w.
        HWND edit = CreateWindowExW(0, L"Edit", text.c_str(), editStyle, 3, 3, std::max(0, width - 6 - 17),
                                    kComboClosedHeight - 6, hwnd, kComboEditId);
        if (Window* again = find(hwnd)) again->innerEdit = edit;
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGED:
      // Any resize to a height other than the field's becomes the new dropped height and is cut
      // back to the field, so moving the combo box with a tall rectangle sets its list height. The
      // edit part follows the width with the same insets.
      if (comboType(*w) != CBS_SIMPLE && w->rect.bottom - w->rect.top != kComboClosedHeight) {
        w->dropHeight = w->rect.bottom - w->rect.top;
        w->rect.bottom = w->rect.top + kComboClosedHeight;
      }
      if (Window* e = find(w->innerEdit)) {
        e->rect.right = e->rect.left + std::max<LONG>(0, w->rect.right - w->rect.left - 6 - 17);
      }
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (keepsDialogKey(*w, reinterpret_cast<const MSG*>(lParam)) ? DLGC_WANTALLKEYS : 0);
    case CB_ADDSTRING: {
      const int i = addItem(*w, lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"", sorted);
      return i;
    }
    case CB_INSERTSTRING: {
      const int i = insertItem(*w, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      return i < 0 ? CB_ERR : i;
    }
    case CB_DELETESTRING: {
      const int r = deleteItem(*w, static_cast<int>(wParam));
      // The top row is clamped again after a deletion so the list never shows a short last page.
      comboScrollTo(*w, -1);
      return r < 0 ? CB_ERR : r;
    }
    case CB_RESETCONTENT:
      w->items.clear();
      w->topIndex = 0;
      // Clearing the selection also empties the edit part of the kinds that have one.
      comboSelect(*w, -1);
      return CB_OKAY;
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return w->curSel;
    case CB_SETCURSEL: {
      const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      // Any index out of range, -1 included, clears the selection and returns CB_ERR.
      if (i < 0 || i >= count) {
        comboSelect(*w, -1);
        return CB_ERR;
      }
      comboSelect(*w, i);
      return i;
    }
    case CB_GETLBTEXT: return copyItemText(*w, static_cast<int>(wParam), lParam);
    case CB_GETLBTEXTLEN: return copyItemText(*w, static_cast<int>(wParam), 0);
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
      const int i = findItem(*w, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"",
                             msg == CB_FINDSTRINGEXACT);
      // Only CB_SELECTSTRING changes the selection, by prefix and without notifying; the find
      // messages just report the index.
      if (i >= 0 && msg == CB_SELECTSTRING) comboSelect(*w, i);
      return i < 0 ? CB_ERR : i;
    }
    case CB_SETITEMDATA:
      if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= count) return CB_ERR;
      w->items[wParam].data = lParam;
      return CB_OKAY;
    case CB_GETITEMDATA:
      if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= count) return CB_ERR;
      return w->items[wParam].data;
    case CB_GETITEMHEIGHT: return kListItemHeight;
    case CB_GETTOPINDEX: return w->topIndex;
    case CB_SETTOPINDEX: {
      const int i = static_cast<int>(wParam);
      if (i < 0 || i >= std::max(1, count)) return CB_ERR;
      // An index in range, or 0 on an empty list, is accepted, then clamped so the last page is
      // full: with 10 items and 4 rows, 8 becomes 6.
      w->topIndex = std::clamp(i, 0, std::max(0, count - comboListRows(*w)));
      ++w->invalidations;
      return CB_OKAY;
    }
    case CB_GETDROPPEDCONTROLRECT: {
      auto* rc = reinterpret_cast<RECT*>(lParam);
      if (rc == nullptr) return 0;
      GetWindowRect(hwnd, rc);
      // The window rectangle stretched to the dropped height, but never shorter than the field.
      if (comboType(*w) != CBS_SIMPLE) rc->bottom = rc->top + std::max(w->dropHeight, kComboClosedHeight);
      return CB_OKAY;
    }
    case CB_SETDROPPEDWIDTH:
      w->droppedWidth = static_cast<int>(wParam);
      return w->droppedWidth;
    // Without a dropped width set, the list is as wide as the control.
    case CB_GETDROPPEDWIDTH: return w->droppedWidth > 0 ? w->droppedWidth : w->rect.right - w->rect.left;
    case CB_SHOWDROPDOWN:
      if (wParam != 0) openList(hwnd);
      else closeList(hwnd, Close::ByCode);
      return TRUE;
    case CB_GETDROPPEDSTATE: return w->dropped ? TRUE : FALSE;
    case CB_LIMITTEXT:
      // A drop-down list has no edit part, so it has no limit to set and no edit selection.
      if (w->innerEdit == nullptr) return FALSE;
      SendMessageW(w->innerEdit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL:
      if (w->innerEdit == nullptr) return CB_ERR;
      return SendMessageW(w->innerEdit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL:
      if (w->innerEdit == nullptr) return CB_ERR;
      // The two words of lParam are read as signed 16-bit values, so 0xFFFF means -1: MAKELONG(0,
      // -1) reaches EM_SETSEL as (0, -1) and selects all.
      SendMessageW(w->innerEdit, EM_SETSEL, static_cast<WPARAM>(static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)))),
                   static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam))));
      return TRUE;
    case WM_SETTEXT: {
      const std::wstring text = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      // A drop-down list accepts only text equal, ignoring case, to an item and selects that item;
      // other text returns CB_ERR and keeps the selection. The other kinds set the edit part
      // without notifying.
      if (comboType(*w) == CBS_DROPDOWNLIST) {
        const int i = findItem(*w, -1, text, true);
        if (i < 0) return CB_ERR;
        comboSelect(*w, i);
        return TRUE;
      }
      setInnerEditText(*w, text);
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      std::wstring text;
      if (comboType(*w) == CBS_DROPDOWNLIST) {
        if (w->curSel >= 0 && w->curSel < count) text = w->items[static_cast<std::size_t>(w->curSel)].text;
      } else if (Window* e = find(w->innerEdit)) {
        text = e->text;
      }
      if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      auto* buf = reinterpret_cast<LPWSTR>(lParam);
      if (buf == nullptr || wParam == 0) return 0;
      const std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
      std::wmemcpy(buf, text.data(), n);
      buf[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_SETFOCUS: {
      const auto old = reinterpret_cast<HWND>(wParam);
      // wParam is the window losing focus. If isDescendant ties it to this combo box, the focus is
      // moving within it and no CBN_SETFOCUS goes out. The focus moves on to the edit part with
      // all its text selected.
      const bool entering = old == nullptr || !isDescendant(hwnd, old);
      if (w->innerEdit != nullptr) {
        const HWND edit = w->innerEdit;
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
      }
      if (entering) notifyParent(hwnd, CBN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS: {
      const auto next = reinterpret_cast<HWND>(wParam);
      // Focus moving into the edit part is not a loss. Only focus leaving the combo box cancels a
      // dropped list and sends CBN_KILLFOCUS.
      if (next == nullptr || !isDescendant(hwnd, next)) {
        closeList(hwnd, Close::Cancel);
        if (IsWindow(hwnd)) notifyParent(hwnd, CBN_KILLFOCUS);
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Someone else took the mouse: the list cannot stay open.
      if (w->dropped && reinterpret_cast<HWND>(lParam) != hwnd) closeList(hwnd, Close::Cancel);
      return 0;
    case WM_COMMAND:
      // From the inner edit.
      if (reinterpret_cast<HWND>(lParam) == w->innerEdit) {
        const UINT code = HIWORD(wParam);
        if (code == EN_CHANGE) {
          // Edit changes reach the parent as CBN_EDITUPDATE then CBN_EDITCHANGE.
          notifyParent(hwnd, CBN_EDITUPDATE);
          notifyParent(hwnd, CBN_EDITCHANGE);
        } else if (code == EN_KILLFOCUS) {
          // While the edit part has the focus the combo box gets no WM_KILLFOCUS of its own, so
          // the edit's EN_KILLFOCUS stands in for it with the same test.
          const HWND now = GetFocus();
          if (now == nullptr || !isDescendant(hwnd, now)) {
            closeList(hwnd, Close::Cancel);
            if (IsWindow(hwnd)) notifyParent(hwnd, CBN_KILLFOCUS);
          }
        }
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (listShown(*w)) {
        // With the capture from openList, clicks outside the combo box arrive here too and close
        // the list. A double click counts as CBN_DBLCLK only on a simple combo box. The record is
        // looked up again after SetFocus.
        const bool simple = comboType(*w) == CBS_SIMPLE;
        if (simple) SetFocus(hwnd);
        if ((w = find(hwnd)) == nullptr) return 0;
        const int item = comboItemAt(*w, p);
        if (item >= 0) {
          chooseInList(hwnd, item, msg == WM_LBUTTONDBLCLK && simple);
          return 0;
        }
        // The field or anywhere outside the list closes a dropped list without a change.
        if (w->dropped && !CRect(comboListRect(*w)).PtInRect(p)) closeList(hwnd, Close::Cancel);
        return 0;
      }
      // A closed combo box opens on a click on its drop button; a drop-down list on a click
      // anywhere on it. The edit part of a drop-down combo box takes its own clicks.
      SetFocus(hwnd);
      if ((w = find(hwnd)) == nullptr) return 0;
      const int width = w->rect.right - w->rect.left;
      // The drop button is the rightmost 18 pixels of the field, so on a 120-wide combo box x runs
      // 102 to 119.
      const bool onButton = p.x >= width - 18 && p.x < width && p.y >= 0 && p.y < kComboClosedHeight;
      const bool onField = p.x >= 0 && p.x < width && p.y >= 0 && p.y < kComboClosedHeight;
      if (onButton || (comboType(*w) == CBS_DROPDOWNLIST && onField)) openList(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_F4:
          // F4 toggles the list, and closing it with F4 counts as a choice, like Enter. Enter and
          // Escape do nothing on a closed list.
          if (w->dropped) closeList(hwnd, Close::Choose);
          else openList(hwnd);
          return 0;
        case VK_RETURN: closeList(hwnd, Close::Choose); return 0;
        case VK_ESCAPE: closeList(hwnd, Close::Cancel); return 0;
        case VK_UP:
        case VK_DOWN: stepSelection(hwnd, wParam == VK_DOWN ? 1 : -1); return 0;
        default: return 0;
      }
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// --- list boxes ---

void listSelect(HWND hwnd, int index, bool notify) {
  Window* w = find(hwnd);
  if (w == nullptr) return;
  const bool changed = w->curSel != index;
  w->curSel = index;
  ++w->invalidations;
  // The parent hears LBN_SELCHANGE only for a change and only with LBS_NOTIFY; the selection is
  // stored and repainted either way.
  if (changed && notify && (w->style & LBS_NOTIFY) != 0) notifyParent(hwnd, LBN_SELCHANGE);
}

LRESULT listProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hwnd);
  if (w == nullptr) return 0;
  const bool sorted = (w->style & LBS_SORT) != 0;
  const int count = static_cast<int>(w->items.size());
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING: return addItem(*w, lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"", sorted);
    case LB_INSERTSTRING: {
      const int i = insertItem(*w, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      return i < 0 ? LB_ERR : i;
    }
    case LB_DELETESTRING: {
      const int r = deleteItem(*w, static_cast<int>(wParam));
      return r < 0 ? LB_ERR : r;
    }
    case LB_RESETCONTENT:
      w->items.clear();
      w->curSel = -1;
      w->topIndex = 0;
      ++w->invalidations;
      return 0;
    case LB_GETCOUNT: return count;
    case LB_GETCURSEL: return w->curSel;
    case LB_SETCURSEL: {
      const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (i < 0 || i >= count) {
        // Index -1 clears the selection and returns 0; other out-of-range values also clear it but
        // return LB_ERR. Selecting by code never notifies.
        w->curSel = -1;
        return i == -1 ? 0 : LB_ERR;
      }
      w->curSel = i;
      ++w->invalidations;
      return i;
    }
    case LB_GETTEXT: return copyItemText(*w, static_cast<int>(wParam), lParam);
    case LB_GETTEXTLEN: return copyItemText(*w, static_cast<int>(wParam), 0);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
      const int i = findItem(*w, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"",
                             msg == LB_FINDSTRINGEXACT);
      // The match becomes the selection directly, without a repaint or notification.
      if (i >= 0 && msg == LB_SELECTSTRING) w->curSel = i;
      return i < 0 ? LB_ERR : i;
    }
    case LB_SETITEMDATA:
      if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= count) return LB_ERR;
      w->items[wParam].data = lParam;
      return LB_OKAY;
    case LB_GETITEMDATA:
      if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= count) return LB_ERR;
      return w->items[wParam].data;
    case LB_GETTOPINDEX: return w->topIndex;
    case LB_SETTOPINDEX:
      // The top index is stored as given, not clamped to a full page; an empty list accepts any
      // index of 0 or more.
      if (static_cast<int>(wParam) < 0 || (count > 0 && static_cast<int>(wParam) >= count)) return LB_ERR;
      w->topIndex = static_cast<int>(wParam);
      return LB_OKAY;
    case LB_GETITEMHEIGHT: return kListItemHeight;
    case LB_GETITEMRECT: {
      auto* rc = reinterpret_cast<RECT*>(lParam);
      const int i = static_cast<int>(wParam);
      if (rc == nullptr || i < 0 || i >= count) return LB_ERR;
      RECT client;
      GetClientRect(hwnd, &client);
      *rc = RECT{0, (i - w->topIndex) * kListItemHeight, client.right, (i - w->topIndex + 1) * kListItemHeight};
      return LB_OKAY;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd);
      Window* again = find(hwnd);
      if (again == nullptr) return 0;
      // The clicked row is the top index plus the pointer's height in whole rows; a click below
      // the last item changes nothing.
      const int i = again->topIndex + GET_Y_LPARAM(lParam) / kListItemHeight;
      if (i < 0 || i >= static_cast<int>(again->items.size())) return 0;
      listSelect(hwnd, i, true);
      // Looked up again because the LBN_SELCHANGE handler may destroy the list box.
      if (msg == WM_LBUTTONDBLCLK && (again = find(hwnd)) != nullptr && (again->style & LBS_NOTIFY) != 0) {
        notifyParent(hwnd, LBN_DBLCLK);
      }
      return 0;
    }
    case WM_KEYDOWN:
      if ((wParam == VK_DOWN || wParam == VK_UP) && count > 0) {
        // With no selection, Down and Up both land on item 0, because -1 + 1 and -1 - 1 clamp to
        // 0.
        listSelect(hwnd, std::clamp(w->curSel + (wParam == VK_DOWN ? 1 : -1), 0, count - 1), true);
      }
      return 0;
    case WM_SETFOCUS:
      if ((w->style & LBS_NOTIFY) != 0) notifyParent(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if ((w->style & LBS_NOTIFY) != 0) notifyParent(hwnd, LBN_KILLFOCUS);
      return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// --- tab controls ---

constexpr int kTabTop = 2;
constexpr int kTabHeight = 20;

RECT tabItemRect(const Window& w, int index) {
  int x = 2;
  // Tabs sit side by side from x 2, each 12 pixels plus 6 per character wide: "One" and "Four"
  // span 2 to 32 and 32 to 68. index must name an existing tab.
  for (int i = 0; i < index; ++i) x += 12 + 6 * static_cast<int>(w.tabs[static_cast<std::size_t>(i)].text.size());
  const int width = 12 + 6 * static_cast<int>(w.tabs[static_cast<std::size_t>(index)].text.size());
  return RECT{x, kTabTop, x + width, kTabTop + kTabHeight};
}

// A user's choice of a tab: the parent may refuse it in TCN_SELCHANGING.
void tabChoose(HWND hwnd, int index) {
  Window* w = find(hwnd);
  if (w == nullptr || index == w->curSel) return;
  // A nonzero answer to TCN_SELCHANGING keeps the current tab. The record is then looked up again
  // because that handler may have destroyed the control.
  if (ui::detail::notifyParentNm(hwnd, TCN_SELCHANGING) != 0) return;
  if ((w = find(hwnd)) == nullptr) return;
  w->curSel = index;
  ++w->invalidations;
  ui::detail::notifyParentNm(hwnd, TCN_SELCHANGE);
}

void copyTabItem(const TabItem& t, TCITEMW* item) {
  if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0) {
    // The text is cut to cchTextMax minus 1 characters and terminated; only the fields named in
    // mask are written.
    const std::size_t n = std::min<std::size_t>(t.text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
    std::wmemcpy(item->pszText, t.text.data(), n);
    item->pszText[n] = 0;
  }
  if ((item->mask & TCIF_IMAGE) != 0) item->iImage = t.image;
  if ((item->mask & TCIF_PARAM) != 0) item->lParam = t.param;
}

void applyTabItem(TabItem& t, const TCITEMW* item) {
  // A null text with TCIF_TEXT sets empty text; fields not in mask keep their values.
  if ((item->mask & TCIF_TEXT) != 0) t.text = item->pszText != nullptr ? item->pszText : L"";
  if ((item->mask & TCIF_IMAGE) != 0) t.image = item->iImage;
  if ((item->mask & TCIF_PARAM) != 0) t.param = item->lParam;
}

LRESULT tabProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hwnd);
  if (w == nullptr) return 0;
  const int count = static_cast<int>(w->tabs.size());
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case TCM_INSERTITEMW: {
      auto* item = reinterpret_cast<TCITEMW*>(lParam);
      if (item == nullptr) return -1;
      int i = static_cast<int>(wParam);
      if (i < 0) return -1;
      // A negative index fails and one past the end appends. The first tab in a control without a
      // selection becomes selected. Later inserts at or before the selection shift it to stay on
      // the same tab.
      if (i > count) i = count;
      TabItem t;
      applyTabItem(t, item);
      w->tabs.insert(w->tabs.begin() + i, std::move(t));
      if (w->curSel < 0) w->curSel = 0;
      else if (w->curSel >= i && count > 0) ++w->curSel;
      ++w->invalidations;
      return i;
    }
    case TCM_DELETEITEM: {
      const int i = static_cast<int>(wParam);
      if (i < 0 || i >= count) return FALSE;
      w->tabs.erase(w->tabs.begin() + i);
      // Deleting the selected tab leaves none selected, as TCM_DELETEALLITEMS does.
      if (w->curSel == i) w->curSel = -1;
      else if (w->curSel > i) --w->curSel;
      ++w->invalidations;
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      w->tabs.clear();
      w->curSel = -1;
      ++w->invalidations;
      return TRUE;
    case TCM_GETITEMCOUNT: return count;
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: return w->curSel;
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
      const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      // Selecting by code returns the previous tab and sends no TCN_ notifications; an index out
      // of range returns -1 and changes nothing.
      if (i < 0 || i >= count) return -1;
      const int old = w->curSel;
      w->curSel = i;
      ++w->invalidations;
      return old;
    }
    case TCM_GETITEMRECT: {
      auto* rc = reinterpret_cast<RECT*>(lParam);
      const int i = static_cast<int>(wParam);
      if (rc == nullptr || i < 0 || i >= count) return FALSE;
      *rc = tabItemRect(*w, i);
      return TRUE;
    }
    case TCM_ADJUSTRECT: {
      auto* rc = reinterpret_cast<RECT*>(lParam);
      if (rc == nullptr) return 0;
      // wParam 0 turns a window rectangle into the display area: 4 pixels in at the sides and
      // bottom and 2 + 20 + 4 = 26 at the top, so (0, 0, 200, 100) becomes (4, 26, 196, 96). A
      // nonzero wParam does the reverse.
      const int sign = wParam != 0 ? -1 : 1;
      rc->left += sign * 4;
      rc->top += sign * (kTabTop + kTabHeight + 4);
      rc->right -= sign * 4;
      rc->bottom -= sign * 4;
      return 0;
    }
    case TCM_GETITEMW: {
      auto* item = reinterpret_cast<TCITEMW*>(lParam);
      const int i = static_cast<int>(wParam);
      if (item == nullptr || i < 0 || i >= count) return FALSE;
      copyTabItem(w->tabs[static_cast<std::size_t>(i)], item);
      return TRUE;
    }
    case TCM_SETITEMW: {
      auto* item = reinterpret_cast<TCITEMW*>(lParam);
      const int i = static_cast<int>(wParam);
      if (item == nullptr || i < 0 || i >= count) return FALSE;
      applyTabItem(w->tabs[static_cast<std::size_t>(i)], item);
      ++w->invalidations;
      return TRUE;
    }
    case WM_LBUTTONDOWN: {
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      for (int i = 0; i < count; ++i) {
        const RECT r = tabItemRect(*w, i);
        // Only a click on a tab focuses the control; clicks elsewhere in it do nothing.
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
          SetFocus(hwnd);
          tabChoose(hwnd, i);
          break;
        }
      }
      return 0;
    }
    case WM_KEYDOWN:
      if ((wParam == VK_LEFT || wParam == VK_RIGHT) && count > 0) {
        // Arrows stop at the first and last tab without wrapping, and each step may still be
        // refused in TCN_SELCHANGING.
        tabChoose(hwnd, std::clamp(w->curSel + (wParam == VK_RIGHT ? 1 : -1), 0, count - 1));
      }
      return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

template <class T>
WindowFactory factory() {
  // Each call of the returned maker gives a new wrapper of type T for one window of the class.
  return [] { return std::unique_ptr<CWnd>(new T()); };
}

}  // namespace

RECT tabItemRectOf(const Window& w, int index) { return tabItemRect(w, index); }

RECT comboListRect(const Window& w) {
  if (!listShown(w)) return RECT{};
  // Empty while the list is hidden. The list is as wide as the larger of the dropped width and the
  // control.
  const int width = std::max(w.droppedWidth, static_cast<int>(w.rect.right - w.rect.left));
  if (comboType(w) == CBS_SIMPLE) return RECT{0, kComboClosedHeight, width, w.rect.bottom - w.rect.top};
  // A dropped list has one row per item, between 1 and comboListRows, plus a 2-pixel border, so 3
  // items give 3 rows even when more would fit. A simple combo box's list fills the rest of its
  // height.
  const int rows = std::clamp(static_cast<int>(w.items.size()), 1, comboListRows(w));
  return RECT{0, kComboClosedHeight, width, kComboClosedHeight + rows * kListItemHeight + 2};
}

RECT comboItemRect(const Window& w, int index) {
  const RECT list = comboListRect(w);
  // Rows lie inside the list's 1-pixel border and are counted from topIndex, so rows above the top
  // get coordinates above the list.
  const int top = list.top + 1 + (index - w.topIndex) * kListItemHeight;
  return RECT{list.left + 1, top, list.right - 1, top + kListItemHeight};
}

int comboItemAt(const Window& w, POINT p) {
  const CRect list = comboListRect(w);
  // The border pixels and rows below the last item give -1, as does any point while the list is
  // hidden.
  if (!list.PtInRect(p) || p.y < list.top + 1 || p.y >= list.bottom - 1) return -1;
  const int i = w.topIndex + (p.y - list.top - 1) / kListItemHeight;
  return i >= 0 && i < static_cast<int>(w.items.size()) ? i : -1;
}

bool isRadio(HWND hwnd) {
  Window* w = find(hwnd);
  // Only windows of the Button class count, whatever style bits another class shares with them.
  if (w == nullptr || !win::equalsIgnoreCase(w->cls->name, L"Button")) return false;
  const DWORD t = buttonType(*w);
  return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}

bool isPushButton(HWND hwnd) {
  Window* w = find(hwnd);
  if (w == nullptr || !win::equalsIgnoreCase(w->cls->name, L"Button")) return false;
  const DWORD t = buttonType(*w);
  return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON;
}

// The group runs from the nearest sibling at or before the button with WS_GROUP, or the first
// sibling, up to the next WS_GROUP sibling. It holds only its radio buttons. A button without a
// parent, or missing from its parent's children, forms a group alone; an unknown handle gives an
// empty group.
std::vector<HWND> radioGroupOf(HWND button) {
  Window* w = find(button);
  if (w == nullptr) return {};
  Window* p = find(w->parent);
  if (p == nullptr) return {button};
  const auto& sib = p->children;
  auto it = std::find(sib.begin(), sib.end(), button);
  if (it == sib.end()) return {button};
  std::size_t first = static_cast<std::size_t>(it - sib.begin());
  while (first > 0) {
    Window* s = find(sib[first]);
    if (s != nullptr && (s->style & WS_GROUP) != 0) break;
    --first;
  }
  std::vector<HWND> group;
  for (std::size_t i = first; i < sib.size(); ++i) {
    Window* s = find(sib[i]);
    if (s == nullptr) continue;
    if (i > first && (s->style & WS_GROUP) != 0) break;
    if (isRadio(sib[i])) group.push_back(sib[i]);
  }
  return group;
}

void registerStandardClasses() {
  registerWindowClass(L"Static", staticProc, factory<CStatic>());
  registerWindowClass(L"Button", buttonProc, factory<CButton>());
  registerWindowClass(L"Edit", editProc, factory<CEdit>());
  registerWindowClass(L"RichEdit20W", editProc, factory<CRichEditCtrl>());
  registerWindowClass(L"ComboBox", comboProc, factory<CComboBox>());
  registerWindowClass(L"ListBox", listProc, factory<CListBox>());
  registerWindowClass(L"SysTabControl32", tabProc, factory<CTabCtrl>());
  // Dialogs get no wrapper factory, unlike the controls above.
  registerWindowClass(L"#32770", dialogProc);
}

}  // namespace ui::detail

// --- wrappers ---

namespace {
RECT rectOf(const RECT& r) { return r; }
}  // namespace

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Every Create adds WS_CHILD, so a wrapper always makes a child of parent.
  return CWnd::CreateEx(0, L"Static", text, style | WS_CHILD, rectOf(rect), parent, id);
}
HICON CStatic::SetIcon(HICON icon) {
  return reinterpret_cast<HICON>(SendMessage(STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETIMAGE, IMAGE_ICON, 0)); }
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0)); }

BOOL CButton::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::CreateEx(0, L"Button", text, style | WS_CHILD, rect, parent, id);
}
int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int state) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(state)); }
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL pushed) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(pushed)); }
// The button kind and its flags live in the low word of the window style.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFFu; }
void CButton::SetButtonStyle(UINT style, BOOL redraw) { SendMessage(BM_SETSTYLE, style, redraw); }
HICON CButton::SetIcon(HICON icon) {
  return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::CreateEx(0, L"Edit", L"", style | WS_CHILD, rect, parent, id);
}
void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
void CEdit::SetSel(int start, int end, BOOL noScroll) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(start)), end);
  // EM_SCROLLCARET has nothing to scroll here, so noScroll changes no state.
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}
void CEdit::SetSel(DWORD selection, BOOL noScroll) {
  // The words are read as signed 16-bit values, so 0xFFFF means -1 and SetSel(MAKELONG(0, -1))
  // selects all.
  SetSel(static_cast<std::int16_t>(LOWORD(selection)), static_cast<std::int16_t>(HIWORD(selection)), noScroll);
}
void CEdit::ReplaceSel(LPCWSTR text, BOOL canUndo) {
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}
void CEdit::LimitText(int chars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(chars)); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly))); }
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::CreateEx(0, L"RichEdit20W", L"", style | WS_CHILD, rect, parent, id);
}
void CRichEditCtrl::GetSel(long& start, long& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<long>(s);
  end = static_cast<long>(e);
}
void CRichEditCtrl::SetSel(long start, long end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
void CRichEditCtrl::ReplaceSel(LPCWSTR text, BOOL canUndo) {
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}
void CRichEditCtrl::LimitText(long chars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(chars)); }
BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) {
  return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)));
}
int CRichEditCtrl::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
DWORD CRichEditCtrl::SetEventMask(DWORD mask) { return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, mask)); }
DWORD CRichEditCtrl::GetEventMask() const { return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK)); }
BOOL CRichEditCtrl::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CRichEditCtrl::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::CreateEx(0, L"ComboBox", L"", style | WS_CHILD, rect, parent, id);
}
int CComboBox::AddString(LPCWSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int CComboBox::InsertString(int index, LPCWSTR text) {
  return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(index)), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) {
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index))));
}
int CComboBox::GetLBText(int index, LPWSTR buffer) const {
  return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
void CComboBox::GetLBText(int index, std::wstring& text) const {
  // Asks for the length first and reads into a buffer one longer, then trims the terminator; a bad
  // index leaves text empty.
  const int n = GetLBTextLen(index);
  text.clear();
  if (n < 0) return;
  std::wstring buf(static_cast<std::size_t>(n) + 1, L'\0');
  GetLBText(index, buf.data());
  buf.resize(static_cast<std::size_t>(n));
  text = std::move(buf);
}
int CComboBox::GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
int CComboBox::FindString(int startAfter, LPCWSTR prefix) const {
  return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(startAfter)), reinterpret_cast<LPARAM>(prefix)));
}
int CComboBox::FindStringExact(int startAfter, LPCWSTR text) const {
  return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(static_cast<INT_PTR>(startAfter)), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::SelectString(int startAfter, LPCWSTR prefix) {
  return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(startAfter)), reinterpret_cast<LPARAM>(prefix)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
void CComboBox::GetDroppedControlRect(LPRECT rect) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rect)); }
int CComboBox::SetDroppedWidth(UINT width) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)); }
int CComboBox::GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
BOOL CComboBox::LimitText(int chars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(chars))); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int start, int end) {
  // Packed as two words; CB_SETEDITSEL reads them back as signed, so -1 for either end survives
  // the trip.
  return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)))));
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::CreateEx(0, L"ListBox", L"", style | WS_CHILD, rect, parent, id);
}
int CListBox::AddString(LPCWSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int CListBox::InsertString(int index, LPCWSTR text) {
  return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(index)), reinterpret_cast<LPARAM>(text)));
}
int CListBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int index) {
  return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index))));
}
int CListBox::GetText(int index, LPWSTR buffer) const {
  return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
void CListBox::GetText(int index, std::wstring& text) const {
  const int n = GetTextLen(index);
  text.clear();
  if (n < 0) return;
  std::wstring buf(static_cast<std::size_t>(n) + 1, L'\0');
  GetText(index, buf.data());
  buf.resize(static_cast<std::size_t>(n));
  text = std::move(buf);
}
int CListBox::GetTextLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
int CListBox::FindString(int startAfter, LPCWSTR prefix) const {
  return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(startAfter)), reinterpret_cast<LPARAM>(prefix)));
}
int CListBox::FindStringExact(int startAfter, LPCWSTR text) const {
  return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(static_cast<INT_PTR>(startAfter)), reinterpret_cast<LPARAM>(text)));
}
int CListBox::SelectString(int startAfter, LPCWSTR prefix) {
  return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(startAfter)), reinterpret_cast<LPARAM>(prefix)));
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
DWORD_PTR CListBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
int CListBox::GetItemRect(int index, LPRECT rect) const {
  return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
int CListBox::GetItemHeight(int index) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::CreateEx(0, L"SysTabControl32", L"", style | WS_CHILD, rect, parent, id);
}
// With TCIF_TEXT alone in the mask, the image -1 and parameter 0 are ignored by applyTabItem.
LONG CTabCtrl::InsertItem(int index, LPCWSTR text) { return InsertItem(TCIF_TEXT, index, text, -1, 0); }
LONG CTabCtrl::InsertItem(int index, TCITEMW* item) {
  return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
LONG CTabCtrl::InsertItem(UINT mask, int index, LPCWSTR text, int image, LPARAM param) {
  TCITEMW item;
  item.mask = mask;
  // The cast only fits the TCITEMW field; applyTabItem copies the text and never writes through
  // it.
  item.pszText = const_cast<LPWSTR>(text);
  item.iImage = image;
  item.lParam = param;
  return InsertItem(index, &item);
}
BOOL CTabCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
void CTabCtrl::SetCurFocus(int index) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(static_cast<INT_PTR>(index))); }
BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) { SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect)); }
BOOL CTabCtrl::GetItem(int index, TCITEMW* item) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
BOOL CTabCtrl::SetItem(int index, TCITEMW* item) {
  return static_cast<BOOL>(SendMessage(TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
