// The CAD application's main window: a top-level window of the window layer that takes the
// focus back from modeless dialogs and parents them. It is created on first use and becomes the
// window layer's main window (the owner of dialogs that name no parent).
#pragma once

#include "platform/cad/export.h"
#include "platform/win/types.h"

PLATCAD_API HWND adsw_acadMainWnd();

namespace cad {

// Destroys the main window (tests start from an empty window tree); the next call creates it.
PLATCAD_API void resetMainWindow();

}  // namespace cad
