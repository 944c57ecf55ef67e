// Who answers what blocks: modal dialogs, message boxes and file dialogs.
//
// A modal loop asks the installed ModalDriver for its next step whenever no posted message and no
// due timer is left; message boxes and file dialogs ask it for their answer. The scripted user
// (tests) and the unattended user (the host program without a person) are the two drivers; with
// none installed, every modal is reported as a failure and cancelled, so nothing ever waits.
//
// Failures (an unexpected modal dialog or message box, a modal loop with nothing left to do, an
// expectation never met, a scripted action that cannot be done) go to the failure handler: by
// default they are written to stderr; tests turn them into test failures
// (platform/ui/testing/gtest_failures.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/source_place.h"
#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui {

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::wstring caption;
  std::wstring text;
  UINT type = MB_OK;

  UINT icon() const { return type & MB_ICONMASK; }
  UINT buttons() const { return type & MB_TYPEMASK; }
  // The answers its buttons give, left to right.
  std::vector<int> answers() const;
  // The answer of the default button (MB_DEFBUTTONn, else the first).
  int defaultAnswer() const;
  // The answer of closing it without choosing: Cancel where there is one, else No, else OK.
  int escapeAnswer() const;
};

struct FileDialogRequest {
  bool open = true;
  bool multiSelect = false;
  HWND owner = nullptr;
  std::wstring title;
  std::wstring filter;  // "Description|*.ext|...|"
  std::wstring defaultExtension;
  std::wstring initialFile;
  std::wstring initialFolder;
  DWORD flags = 0;
};

// A pick in the drawing: the user points at something in the CAD host's drawing while the dialog
// waits. `kind` names what is picked ("point", "object", "macro", "plane"), `prompt` is what the
// command line shows; the answer is text that the CAD layer reads (platform/cad/pick.h).
struct PickRequest {
  std::wstring kind;
  std::wstring prompt;
};

struct PopupMenuRequest {
  HMENU menu = nullptr;
  HWND owner = nullptr;
  POINT at;  // screen pixels
  UINT flags = 0;
};

class PLATUI_API ModalDriver {
 public:
  virtual ~ModalDriver() = default;
  // A modal dialog is shown and its loop starts; false refuses it (the loop cancels it).
  virtual bool beginModal(HWND dialog) = 0;
  // Does the next thing in the innermost modal dialog; false when there is nothing left.
  virtual bool step(HWND dialog) = 0;
  virtual void endModal(HWND dialog) = 0;
  virtual int messageBox(const MessageBoxRequest& request) = 0;
  // True with the chosen paths for OK; false for Cancel.
  virtual bool fileDialog(const FileDialogRequest& request, std::vector<std::wstring>& paths) = 0;
  // A popup menu is open: the command id of the chosen entry, 0 to close it without a choice.
  virtual UINT popupMenu(const PopupMenuRequest& request) = 0;
  // A loop that reads the input itself (mouse tracking, window.h) waits for input: give it the
  // next (do the next scripted action); false when there is none, which cancels the loop.
  virtual bool inputStep(HWND capture) = 0;
  // A pick in the drawing: true with the answer, false when the user cancels it. A driver that
  // does not answer picks reports the pick and cancels it.
  virtual bool pick(const PickRequest& request, std::wstring& answer);
};

// Installs a driver (null: none); returns the previous one. The caller keeps ownership.
PLATUI_API ModalDriver* setModalDriver(ModalDriver* driver);
// The installed driver, else one that reports every modal as a failure and cancels it.
PLATUI_API ModalDriver& modalDriver();

using FailureHandler = std::function<void(const std::wstring& message)>;
PLATUI_API FailureHandler setFailureHandler(FailureHandler handler);  // returns the previous one
PLATUI_API void reportFailure(const std::wstring& message);

