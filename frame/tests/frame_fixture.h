// The fixture of the module frame's tests: the module fixture, with the module started through its
// entry points (attach step and initialise message, as the host does), leaving no modeless dialog,
// pooled dialog or log entry behind.
#pragma once

#include <gtest/gtest.h>

#include "engine/dialog_pool.h"
#include "frame/macro_dialogs.h"
#include "frame/macro_editor.h"
#include "frame/module_entry.h"
#include "module/testing/module_test.h"
#include "platform/cad/extension_loader.h"
#include "platform/cad/host_log.h"

namespace wktest {

class FrameTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    ASSERT_EQ(DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
    acrxEntryPoint(AcRx::kInitAppMsg, this);
    cad::clearHostLog();  // the entry messages' own entries
  }
  void TearDown() override {
    DestroyAllMacroDlgs();
    win::advanceClock(1000);  // let deferred closes of busy dialogs run (they are not busy now)
    ui::pumpMessages();
    EndDlgEditConstraints();
    gWkDlgsMgr.destroyAll();
    DllMain(nullptr, DLL_PROCESS_DETACH, nullptr);
    ModuleTest::TearDown();
  }
};

}  // namespace wktest
