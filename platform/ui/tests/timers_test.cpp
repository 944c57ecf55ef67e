// Window and thread timers on the virtual clock, fired from the message loop.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"
#include "platform/win/clock.h"

namespace {

std::vector<std::string>* gLog = nullptr;

// Thread timer callback that logs the time argument it gets, which the test expects to be the
// virtual due time (50, not the time the loop ran), and then kills itself so it fires only once.
void threadTimer(HWND hwnd, UINT msg, UINT_PTR id, DWORD time) {
  gLog->push_back("thread " + std::to_string(time));
  EXPECT_EQ(hwnd, nullptr);
  EXPECT_EQ(msg, WM_TIMER);
  KillTimer(nullptr, id);  // one-shot, as the deferred close does
}

class Ticker : public CWnd {
 protected:
  // Logs the timer id and the virtual clock at the moment of firing, so each entry shows when the
  // loop delivered it.
  void OnTimer(UINT_PTR id) override { gLog->push_back("window " + std::to_string(id) + " " + std::to_string(win::nowMs())); }
};

class TimersTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    ui::testing::DialogTest::SetUp();
    // Callbacks write through gLog, so it must point at this test's log before any timer can fire.
    gLog = &log;
  }
  void TearDown() override {
    ui::testing::DialogTest::TearDown();
    gLog = nullptr;
  }
  std::vector<std::string> log;
};

TEST_F(TimersTest, WindowAndThreadTimersFireInDueOrderOnTheVirtualClock) {
  Ticker ticker;
  ASSERT_TRUE(ticker.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // SetTimer on a window returns the id it was given, here 1.
  EXPECT_EQ(ticker.SetTimer(1, 100), 1u);
  const UINT_PTR thread = SetTimer(nullptr, 0, 50, threadTimer);
  ASSERT_NE(thread, 0u);

  ui::pumpMessages();
  EXPECT_TRUE(log.empty()) << "nothing is due before the clock moves";
  // Due times are thread 50, window 100 and window 200; the window's next tick at 300 lies past
  // 250, so exactly three entries appear, ordered by due time across both kinds of timer.
  ui::advanceTime(250);
  EXPECT_EQ(log, (std::vector<std::string>{"thread 50", "window 1 100", "window 1 200"}));
  EXPECT_FALSE(win::timerActive(static_cast<unsigned>(thread)));

  EXPECT_TRUE(ticker.KillTimer(1));
  // A second kill of the same id fails because the timer is already gone.
  EXPECT_FALSE(ticker.KillTimer(1));
  ui::advanceTime(1000);
  EXPECT_EQ(log.size(), 3u);

  // Destroying the window ends its timers.
  ticker.SetTimer(2, 10);
  // Timer 2 would fire ten times in the next 100 ms if the window kept it.
  ticker.DestroyWindow();
  ui::advanceTime(100);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TimersTest, ATimerClosesAModalDialogFromItsLoop) {
  // The splash: a window timer that closes the dialog as if OK were pressed.
  const ui::TemplateRegistration splash(L"TimersTest", ui::DialogTemplate{
      .id = 400, .style = WS_POPUP, .cx = 360, .cy = 220, .exStyle = WS_EX_TOOLWINDOW});
  class Splash : public CDialog {
   public:
    Splash() : CDialog(400) {}

   protected:
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      // Due 10000 ms after the dialog initialises.
      SetTimer(1, 10000);
      return TRUE;
    }
    void OnTimer(UINT_PTR id) override {
      if (id == 1) {
        KillTimer(1);
        OnOK();
      }
    }
  } dlg;
  // The script passes 9999 ms with the dialog still showing, then 1 ms more, which makes the timer
  // due; OnTimer calls OnOK and that ends DoModal with IDOK.
  user().expectDialog(400).advanceTime(9999).then([](HWND d) { EXPECT_TRUE(IsWindowVisible(d)); }).advanceTime(1);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(win::nowMs(), 10000);
}

}  // namespace
