// The core's information dialog as a person sees and closes it, whose it is, and its picture.
//
// WK_UPDATE_GOLDEN=1 rewrites the golden picture from the current rendering (then look at it).
#include "platform/hdcore/info_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/hdcore/tests/dialog_test_support.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/win/path.h"

namespace {

constexpr int IDD_INFO = hd::kInfoDialogTemplate;
constexpr int kText = hd::kInfoDialogTextId;

// The buffer has one extra character for the terminator. Resizing to the count that GetWindowTextW
// returns drops the terminator and any unused slack.
std::wstring textOf(HWND h) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
  return text;
}

class InfoDialogTest : public hdtest::HdDialogTest {};

TEST_F(InfoDialogTest, ShowsTheTextReadOnlyAndClosesWithItsButton) {
  DlgInfoData data{L"Check results", L"Bolt row 1: ok\nBolt row 2: edge too small\r\rdone", L"Close"};
  user()
      .expectDialog(IDD_INFO)
      .then([](HWND d) {
        EXPECT_EQ(textOf(d), L"Check results");
        const HWND edit = GetDlgItem(d, kText);
        EXPECT_EQ(textOf(edit), L"Bolt row 1: ok\r\nBolt row 2: edge too small\r\n\r\ndone");
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE));
        // The masked comparison passes only when all three style bits are set.
        EXPECT_EQ(style & (ES_MULTILINE | ES_READONLY | WS_VSCROLL), ES_MULTILINE | ES_READONLY | WS_VSCROLL);
        EXPECT_EQ(textOf(GetDlgItem(d, IDOK)), L"Close");
        // The focus starts on the button and not the edit control, so the text is not shown
        // selected.
        EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK));  // the text is not selected
      })
      .typeAtCaret(kText, L"typed")  // read-only: the text stays
      .then([](HWND d) { EXPECT_EQ(textOf(GetDlgItem(d, kText)).find(L"typed"), std::wstring::npos); })
      .click(IDOK);
  EXPECT_EQ(ExportStartDlgInfo(data), IDOK);
}

// Empty caption and button texts leave the template's own "Information" and "OK" in place.
TEST_F(InfoDialogTest, EmptyFieldsKeepTheTemplatesTexts) {
  DlgInfoData data{L"", L"Nothing to report.", L""};
  user()
      .expectDialog(IDD_INFO)
      .then([](HWND d) {
        EXPECT_EQ(textOf(d), L"Information");
        EXPECT_EQ(textOf(GetDlgItem(d, IDOK)), L"OK");
      })
      .key(VK_RETURN);
  // A second expectation, consumed by the second call. Return gives IDOK and Escape gives
  // IDCANCEL, and the two checks below depend on that order.
  user().expectDialog(IDD_INFO).key(VK_ESCAPE);
  EXPECT_EQ(ExportStartDlgInfo(data), IDOK);
  EXPECT_EQ(ExportStartDlgInfo(data), IDCANCEL);
}

// A module dialog that shows a report, in a module whose resources hold a template of the same
// number: the report is still the core's dialog, owned by the module's dialog.
constexpr int IDD_REPORTER = 9107;
// Registered in the test module's resources, next to a template that reuses the core dialog's
// number.
const ui::TemplateRegistration reporterTemplate(hdtest::kTestModule,
                                                ui::DialogTemplate{
                                                    .id = IDD_REPORTER,
                                                    .cx = 120,
                                                    .cy = 40,
                                                    .caption = L"Reporter",
                                                    .items = {ui::pushButton(1000, L"Report", 8, 8, 50, 14),
                                                              ui::defPushButton(IDOK, L"OK", 64, 8, 50, 14)}});
// If the core dialog were taken from the module's resources, it would show this caption and have
// no text control, and the checks at 290 and 291 would fail.
const ui::TemplateRegistration clashingTemplate(
    hdtest::kTestModule,
    ui::DialogTemplate{.id = IDD_INFO, .cx = 100, .cy = 40, .caption = L"Not the core's", .items = {}});

class CDlgReporter : public CDialog {
 public:
  CDlgReporter() : CDialog(IDD_REPORTER) {}
  int reportResult = 0;

 protected:
  // Button 1000 runs the info dialog modally from inside the reporter's own command handler and
  // stores its result.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == 1000 && HIWORD(wParam) == BN_CLICKED) {
      DlgInfoData data{L"Report", L"Everything fits.", L""};
      reportResult = ExportStartDlgInfo(data);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
};

TEST_F(InfoDialogTest, TheCoresOwnTemplateOwnedByTheRunningDialog) {
  // Makes the test module's resources the current ones for the rest of the test, so the clashing
  // template is reachable.
  const ui::ResourceScope moduleResources(hdtest::kTestModule);
  CDlgReporter dlg;
  HWND reporter = nullptr;
  // The reporter's window handle is saved so the second expectation can check that it owns the
  // info dialog.
  user().expectDialog(IDD_REPORTER).then([&](HWND d) { reporter = d; }).click(1000).click(IDOK);
  user()
      .expectDialog(IDD_INFO)
      .then([&](HWND d) {
        EXPECT_EQ(textOf(d), L"Report");
        EXPECT_NE(GetDlgItem(d, kText), nullptr);
        EXPECT_EQ(GetParent(d), reporter);
        // While the info dialog runs modally, its owner is disabled.
        EXPECT_FALSE(IsWindowEnabled(reporter));
      })
      .click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.reportResult, IDOK);
}

TEST_F(InfoDialogTest, LooksLikeItsGoldenPicture) {
  std::wstring text = L"The connection was checked against the standard.\n\n";
  // 2 + 24 lines do not fit, so the scroll bar has a thumb. Rows 5, 10, 15 and 20 report an edge
  // distance.
  for (int row = 1; row <= 24; ++row) {  // more lines than fit: the scroll bar shows a thumb
    text += L"Bolt row " + std::to_wstring(row) + (row % 5 == 0 ? L": edge distance 28 < 30 mm\n" : L": ok\n");
  }
  DlgInfoData data{L"Check results", text, L"Close"};
  ui::Image picture;
  user().expectDialog(IDD_INFO).then([&](HWND d) { picture = ui::render::renderWindow(d); }).click(IDOK);
  ASSERT_EQ(ExportStartDlgInfo(data), IDOK);

  ui::render::testing::expectLikeGolden(picture, "platform/hdcore/tests/golden", "info_dialog.png");
}

}  // namespace
