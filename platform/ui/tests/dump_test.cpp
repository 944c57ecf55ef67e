// The text dump: a window class's own lines under its windows (dump hooks).
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"

namespace {

class DumpTest : public ui::testing::DialogTest {};

// Default handling only; the class exists so its windows carry its name in the dump.
LRESULT gaugeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProcW(hwnd, msg, wParam, lParam); }

TEST_F(DumpTest, AClassHookAddsItsLinesUnderEachWindowBeforeItsChildren) {
  ui::registerWindowClass(L"DumpTestGauge", gaugeProc);
  // Registered under a lower-case name yet applied to "DumpTestGauge" windows, so the name match
  // ignores case. Each window's control ID x 10 is its value: ID 7 gives 70.
  ui::setDumpHook(L"dumptestgauge", [](HWND h) {
    return std::vector<std::wstring>{L"value=" + std::to_wstring(GetDlgCtrlID(h) * 10), L"unit=mm"};
  });
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, L"#32770", L"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  const HWND gauge = CreateWindowExW(0, L"DumpTestGauge", L"", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, frame, 7);
  // A child of the gauge, showing that the hook's lines come before the children, one level deeper
  // than the gauge's own line.
  CreateWindowExW(0, L"Static", L"inside", WS_CHILD | WS_VISIBLE, 1, 1, 30, 10, gauge, 8);
  const std::wstring withHook =
      L"#32770 0 \"Frame\" (0,0 200x100)\n"
      L"  DumpTestGauge 7 \"\" (5,5 100x20)\n"
      L"    value=70\n"
      L"    unit=mm\n"
      L"    Static 8 \"inside\" (1,1 30x10)\n";
  EXPECT_EQ(ui::dumpWindowTree(frame), withHook);

  // An empty function clears the hook; the name is given here in its registered case.
  ui::setDumpHook(L"DumpTestGauge", {});
  EXPECT_EQ(ui::dumpWindowTree(frame),
            L"#32770 0 \"Frame\" (0,0 200x100)\n"
            L"  DumpTestGauge 7 \"\" (5,5 100x20)\n"
            L"    Static 8 \"inside\" (1,1 30x10)\n")
      << "an empty hook removes the lines";
}

}  // namespace
