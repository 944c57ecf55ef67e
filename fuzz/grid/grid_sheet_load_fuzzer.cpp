// Sheet files: load must fail cleanly or give a sheet whose saved text loads again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/grid/sheet.h"
#include "platform/grid/sheet_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  grid::Sheet s;
  grid::LoadError err;
  if (!grid::readSheetFile(s, bytes, err)) return 0;
  const std::string saved = grid::writeSheetFile(s, false);
  grid::Sheet again;
  if (!grid::readSheetFile(again, saved, err)) __builtin_trap();
  if (grid::writeSheetFile(again, false) != saved) __builtin_trap();
  return 0;
}
