#include "platform/ui/extension_module.h"

#include <algorithm>

#include "platform/ui/resources.h"

namespace {

// Never destroyed, so a library object freed late at exit still finds it.
std::vector<CDynLinkLibrary*>& libraries() {
  static auto* list = new std::vector<CDynLinkLibrary*>();
  return *list;
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HMODULE handle) {
  if (handle == nullptr || ui::moduleFromHandle(handle) == nullptr) return FALSE;
  module.hModule = handle;
  module.hResource = handle;
  module.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module, BOOL) {
  // The libraries were made with new by the module's attach step; they are freed here.
  std::vector<CDynLinkLibrary*> mine;
  for (CDynLinkLibrary* lib : libraries()) {
    if (lib->m_hModule == module.hModule) mine.push_back(lib);
  }
  for (CDynLinkLibrary* lib : mine) delete lib;
  module.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& module)
    : m_hModule(module.hModule), m_hResource(module.hResource) {
  libraries().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  auto& list = libraries();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

namespace ui {

std::vector<HMODULE> extensionModules() {
  std::vector<HMODULE> out;
  for (const auto* lib : libraries()) out.push_back(lib->m_hModule);
  return out;
}

}  // namespace ui
