// From a dialog script (host/dialog_script.h) to the scripted user's expectations.
//
// queueScript adds, in order, one expectation per item: a modal dialog with its steps, a message
// box with its answer, a popup menu choice, a file dialog's paths (or cancel). Each step acts as
// the scripted user acts on the control it names (ui::ScriptedUser's click, type, choose ...;
// grid cells through platform/grid/window/testing/grid_user.h); while a step runs, `run.line`
// holds its script line, so that failures it causes can name it. `dump` writes the dialog's text
// dump to `run.dumps`; `snapshot` renders the dialog to a PNG file (a failure when it cannot be
// written). File paths of file dialogs and pictures are host paths (relative ones from the
// working folder) unless they start with a drive letter or "\\"; the dialog gets them in the
// Windows form.
//
// `page ID` makes the later steps of that dialog address controls inside the newest window made
// from template ID below the dialog (page 0: the whole dialog again); stepControl is the one place
// that finds a step's control.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/dialog_script.h"
#include "platform/ui/scripted_user.h"

namespace host {

struct ScriptRun {
  std::ostream* dumps = nullptr;  // where `dump` writes; null: nowhere
  int line = 0;                   // the script line of the step running now, 0 between steps
};

void queueScript(ui::ScriptedUser& user, const std::vector<ScriptItem>& items, ScriptRun& run);

// The control `id` of a step: in the dialog and its pages (page 0), or inside the newest window
// made from template `page` below the dialog. Null, reported as a failure, when there is none.
HWND stepControl(HWND dialog, int page, int id);

// A path of the script as the dialogs get it (see above).
std::wstring scriptPath(const std::wstring& path);

}  // namespace host
