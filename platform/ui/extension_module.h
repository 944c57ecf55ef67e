// Extension modules: a module whose resources join the framework's resource search.
//
// AfxInitExtensionModule checks that the handle names a registered resource module (a module
// without resources cannot be an extension) and records it; CDynLinkLibrary puts it on the list
// of extension modules; AfxTermExtensionModule deletes the module's CDynLinkLibrary objects (made
// with new by the attach step) and so takes it off again.
#pragma once

#include <vector>

#include "platform/ui/defs.h"
#include "platform/ui/export.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

PLATUI_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HMODULE handle);
PLATUI_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module, BOOL all = FALSE);

class PLATUI_API CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& module);
  ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HMODULE m_hResource;
};

namespace ui {

// The modules of the live CDynLinkLibrary objects, oldest first.
PLATUI_API std::vector<HMODULE> extensionModules();

}  // namespace ui
