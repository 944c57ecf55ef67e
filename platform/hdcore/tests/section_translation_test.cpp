// The profile-name translation tables: reading the file (missing, well-formed, malformed) and the
// core's editor driven by the scripted user, with what it writes and its picture.
#include "platform/hdcore/section_translation.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/grid/window/grid_window.h"
#include "platform/grid/window/testing/grid_user.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/tests/dialog_test_support.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// kFile is a bare file name, which sectionTranslationPath places in the library folder set by the
// fixture.
constexpr int IDD_TABLE = hd::kTranslationDialogTemplate;
constexpr int kGrid = hd::kTranslationGridId;
constexpr const wchar_t* kFile = L"CIS2ProfNames.dat";

// The base SetUp runs first and the base TearDown runs last, so the scripted dialog machinery
// wraps the settings changes.
class SectionTranslationTest : public hdtest::HdDialogTest {
 protected:
  void SetUp() override {
    HdDialogTest::SetUp();
    saved_ = gSettings;
    gSettings.setLibDir(Hd_String(dir_.win()));
    gSettings.workLanguage = L"EN";
    hd::reloadLanguageTexts();
  }
  void TearDown() override {
    gSettings = saved_;
    hd::reloadLanguageTexts();
    HdDialogTest::TearDown();
  }
  // The raw bytes are read back so tests can check the exact written format, not just what the
  // reader accepts.
  std::string file() const { return dir_.read("CIS2ProfNames.dat"); }
  // An empty result when the grid has no sheet turns a missing grid into a failed comparison
  // instead of a crash. With grid::kAll as the row, the call reads a column heading.
  static std::wstring cell(HWND d, int col, int row) {
    std::wstring text;
    if (grid::Sheet* s = grid::sheetOf(GetDlgItem(d, kGrid))) s->getText(col, row, 0, text);
    return text;
  }
  // -1 tells a missing sheet apart from an empty grid.
  static int rows(HWND d) {
    grid::Sheet* s = grid::sheetOf(GetDlgItem(d, kGrid));
    return s != nullptr ? s->maxRows() : -1;
  }

  wktest::TempDir dir_;
  Hd_Settings saved_;
};

// A missing file gives true and empties both arrays. In a good file a blank line is skipped, a tab
// followed by nothing gives an empty translation, and the escape "\t" becomes a real tab.
// sectionTranslationPath joins a bare name to the library folder and leaves a full path unchanged.
TEST_F(SectionTranslationTest, AMissingFileReadsAsAnEmptyTableAndAGoodOneInFileOrder) {
  Hd_StringArray names{L"old"}, translations{L"old"};
  EXPECT_TRUE(readSectionTranslation(kFile, names, translations));
  EXPECT_EQ(names, Hd_StringArray{});
  EXPECT_EQ(translations, Hd_StringArray{});

  dir_.write("CIS2ProfNames.dat", "IPE240\tI240\n\nHEA200\t\nL 50x5\tL50\\tX5\n");
  ASSERT_TRUE(readSectionTranslation(kFile, names, translations));
  EXPECT_EQ(names, (Hd_StringArray{L"IPE240", L"HEA200", L"L 50x5"}));
  EXPECT_EQ(translations, (Hd_StringArray{L"I240", L"", L"L50\tX5"}));
  EXPECT_EQ(hd::sectionTranslationPath(kFile), Hd_String(dir_.win(kFile)));
  EXPECT_EQ(hd::sectionTranslationPath(L"c:\\other\\names.dat"), L"c:\\other\\names.dat");
}

// Each malformed file must give false and leave both arrays exactly as they were, so a partial
// read never leaks out.
TEST_F(SectionTranslationTest, AFileThatDoesNotReadFailsAndChangesNothing) {
  const char* malformed[] = {
      "IPE240\tI240\tthird\n",   // three fields
      "IPE240\n",                // one field
      "IPE240\tI2\\q40\n",       // a bad escape
      "IPE240\t\xff\xfe\n",      // not UTF-8
  };
  for (const char* bytes : malformed) {
    dir_.write("CIS2ProfNames.dat", bytes);
    Hd_StringArray names{L"kept"}, translations{L"also kept"};
    EXPECT_FALSE(readSectionTranslation(kFile, names, translations)) << bytes;
    EXPECT_EQ(names, Hd_StringArray{L"kept"}) << bytes;
    EXPECT_EQ(translations, Hd_StringArray{L"also kept"}) << bytes;
  }
}

