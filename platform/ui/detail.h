// Internal records of the window layer, shared by its sources; not part of the interface.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace ui::detail {

struct WindowClass {
  std::wstring name;
  WNDPROC proc = nullptr;
  WindowFactory factory;
};

struct ListItem {
  std::wstring text;
  LPARAM data = 0;
};

struct TabItem {
  std::wstring text;
  int image = -1;
  LPARAM param = 0;
};

struct ListViewItem {
  std::wstring text;
  int image = -1;
  LPARAM param = 0;
  UINT state = 0;  // LVIS_SELECTED, LVIS_FOCUSED
};

struct Window {
  HWND handle = nullptr;
  const WindowClass* cls = nullptr;
  int id = 0;
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect;  // in the parent's client coordinates; screen coordinates for top-level windows
  HWND parent = nullptr;
  HWND owner = nullptr;
  std::vector<HWND> children;  // top of the z-order first
  HFONT font = nullptr;
  HICON iconSmall = nullptr;
  HICON iconBig = nullptr;
  CWnd* object = nullptr;                       // attached by Create, Attach or subclassing
  std::unique_ptr<CWnd> wrapper;                // made by FromHandle
  std::vector<std::unique_ptr<CWnd>> retired;   // wrappers replaced by a subclassing object
  bool alive = true;
  bool destroying = false;
  LONG_PTR userData = 0;
  int invalidations = 0;
  std::wstring toolTip;  // tooltip.h

  // Dialogs.
  int templateId = 0;
  bool isDialog = false;
  int defId = 0;  // set by DM_SETDEFID

  // Buttons and statics.
  int check = BST_UNCHECKED;
  bool pushed = false;
  HICON icon = nullptr;
  HBITMAP bitmap = nullptr;

  // Lists, combo boxes and tab controls.
  std::vector<ListItem> items;
  int curSel = -1;
  int topIndex = 0;  // list boxes, and a combo box's list
  int dropHeight = 0;
  int droppedWidth = 0;
  bool dropped = false;
  HWND innerEdit = nullptr;
  std::vector<TabItem> tabs;

  // Edits.
  int selStart = 0;
  int selEnd = 0;
  int limit = 0;  // 0: no limit
  bool modified = false;
  DWORD eventMask = 0;

  // List views.
  std::vector<ListViewItem> viewItems;
  HIMAGELIST imageList = nullptr;
  HIMAGELIST smallImageList = nullptr;
  int topRow = 0;
  SIZE iconSpacing{0, 0};  // 0: from the image size

  // Top-level windows: the picture painted by paintWindow, at the window's size.
  std::shared_ptr<Image> surface;
};

Window* find(HWND hwnd);  // null for an unknown or destroyed window
std::shared_ptr<Window> findShared(HWND hwnd);
// Sends a message to a window procedure (the attached object's, else the class's).
LRESULT call(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// WM_COMMAND with the control's id and a notification code, sent to the control's parent.
void notifyParent(HWND control, UINT code);
// WM_NOTIFY with an NMHDR, sent to the control's parent.
LRESULT notifyParentNm(HWND control, UINT code);
RECT nonClient(const Window& w);  // left, top, right, bottom margins
// The first and last window of the radio group of `button` among its siblings.
std::vector<HWND> radioGroupOf(HWND button);
bool isRadio(HWND hwnd);
bool isPushButton(HWND hwnd);
void registerStandardClasses();
void registerListView();
RECT tabItemRectOf(const Window& w, int index);
// The list of a combo box while it is shown (dropped, or always for CBS_SIMPLE), in the combo
// box's client coordinates: below the 21-pixel field, as wide as the box (or its dropped width),
// as high as its items up to the dropped height, with a 1-pixel border; empty when not shown.
RECT comboListRect(const Window& combo);
// An item's row in that list (scrolled by the list's top index), and the item under a point.
RECT comboItemRect(const Window& combo, int index);
int comboItemAt(const Window& combo, POINT p);

// Painting (paint.cpp): the image a window DC draws on, the DC's origin in it and the clip (both
// in image pixels); null when the window is gone.
Image* windowTarget(HWND hwnd, bool wholeWindow, POINT& origin, RECT& clip);
// Default handling of WM_NCPAINT, WM_ERASEBKGND and WM_PAINT.
void paintNonClient(HWND hwnd);
void eraseBackground(HWND hwnd, HDC dc);
void paintClient(HWND hwnd);
// The standard look of the window classes of this layer.
void registerStandardPainters();
// Draws the tip of the window under the cursor over the picture of `top` (tooltip.cpp).
void paintHoveredToolTip(HWND top);

// Modal state (dialog.cpp).
HWND topModal();

}  // namespace ui::detail

namespace ui::detail {
// The object that the next CreateWindowExW attaches before WM_CREATE.
void attachOnNextCreate(CWnd* object);
}  // namespace ui::detail
