// A popup menu on screen: the menu and its open submenus are windows of the tree ("#32768",
// popups without a caption, so the screen shows them as override-redirect windows), drawn in the
// menu colours with the dialog font. The screen user's menu loop gives the session every mouse
// and key input while it is open.
//
// Mouse: moving over an entry highlights it and opens its submenu to the right; releasing the
// button on an enabled string entry chooses it (after a press inside a menu: the release of the
// press that opened the menu chooses nothing); a press outside every open menu closes them all.
// Keys: Up and Down step over the enabled entries, Right or Enter opens a submenu, Left or
// Escape closes the innermost one (the last closes the menu), Enter chooses.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/driver.h"
#include "platform/ui/menu.h"

namespace ui::screen {

class PopupMenuSession {
 public:
  explicit PopupMenuSession(const PopupMenuRequest& request);
  ~PopupMenuSession();
  PopupMenuSession(const PopupMenuSession&) = delete;
  PopupMenuSession& operator=(const PopupMenuSession&) = delete;

  // Opens the root menu at the request's point (kept on the screen); false for an empty menu.
  bool open();
  HWND rootWindow() const;
  // Input at a point of the screen (WM_MOUSEMOVE, WM_LBUTTONDOWN ... WM_RBUTTONUP).
  void mouse(POINT screen, UINT message);
  void key(UINT vk);
  void cancel();
  bool done() const { return done_; }
  UINT chosen() const { return chosen_; }
  // Destroys the menu windows.
  void close();

  class Level;

 private:
  void openLevel(HMENU menu, POINT at);
  void closeFrom(std::size_t level);
  void activate(std::size_t level, int entry, bool byKey);

  PopupMenuRequest request_;
  std::vector<std::unique_ptr<Level>> levels_;
  bool pressedInside_ = false;
  bool done_ = false;
  UINT chosen_ = 0;
};

}  // namespace ui::screen
