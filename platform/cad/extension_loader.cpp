/*
 * Opens an extension's shared library with dlopen, resolves its three entry points by name, and
 * drives its lifecycle. Loading runs attach and then the initialise message; unloading runs the
 * unload message, then detach, then dlclose. Each failure closes whatever was opened and returns a
 * default Extension, with the reason in error.
 */
#include "platform/cad/extension_loader.h"

#include <dlfcn.h>

#include "platform/cad/host_log.h"

namespace cad {

Extension loadExtension(const std::string& path, std::string& error) {
  Extension ext;
  // RTLD_NOW resolves every symbol now, so a missing dependency fails here rather than at a later
  // call; RTLD_LOCAL keeps the module's symbols out of the global namespace.
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = ::dlerror();
    error = why != nullptr ? why : "cannot open " + path;
    return {};
  }
  ext.library = library;
  ext.dllMain = reinterpret_cast<int (*)(HINSTANCE, DWORD, void*)>(::dlsym(library, "DllMain"));
  ext.entryPoint = reinterpret_cast<AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*)>(::dlsym(library, "acrxEntryPoint"));
  auto version = reinterpret_cast<int (*)()>(::dlsym(library, "acrxGetApiVersion"));
  if (ext.dllMain == nullptr || ext.entryPoint == nullptr || version == nullptr) {
    error = path + " is not an extension module (DllMain, acrxEntryPoint or acrxGetApiVersion missing)";
    ::dlclose(library);
    return {};
  }
  ext.apiVersion = version();
  logHostEvent(L"entry attach");
  if (ext.dllMain(reinterpret_cast<HINSTANCE>(library), DLL_PROCESS_ATTACH, nullptr) == 0) {
    error = path + ": the module's attach step failed";
    ::dlclose(library);
    return {};
  }
  logHostEvent(L"entry kInitAppMsg");
  ext.entryPoint(AcRx::kInitAppMsg, library);
  return ext;
}

void unloadExtension(Extension& ext) {
  if (!ext.loaded()) return;
  logHostEvent(L"entry kUnloadAppMsg");
  ext.entryPoint(AcRx::kUnloadAppMsg, ext.library);
  logHostEvent(L"entry detach");
  ext.dllMain(reinterpret_cast<HINSTANCE>(ext.library), DLL_PROCESS_DETACH, nullptr);
  ::dlclose(ext.library);
  // Resetting makes loaded() false, so a second unload returns at once.
  ext = Extension{};
}

}  // namespace cad
