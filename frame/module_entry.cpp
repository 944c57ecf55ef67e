/*
 * Connects the module to the CAD host. DllMain sets up the framework extension module on attach
 * and terminates it on detach. acrxEntryPoint turns the initialise and unload messages into setup
 * and teardown. Unloading removes the command group first, then ends the modeless macro dialogs,
 * then the macro editor.
 */
#include "frame/module_entry.h"

#include "frame/macro_dialogs.h"
#include "frame/macro_editor.h"
#include "module/module_state.h"
#include "platform/cad/extension_loader.h"
#include "platform/ui/extension_module.h"
#include "platform/ui/resources.h"

namespace {

AFX_EXTENSION_MODULE gExtensionModule;

// The version of the application interface this module was written for.
constexpr int kApiVersion = 17;

// Through the framework's resource search: the current module first, then the others.
void loadCheckBitmap(CBitmap& target, int id) {
  // Any bitmap already held is freed first, so a repeated initialise message loads into an empty
  // object.
  target.DeleteObject();
  target.LoadBitmap(static_cast<UINT>(id));
}

void initApplication(void* appId) {
  // The linker is looked up and null-checked separately for each of the two calls.
  if (auto* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER))) {
    linker->unlockApplication(appId);
  }
  if (auto* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER))) {
    linker->registerAppMDIAware(appId);
  }
  loadCheckBitmap(gBitmap8134, kBitmapChecked);
  loadCheckBitmap(gBitmap8136, kBitmapUnchecked);
}

void unloadApplication() {
  if (auto* commands = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK))) {
    commands->removeGroup(L"HALVARD_WK");
  }
  DestroyAllMacroDlgs();
  EndDlgEditConstraints();
}

}  // namespace

extern "C" {

int DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    // The module's resource handle is found first; gResourceOverride and the extension module are
    // both set up with it.
    gWkInstance = ui::resourceModule(kWkResources).handle();
    gResourceOverride.SaveDefaultResource(gWkInstance);
    if (!AfxInitExtensionModule(gExtensionModule, gWkInstance)) return 0;
    new CDynLinkLibrary(gExtensionModule);  // owned by the framework's list, freed at detach
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(gExtensionModule);
  }
  return 1;
}

AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg: initApplication(appId); break;
    case AcRx::kUnloadAppMsg: unloadApplication(); break;
    // Any other message is ignored.
    default: break;
  }
  return AcRx::kRetOK;
}

int acrxGetApiVersion() { return kApiVersion; }

}  // extern "C"
