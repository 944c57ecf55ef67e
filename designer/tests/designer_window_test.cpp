// The designer window as a person uses it: selecting and moving controls with the mouse, the
// properties panel, the commands, opening and saving, and the questions before closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "components/hd_dlg_prompt_string.h"
#include "designer/dlg_designer.h"
#include "designer/tests/designer_fixture.h"
#include "designer/tests/picture_dialog.h"
#include "platform/hdcore/language_texts.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/win/files.h"

namespace designertest {
namespace {

// Controls of "End Plate General" (picture 320 x 176) at their centres, in client pixels.
constexpr POINT kWidth{100, 10};   // 33000, (75, 3)-(125, 17)
// Each point is the centre of its control's rectangle. For example, (158, 82)-(198, 98) gives
// ((158 + 198) / 2, (82 + 98) / 2) = (178, 90).
constexpr POINT kHeight{178, 90};  // 33001, (158, 82)-(198, 98)
// Its rectangle (125, 154)-(165, 170), shown in the drag test, gives this centre.
constexpr POINT kGauge{145, 162};  // 33002
constexpr POINT kT{264, 11};       // 33006, (244, 3)-(284, 19)
constexpr POINT kFree{200, 50};    // on the picture, no control

// The steps queued on user() run only once the modal designer opens inside StartDlgDesigner. So
// every expected dialog and message box is queued first, in the order it will appear.
class DesignerWindowTest : public DesignerTest {
 protected:
  // Each test gets its own copy of the example descriptions and pictures. Changes saved by one
  // test are not seen by the next.
  void SetUp() override {
    DesignerTest::SetUp();
    std::filesystem::copy("examples/library/Dialog Templates", library().host() / "Dialog Templates",
                          std::filesystem::copy_options::recursive);
  }
  // Press and release fall on the same point with the same modifiers, so a click never moves a
  // control.
  static void clickAt(ui::Steps& steps, POINT p, unsigned modifiers = ui::kNoModifiers) {
    steps.mouseDownAt(p, modifiers).mouseUpAt(p, modifiers);
  }
  // The designer's question before closing, answered.
  void expectAskToSave(const std::wstring& name, int answer) {
    // Caption and text come from dialog strings 837 and 838, with the name in angle brackets; a
    // never-saved description shows "<>". Across the tests, IDYES saves, IDNO closes without
    // saving and IDCANCEL keeps the window open.
    user()
        .expectMessageBox()
        .withCaption(dialString(837).str())
        .withText(dialString(838).str() + L"\n<" + name + L">")
        .withIcon(MB_ICONQUESTION)
        .withButtons(MB_YESNOCANCEL)
        .answer(answer);
  }
  // Reads the selection from the designer object MFC attached to the dialog handle, not from what
  // is drawn.
  static std::vector<int> selection(HWND d) {
    auto* dlg = static_cast<CDlgDesigner*>(CWnd::FromHandlePermanent(d));
    return dlg->data().getTracker()->getSelectedIds();
  }
  // Converted to the dialog's client coordinates so it can be compared with the pixel rectangles
  // noted at the constants.
  static CRect window(HWND d, int id) {
    CRect r;
    ::GetWindowRect(::GetDlgItem(d, id), &r);
    CWnd::FromHandle(d)->ScreenToClient(&r);
    return r;
  }
  static std::wstring title(HWND d) {
    std::wstring text;
    CWnd::FromHandle(d)->GetWindowText(text);
    return text;
  }
  // A failed read is reported, and the data still comes back empty, so a later count check fails
  // instead of crashing.
  Hd_DlgDesignerData readBack(const std::wstring& name) const {
    Hd_DlgDesignerData data;
    EXPECT_TRUE(data.readFromFile(pathOf(name), false)) << name;
    return data;
  }
};

// In design mode the variable controls are disabled while the label 33007 stays enabled. The type
// combo is disabled because nothing is selected.
TEST_F(DesignerWindowTest, OpensTheNamedDescriptionWithItsControlsDisabledOverThePicture) {
  user()
      .expectDialog(CDlgDesigner::IDD)
      .expectText(33000, L"width")
      .expectEnabled(33000, false)
      .expectEnabled(33007)  // the label stays enabled
      .expectEnabled(CDlgDesigner::kTypeCombo, false)
      .expectText(CDlgDesigner::kTypeGroup, L"Type")
      .expectText(IDOK, L"Close")
      .expectVisible(IDCANCEL, false)
      .then([](HWND d) {
        EXPECT_EQ(title(d), L"Dialog designer - <End Plate General>");
        EXPECT_EQ(window(d, 33000), CRect(75, 3, 125, 17));
      })
      .click(IDOK);  // nothing changed: no question
  // Closing through OK makes StartDlgDesigner return true.
  EXPECT_TRUE(StartDlgDesigner(L"End Plate General"));

  // A full path is taken as it is.
  user()
      .expectDialog(CDlgDesigner::IDD)
      .then([](HWND d) { EXPECT_EQ(title(d), L"Dialog designer - <Plates\\Base>"); })
      .click(IDOK);
  // A path below the root is shown by its name below the root, not by the full path.
  EXPECT_TRUE(StartDlgDesigner(pathOf(L"Plates\\Base")));
}

// A Ctrl click adds a control or removes it again, while a Shift click only adds. A plain click on
// free picture clears the selection.
TEST_F(DesignerWindowTest, ClicksSelectWithCtrlTogglingAndShiftAdding) {
  auto& steps = user().expectDialog(CDlgDesigner::IDD);
  clickAt(steps, kWidth);
  // For ctVarEdit the contents group reads "Variable", and the comboList field is disabled.
  steps.expectText(CDlgDesigner::kContentsEdit, L"width")
      .expectSelection(CDlgDesigner::kTypeCombo, ctVarEdit)
      .expectText(CDlgDesigner::kContentsGroup, L"Variable")
      .expectEnabled(CDlgDesigner::kComboListEdit, false);
  clickAt(steps, kHeight, ui::kCtrl);
  clickAt(steps, kHeight, ui::kCtrl);  // toggled off again
  steps.then([](HWND d) { EXPECT_EQ(selection(d), (std::vector<int>{33000})); });
  clickAt(steps, kHeight, ui::kShift);
  clickAt(steps, kGauge, ui::kShift);
  clickAt(steps, kHeight, ui::kShift);  // adding twice selects once
  steps.then([](HWND d) {
         EXPECT_EQ(selection(d), (std::vector<int>{33000, 33001, 33002}));
       })
      .expectEnabled(CDlgDesigner::kContentsEdit, false);  // the panel shows a single control only
  clickAt(steps, kWidth, ui::kCtrl);
  steps.then([](HWND d) { EXPECT_EQ(selection(d), (std::vector<int>{33001, 33002})); });
  clickAt(steps, kFree);
  steps.then([](HWND d) { EXPECT_TRUE(selection(d).empty()); }).click(IDOK);
  expectAskToSave(L"End Plate General", IDNO);
  EXPECT_TRUE(StartDlgDesigner(L"End Plate General"));
}

// Only the press and the release points count. The release at (+20, +10) moves each of the three
// selected controls by 20 and 10 pixels, so width goes from (75, 3)-(125, 17) to (95, 13)-(145,
// 27).
TEST_F(DesignerWindowTest, DraggingOneOfTheSelectedMovesThemAllByTheSameDistance) {
  auto& steps = user().expectDialog(CDlgDesigner::IDD);
  clickAt(steps, kWidth);
  clickAt(steps, kHeight, ui::kShift);
  clickAt(steps, kT, ui::kShift);
  steps.mouseDownAt(kHeight).mouseMoveAt({kHeight.x + 10, kHeight.y + 5}).mouseUpAt({kHeight.x + 20, kHeight.y + 10});
  steps
      .then([](HWND d) {
        EXPECT_EQ(window(d, 33000), CRect(95, 13, 145, 27));
        EXPECT_EQ(window(d, 33001), CRect(178, 92, 218, 108));
        EXPECT_EQ(window(d, 33006), CRect(264, 13, 304, 29));
        EXPECT_EQ(window(d, 33002), CRect(125, 154, 165, 170));  // not selected: stays
        EXPECT_EQ(selection(d).size(), 3u);
      })
      .click(IDOK);
  expectAskToSave(L"End Plate General", IDYES);
  EXPECT_TRUE(StartDlgDesigner(L"End Plate General"));
  const Hd_DlgDesignerData saved = readBack(L"End Plate General");
  // The stored corners are pixel positions divided by the 320 x 176 picture, so 95 / 320 and 13 /
  // 176 after the move. Gauge, control 2, keeps 125 / 320.
  EXPECT_DOUBLE_EQ(saved.getControl(0)->topLeftX, 95.0 / 320);
  EXPECT_DOUBLE_EQ(saved.getControl(0)->topLeftY, 13.0 / 176);
  EXPECT_DOUBLE_EQ(saved.getControl(2)->topLeftX, 125.0 / 320);
}

// Pressing on free picture starts a band instead of a drag.
TEST_F(DesignerWindowTest, TheRubberBandSelectsWhatLiesWhollyInsideIt) {
  auto& steps = user().expectDialog(CDlgDesigner::IDD);
  // (70, 1)-(260, 25) holds "width" whole and "t" only in part.
  steps.mouseDownAt({70, 1}).mouseMoveAt({150, 15}).mouseUpAt({260, 25});
  steps.then([](HWND d) { EXPECT_EQ(selection(d), (std::vector<int>{33000})); });
  steps.mouseDownAt({60, 1}).mouseMoveAt({200, 20}).mouseUpAt({290, 25});  // clear of the handles
  // With (60, 1)-(290, 25), t's (244, 3)-(284, 19) lies inside as well.
  steps.then([](HWND d) { EXPECT_EQ(selection(d), (std::vector<int>{33000, 33006})); }).click(IDOK);
  expectAskToSave(L"End Plate General", IDNO);
  StartDlgDesigner(L"End Plate General");
}

// Each panel change applies to the selected control as soon as it is typed or chosen, before any
// save.
TEST_F(DesignerWindowTest, ThePanelChangesTheSelectedControlAtOnce) {
  auto& steps = user().expectDialog(CDlgDesigner::IDD);
  clickAt(steps, kWidth);
  steps.type(CDlgDesigner::kContentsEdit, L"plateWidth")
      .expectText(33000, L"plateWidth")
      .choose(CDlgDesigner::kTypeCombo, ctVarCombo)
      .then([](HWND d) {
        // The edit became an editable combo box at the same place, still selected.
        EXPECT_TRUE(ui::isClass(::GetDlgItem(d, 33000), L"COMBOBOX"));
        // Changing the type swaps the EDIT for a COMBOBOX window at the same top left, and the
        // control stays selected.
        EXPECT_EQ(window(d, 33000).TopLeft(), CPoint(75, 3));
        EXPECT_EQ(selection(d), (std::vector<int>{33000}));
      })
      .expectText(CDlgDesigner::kComboListGroup, L"Item file")
      .expectEnabled(CDlgDesigner::kComboListEdit)
      .type(CDlgDesigner::kComboListEdit, L"Dialog Templates\\Lists\\grades.txt")
      .click(IDOK);
  expectAskToSave(L"End Plate General", IDYES);
  EXPECT_TRUE(StartDlgDesigner(L"End Plate General"));
  const Hd_DlgDesignerData saved = readBack(L"End Plate General");
  EXPECT_EQ(saved.getControl(0)->type, ctVarCombo);
  EXPECT_EQ(saved.getControl(0)->contents, L"plateWidth");
  EXPECT_EQ(saved.getControl(0)->comboList, L"Dialog Templates\\Lists\\grades.txt");
  // 17 / 176 is the old bottom edge, so the combo's window size does not change the stored
  // rectangle.
  EXPECT_DOUBLE_EQ(saved.getControl(0)->bottomRightY, 17.0 / 176);  // the combo keeps its height
}

// Each case saves under a new name first, then makes one change. OK must then ask again, and the
// question names the new file, so Save As also renames.
TEST_F(DesignerWindowTest, EveryChangeAfterASaveAsksAgainBeforeClosing) {
  struct Case {
    const char* what;
    std::function<void(ui::Steps&)> change;
  };
  const Case cases[] = {
      {"typing in the panel", [](ui::Steps& s) { s.type(CDlgDesigner::kContentsEdit, L"w"); }},
      {"a new type", [](ui::Steps& s) { s.choose(CDlgDesigner::kTypeCombo, ctArrayEdit1); }},
      {"the comboList",
       [](ui::Steps& s) { s.choose(CDlgDesigner::kTypeCombo, ctLabel).type(CDlgDesigner::kComboListEdit, L"v"); }},
      {"copy", [](ui::Steps& s) { s.click(CDlgDesigner::kCopy); }},
      {"align bottoms", [](ui::Steps& s) { s.click(CDlgDesigner::kAlign); }},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A different name for each case, so one case's file does not carry into the next.
    const std::wstring name = L"Saved" + std::to_wstring(++n);
    auto& steps = user().expectDialog(CDlgDesigner::IDD);
    clickAt(steps, kWidth);
    steps.click(CDlgDesigner::kSaveAs);
    k.change(steps);
    steps.click(IDOK);
    // Queued after the steps because the save dialog opens during the kSaveAs click, before the
    // change is made.
    user().expectSaveFile().withTitle(L"Save").withFilter(L"Dialog descriptions (*.txt)|*.txt||").answer(pathOf(name));
    expectAskToSave(name, IDNO);
    EXPECT_TRUE(StartDlgDesigner(L"End Plate General"));
  }
}

// The drag of width makes a change. The two queued questions answer OK first and then the window's
// close, in that order.
TEST_F(DesignerWindowTest, EscapeDoesNotCloseAndTheQuestionCanKeepTheWindowOpen) {
  const std::string before = library().read(rootRelative() + "End Plate General.txt");
  auto& steps = user().expectDialog(CDlgDesigner::IDD);
  clickAt(steps, kWidth);
  steps.mouseDownAt(kWidth).mouseUpAt({kWidth.x + 30, kWidth.y + 30});
  steps.key(VK_ESCAPE)
      .expectVisible(33000)  // still open
      .click(IDOK)           // Cancel in the question: stays open
      .expectText(33000, L"width")
      .close();  // No: closes without saving
  expectAskToSave(L"End Plate General", IDCANCEL);
  expectAskToSave(L"End Plate General", IDNO);
  // Closing through the window's close makes StartDlgDesigner return false even after the
  // question.
  EXPECT_FALSE(StartDlgDesigner(L"End Plate General"));
  // The file is byte for byte what it was before the designer opened.
  EXPECT_EQ(library().read(rootRelative() + "End Plate General.txt"), before);
}

// Open asks first when there are changes. Cancel skips the file dialog, so only one open dialog is
// queued for the two clicks.
TEST_F(DesignerWindowTest, OpeningAnotherDescriptionAsksFirstAndStartsUnmodified) {
  auto& steps = user().expectDialog(CDlgDesigner::IDD);
  clickAt(steps, kWidth);
  steps.click(CDlgDesigner::kDelete)  // a change
      .then([](HWND d) { EXPECT_EQ(::GetDlgItem(d, 33000), nullptr); })
      .click(CDlgDesigner::kOpen)  // Cancel: nothing opens
      .then([](HWND d) { EXPECT_EQ(title(d), L"Dialog designer - <End Plate General>"); })
      .click(CDlgDesigner::kOpen)  // No: the other description opens, unmodified
      .then([](HWND d) { EXPECT_EQ(title(d), L"Dialog designer - <Bolt Tab>"); })
      .expectText(33000, L"Main")
      .click(IDOK);  // no question
  expectAskToSave(L"End Plate General", IDCANCEL);
  expectAskToSave(L"End Plate General", IDNO);
  user()
      .expectOpenFile()
      .withTitle(L"Open")
      .withFilter(L"Dialog descriptions (*.txt)|*.txt||")
      .answer(pathOf(L"Bolt Tab"));
  EXPECT_TRUE(StartDlgDesigner(L"End Plate General"));
  // The example keeps all 9 controls, since the deletion was answered with No.
  EXPECT_EQ(readBack(L"End Plate General").getNrControls(), 9);  // the deletion was not saved
}

// A designer started with no name has no picture: Add is refused with a message, and an unreadable
// picture is refused as well.
TEST_F(DesignerWindowTest, AddingNeedsAPictureAndPlacesANewEdit) {
  // The "BM" start without any real picture data makes the file look like a bitmap, yet it cannot
  // be read.
  library().write("pictures/broken.bmp", "BM not really a picture");
  auto& steps = user().expectDialog(CDlgDesigner::IDD);
  steps.then([](HWND d) { EXPECT_EQ(title(d), L"Dialog designer"); })
      .click(CDlgDesigner::kAdd)
      .then([](HWND d) { EXPECT_EQ(::GetDlgItem(d, CDlgDesigner::kFirstResId), nullptr); })
      .click(CDlgDesigner::kPicture)  // an unreadable picture is refused
      .click(CDlgDesigner::kPicture)  // a good one
      .click(CDlgDesigner::kAdd)
      .expectText(33000, L"New")
      .then([](HWND d) {
        // (0.2, 0.2) of the 300 x 170 picture, 30 x 18 pixels.
        EXPECT_EQ(window(d, 33000), CRect(60, 34, 90, 52));
        EXPECT_TRUE(ui::isClass(::GetDlgItem(d, 33000), L"EDIT"));
      })
      .click(IDOK);
  user()
      .expectMessageBox()
      .withText(L"Choose a picture before adding controls.")
      .withIcon(MB_ICONEXCLAMATION)
      .answer(IDOK);
  user()
      .expectOpenFile()
      .withTitle(L"Open")
      .withFilter(L"Pictures (*.bmp)|*.bmp||")
      .answer(library().win(L"pictures\\broken.bmp"));
  user()
      .expectMessageBox()
      .withText(L"The picture could not be read.\n" + library().win(L"pictures\\broken.bmp"))
      .answer(IDOK);
  user().expectOpenFile().answer(pathOf(L"Plates\\Base", L".bmp"));
  // Never saved: Yes asks for a name; the chosen picture goes beside the new description.
  expectAskToSave(L"", IDYES);
  user().expectSaveFile().answer(pathOf(L"Fresh"));
  EXPECT_TRUE(StartDlgDesigner(L""));
  const Hd_DlgDesignerData saved = readBack(L"Fresh");
  ASSERT_EQ(saved.getNrControls(), 1);
  EXPECT_EQ(saved.getControl(0)->contents, L"New");
  // The picture chosen during the session is written as Fresh.bmp, a copy of the file it was taken
  // from.
  EXPECT_EQ(library().read(rootRelative() + "Fresh.bmp"), library().read(rootRelative() + "Plates/Base.bmp"));
}

// Yes asks for a name, and cancelling that save dialog keeps the window open. So the second OK
// gets the question again.
TEST_F(DesignerWindowTest, ACancelledNameForANewDescriptionCancelsTheClose) {
  auto& steps = user().expectDialog(CDlgDesigner::IDD);
  clickAt(steps, kFree);
  steps.click(IDOK).click(IDOK);
  expectAskToSave(L"", IDYES);
  user().expectSaveFile().cancel();
  expectAskToSave(L"", IDNO);
  EXPECT_TRUE(StartDlgDesigner(L""));
  // The empty name never becomes a file called ".txt" at the root.
  EXPECT_FALSE(win::fileExists(root() + L".txt"));
}

// With nothing changed, Open goes straight to the file dialog. A path outside the root is refused
// with dialog string 2960 and the path, and the open description stays.
TEST_F(DesignerWindowTest, OpeningOrSavingOutsideTheRootIsRefusedAndChangesNothing) {
  library().write("outside.txt", "WK properties 1\ni nrOfControls=0\n");
  auto& steps = user().expectDialog(CDlgDesigner::IDD);
  steps
      .click(CDlgDesigner::kOpen)  // not modified: no question
      .then([](HWND d) { EXPECT_EQ(title(d), L"Dialog designer - <Plates\\Base>"); })
      .expectText(33000, L"width");
  clickAt(steps, kFree);
  // A save outside the root is refused with dialog string 1412. The title keeps the old name, and
  // the description stays modified, so OK still asks.
  steps
      .click(CDlgDesigner::kSaveAs)  // refused: still modified
      .then([](HWND d) { EXPECT_EQ(title(d), L"Dialog designer - <Plates\\Base>"); })
      .click(IDOK);
  user().expectOpenFile().withTitle(L"Open").answer(library().win(L"outside.txt"));
  user()
      .expectMessageBox()
      .withText(dialString(2960).str() + L"\n" + library().win(L"outside.txt"))
      .withIcon(MB_ICONEXCLAMATION)
      .answer(IDOK);
  user().expectSaveFile().answer(library().win(L"stray.txt"));
  user().expectMessageBox().withText(dialString(1412).str() + L"\n" + library().win(L"stray.txt")).answer(IDOK);
  expectAskToSave(L"Plates\\Base", IDNO);
  EXPECT_TRUE(StartDlgDesigner(L"Plates\\Base"));
  EXPECT_FALSE(win::fileExists(library().win(L"stray.txt")));
}

TEST_F(DesignerWindowTest, TheWidthPromptSetsTheSelectedControls) {
  auto& steps = user().expectDialog(CDlgDesigner::IDD);
  clickAt(steps, kWidth);
  // The width prompt is modal inside the kWidth click, so this check runs after 40 was typed
  // there: 75 + 40 gives a right edge of 115.
  steps.click(CDlgDesigner::kWidth)
      .then([](HWND d) { EXPECT_EQ(window(d, 33000), CRect(75, 3, 115, 17)); })
      .click(IDOK);
  user()
      .expectDialog(Hd_DlgPromptString::IDD)
      .expectText(Hd_DlgPromptString::kEditId, L"30")
      .type(Hd_DlgPromptString::kEditId, L"40")
      .click(IDOK);
  expectAskToSave(L"End Plate General", IDNO);
  EXPECT_TRUE(StartDlgDesigner(L"End Plate General"));
}

// The first opening records the starting size. The second checks that 700 x 500 was kept and that
// a smaller size is pushed back up to the starting size.
TEST_F(DesignerWindowTest, TheWindowSizeIsKeptAndNeverBelowTheOpeningSize) {
  CSize opened;
  user()
      .expectDialog(CDlgDesigner::IDD)
      .then([&](HWND d) {
        CRect r;
        ::GetWindowRect(d, &r);
        opened = r.Size();
      })
      .resize(700, 500)
      .click(IDOK);
  StartDlgDesigner(L"End Plate General");
  user()
      .expectDialog(CDlgDesigner::IDD)
      .then([&](HWND d) {
        CRect r;
        ::GetWindowRect(d, &r);
        EXPECT_EQ(r.Size(), CSize(700, 500));
        // The OK button stays at the bottom right, the comboList field reaches the right edge.
        CRect client;
        ::GetClientRect(d, &client);
        // The OK button keeps the same 10-pixel gap to the right client edge, 444 - 434.
        EXPECT_EQ(client.right - window(d, IDOK).right, 444 - 434);
        EXPECT_GT(window(d, CDlgDesigner::kComboListEdit).Width(), 123);
      })
      .resize(100, 100)
      .then([&](HWND d) {
        CRect r;
        ::GetWindowRect(d, &r);
        EXPECT_EQ(r.Size(), opened);
      })
      .click(IDOK);
  StartDlgDesigner(L"End Plate General");
}

// --- pictures ---------------------------------------------------------------------------------

void expectLooksLike(HWND window, const std::string& name) {
  // Renders the whole window and compares it with the named picture under designer/tests/golden.
  ui::render::testing::expectLikeGolden(ui::render::renderWindow(window), "designer/tests/golden", name);
}

TEST_F(DesignerWindowTest, TheDesignerLooksRightWithASelection) {
  auto& steps = user().expectDialog(CDlgDesigner::IDD);
  clickAt(steps, kHeight);
  clickAt(steps, kWidth, ui::kShift);
  clickAt(steps, kGauge);
  steps.then([](HWND d) { expectLooksLike(d, "designer_window.png"); }).click(IDOK);
  expectAskToSave(L"End Plate General", IDNO);
  StartDlgDesigner(L"End Plate General");
}

// The same example description is shown by PictureDialog twice: first as it runs, then in design
// mode with width and t selected. Each run's steps are queued before DoModal, which closes with
// Cancel.
TEST_F(DesignerWindowTest, TheExampleDescriptionLooksRightInRunAndInDesignMode) {
  for (bool design : {false, true}) {
    PictureDialog dlg(pathOf(L"End Plate General"), design);
    auto& steps = user().expectDialog(PictureDialog::IDD);
    if (design) {
      clickAt(steps, kWidth);
      clickAt(steps, kT, ui::kShift);
    }
    steps.then([&](HWND d) { expectLooksLike(d, design ? "end_plate_design.png" : "end_plate_run.png"); })
        .click(IDCANCEL);
    dlg.DoModal();
  }
}

}  // namespace
}  // namespace designertest
