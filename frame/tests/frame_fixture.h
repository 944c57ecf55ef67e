// The fixture of the module frame's tests: a dialog-test fixture that also starts the module
// (attach step and initialise message, as the host does) and leaves no modeless dialog, pooled
// dialog or log entry behind.
#pragma once

#include <gtest/gtest.h>

#include "engine/dialog_pool.h"
#include "frame/macro_dialogs.h"
#include "frame/macro_editor.h"
#include "frame/module_entry.h"
#include "platform/cad/command_line.h"
#include "platform/cad/extension_loader.h"
#include "platform/cad/host_log.h"
#include "platform/cad/main_window.h"
#include "platform/ui/testing/gtest_failures.h"

namespace wktest {

class FrameTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_EQ(DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
    acrxEntryPoint(AcRx::kInitAppMsg, this);
    cad::clearHostLog();
    cad::clearCommandLine();
    cad::clearPostedCommands();
  }
  void TearDown() override {
    DestroyAllMacroDlgs();
    win::advanceClock(1000);  // let deferred closes of busy dialogs run (they are not busy now)
    ui::pumpMessages();
    EndDlgEditConstraints();
    gWkDlgsMgr.destroyAll();
    DllMain(nullptr, DLL_PROCESS_DETACH, nullptr);
    cad::resetMainWindow();
    DialogTest::TearDown();
  }
};

}  // namespace wktest
