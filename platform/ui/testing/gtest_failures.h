// GoogleTest glue for the window layer, header only (the library itself does not link GoogleTest).
//
// ReportFailuresToGTest turns every failure the window layer reports (unexpected modal dialogs and
// message boxes, modal loops with nothing left to do, expectations never met, actions on missing
// or disabled controls) into a non-fatal test failure while it lives. Each failure message ends
// with the windows open at that moment (windowsReport): their text dumps and, when the test links
// the renderer library (platform/ui/render), the paths of their pictures. DialogTest is the fixture
// every dialog test uses: a virtual clock at 0, empty timer table, message queue and window tree,
// failures reported to the test, and a scripted user `user` that verifies its expectations when
// the test ends.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/driver.h"
#include "platform/ui/dump.h"
#include "platform/ui/scripted_user.h"
#include "platform/ui/window.h"
#include "platform/win/clock.h"
#include "platform/win/text.h"

namespace ui::testing {

// The visible top-level windows for a reader: dump, and picture where a writer is installed.
inline std::string windowsReport() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::wstring base =
      info != nullptr ? win::fromUtf8(std::string(info->test_suite_name()) + "-" + info->name()) : std::wstring(L"windows");
  static int counter = 0;
  std::wstring out;
  for (HWND h : ui::topLevelWindows()) {
    if (!IsWindowVisible(h)) continue;
    out += L"\n" + ui::dumpWindowTree(h);
    const std::wstring path = ui::writePicture(h, base + L"-" + std::to_wstring(++counter));
    if (!path.empty()) out += L"picture: " + path + L"\n";
  }
  return out.empty() ? std::string() : "\nwindows open at the failure:" + win::toUtf8(out);
}

class ReportFailuresToGTest {
 public:
  ReportFailuresToGTest()
      : previous_(ui::setFailureHandler(
            [](const std::wstring& message) { ADD_FAILURE() << win::toUtf8(message) << windowsReport(); })) {}
  ~ReportFailuresToGTest() { ui::setFailureHandler(std::move(previous_)); }
  ReportFailuresToGTest(const ReportFailuresToGTest&) = delete;
  ReportFailuresToGTest& operator=(const ReportFailuresToGTest&) = delete;

 private:
  ui::FailureHandler previous_;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::useVirtualClock(0);
    win::clearTimers();
    ui::clearMessageQueue();
    ui::resetKeyState();
    reporter_.emplace();
    user_.emplace();
  }
  void TearDown() override {
    user_.reset();  // verifies that every expectation was met
    ui::destroyAllWindows();
    ui::clearMessageQueue();
    win::clearTimers();
    ui::resetKeyState();
    reporter_.reset();
  }
  ui::ScriptedUser& user() { return *user_; }

 private:
  std::optional<ReportFailuresToGTest> reporter_;
  std::optional<ui::ScriptedUser> user_;
};

}  // namespace ui::testing
