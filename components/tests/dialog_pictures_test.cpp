// What the string-array and open/save dialogs look like: each rendered as a person sees it and
// compared with its golden picture in components/tests/golden/ (WK_UPDATE_GOLDEN=1 rewrites them;
// look at them before committing).
#include <gtest/gtest.h>

#include <string>

#include "components/dlg_open_save.h"
#include "components/dlg_string_array.h"
#include "module/testing/module_test.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/ui.h"

namespace {

class DialogPicturesTest : public wktest::ModuleTest {
 protected:
  static void expectLooksLike(HWND dialog, const std::string& name) {
    ui::render::testing::expectLikeGolden(ui::render::renderWindow(dialog), "components/tests/golden", name);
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
