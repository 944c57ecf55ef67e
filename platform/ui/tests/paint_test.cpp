// Painting a dialog into its picture: colours from the colour requests, hidden windows left out,
// check marks and disabled text, painters registered for a class, unknown classes as labelled
// frames, and erase and paint handlers drawing with the DC they are given.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"

namespace {

constexpr int IDD_PAINT = 9104;
constexpr int IDC_LABEL = 1001, IDC_HIDDEN = 1002, IDC_CHECK = 1003, IDC_EDIT = 1004, IDC_SWATCH = 1005,
              IDC_UNKNOWN = 1006, IDC_CANVAS = 1007;
constexpr COLORREF kDialogGrey = RGB(90, 90, 90), kLabelText = RGB(0, 49, 127);

const bool classes = ui::registerWindowClass(L"Swatch", DefWindowProcW) && ui::registerWindowClass(L"NoPainter", DefWindowProcW) &&
                     ui::registerWindowClass(L"Canvas", DefWindowProcW);

// Control positions in pixels (dialog units x 6/4, y 13/8) inside the client area at (5, 20).
const ui::TemplateRegistration paintTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_PAINT, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU, .cx = 160, .cy = 96, .caption = L"Paint",
    .items = {ui::ltext(IDC_LABEL, L"Label", 4, 8, 40, 8),                                  // (6,13) 60x13
              ui::pushButton(IDC_HIDDEN, L"Hidden", 60, 8, 40, 16).hidden(),                // (90,13) 60x26
              ui::checkBox(IDC_CHECK, L"Check", 4, 24, 60, 10),                             // (6,39) 90x16
              ui::editText(IDC_EDIT, 4, 40, 60, 12).disabled(),                             // (6,65) 90x20
              ui::control(IDC_SWATCH, L"", L"Swatch", WS_VISIBLE, 100, 40, 20, 12),         // (150,65) 30x20
              ui::control(IDC_UNKNOWN, L"", L"NoPainter", WS_VISIBLE, 4, 60, 60, 20),       // (6,98) 90x33
              ui::control(IDC_CANVAS, L"", L"Canvas", WS_VISIBLE, 100, 60, 20, 12)}});      // (150,98) 30x20

class CCanvas : public CWnd {
 protected:
  BOOL OnEraseBkgnd(CDC* dc) override {
    RECT rc;
    GetClientRect(&rc);
    dc->FillSolidRect(&rc, RGB(0, 255, 0));
    return TRUE;
  }
  void OnPaint() override {
    CPaintDC dc(this);
    dc.SetPixel(2, 2, RGB(255, 0, 0));
  }
};

class CDlgPaint : public CDialog {
 public:
  CDlgPaint() : CDialog(IDD_PAINT) {}

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_CANVAS, canvas_); }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CheckDlgButton(IDC_CHECK, BST_CHECKED);
    SetDlgItemText(IDC_EDIT, L"kept");
    return TRUE;
  }
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) override {
    if (kind == CTLCOLOR_DLG) return grey_;
    if (kind == CTLCOLOR_STATIC && wnd->GetDlgCtrlID() == IDC_LABEL) {
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(kLabelText);
      return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(dc, wnd, kind);
  }

 private:
  CBrush grey_{kDialogGrey};
  CCanvas canvas_;
};

class PaintTest : public ui::testing::DialogTest {};

TEST_F(PaintTest, ThePictureShowsWhatEachWindowDrawsWithTheColoursItWasGiven) {
  ASSERT_TRUE(classes);
  ui::registerClassPainter(L"Swatch", [](HWND h, CDC& dc) {
    RECT rc;
    GetClientRect(h, &rc);
    dc.FillSolidRect(&rc, RGB(0, 0, 255));
  });
  CDlgPaint dlg;
  ASSERT_TRUE(dlg.Create(IDD_PAINT));
  const ui::Image& img = ui::paintWindow(dlg.m_hWnd);
  ASSERT_EQ(img.width, ui::dluToPixelsX(160) + 10);
  auto at = [&](int x, int y) { return img.at(x + 5, y + 20); };  // client coordinates

  EXPECT_EQ(at(150, 5), kDialogGrey) << "the dialog's background brush";
  EXPECT_EQ(img.at(50, 5), GetSysColor(COLOR_ACTIVECAPTION)) << "the caption bar";
  // The transparent label: the dialog's grey around its text, the text in its colour.
  EXPECT_EQ(at(6, 13), kDialogGrey);
  EXPECT_EQ(at(9, 20), kLabelText) << "first character of \"Label\"";
  EXPECT_EQ(at(92, 15), kDialogGrey) << "the hidden button is not drawn";
  // The check box: its box at the left, centred, and the mark inside.
  EXPECT_EQ(at(6, 40), RGB(51, 51, 51)) << "the box's edge";
  EXPECT_EQ(at(6 + 5, 40 + 8), RGB(33, 33, 33)) << "the check mark";
  // The disabled edit keeps its text, drawn grey.
  EXPECT_EQ(at(6 + 4, 65 + 10), RGB(131, 131, 131));
  EXPECT_EQ(at(160, 70), RGB(0, 0, 255)) << "the painter registered for the class";
  EXPECT_EQ(at(6, 98), RGB(128, 128, 128)) << "a class without a painter: a labelled frame";
  EXPECT_EQ(at(150 + 10, 98 + 10), RGB(0, 255, 0)) << "erased by the handler with the DC it was given";
  EXPECT_EQ(at(150 + 2, 98 + 2), RGB(255, 0, 0)) << "painted with a CPaintDC";

  // Showing the hidden button puts it in the next picture.
  dlg.GetDlgItem(IDC_HIDDEN)->ShowWindow(SW_SHOW);
  EXPECT_EQ(ui::paintWindow(dlg.m_hWnd).at(92 + 5, 15 + 20), RGB(225, 225, 225));
  const ui::Image part = ui::pictureOf(dlg.GetDlgItem(IDC_SWATCH)->m_hWnd);
  EXPECT_EQ(part, ui::Image::filled(30, 20, RGB(0, 0, 255)));
}

}  // namespace
