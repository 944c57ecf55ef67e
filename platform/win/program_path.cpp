/*
 * Reads the /proc/self/exe link, which names the executable's resolved file, and converts it with
 * fromHost; a read error or an empty target gives an empty string.
 */
#include "platform/win/program_path.h"

#include <filesystem>
#include <system_error>

#include "platform/win/path.h"

namespace win {

std::wstring programPath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::wstring();
  return fromHost(exe);
}

}  // namespace win
