// GoogleTest glue for the window layer, header only (the library itself does not link GoogleTest).
//
// ReportFailuresToGTest turns every failure the window layer reports (unexpected modal dialogs and
// message boxes, modal loops with nothing left to do, expectations never met or not matched,
// actions on missing or disabled controls) into a non-fatal test failure while it lives, reported
// at the test line the failure names (ui::failureSource: the step, expectation or action that was
// being served). Each failure message ends with the windows open at that moment (windowsReport):
// their text dumps and, when the test links the renderer library (platform/ui/render), the paths
// of their pictures.
//
// DialogTest is the bottom fixture of every test that touches windows. Its SetUp and TearDown are
// the one place where the window layer is reset (ui::resetWindowLayer: windows, focus, capture,
// cursor, message queue, timers, virtual clock at 0, key state, modal driver); in between,
// failures go to the test and `user()` is a scripted user that verifies its expectations when the
// test ends. Upper fixtures (a module's, a subsystem's) add only their own state: their SetUp calls
// DialogTest::SetUp() first, their TearDown calls DialogTest::TearDown() last, and they repeat
// none of these resets.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/source_place.h"
#include "platform/ui/driver.h"
#include "platform/ui/dump.h"
#include "platform/ui/scripted_user.h"
#include "platform/ui/testing/geometry_printing.h"
#include "platform/ui/window.h"
#include "platform/win/clock.h"  // the virtual clock, which tests move on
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
      : previous_(ui::setFailureHandler([](const std::wstring& message) {
          if (const ui::SourcePlace* where = ui::failureSource()) {
            ADD_FAILURE_AT(where->file_name(), static_cast<int>(where->line())) << win::toUtf8(message) << windowsReport();
          } else {
            ADD_FAILURE() << win::toUtf8(message) << windowsReport();
          }
        })) {}
  ~ReportFailuresToGTest() { ui::setFailureHandler(std::move(previous_)); }
  ReportFailuresToGTest(const ReportFailuresToGTest&) = delete;
  ReportFailuresToGTest& operator=(const ReportFailuresToGTest&) = delete;

 private:
  ui::FailureHandler previous_;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::resetWindowLayer();
    reporter_.emplace();
    user_.emplace();
  }
  void TearDown() override {
    user_.reset();  // verifies that every expectation was met
    ui::resetWindowLayer();
    reporter_.reset();
  }
  ui::ScriptedUser& user() { return *user_; }

 private:
  std::optional<ReportFailuresToGTest> reporter_;
  std::optional<ui::ScriptedUser> user_;
};

}  // namespace ui::testing
