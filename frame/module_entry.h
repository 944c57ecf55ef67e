// The module's entry points, with C linkage, as the CAD application finds them: the attach and
// detach step (DllMain), the application messages (acrxEntryPoint) and the interface version.
#pragma once

#include "module/export.h"
#include "platform/cad/rx_object.h"
#include "platform/win/types.h"

extern "C" {
// Attach: stores gWkInstance, saves it in gResourceOverride, initialises the extension module
// (0 when that fails, and the load fails) and creates its library object. Detach: terminates
// the extension module. Returns 1 otherwise.
WK_API int DllMain(HINSTANCE instance, DWORD reason, void* reserved);
// kInitAppMsg: unlocks the application, registers it as MDI-aware, loads the check-cell
// bitmaps. kUnloadAppMsg: removes the command group "HALVARD_WK", ends every modeless macro
// dialog, then the macro editor. Always kRetOK.
WK_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId);
WK_API int acrxGetApiVersion();
}
