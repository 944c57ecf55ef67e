// How the scripted user answers what blocks, and what it expects of it: message boxes, file
// dialogs and popup menus (ScriptedUser::expectMessageBox ...), and the records of what came.
//
// An expectation may state what the box or dialog must show; a difference is reported as a
// failure naming the expected and the actual value and the test line of the expectation, and the
// answer is given all the same:
//   user().expectMessageBox().withText(L"Delete the table?").withIcon(MB_ICONQUESTION)
//       .withButtons(MB_YESNO).answer(IDYES);
//   user().expectOpenFile().withFilter(L"Sheets (*.ss)|*.ss||").withTitle(L"Open").answer(path);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/source_place.h"
#include "platform/ui/driver.h"
#include "platform/ui/export.h"

namespace ui {

struct MessageBoxRecord {
  HWND owner = nullptr;
  std::wstring caption;
  std::wstring text;
  UINT icon = 0;     // MB_ICON... or 0
  UINT buttons = 0;  // MB_OK, MB_YESNO ...
  int answer = 0;
  bool expected = true;
};

struct FileDialogRecord {
  FileDialogRequest request;
  std::vector<std::wstring> answer;  // empty when cancelled
  bool expected = true;
};

struct PopupMenuRecord {
  HWND owner = nullptr;
  POINT at;
  std::wstring menu;  // ui::dumpMenu of the menu as it was shown
  UINT chosen = 0;    // 0: closed without a choice
  bool expected = true;
};

class PLATUI_API MessageBoxExpectation {
 public:
  MessageBoxExpectation& withText(std::wstring text) {
    text_ = std::move(text);
    return *this;
  }
  MessageBoxExpectation& withCaption(std::wstring caption) {
    caption_ = std::move(caption);
    return *this;
  }
  MessageBoxExpectation& withIcon(UINT icon) {  // MB_ICON..., 0 for none
    icon_ = icon;
    return *this;
  }
  MessageBoxExpectation& withButtons(UINT buttons) {  // MB_OK, MB_YESNO ...
    buttons_ = buttons;
    return *this;
  }
  // IDOK when not given.
  MessageBoxExpectation& answer(int result) {
    answer_ = result;
    return *this;
  }
  // Failures for every stated property the request does not have (empty: it matches).
  std::vector<std::wstring> mismatches(const MessageBoxRequest& request) const;

 private:
  friend class ScriptedUser;
  std::optional<std::wstring> text_, caption_;
  std::optional<UINT> icon_, buttons_;
  int answer_ = IDOK;
};

class PLATUI_API FileDialogExpectation {
 public:
  FileDialogExpectation& withTitle(std::wstring title) {
    title_ = std::move(title);
    return *this;
  }
  FileDialogExpectation& withFilter(std::wstring filter) {  // "Description|*.ext||"
    filter_ = std::move(filter);
    return *this;
  }
  FileDialogExpectation& withInitialFile(std::wstring file) {
    initialFile_ = std::move(file);
    return *this;
  }
  FileDialogExpectation& answer(const std::wstring& path) {
    paths_ = {path};
    return *this;
  }
  FileDialogExpectation& answer(std::vector<std::wstring> paths) {
    paths_ = std::move(paths);
    return *this;
  }
  FileDialogExpectation& cancel() {
    paths_.clear();
    return *this;
  }
  std::vector<std::wstring> mismatches(const FileDialogRequest& request) const;

 private:
  friend class ScriptedUser;
  std::optional<std::wstring> title_, filter_, initialFile_;
  std::vector<std::wstring> paths_;
};

// Which entry of a popup menu to choose: by position (separators count), by its text (mnemonics
// and accelerator text ignored, case ignored), by a path of texts through submenus, or none.
class PLATUI_API PopupMenuExpectation {
 public:
  PopupMenuExpectation& choose(int position) {
    position_ = position;
    path_.clear();
    return *this;
  }
  PopupMenuExpectation& choose(const std::wstring& text) { return choosePath({text}); }
  // {"More", "Delete row"}: the entry "Delete row" of the submenu under "More".
  PopupMenuExpectation& choosePath(std::vector<std::wstring> path) {
    path_ = std::move(path);
    position_ = -1;
    return *this;
  }
  PopupMenuExpectation& cancel() {
    path_.clear();
    position_ = -1;
    return *this;
  }

 private:
  friend class ScriptedUser;
  int position_ = -1;
  std::vector<std::wstring> path_;
};

struct PickRecord {
  PickRequest request;
  std::wstring answer;
  bool answered = false;  // false: cancelled
  bool expected = true;
};

// How a pick in the drawing is answered (platform/cad/pick.h gives the forms of the answers:
// "x,y,z" for a point, a handle for an object, a macro's name ...), and what it must ask for.
class PLATUI_API PickExpectation {
 public:
  PickExpectation& withKind(std::wstring kind) {  // "point", "object", "macro", "plane"
    kind_ = std::move(kind);
    return *this;
  }
  PickExpectation& withPrompt(std::wstring prompt) {
    prompt_ = std::move(prompt);
    return *this;
  }
  PickExpectation& answer(std::wstring text) {
    answer_ = std::move(text);
    return *this;
  }
  PickExpectation& cancel() {
    answer_.reset();
    return *this;
  }
  std::vector<std::wstring> mismatches(const PickRequest& request) const;

 private:
  friend class ScriptedUser;
  std::optional<std::wstring> kind_, prompt_, answer_;
};

// "MB_YESNO", "MB_ICONEXCLAMATION": the names of a box's buttons and icon, for messages.
PLATUI_API std::wstring messageBoxButtonsName(UINT buttons);
PLATUI_API std::wstring messageBoxIconName(UINT icon);

}  // namespace ui
