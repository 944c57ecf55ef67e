// The launcher's application object: what runs between the program's start and its end.
//
// The desktop's start-up steps for controls (control containment, 3-D controls) have nothing to do
// here; the dialog background and the control colours are the splash window's own. runLauncher
// shows the splash window modally over the launcher's resources, the splash does all the work in
// its initialisation, and when it closes (its timer, or the modal driver cancelling it) the
// outcome is returned. The caller installs the modal driver: a scripted user in tests, the
// unattended user in the program.
#pragma once

#include <string_view>

#include "launcher/splash_dialog.h"

namespace launcher {

Outcome runLauncher(std::wstring_view programFolder);

}  // namespace launcher