// The script is queued before writeSectionTranslation opens the modal editor and runs as the user
// while it is open. The start has three names and two translations, so row 3 has an empty
// translation. Add inserts the new row after the clicked row 1, which pushes HEA200 to row 3.
// Removing that row brings the count back to 3.
TEST_F(SectionTranslationTest, TheEditorShowsThePairsAndWritesWhatTheUserLeftOnOk) {
  user()
      .expectDialog(IDD_TABLE)
      .then([](HWND d) {
        std::wstring title;
        CWnd::FromHandle(d)->GetWindowText(title);
        EXPECT_EQ(title, L"Profile name translation");
        EXPECT_EQ(cell(d, 1, grid::kAll), L"Name");
        EXPECT_EQ(cell(d, 2, grid::kAll), L"CIS/2 name");
        EXPECT_EQ(rows(d), 3) << "the longer list decides; the shorter is padded";
        EXPECT_EQ(cell(d, 2, 3), L"");
      })
      .act(grid::testing::typeIntoCell(kGrid, 2, 3, L"W8X10\n"))
      .act(grid::testing::clickCell(kGrid, 1, 1))
      .click(hd::kTranslationAddRowId)
      .act(grid::testing::typeIntoCell(kGrid, 1, 2, L"UNP100\n"))
      .act(grid::testing::typeIntoCell(kGrid, 2, 2, L"C100\n"))
      .act(grid::testing::clickCell(kGrid, 1, 3))  // HEA200, now the third row
      .click(hd::kTranslationRemoveRowId)
      .then([](HWND d) { EXPECT_EQ(rows(d), 3); })
      .click(IDOK);
  // The call gives true because the script ends with OK. The file then holds the edited pairs in
  // grid order, so HEA200 is gone.
  EXPECT_TRUE(writeSectionTranslation(L"Profile name translation", L"CIS/2 name", {L"IPE240", L"HEA200", L"W8x10"},
                                      {L"I240", L"H200"}, kFile));
  Hd_StringArray names, translations;
  ASSERT_TRUE(readSectionTranslation(kFile, names, translations));
  EXPECT_EQ(names, (Hd_StringArray{L"IPE240", L"UNP100", L"W8x10"}));
  EXPECT_EQ(translations, (Hd_StringArray{L"I240", L"C100", L"W8X10"}));
}

// Add after row 1 gives a row that gets only a translation. On OK that nameless row is left out of
// the file, which keeps just the first pair. The second run edits a cell and cancels, so the call
// gives false and the file keeps its bytes.
TEST_F(SectionTranslationTest, RowsWithoutANameAreLeftOutAndCancelWritesNothing) {
  user()
      .expectDialog(IDD_TABLE)
      .act(grid::testing::clickCell(kGrid, 1, 1))
      .click(hd::kTranslationAddRowId)  // an empty row
      .act(grid::testing::typeIntoCell(kGrid, 2, 2, L"orphan\n"))
      .click(IDOK);
  EXPECT_TRUE(writeSectionTranslation(L"T", L"CIS/2 name", {L"IPE240"}, {L"I240"}, kFile));
  EXPECT_EQ(file(), "IPE240\tI240\n");

  user().expectDialog(IDD_TABLE).act(grid::testing::typeIntoCell(kGrid, 2, 1, L"changed\n")).click(IDCANCEL);
  EXPECT_FALSE(writeSectionTranslation(L"T", L"CIS/2 name", {L"IPE240"}, {L"I240"}, kFile));
  EXPECT_EQ(file(), "IPE240\tI240\n");
}

// The path lies in a folder that does not exist, so writing after OK fails. The editor then shows
// an exclamation box naming the path, the script answers it, and the function gives false.
TEST_F(SectionTranslationTest, AFailedWriteIsReportedAndGivesFalse) {
  const std::wstring path = dir_.win(L"no such folder\\names.dat");
  user().expectDialog(IDD_TABLE).click(IDOK);
  user()
      .expectMessageBox()
      .withText(L"The profile-name translation table cannot be written:\n" + path)
      .withIcon(MB_ICONEXCLAMATION)
      .answer(IDOK);
  EXPECT_FALSE(writeSectionTranslation(L"T", L"CIS/2 name", {L"IPE240"}, {L"I240"}, path));
}

// The editor is rendered with cell 2,2 selected and compared with the stored golden PNG. Escape
// closes it, so the return value of the call is not checked.
TEST_F(SectionTranslationTest, TheEditorLooksLikeItsGoldenPicture) {
  user()
      .expectDialog(IDD_TABLE)
      .act(grid::testing::clickCell(kGrid, 2, 2))
      .then([](HWND d) {
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "platform/hdcore/tests/golden",
                                              "section_translation.png");
      })
      .key(VK_ESCAPE);
  writeSectionTranslation(L"Profile name translation", L"CIS/2 name", {L"IPE240", L"HEA200", L"UNP100"},
                          {L"I240", L"H200", L"C100"}, kFile);
}

}  // namespace
