// The script of `wkhost dialog --script FILE`: what the person in front of the screen does, in
// the scripted user's vocabulary, one line each. docs/host.md describes the language.
//
// Top-level lines are expectations in the order they will appear (a modal dialog, a message box,
// a popup menu, a file dialog, a pick in the drawing); indented lines are the steps of the `dialog` line above them.
// `#` starts a comment unless it begins an index (`#2`), and blank lines are ignored.
//
// readScript is a pure function from text to items: it touches no window and no file. On a
// mistake it returns false with the line (1-based) and one sentence, and leaves `items` as it
// was. writeScript writes items back in the canonical form of the language; what it writes reads
// back to the same items, line numbers aside.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class StepKind {
  Click,
  DoubleClick,
  RightClick,
  Type,
  Choose,  // by item text, or by index when `index` >= 0
  Tick,
  Untick,
  Key,
  Drag,
  MouseDown,
  MouseMove,
  MouseUp,
  MouseDownAt,  // at a point of the dialog's client area, reaching whatever window is there
  MouseMoveAt,
  MouseUpAt,
  Cell,  // a grid cell: `cellAction` on (col, row) of grid `id`
  Page,  // later steps address controls of the page made from template `id` (0: the dialog)
  Resize,
  Wait,
  Close,
  Dump,
  Snapshot,  // `text` is the picture's file
};

enum class CellAction { Click, DoubleClick, RightClick, Type, Tick, Untick, Choose };

// Modifier bits of Key and the mouse steps; the same values as ui::kShift and ui::kCtrl.
inline constexpr unsigned kScriptShift = 1;
inline constexpr unsigned kScriptCtrl = 2;

struct ScriptPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScriptPoint&) const = default;
};

struct ScriptStep {
  int line = 0;
  StepKind kind = StepKind::Click;
  int id = 0;              // control id; template id for Page
  std::wstring text;       // typed text, item text, picture file
  int index = -1;          // Choose by index
  unsigned vk = 0;         // Key
  unsigned modifiers = 0;  // Key and mouse steps
  bool right = false;      // MouseDown / MouseUp with the right button
  ScriptPoint from, to;    // Drag; `from` is the point of the mouse steps
  int col = 0, row = 0;    // Cell
  CellAction cellAction = CellAction::Click;
  int width = 0, height = 0;  // Resize
  std::int64_t ms = 0;        // Wait

  // Equal in everything but the line.
  bool sameAs(const ScriptStep& o) const;
};

enum class ItemKind { Dialog, MessageBox, PopupMenu, OpenFile, OpenFiles, SaveFile, Pick };

struct ScriptItem {
  int line = 0;
  ItemKind kind = ItemKind::Dialog;
  int templateId = 0;             // Dialog
  std::vector<ScriptStep> steps;  // Dialog
  int answer = 0;                 // MessageBox: IDOK, IDYES ...
  // PopupMenu: the path of entry texts (empty with position < 0: cancel); file dialogs: the
  // paths chosen (empty: cancel); Pick: the answer (empty: cancel).
  std::vector<std::wstring> texts;
  int position = -1;  // PopupMenu by position

  bool sameAs(const ScriptItem& o) const;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

bool readScript(std::string_view text, std::vector<ScriptItem>& items, ScriptError& error);
std::string writeScript(const std::vector<ScriptItem>& items);

// The names of virtual keys the language knows ("RETURN", "F5", "A"); 0 / empty when unknown.
unsigned keyCode(std::string_view name);
std::string keyName(unsigned vk);

}  // namespace host