// What a test was doing when a failure came, and the test line that says so: a scripted step, an
// expectation, an action called from the test. While a context lives, every failure reported
// begins with its text and place, `step 3 of dialog 9001 (example_dialog_test.cpp:41): no control
// 4242`, and failureSource() gives the place (the GoogleTest glue reports the failure at that
// line). Contexts nest and the innermost names the failure; one without text only gives the place.
class PLATUI_API FailureContext {
 public:
  FailureContext(std::wstring what, const ui::SourcePlace& where);
  ~FailureContext();
  FailureContext(const FailureContext&) = delete;
  FailureContext& operator=(const FailureContext&) = delete;
};

// The place of an action called by the test itself: a context without text when no other context
// is active. Actions that helpers call on the test's behalf (a step, another action) keep the
// place of whoever called them first.
class PLATUI_API CalledFrom {
 public:
  explicit CalledFrom(const ui::SourcePlace& where);
  ~CalledFrom();
  CalledFrom(const CalledFrom&) = delete;
  CalledFrom& operator=(const CalledFrom&) = delete;

 private:
  std::unique_ptr<FailureContext> context_;
};
// Whether failures begin with their context's text and place (the default). A program that runs
// scripts of its own (wkhost) turns it off and names its script's lines instead.
PLATUI_API void showFailureContexts(bool show);
PLATUI_API bool failureContextsShown();
// The test line of the innermost context (null when none).
PLATUI_API const ui::SourcePlace* failureSource();
// "file.cpp:41": the file name without its folders and the line.
PLATUI_API std::wstring sourcePlace(const ui::SourcePlace& where);

// Collects the failures reported during its life instead of passing them on.
class PLATUI_API FailureCapture {
 public:
  FailureCapture();
  ~FailureCapture();
  FailureCapture(const FailureCapture&) = delete;
  FailureCapture& operator=(const FailureCapture&) = delete;
  const std::vector<std::wstring>& failures() const { return failures_; }

 private:
  FailureHandler previous_;
  std::vector<std::wstring> failures_;
};

// Pictures for the reader of a failed test: writes a picture of `window` under `name` and returns
// where it went (empty when no writer is installed; the renderer library installs one).
using PictureWriter = std::function<std::wstring(HWND window, const std::wstring& name)>;
PLATUI_API PictureWriter setPictureWriter(PictureWriter writer);  // returns the previous one
PLATUI_API std::wstring writePicture(HWND window, const std::wstring& name);

// Names a window for messages: `dialog 256 "General variables"`, `Button 1 "OK"`.
PLATUI_API std::wstring describeWindow(HWND hwnd);

// The host program's user when nobody is there: message boxes are written to the sink (caption,
// text, icon) and answered with their default button; modal dialogs are cancelled as if Escape
// were pressed (and ended with IDCANCEL if they refuse); file dialogs and popup menus are
// cancelled, and mouse tracking ends as if Escape were pressed; picks in the drawing are cancelled.
// An observer, when set, sees every
// modal dialog as it is shown, before it is cancelled (the host renders it to a picture there).
class PLATUI_API UnattendedUser : public ModalDriver {
 public:
  using Sink = std::function<void(const std::wstring& line)>;
  explicit UnattendedUser(Sink sink);
  ~UnattendedUser() override;
  bool beginModal(HWND dialog) override;
  bool step(HWND dialog) override;
  void endModal(HWND dialog) override;
  int messageBox(const MessageBoxRequest& request) override;
  bool fileDialog(const FileDialogRequest& request, std::vector<std::wstring>& paths) override;
  UINT popupMenu(const PopupMenuRequest& request) override;
  bool inputStep(HWND capture) override;
  bool pick(const PickRequest& request, std::wstring& answer) override;
  void setModalObserver(std::function<void(HWND dialog)> observer) { observer_ = std::move(observer); }

 private:
  std::function<void(HWND)> observer_;
  Sink sink_;
  ModalDriver* previous_;
  std::vector<HWND> cancelled_;
};

}  // namespace ui
