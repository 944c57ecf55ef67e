// The person at an X display: a modal driver that shows the window tree in real windows and turns
// the display's mouse and keyboard into the layer's input.
//
// While a ScreenUser lives (and is connected), it is the installed modal driver, like the scripted
// and the unattended users. Every visible top-level window of the tree gets a native window of
// its own showing its client area; the frame and caption are the window manager's, the caption
// text is the window's text. Captioned windows are normal windows (transient for their owner's);
// popups without a caption (menus) are override-redirect windows. The host's main window
// (ui::mainWindow) is not shown.
//
// Between input events the screen is brought in step with the tree (sync): native windows are
// made and destroyed with the tree's, texts and rectangles follow, and the tree is painted with
// real glyphs (platform/ui/render) and only the rectangles that changed since the last picture
// are sent to the display (XPutImage). A resize or move by the window manager moves the tree's window
// (WM_SIZE: the dialog's layout runs); a move or resize by the program moves the native window.
//
// Input: see keys.h for the keyboard; mouse presses go where ui::windowAtPoint finds (the capture
// holder when there is one) with WM_SETCURSOR first and the cursor shape shown; a second press
// within the display's double-click time at the same place is a double click; the wheel scrolls
// the list box under it. Input to a disabled window (the owner of a modal dialog) is dropped and
// the modal dialog is raised instead. Closing a native window sends WM_CLOSE.
//
// Modal loops wait for the display or the next timer (timers run on real time); message boxes,
// file dialogs and picks in the drawing are dialogs of the tree (builtin_dialogs.h) run modally on
// screen; popup menus are windows of the tree read by a loop of their own (popup_menu.h).
//
// Failures are values: a display that cannot be opened leaves the user unconnected (error()
// says why) and installs nothing. If the display goes away, every loop ends as cancelled.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/driver.h"
#include "platform/ui/gdi.h"
#include "platform/ui/screen/export.h"

namespace ui::screen {

namespace detail {
struct ScreenState;
}

class PLATUISCREEN_API ScreenUser : public ModalDriver {
 public:
  // Opens `display` (empty: $DISPLAY) and installs itself as the modal driver when it could.
  explicit ScreenUser(const std::string& display = {});
  ~ScreenUser() override;
  ScreenUser(const ScreenUser&) = delete;
  ScreenUser& operator=(const ScreenUser&) = delete;

  bool connected() const;
  // Why the display could not be opened ("" when connected).
  const std::string& error() const;

  bool beginModal(HWND dialog) override;
  bool step(HWND dialog) override;
  void endModal(HWND dialog) override;
  int messageBox(const MessageBoxRequest& request) override;
  bool fileDialog(const FileDialogRequest& request, std::vector<std::wstring>& paths) override;
  UINT popupMenu(const PopupMenuRequest& request) override;
  bool inputStep(HWND capture) override;
  bool pick(const PickRequest& request, std::wstring& answer) override;

  // Shows the tree and handles input until `done` says so (checked after every event) or the
  // display goes away; for modeless windows. False when the display went away.
  bool runUntil(const std::function<bool()>& done);
  // Brings the screen in step with the tree now.
  void sync();

  // The native window (an X window id) showing a top-level window; 0 when none.
  unsigned long nativeWindow(HWND window) const;
  // Called after every sync, on the loop's thread (tests picture the tree there).
  void setSyncObserver(std::function<void()> observer);
  // Called when a modal dialog or a popup menu first shows on screen (its native window made and
  // mapped, the display in step), with its top-level window.
  void setModalObserver(std::function<void(HWND dialog)> observer);

 private:
  std::unique_ptr<detail::ScreenState> s_;
  ModalDriver* previous_ = nullptr;
};

// The client part of a top-level window's picture (the frame and caption cut off), as the native
// window shows it.
PLATUISCREEN_API Image clientPicture(HWND window, const Image& windowPicture);

}  // namespace ui::screen
