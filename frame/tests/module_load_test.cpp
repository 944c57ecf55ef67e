// Loads libWk.so as the CAD application does (a real dlopen of the built library) and checks the
// order of the entry steps, the services the module calls, and that unloading closes it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/cad/extension_loader.h"
#include "platform/cad/host_log.h"
#include "platform/cad/main_window.h"
#include "platform/hdcore/settings.h"

namespace {

using Log = std::vector<std::wstring>;

TEST(ModuleLoad, EntryStepsRunInOrderAndUnloadClosesTheLibrary) {
  // The core module is loaded before Wk, as in the CAD application: this program uses it. So are
  // the host's printing and exchange libraries (the CAD application's own graphics stack): the
  // font and type systems below them keep what they set up at load for the whole process, and
  // would be taken for leaks if they went away with the module.
  for (const char* host : {PRINT_LIBRARY_PATH, EXCHANGE_LIBRARY_PATH}) {
    ASSERT_NE(::dlopen(host, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE), nullptr) << ::dlerror();
  }
  gSettings.current.sheetDiagnostics = false;
  cad::clearHostLog();
  std::string error;
  cad::Extension wk = cad::loadExtension(WK_LIBRARY_PATH, error);
  ASSERT_TRUE(wk.loaded()) << error;
  EXPECT_EQ(wk.apiVersion, 17);
  EXPECT_EQ(cad::hostLog(), (Log{L"entry attach", L"entry kInitAppMsg", L"unlockApplication", L"registerAppMDIAware"}));
  cad::clearHostLog();
  cad::unloadExtension(wk);
  EXPECT_FALSE(wk.loaded());
  EXPECT_EQ(cad::hostLog(), (Log{L"entry kUnloadAppMsg", L"removeGroup HALVARD_WK", L"entry detach"}));
  EXPECT_EQ(::dlopen(WK_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
  cad::resetMainWindow();
}

TEST(ModuleLoad, ALibraryWithoutEntryPointsIsRefused) {
  std::string error;
  cad::Extension other = cad::loadExtension(PLATWIN_LIBRARY_PATH, error);
  EXPECT_FALSE(other.loaded());
  EXPECT_NE(error.find("is not an extension module"), std::string::npos) << error;
  cad::Extension missing = cad::loadExtension("/no/such/libWk.so", error);
  EXPECT_FALSE(missing.loaded());
  EXPECT_FALSE(error.empty());
}

}  // namespace
