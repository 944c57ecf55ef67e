/*
 * Locates the running program through the /proc/self/exe link and loads libWk.so from its folder;
 * start reports success by whether the extension loaded.
 */
#include "host/module_session.h"

#include <filesystem>
#include <system_error>

namespace host {

bool ModuleSession::start(std::string& error) {
  std::error_code ec;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "cannot find the program's folder: " + ec.message();
    return false;
  }
  module_ = cad::loadExtension((program.parent_path() / "libWk.so").string(), error);
  return module_.loaded();
}

}  // namespace host
