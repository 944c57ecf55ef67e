// What the string-array and open/save dialogs look like: each rendered as a person sees it and
// compared with its golden picture in components/tests/golden/ (WK_UPDATE_GOLDEN=1 rewrites them;
// look at them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "components/dlg_open_save.h"
#include "components/dlg_string_array.h"
#include "module/testing/module_test.h"
#include "platform/ui/render/render.h"
#include "platform/ui/ui.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace {

class DialogPicturesTest : public wktest::ModuleTest {
 protected:
  // Compares the dialog's picture with the golden one (or rewrites it).
  static void expectLooksLike(HWND dialog, const std::string& name) {
    const char* source = std::getenv("WK_SOURCE_DIR");
    const std::filesystem::path root = source != nullptr ? source : std::filesystem::current_path().string();
    const std::wstring golden = win::fromHost(root / "components/tests/golden" / name);
    const ui::Image picture = ui::render::renderWindow(dialog);
    if (std::getenv("WK_UPDATE_GOLDEN") != nullptr) {
      std::filesystem::create_directories(root / "components/tests/golden");
      EXPECT_TRUE(ui::render::savePng(golden, picture));
      return;
    }
    ui::Image expected;
    ASSERT_TRUE(ui::render::loadPng(golden, expected)) << win::toUtf8(golden);
    const ui::render::Comparison c = ui::render::compare(picture, expected);
    EXPECT_TRUE(c.sameSize) << name;
    EXPECT_LE(c.differingShare, 0.01) << name << " differs from its golden picture";
  }
};

TEST_F(DialogPicturesTest, StringArrayShowsItsTableAndRowButtons) {
  Hd_Array<Hd_StringArray> rows{{L"M16", L"2", L"8.8"}, {L"M20", L"4", L"10.9"}, {L"M24", L"4", L"8.8"}};
  user()
      .expectDialog(CDlgStringArray::IDD)
      .then([&](HWND d) { expectLooksLike(d, "string_array.png"); })
      .click(IDCANCEL);
  startGridDialog({L"Bolt", L"Rows", L"Grade"}, {L"Top", L"Middle", L"Bottom"}, rows, true, L"", L"Bolt rows");
}

TEST_F(DialogPicturesTest, OpenSaveShowsItsNamesAndTheDeleteIconWithItsTip) {
  CDlgOpenSave dlg;
  dlg.saveMode = 1;
  dlg.firstList = {L"EndPlate", L"FinPlate", L"Stiffener"};
  dlg.folder = library().win();
  dlg.extension = L".txt";
  user()
      .expectDialog(CDlgOpenSave::IDD)
      .choose(CDlgOpenSave::kNames, 1)
      .mouseMove(CDlgOpenSave::kDelete, POINT{8, 8})  // the cursor rests on the delete button
      .then([&](HWND d) { expectLooksLike(d, "open_save.png"); })
      .click(IDCANCEL);
  dlg.DoModal();
}

}  // namespace
