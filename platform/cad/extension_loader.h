// Loading an extension module the way the CAD application does.
//
// loadExtension opens the shared library, finds its entry points (DllMain, acrxEntryPoint,
// acrxGetApiVersion, all with C linkage), runs the attach step (DllMain with
// DLL_PROCESS_ATTACH; 0 makes the load fail and the library is closed again) and sends the
// initialise message (kInitAppMsg) with the library as application id. unloadExtension sends the
// unload message (kUnloadAppMsg), runs the detach step (DLL_PROCESS_DETACH) and closes the
// library; when nothing else holds it, its static objects are destroyed then. Each step is
// logged: "entry attach", "entry kInitAppMsg", "entry kUnloadAppMsg", "entry detach".
#pragma once

#include <string>

#include "platform/cad/export.h"
#include "platform/cad/rx_object.h"
#include "platform/win/types.h"

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;

namespace cad {

struct Extension {
  void* library = nullptr;
  int (*dllMain)(HINSTANCE, DWORD, void*) = nullptr;
  AcRx::AppRetCode (*entryPoint)(AcRx::AppMsgCode, void*) = nullptr;
  int apiVersion = 0;
  bool loaded() const { return library != nullptr; }
};

// Returns an extension that is not loaded, with the reason in `error`, when any step fails.
PLATCAD_API Extension loadExtension(const std::string& path, std::string& error);
PLATCAD_API void unloadExtension(Extension& extension);

}  // namespace cad
