// Feeds arbitrary bytes as a dialog description file to Hd_DlgDesignerData::readFromFile. A
// refused file must leave the description that was read before untouched; an accepted one must
// hold at most kMaxControls controls with finite coordinates, sort its tab order (which must end
// whatever the positions), and read back the same after it is written again.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "designer/hd_dlg_designer_data.h"
#include "platform/hdcore/settings.h"
#include "platform/win/path.h"

namespace {

std::filesystem::path gRoot;

bool start() {
  const auto lib = std::filesystem::temp_directory_path() / ("wk-fuzz-designer-" + std::to_string(::getpid()));
  gRoot = lib / "Dialog Templates" / "Dialog Design";
  std::filesystem::create_directories(gRoot);
  gSettings.setLibDir(Hd_String(win::fromHost(lib)) + L"\\");
  std::ofstream(gRoot / "keep.txt") << "WK properties 1\ni nrOfControls=1\ni type0=2\ns contents0=kept\n";
  return true;
}

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = start();
  (void)started;
  {
    std::ofstream out(gRoot / "input.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const Hd_String root = getDesignerRootFolder();
  Hd_DlgDesignerData description;
  check(description.readFromFile(root + L"keep.txt", false));
  if (!description.readFromFile(root + L"input.txt", false)) {
    check(description.getNrControls() == 1);
    check(description.getControl(0)->contents == L"kept");
    check(description.getName() == L"keep");
    return 0;
  }
  check(description.getNrControls() <= Hd_DlgDesignerData::kMaxControls);
  for (int i = 0; i < description.getNrControls(); ++i) {
    const Hd_DesignerControl& c = *description.getControl(i);
    check(std::isfinite(c.topLeftX) && std::isfinite(c.topLeftY) && std::isfinite(c.bottomRightX) &&
          std::isfinite(c.bottomRightY));
  }
  description.sortAllControls();
  check(description.writeToFile(root + L"output.txt"));
  Hd_DlgDesignerData again;
  check(again.readFromFile(root + L"output.txt", false));
  check(again.getNrControls() == description.getNrControls());
  for (int i = 0; i < again.getNrControls(); ++i) {
    const Hd_DesignerControl& a = *description.getControl(i);
    const Hd_DesignerControl& b = *again.getControl(i);
    check(a.type == b.type && a.contents == b.contents && a.getMergedExtComboList() == b.getMergedExtComboList());
    check(a.topLeftX == b.topLeftX && a.bottomRightY == b.bottomRightY);
  }
  return 0;
}
