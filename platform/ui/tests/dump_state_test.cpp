// What an attached window object adds to its line of the text dump; windows without such an
// object (and the layer's wrappers) add nothing.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"

namespace {

constexpr int IDD_DUMP_STATE = 9106;
constexpr int IDC_COUNTER = 1001, IDC_OTHER = 1002;

const ui::TemplateRegistration dumpStateTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_DUMP_STATE, .style = WS_POPUP | WS_CAPTION, .cx = 100, .cy = 40, .caption = L"State",
    .items = {ui::pushButton(IDC_COUNTER, L"Count", 4, 4, 40, 14), ui::pushButton(IDC_OTHER, L"Other", 50, 4, 40, 14)}});

// A button that counts its clicks and shows the count in the dump.
class CCountingButton : public CButton {
 public:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == ui::kDumpStateMessage) {
      *ui::dumpStateText(lParam) += L" clicks=" + std::to_wstring(clicks_);
      return 0;
    }
    if (msg == WM_LBUTTONUP) ++clicks_;
    return CButton::WindowProc(msg, wParam, lParam);
  }

 private:
  int clicks_ = 0;
};

class CDlgDumpState : public CDialog {
 public:
  CDlgDumpState() : CDialog(IDD_DUMP_STATE) {}

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_COUNTER, counter_); }

 private:
  CCountingButton counter_;
};

class DumpStateTest : public ui::testing::DialogTest {};

TEST_F(DumpStateTest, AnAttachedObjectAddsItsOwnFieldsToItsLine) {
  CDlgDumpState dlg;
  ASSERT_TRUE(dlg.Create(IDD_DUMP_STATE));
  dlg.ShowWindow(SW_SHOW);
  user().click(IDD_DUMP_STATE, IDC_COUNTER);
  user().click(IDD_DUMP_STATE, IDC_COUNTER);
  CWnd::FromHandle(::GetDlgItem(dlg.m_hWnd, IDC_OTHER));  // a wrapper of the layer adds nothing
  EXPECT_EQ(ui::dumpWindowTree(dlg.m_hWnd),
            L"#32770 0 \"State\" (0,0 160x90) template=9106\n"
            L"  Button 1001 \"Count\" (6,7 60x23) focus clicks=2\n"
            L"  Button 1002 \"Other\" (75,7 60x23)\n");
}

}  // namespace
