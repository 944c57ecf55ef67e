// The simple library editor through its launcher, driven by the scripted user: the naming
// pattern, the checks on OK, the sorted place of the new row, and the section pictures.
#include <gtest/gtest.h>

#include <string>

#include "library/dlg_edit_lib_simple.h"
#include "library/section_pictures.h"
#include "library/tests/library_fixture.h"
#include "platform/hdcore/language_texts.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/win/files.h"

namespace {

using S = CDlgEditLibSimple;
using libtest::row;
using libtest::Rows;

// Angles: the system name "HxWxT", display names "L HxWxT" (German "W HxWxT"), values H, W, T.
Hd_StringArray angle(const wchar_t* sys, const wchar_t* h, const wchar_t* w, const wchar_t* t, const wchar_t* flag = L"1") {
  // Builds a ten-cell row in the column order of libtest::columns: system name, in-use flag, the
  // five display names, then the three values. Only the fourth display name, the German column,
  // gets the "W " prefix, so a test can tell which language column a result came from.
  const std::wstring s = sys;
  return Hd_StringArray{sys, flag, (L"L " + s).c_str(), (L"L " + s).c_str(), (L"W " + s).c_str(), (L"L " + s).c_str(),
                        (L"L " + s).c_str(), h, w, t};
}

Hd_ProfValuesTable angles() {
  Hd_ProfValuesTable t;
  t.name = L"L";
  t.sectionTemplate = L"3";
  t.columnNames = libtest::columns({L"Height", L"Width", L"Thickness"});
  // The 80x80x8 row has flag "0", so three of the four rows are in use. 200x100x10 has height 100
  // and width 200, so its name puts the width first. This is the example that tests starting on it
  // learn their naming order from.
  t.rows = Rows{angle(L"50x50x5", L"50", L"50", L"5"), angle(L"80x80x8", L"80", L"80", L"8", L"0"),
                angle(L"120x120x12", L"120", L"120", L"12"), angle(L"200x100x10", L"100", L"200", L"10")};
  return t;
}

class EditLibSimpleTest : public libtest::LibraryTest {
 protected:
  // Writes an empty file at the path first, then saves a 40x30 bitmap filled with one colour over
  // it. The default colour is used unless a test needs two pictures to differ.
  void writePicture(const std::string& relative, COLORREF colour = 0x3366CC) {
    library().write(relative, "");
    ASSERT_TRUE(ui::saveBitmapFile(library().win(win::fromUtf8(relative)), ui::Image::filled(40, 30, colour)));
  }
  // Builds an expected message box text from a language text key, so the tests follow the current
  // language.
  std::wstring error(int key) const { return dialString(key).str(); }
};

TEST_F(EditLibSimpleTest, TheNameFollowsTheExamplesPatternInEveryLanguage) {
  Hd_ProfValuesTable table = angles();
  int index = -1;
  // The scripted steps are queued before the launcher runs and are played once the dialog opens.
  // The fourth value edit is hidden because the angles have three value columns. Typing height 300
  // and width 150 gives "L 150x300x12", with the width first as in the example 200x100x10.
  user()
      .expectDialog(S::IDD)
      .expectText(S::kName, L"L 200x100x10")
      .expectChecked(S::kAutomatic, BST_CHECKED)
      .expectEnabled(S::kName, false)
      .expectText(S::valueLabel(1), L"A. Height:")
      .expectVisible(S::valueEdit(3))
      .expectVisible(S::valueEdit(4), false)
      .type(S::valueEdit(1), L"300")
      .type(S::valueEdit(2), L"150")
      .type(S::valueEdit(3), L"12")
      .expectText(S::kName, L"L 150x300x12")
      .click(IDOK);
  // The launcher returns true only when OK is accepted, and it sets index.
  ASSERT_TRUE(StartDlgEditLibSimple(L"200x100x10", table, index));
  int at = -1;
  ASSERT_TRUE(table.findSysName(L"150x300x12", at));
  // Every display column takes its prefix from the same column of the example row, so the German
  // column keeps "W ".
  EXPECT_EQ(table.rows[at], (Hd_StringArray{L"150x300x12", L"1", L"L 150x300x12", L"L 150x300x12", L"W 150x300x12",
                                           L"L 150x300x12", L"L 150x300x12", L"300", L"150", L"12"}));
  // The returned index counts only the rows in use, so it is the filtered index of the new row and
  // not its row number.
  EXPECT_EQ(index, table.getfilteredIdx(at));
}

// The dialog is built directly here rather than through the launcher, so that namingOrder can be
// read after Escape closes it.
TEST_F(EditLibSimpleTest, TheLearntOrderMapsNamePartsToValueColumns) {
  Hd_ProfValuesTable table = angles();
  CDlgEditLibSimple dlg(L"200x100x10", table);
  user().expectDialog(S::IDD).key(VK_ESCAPE);
  dlg.DoModal();
  ASSERT_EQ(dlg.namingOrder().length(), 3);
  // Name part 0 comes from value column 1 (200 is the width), part 1 from column 0 (100 is the
  // height), and part 2 from the thickness.
  EXPECT_EQ((std::vector<int>{dlg.namingOrder()[0], dlg.namingOrder()[1], dlg.namingOrder()[2]}), (std::vector<int>{1, 0, 2}));
}

// "999x9" names no row, so the dialog opens on row 0, 50x50x5. Cancel returns false, and both the
// rows and the caller's index of 7 stay as they were.
TEST_F(EditLibSimpleTest, AStartNameNotInTheTableOpensOnTheFirstRowAndCancelChangesNothing) {
  Hd_ProfValuesTable table = angles();
  int index = 7;
  user().expectDialog(S::IDD).expectText(S::kName, L"L 50x50x5").type(S::valueEdit(1), L"55").click(IDCANCEL);
  EXPECT_FALSE(StartDlgEditLibSimple(L"999x9", table, index));
  EXPECT_EQ(table.rows, angles().rows);
  EXPECT_EQ(index, 7);
}

// Choosing a typed name enables the name edit. The text becomes the system name and each of the
// five display names, with no prefix added.
TEST_F(EditLibSimpleTest, ATypedNameIsUsedUnchangedEverywhere) {
  Hd_ProfValuesTable table = angles();
  int index = -1;
  user()
      .expectDialog(S::IDD)
      .click(S::kTyped)
      .expectEnabled(S::kName)
      .type(S::kName, L"Special 1")
      .click(IDOK);
  ASSERT_TRUE(StartDlgEditLibSimple(L"50x50x5", table, index));
  int at = -1;
  ASSERT_TRUE(table.findSysName(L"Special 1", at));
  for (int k = 2; k < 7; ++k) EXPECT_EQ(table.rows[at][k], L"Special 1");
}

// Each case starts from 50x50x5 and types the same height and width, so the new row is a square.
// It is inserted into the order of the existing rows, and the table grows from four rows to five.
TEST_F(EditLibSimpleTest, SquaresGoRightAfterTheSquareSortingBeforeThemOrBeforeTheFirst) {
  struct Case {
    const wchar_t* h;
    const wchar_t* t;
    const wchar_t* name;
    int row;    // where it lands
    int index;  // among the rows in use (80x80x8 is switched off)
  };
  // For 100x100x5, row 2 follows 80x80x8. Because 80x80x8 is off, only 50x50x5 comes before it
  // among the rows in use, which gives index 1.
  const Case cases[] = {
      {L"100", L"5", L"100x100x5", 2, 1},   // after 80x80x8
      {L"40", L"4", L"40x40x4", 0, 0},      // before the first square
      {L"150", L"15", L"150x150x15", 3, 2}, // after 120x120x12, before the unequal angle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hd_String(c.name).toUtf8());
    Hd_ProfValuesTable table = angles();
    int index = -1;
    user()
        .expectDialog(S::IDD)
        .type(S::valueEdit(1), c.h)
        .type(S::valueEdit(2), c.h)
        .type(S::valueEdit(3), c.t)
        .click(IDOK);
    ASSERT_TRUE(StartDlgEditLibSimple(L"50x50x5", table, index));
    ASSERT_EQ(table.rows.length(), 5);
    EXPECT_EQ(table.rows[c.row][0], c.name);
    EXPECT_EQ(index, c.index);
  }
}

// Each case runs from 200x100x10 and presses OK once. The message box is answered OK, the name
// edit is still visible, and Cancel then makes the launcher return false with the rows unchanged.
// Typing thickness 10 gives the name 200x100x10 again, which already exists.
TEST_F(EditLibSimpleTest, WrongInputIsRefusedAndTheDialogStaysOpen) {
  struct Case {
    const char* what;
    int edit;  // typed into
    const wchar_t* text;
    std::wstring message;
  };
  const Case cases[] = {
      {"existing system name", S::valueEdit(3), L"10", error(798)},
      {"value that is no number", S::valueEdit(2), L"1OO", error(1460) + L" Width."},
      {"empty value", S::valueEdit(3), L"", error(1460) + L" WebThickness."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hd_ProfValuesTable table = angles();
    int index = -1;
    user()
        .expectDialog(S::IDD)
        .type(c.edit, c.text)
        .click(IDOK)
        .expectVisible(S::kName)
        .click(IDCANCEL);
    user().expectMessageBox().withText(c.message).withIcon(MB_ICONEXCLAMATION).answer(IDOK);
    EXPECT_FALSE(StartDlgEditLibSimple(L"200x100x10", table, index));
    EXPECT_EQ(table.rows, angles().rows);
  }

  // An empty typed name is refused with its own message, keyed separately from the value messages.
  Hd_ProfValuesTable table = angles();
  int index = -1;
  user().expectDialog(S::IDD).click(S::kTyped).type(S::kName, L"").click(IDOK).click(IDCANCEL);
  user().expectMessageBox().withText(error(1459)).answer(IDOK);
  EXPECT_FALSE(StartDlgEditLibSimple(L"200x100x10", table, index));
}

// Starting from 100x50x5 (radius 7.5), the name pattern is height x width x thickness. Radius 6
// with thickness 6 is refused because it is not larger than the thickness. Radius 0 is then
// accepted, and the new row is named 120x50x6.
TEST_F(EditLibSimpleTest, ATubesCornerRadiusMustBeZeroOrLargerThanItsThickness) {
  Hd_ProfValuesTable tubes;
  tubes.name = L"RHS";
  tubes.sectionTemplate = L"10";
  tubes.columnNames = libtest::columns({L"Height", L"Width", L"Thickness", L"Radius"});
  tubes.rows = Rows{row(L"100x50x5", L"1", L"RHS 100x50x5", {L"100", L"50", L"5", L"7.5"})};
  const std::wstring message =
      (dialString(1457) + L"\n" + dialString(1458) + L"\n\n" + dialString(888) + L".").str();
  int index = -1;
  user()
      .expectDialog(S::IDD)
      .type(S::valueEdit(1), L"120")
      .type(S::valueEdit(3), L"6")
      .type(S::valueEdit(4), L"6")
      .click(IDOK)
      .type(S::valueEdit(4), L"0")
      .click(IDOK);
  user().expectMessageBox().withText(message).withCaption(dialString(1098).str()).withIcon(MB_ICONEXCLAMATION).answer(IDOK);
  ASSERT_TRUE(StartDlgEditLibSimple(L"100x50x5", tubes, index));
  int at = -1;
  ASSERT_TRUE(tubes.findSysName(L"120x50x6", at));
  // Cell 10 is the fourth value: seven name and language cells come before the values.
  EXPECT_EQ(tubes.rows[at][10], L"0");
}

TEST_F(EditLibSimpleTest, WithoutAMatchingExampleOnlyATypedNameIsOffered) {
  // HEA100 has the values 96 and 100, so no order of its values spells its name. The dialog then
  // opens on its display name with only typed naming offered.
  Hd_ProfValuesTable table = libtest::heaTable();  // "HEA100" is no pattern of its values
  int index = -1;
  user()
      .expectDialog(S::IDD)
      .expectEnabled(S::kAutomatic, false)
      .expectChecked(S::kTyped, BST_CHECKED)
      .expectText(S::kName, L"HEA 100")
      .type(S::kName, L"HEA 110")
      .click(IDOK);
  ASSERT_TRUE(StartDlgEditLibSimple(L"HEA100", table, index));
  int at = -1;
  EXPECT_TRUE(table.findSysName(L"HEA 110", at));
}

// --- pictures ----------------------------------------------------------------------------------

TEST_F(EditLibSimpleTest, SectionPicturesFallBackToUnknownAndUserSectionsAreCopiedWhenNewer) {
  // sectionPictureFile takes a template and a user section path and picks the big or the small
  // picture. With no icons at all it returns an empty name.
  EXPECT_EQ(sectionPictureFile(L"1", L"", true), L"") << "no picture at all";
  writePicture("icons/Unknown-big.bmp");
  writePicture("icons/Unknown-small.bmp");
  writePicture("icons/ProfSectionI-big.bmp");
  writePicture("icons/Beam-small.bmp");
  // Template "1" has its own picture. Template "2" has none and falls back to Unknown. "Beam.DWG"
  // finds Beam-small.bmp without its extension, and a user section with no bitmap beside it also
  // falls back.
  EXPECT_EQ(sectionPictureFile(L"1", L"", true), L"ProfSectionI-big.bmp");
  EXPECT_EQ(sectionPictureFile(L"2", L"", true), L"Unknown-big.bmp");
  EXPECT_EQ(sectionPictureFile(L"Beam.DWG", L"", false), L"Beam-small.bmp");
  EXPECT_EQ(sectionPictureFile(L"", L"User Sections\\Plate 10.dwg", false), L"Unknown-small.bmp") << "no source";

  // Once a bitmap lies next to the user section, it is copied into icons under the name suffix
  // "-automated".
  writePicture("User Sections/Plate 10.bmp", 0x00FF00);
  const std::wstring source = library().win(L"User Sections\\Plate 10.bmp");
  const std::wstring target = library().win(L"icons\\Plate 10-automated.bmp");
  win::setModificationTime(source, 1'000'000'000);
  EXPECT_EQ(sectionPictureFile(L"", L"User Sections\\Plate 10.dwg", false), L"Plate 10-automated.bmp");
  ASSERT_TRUE(win::fileExists(target));

  // With equal modification times the existing copy, overwritten here with "kept", is left alone.
  // The copy is only made again once the source is newer.
  library().write("icons/Plate 10-automated.bmp", "kept");  // the copy is not made again ...
  win::setModificationTime(target, 1'000'000'000);
  Hd_String file;
  EXPECT_TRUE(makeAutomatedPicture(L"Plate 10", file));
  EXPECT_EQ(library().read("icons/Plate 10-automated.bmp"), "kept");
  win::setModificationTime(source, 2'000'000'000);  // ... until the source is newer
  EXPECT_TRUE(makeAutomatedPicture(L"Plate 10", file));
  EXPECT_NE(library().read("icons/Plate 10-automated.bmp"), "kept");
  EXPECT_FALSE(makeAutomatedPicture(L"Missing", file));
}

// The angles use template "3", and no icons are written, so not even the Unknown fallback exists.
TEST_F(EditLibSimpleTest, ThePictureButtonIsHiddenWithoutAnyPicture) {
  Hd_ProfValuesTable table = angles();
  int index = -1;
  user().expectDialog(S::IDD).expectVisible(S::kPicture, false).click(IDCANCEL);
  StartDlgEditLibSimple(L"50x50x5", table, index);
}

TEST_F(EditLibSimpleTest, TheDialogLooksRight) {
  ui::Image picture = ui::Image::filled(120, 120, 0xFFFFFF);
  // The pixels are row-major, at y*120+x. The vertical leg covers x 20 to 31 and y 10 to 109, and
  // the foot covers y 98 to 109 and x 20 to 99.
  for (int y = 10; y < 110; ++y) {
    for (int x = 20; x < 32; ++x) picture.pixels[static_cast<size_t>(y * 120 + x)] = 0x404040;  // the leg of an L
  }
  for (int y = 98; y < 110; ++y) {
    for (int x = 20; x < 100; ++x) picture.pixels[static_cast<size_t>(y * 120 + x)] = 0x404040;
  }
  library().write("icons/x", "");
  ASSERT_TRUE(ui::saveBitmapFile(library().win(L"icons\\ProfSectionHL-big.bmp"), picture));
  Hd_ProfValuesTable table = angles();
  int index = -1;
  // The render is compared with the golden PNG while the dialog is open, after typing 300 and
  // before Cancel.
  user()
      .expectDialog(S::IDD)
      .type(S::valueEdit(1), L"300")
      .then([](HWND d) {
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "library/tests/golden", "edit_lib_simple.png");
      })
      .click(IDCANCEL);
  StartDlgEditLibSimple(L"200x100x10", table, index);
}

}  // namespace
