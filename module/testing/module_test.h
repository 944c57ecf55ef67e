// The module's test fixture, header only: the second floor of the fixture stack.
//
//   ui::testing::DialogTest   the window layer: clock, timers, queue, keys, windows, the scripted
//                             user and failures reported to the test
//   wktest::ModuleTest        the module attached as the host attaches it: its resources saved
//                             for the launchers' switch and its check-cell pictures loaded; a
//                             library folder of its own (settings saved and
//                             restored), the registry in memory, a drawing (the core's current
//                             one) with an open transaction, and the CAD host's command line, log and main window
//                             fresh
//   <subsystem fixture>       what one subsystem adds (FrameTest attaches the module and sends the
//                             initialise message; EngineTest loads profile tables ...)
//
// Each floor only adds its own state and calls the floor below first in SetUp and last in
// TearDown; no floor repeats another's resets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "module/module_state.h"
#include "platform/cad/command_line.h"
#include "platform/cad/host_log.h"
#include "platform/cad/main_window.h"
#include "platform/cad/transaction.h"
#include "platform/hdcore/drawing.h"
#include "platform/hdcore/drawing_commands.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/settings.h"
#include "platform/ui/resources.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/win/registry.h"
#include "platform/win/tests/temp_dir.h"

namespace wktest {

class ModuleTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    savedSettings_ = gSettings;
    win::useMemoryRegistry();
    gSettings.setLibDir(library_.win());
    gSettings.workLanguage = L"EN";
    gSettings.current = Hd_DocumentData();
    hd::reloadLanguageTexts();
    gWkInstance = ui::resourceModule(kWkResources).handle();
    gResourceOverride.SaveDefaultResource(gWkInstance);
    for (auto [bitmap, id] : {std::pair{&gBitmap8134, kBitmapChecked}, std::pair{&gBitmap8136, kBitmapUnchecked}}) {
      bitmap->DeleteObject();
      bitmap->LoadBitmap(static_cast<UINT>(id));
    }
    transaction_ = std::make_unique<AcTransaction>();
    hd::setCurrentDrawing(&drawing_);
    cad::clearHostLog();
    cad::clearCommandLine();
    cad::clearPostedCommands();
  }
  void TearDown() override {
    transaction_.reset();
    hd::setCurrentDrawing(nullptr);
    drawing_.clear();
    win::useMemoryRegistry();  // forgets what the test stored
    gSettings = savedSettings_;
    hd::reloadLanguageTexts();
    cad::resetMainWindow();
    DialogTest::TearDown();
  }

  // The test's library folder (empty at start), its drawing and the open transaction.
  const TempDir& library() const { return library_; }
  Hd_Drawing& drawing() { return drawing_; }
  AcTransaction* transaction() { return transaction_.get(); }

 private:
  TempDir library_;
  Hd_Settings savedSettings_;
  Hd_Drawing drawing_;
  std::unique_ptr<AcTransaction> transaction_;
};

}  // namespace wktest
