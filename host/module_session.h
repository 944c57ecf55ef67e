// The module's life in the host: loaded (attach step and initialise message) when a session
// starts, unloaded (unload message, detach step, library closed) when it ends. wkhost links the
// module too, to call its exports, so closing the library leaves it mapped until the process
// exits; its static objects (the pool of standards dialogs) are destroyed then.
#pragma once

#include <string>

#include "platform/cad/extension_loader.h"

namespace host {

class ModuleSession {
 public:
  ModuleSession() = default;
  ~ModuleSession() { cad::unloadExtension(module_); }
  ModuleSession(const ModuleSession&) = delete;
  ModuleSession& operator=(const ModuleSession&) = delete;

  // Loads libWk.so from the folder of the running program; false with a reason on failure.
  bool start(std::string& error);

 private:
  cad::Extension module_;
};

}  // namespace host
