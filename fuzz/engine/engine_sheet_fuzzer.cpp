// Feeds arbitrary sheets through the calculation spreadsheet: the text is loaded as a sheet file
// into a pooled standards dialog's grid, its variable cells are scanned, general variables
// replaced and the Calc section calculated (custom functions, child calls and messages
// included, the diagnostics switch on). Nothing may crash or hang, and what the scan finds must
// hold together. The engine's passes cost what a sheet holds, so any declared size is taken.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/standards_dialog.h"
#include "engine/dialog_pool.h"
#include "frame/module_entry.h"
#include "platform/cad/extension_loader.h"
#include "platform/hdcore/settings.h"
#include "platform/ui/driver.h"
#include "platform/win/clock.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace {

bool start() {
  win::useVirtualClock(0);
  DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr);
  acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
  // Child calls and data files look in a library folder of the run's own.
  const auto lib = std::filesystem::temp_directory_path() / ("wk-fuzz-engine-" + std::to_string(::getpid()));
  std::filesystem::create_directories(lib / "Connection Standards" / "Childs");
  gSettings.setLibDir(Hd_String(win::fromHost(lib)) + L"\\");
  gSettings.current.sheetDiagnostics = true;
  static ui::UnattendedUser user(nullptr);  // message boxes get their default button
  // The module is detached at exit, as a host does.
  std::atexit([] { DllMain(nullptr, DLL_PROCESS_DETACH, nullptr); });
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = start();
  (void)started;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CDlgWkStandards* dialog = gWkDlgsMgr.getDlg();
  if (dialog == nullptr) std::abort();
  GvCalcWk& sheet = dialog->sheet();
  grid::Sheet* grid = sheet.GetSheet();
  if (grid == nullptr) std::abort();
  if (grid->loadText(win::fromUtf8(bytes))) {
    sheet.fileName = gSettings.libDir + L"Connection Standards\\Fuzz.gvs";
    sheet.genVarNames = Hd_StringArray{L"gen_a", L"gen_text"};
    sheet.genVarValues = Hd_StringArray{L"12.5", L"HEA 200"};
    if (sheet.scanVarCells() == Acad::eOk) {
      for (int i = 0; i < sheet.varCells.length(); ++i) {
        const GvVarCell& cell = sheet.varCells[i];
        if (cell.column < 1 || cell.column > sheet.maxCols() || cell.row < 1 || cell.row > sheet.maxRows()) std::abort();
        if (cell.cellType < GvInput || cell.cellType > GvLocal) std::abort();
      }
      sheet.replaceGenVars();
      sheet.calculate();
    }
  }
  gWkDlgsMgr.releaseDlg(dialog);
  return 0;
}
