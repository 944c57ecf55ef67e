// CColorStatic: its own text and background colours in the picture and the dump, the parent's
// colours for what it does not set, the plain static's layout and disabled look.
#include <gtest/gtest.h>

#include "platform/hdcore/color_static.h"
#include "platform/hdcore/tests/controls_support.h"
#include "platform/ui/testing/gtest_failures.h"

namespace {

constexpr int IDD_NOTES = 9305;
constexpr int IDC_WARNING = 1001, IDC_NOTE = 1002, IDC_PLAIN = 1003, IDC_CENTRED = 1004;
// The dialog's own background, which OnCtlColor below hands to the statics, differs from the
// system colours, so a probe can tell the parent's fill from a default one.
constexpr COLORREF kWarningText = RGB(200, 0, 0), kWarningBack = RGB(255, 255, 200), kNoteText = RGB(0, 90, 0),
                   kDialogBack = RGB(230, 236, 245);

// Warning (6,7) 150x13, Note (6,23) 150x13, Plain (6,39) 150x13, Centred (6,55) 150x26.
const ui::TemplateRegistration notesTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_NOTES, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU, .cx = 110, .cy = 56, .caption = L"Notes",
    .items = {ui::ltext(IDC_WARNING, L"Check the bolts", 4, 4, 100, 8), ui::ltext(IDC_NOTE, L"Note", 4, 14, 100, 8),
              ui::ltext(IDC_PLAIN, L"Plain", 4, 24, 100, 8),
              ui::ctext(IDC_CENTRED, L"Mid", 4, 34, 100, 16)}});

class CDlgNotes : public CDialog {
 public:
  CDlgNotes() : CDialog(IDD_NOTES) {}
  // plain has no colours set, and centred has only a background.
  CColorStatic warning, note, plain, centred;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_WARNING, warning);
    DDX_Control(dx, IDC_NOTE, note);
    DDX_Control(dx, IDC_PLAIN, plain);
    DDX_Control(dx, IDC_CENTRED, centred);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    warning.SetTextColor(kWarningText);
    warning.SetBkColor(kWarningBack);
    note.SetTextColor(kNoteText);
    centred.SetBkColor(0x80000000u | COLOR_INFOBK);  // a system colour
    return TRUE;
  }
  // The dialog paints itself and its statics light blue.
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) override {
    // The same brush serves both the dialog and its statics, so a static that sets no background
    // of its own is filled with it.
    if (kind == CTLCOLOR_DLG || kind == CTLCOLOR_STATIC) {
      dc->SetBkColor(kDialogBack);
      return back_;
    }
    return CDialog::OnCtlColor(dc, wnd, kind);
  }

 private:
  // The brush is a member, so the handle OnCtlColor returns stays valid for as long as the dialog
  // lives.
  CBrush back_{kDialogBack};
};

class ColorStaticTest : public ui::testing::DialogTest {
 protected:
  CDlgNotes& open() {
    dlg_ = std::make_unique<CDlgNotes>();
    EXPECT_TRUE(dlg_->Create(IDD_NOTES));
    dlg_->ShowWindow(SW_SHOW);
    // open() paints once; at() reads without repainting, so a test that changes state must paint
    // again, as 641 does.
    ui::paintWindow(dlg_->m_hWnd);
    return *dlg_;
  }
  COLORREF at(int id, int x, int y) { return hdtest::pixelOf(::GetDlgItem(dlg_->m_hWnd, id), x, y); }

  std::unique_ptr<CDlgNotes> dlg_;
};

TEST_F(ColorStaticTest, TheDumpShowsTheColoursSet) {
  CDlgNotes& dlg = open();
  EXPECT_EQ(hdtest::dumpLineOf(dlg.m_hWnd, IDC_WARNING),
            L"Static 1001 \"Check the bolts\" (6,7 150x13) textColor=#C80000 bkColor=#FFFFC8");
  EXPECT_EQ(hdtest::dumpLineOf(dlg.m_hWnd, IDC_NOTE), L"Static 1002 \"Note\" (6,23 150x13) textColor=#005A00");
  EXPECT_EQ(hdtest::dumpLineOf(dlg.m_hWnd, IDC_PLAIN), L"Static 1003 \"Plain\" (6,39 150x13)");
  // The system colour is shown in the dump resolved to its RGB value, not as the flagged number.
  EXPECT_EQ(hdtest::dumpLineOf(dlg.m_hWnd, IDC_CENTRED), L"Static 1004 \"Mid\" (6,55 150x26) bkColor=#FFFFE1");
  EXPECT_EQ(dlg.note.GetTextColor(), kNoteText);
  // A colour that was never set reads as CLR_INVALID.
  EXPECT_EQ(dlg.note.GetBkColor(), CLR_INVALID) << "not set";
}

TEST_F(ColorStaticTest, TheColoursSetAreDrawnAndTheParentsFillTheRest) {
  struct Case {
    const char* what;
    int id;
    COLORREF back;  // at the static's right end
    COLORREF text;  // in its first character (block glyphs)
  };
  const Case cases[] = {
      {"both colours set", IDC_WARNING, kWarningBack, kWarningText},
      {"only the text colour: the parent's background", IDC_NOTE, kDialogBack, kNoteText},
      {"nothing set: a plain static", IDC_PLAIN, kDialogBack, GetSysColor(COLOR_WINDOWTEXT)},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Column 149 is the last one of the 150-wide static, past the end of the text.
    EXPECT_EQ(at(c.id, 149, 6), c.back);
    EXPECT_EQ(at(c.id, 3, 6), c.text);
  }
  // A system colour value is resolved; centred text stays centred: "Mid" is 18 wide in 150.
  EXPECT_EQ(at(IDC_CENTRED, 2, 20), GetSysColor(COLOR_INFOBK));
  // (150 - 18) / 2 = 66, so the text starts at 66 and the probe sits 3 into it; column 64 is still
  // background.
  EXPECT_EQ(at(IDC_CENTRED, 66 + 3, 6), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(at(IDC_CENTRED, 64, 6), GetSysColor(COLOR_INFOBK));
}

TEST_F(ColorStaticTest, DisabledTextTurnsGreyOnItsOwnBackground) {
  CDlgNotes& dlg = open();
  dlg.warning.EnableWindow(FALSE);
  ui::paintWindow(dlg.m_hWnd);
  EXPECT_EQ(at(IDC_WARNING, 3, 6), RGB(131, 131, 131));
  // Only the text greys; the background set on the static is kept.
  EXPECT_EQ(at(IDC_WARNING, 149, 6), kWarningBack);
}

}  // namespace
