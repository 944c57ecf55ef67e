// The select-macro dialog through its launchers: the macros shown and their names and pictures,
// the filter grid's ticks, the collapsible filter area, the hint, and what each way of closing
// gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/select_macro_dialog.h"
#include "module/testing/module_test.h"
#include "platform/grid/window/grid_window.h"
#include "platform/grid/window/testing/grid_user.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/ui.h"

namespace {

using D = CDlgSelectMacro;

// Plate (with bolts and welds) and Stiffener; EndPlate: plate with bolts; FinPlate: plate with
// bolts and welds, and a stiffener; the others list nothing.
constexpr const char* kProperties =
    "module\tPLATE\tPlate\n"
    "property\tPLATE\tBOLTS\tBolts\n"
    "property\tPLATE\tWELDS\tWelds\n"
    "module\tSTIFF\tStiffener\n"
    "macro\tEndPlate\tPLATE\tBOLTS\n"
    "macro\tFinPlate\tPLATE\tBOLTS\tWELDS\n"
    "macro\tFinPlate\tSTIFF\n";

class SelectMacroTest : public wktest::ModuleTest {
 protected:
  // Creates five macro drawings with placeholder content. Only EndPlate gets its own bitmap, so
  // the others need a preview made. MacroProps.dat supplies the filter's modules and properties.
  void SetUp() override {
    ModuleTest::SetUp();
    for (const char* name : {"EndPlate", "FinPlate", "Plate1", "Plate2", "Haunch3"}) {
      library().write(std::string("Macros/") + name + ".dwg", "{}");
    }
    ui::Image picture = ui::Image::filled(40, 30, RGB(200, 0, 0));
    ui::saveBitmapFile(library().win(L"Macros\\EndPlate.bmp"), picture);
    library().write("Macros/MacroProps.dat", kProperties);
  }
  // Gives the full Windows path of a file in the Macros folder; chosen names are compared with
  // these paths.
  std::wstring macro(const std::wstring& file) const { return library().win(L"Macros\\" + file); }

  // The defaults differ from what a success writes: chosen is unchanged and alternative is true.
  // They show whether the launcher wrote the fields.
  struct Result {
    bool ok = false;
    Hd_String chosen = L"unchanged";
    bool alternative = true;
  };
  // Calls the launcher without flags, on the Macros folder. alternative goes in as whether the
  // Alternative button is offered and comes back set by how the dialog closed. hint asks for the
  // hint text, and w and h give the thumbnail size.
  Result run(const Hd_StringArray& names, bool alternative = true, bool hint = false, int w = 48, int h = 48) {
    Result r;
    r.alternative = alternative;
    r.ok = StartDlgSelectMacro(L"Macros", names, w, h, r.chosen, r.alternative, hint);
    return r;
  }

  static CImageListCtrl* list(HWND d) { return static_cast<CImageListCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(d, D::kList))); }
  static std::vector<std::wstring> labels(HWND d) {
    std::vector<std::wstring> out;
    CImageListCtrl* l = list(d);
    for (int i = 0; i < l->GetItemCount(); ++i) out.push_back(l->GetItemText(i, 0));
    return out;
  }
  // Reads a cell's shown value, or an empty string when the control has no sheet. Row 0 holds the
  // headers; in each module row, ticks show as 1 or 0.
  static std::wstring cell(HWND d, int col, int row) {
    std::wstring text;
    if (grid::Sheet* s = grid::sheetOf(GetDlgItem(d, D::kFilterGrid))) s->getText(col, row, grid::kViewValue, text);
    return text;
  }
  // Returns a control's rectangle in the dialog's client coordinates.
  static CRect rectOf(HWND d, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(d, id), &r);
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
    return CRect(r);
  }
  static CSize windowSize(HWND d) {
    RECT r;
    GetWindowRect(d, &r);
    return CSize(r.right - r.left, r.bottom - r.top);
  }
};

TEST_F(SelectMacroTest, ShortNamesUnlessTwoWouldBeEqual) {
  struct Case {
    Hd_StringArray names;
    std::vector<std::wstring> shown;
  };
  // Haunch3 shows as Haunch. Plate1 and Plate2 would become equal, so in that list every name is
  // shown whole, Haunch3 included.
  const Case cases[] = {
      {{L"EndPlate", L"Haunch3"}, {L"EndPlate", L"Haunch"}},
      {{L"Plate1", L"Plate2", L"Haunch3"}, {L"Plate1", L"Plate2", L"Haunch3"}},
  };
  for (const Case& c : cases) {
    user().expectDialog(D::IDD).then([&](HWND d) { EXPECT_EQ(labels(d), c.shown); }).click(IDCANCEL);
    const Result r = run(c.names);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.chosen, L"unchanged");
  }
}

TEST_F(SelectMacroTest, ADrawingsOwnPictureIsShownElseAPreviewMadeAtOpeningAndTheDrawingIsReturned) {
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        EXPECT_EQ(list(d)->GetFileList(), (Hd_StringArray{Hd_String(macro(L"EndPlate.bmp")), Hd_String(macro(L"FinPlate.abm"))}));
        EXPECT_TRUE(list(d)->GetUnreadable().empty()) << "the preview was made before the list was drawn";
        EXPECT_EQ(list(d)->GetThumbWidth(), 96);
        EXPECT_EQ(list(d)->GetThumbHeight(), 72);
      })
      .doubleClickItem(D::kList, 0);
  const Result r = run({L"EndPlate", L"FinPlate"}, true, false, 96, 72);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.chosen, Hd_String(macro(L"EndPlate.dwg"))) << "the drawing, not its picture";
  EXPECT_FALSE(r.alternative);
  EXPECT_FALSE(std::filesystem::exists(library().host() / "Macros/EndPlate.abm")) << "it has a picture";
  ui::Image preview;
  std::wstring error;
  ASSERT_TRUE(ui::decodeBitmapFile(library().read("Macros/FinPlate.abm"), preview, error)) << error;
  EXPECT_EQ(CSize(preview.width, preview.height), CSize(96, 72));
}

// OK with no selection stays open. Alternative closes with success, an empty name and alternative
// left true, while OK with a selection returns the drawing and clears alternative.
TEST_F(SelectMacroTest, OkWantsASelectionAndTheAlternativeButtonReturnsNoMacro) {
  user().expectDialog(D::IDD).click(IDOK).expectSelection(D::kList, -1).click(D::kAlternative);
  Result r = run({L"EndPlate", L"FinPlate"});
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.alternative);
  EXPECT_EQ(r.chosen, L"") << "1352 reads no selection";

  user().expectDialog(D::IDD).choose(D::kList, 1).click(IDOK);
  r = run({L"EndPlate", L"FinPlate"});
  ASSERT_TRUE(r.ok);
  EXPECT_FALSE(r.alternative);
  EXPECT_EQ(r.chosen, Hd_String(macro(L"FinPlate.dwg")));
}

// The false third flag leaves Plate1 out. The grid has one row per module, with a tick column and
// a text column each for the module (1, 2) and for two properties (3 to 6). Each header spans its
// two columns, as Property 1 does over 3 and 4. The stiffener has no properties, so its property
// cells are grey and locked; text cells are locked and tick cells are not.
TEST_F(SelectMacroTest, TheFlagsLeaveMacrosOutAndTheFilterGridShowsWhatTheOthersHave) {
  AcArray<bool> flags;
  for (bool f : {true, true, false}) flags.append(f);
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        EXPECT_EQ(labels(d), (std::vector<std::wstring>{L"EndPlate", L"FinPlate"}));
        grid::Sheet* s = grid::sheetOf(GetDlgItem(d, D::kFilterGrid));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->maxCols(), 6) << "module and two properties, two columns each";
        EXPECT_EQ(s->maxRows(), 2);
        EXPECT_EQ(cell(d, 1, 0), L"Module");
        EXPECT_EQ(cell(d, 3, 0), L"Property 1");
        EXPECT_EQ(cell(d, 2, 1), L"Plate");
        EXPECT_EQ(cell(d, 6, 1), L"Welds");
        EXPECT_EQ(cell(d, 2, 2), L"Stiffener");
        EXPECT_EQ(cell(d, 1, 1), L"1");
        EXPECT_EQ(s->backColor(3, 2), RGB(220, 220, 220)) << "the stiffener has no properties";
        EXPECT_TRUE(s->isLocked(3, 2));
        EXPECT_TRUE(s->isLocked(2, 1)) << "texts are locked";
        EXPECT_FALSE(s->isLocked(3, 1));
        grid::Span span;
        EXPECT_TRUE(s->spanAt(4, 0, span));
        EXPECT_EQ(span, (grid::Span{3, 0, 2, 1}));
      })
      .click(IDCANCEL);
  Hd_String chosen;
  bool alternative = true;
  EXPECT_FALSE(StartDlgSelectMacro(L"", {L"EndPlate", L"FinPlate", L"Plate1"}, flags, 48, 48, chosen, alternative, false));
}

// Unticking Welds in column 5 drops FinPlate, the only macro with welds, and the rebuilt grid
// keeps the tick. Unticking the plate module drops EndPlate too. Clicks on a grey cell or a text
// cell change nothing. Haunch3 lists no properties and stays in every case, and unticking the
// stiffener drops FinPlate again.
TEST_F(SelectMacroTest, TickingTheFilterRefillsTheListAndGreyCellsDoNothing) {
  user()
      .expectDialog(D::IDD)
      .act(grid::testing::tickCheckCell(D::kFilterGrid, 5, 1, false))  // welds
      .then([&](HWND d) {
        EXPECT_EQ(labels(d), (std::vector<std::wstring>{L"EndPlate", L"Haunch"}));
        EXPECT_EQ(cell(d, 5, 1), L"0") << "the refilled grid shows the filter's tick";
      })
      .act(grid::testing::tickCheckCell(D::kFilterGrid, 1, 1, false))  // the plate module
      .then([&](HWND d) { EXPECT_EQ(labels(d), (std::vector<std::wstring>{L"Haunch"})); })
      .act(grid::testing::clickCell(D::kFilterGrid, 3, 2))  // grey: the stiffener has no property 1
      .act(grid::testing::clickCell(D::kFilterGrid, 4, 1))  // a text cell
      .then([&](HWND d) { EXPECT_EQ(labels(d), (std::vector<std::wstring>{L"Haunch"})); })
      .act(grid::testing::tickCheckCell(D::kFilterGrid, 1, 1, true))
      .act(grid::testing::tickCheckCell(D::kFilterGrid, 5, 1, true))
      .then([&](HWND d) { EXPECT_EQ(labels(d), (std::vector<std::wstring>{L"EndPlate", L"FinPlate", L"Haunch"})); })
      .act(grid::testing::tickCheckCell(D::kFilterGrid, 1, 2, false))  // the stiffener module
      .then([&](HWND d) { EXPECT_EQ(labels(d), (std::vector<std::wstring>{L"EndPlate", L"Haunch"})); })
      .doubleClickItem(D::kList, 1);
  const Result r = run({L"EndPlate", L"FinPlate", L"Haunch3"});
  ASSERT_TRUE(r.ok);
  // After the last filter, Haunch3 is at position 1, so the returned name follows the filtered
  // list, not the order of the names passed in.
  EXPECT_EQ(r.chosen, Hd_String(macro(L"Haunch3.dwg")));
}

TEST_F(SelectMacroTest, AMalformedPropertiesFileGivesAnEmptyGridAndEveryMacro) {
  // A module line without its name gives a grid with no columns, and no macro is filtered out.
  library().write("Macros/MacroProps.dat", "module\tPLATE\n");
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        EXPECT_EQ(grid::sheetOf(GetDlgItem(d, D::kFilterGrid))->maxCols(), 0);
        EXPECT_EQ(labels(d), (std::vector<std::wstring>{L"EndPlate", L"FinPlate"}));
      })
      .click(IDCANCEL);
  run({L"EndPlate", L"FinPlate"});
}

// Hiding the filter shrinks its group box to 8 pixels high and moves the list's top up by the
// height removed, keeping its bottom. The hidden state and the new window size come back at the
// next opening. Showing the filter again restores the first layout, which the third opening keeps.
TEST_F(SelectMacroTest, TheHiddenFilterAreaAndTheSizeAreKeptForTheNextOpening) {
  CRect groupOpen, listOpen;
  int filterHeight = 0;
  user()
      .expectDialog(D::IDD)
      .expectVisible(D::kFilterGrid)
      .then([&](HWND d) {
        groupOpen = rectOf(d, D::kFilterGroup);
        listOpen = rectOf(d, D::kList);
        // This is the group's height minus the 8 pixels it keeps when hidden, which is how far the
        // list moves up.
        filterHeight = groupOpen.Height() - 8;
      })
      .click(D::kFilterButton)
      .expectVisible(D::kFilterGrid, false)
      .then([&](HWND d) {
        EXPECT_EQ(rectOf(d, D::kFilterGroup), CRect(groupOpen.left, groupOpen.top, groupOpen.right, groupOpen.top + 8));
        EXPECT_EQ(rectOf(d, D::kList), CRect(listOpen.left, listOpen.top - filterHeight, listOpen.right, listOpen.bottom));
      })
      .resize(500, 560)
      .click(IDCANCEL);
  run({L"EndPlate"});

  user()
      .expectDialog(D::IDD)
      .expectVisible(D::kFilterGrid, false)
      .then([&](HWND d) {
        EXPECT_EQ(windowSize(d), CSize(500, 560));
        EXPECT_EQ(rectOf(d, D::kList).top, listOpen.top - filterHeight) << "the list starts where the filter was";
      })
      .click(D::kFilterButton)
      .expectVisible(D::kFilterGrid)
      .then([&](HWND d) {
        EXPECT_EQ(rectOf(d, D::kList).top, listOpen.top);
        EXPECT_EQ(rectOf(d, D::kFilterGroup).Height(), groupOpen.Height());
      })
      .click(IDCANCEL);
  run({L"EndPlate"});
  user().expectDialog(D::IDD).expectVisible(D::kFilterGrid).click(IDCANCEL);
  run({L"EndPlate"});
}

// The hint appears only when the launcher gets hint and no alternative, and the list then loses
// kHintRoom pixels of height. Without the alternative, the button is disabled rather than hidden.
TEST_F(SelectMacroTest, WithoutTheAlternativeTheHintShowsBelowAShorterListAndTheButtonIsDisabled) {
  int listHeight = 0;
  user()
      .expectDialog(D::IDD)
      .expectVisible(D::kHint, false)
      .expectEnabled(D::kAlternative)
      .then([&](HWND d) { listHeight = rectOf(d, D::kList).Height(); })
      .click(IDCANCEL);
  run({L"EndPlate"}, true, true);  // with the alternative the hint never shows
  user()
      .expectDialog(D::IDD)
      .expectVisible(D::kHint)
      .expectText(D::kHint, L"Choose the macro to place.\nUntick modules or properties above to show fewer macros.")
      .expectEnabled(D::kAlternative, false)
      .then([&](HWND d) { EXPECT_EQ(rectOf(d, D::kList).Height(), listHeight - D::kHintRoom); })
      .click(IDCANCEL);
  run({L"EndPlate"}, false, true);
  user().expectDialog(D::IDD).expectVisible(D::kHint, false).expectEnabled(D::kAlternative, false).click(IDCANCEL);
  run({L"EndPlate"}, false, false);
}

// Shrinking to 100 x 100 leaves the window at its opening size. The thumbnail sizes 0 and -5 both
// fall back to kDefaultThumbSide.
TEST_F(SelectMacroTest, TheWindowNeverGetsSmallerThanItOpenedAndBadThumbnailSizesGetTheDefault) {
  CSize opening;
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        opening = windowSize(d);
        std::wstring title;
        CWnd::FromHandle(d)->GetWindowText(title);
        EXPECT_EQ(title, L"Select a macro") << "an empty title";
        EXPECT_EQ(list(d)->GetThumbWidth(), D::kDefaultThumbSide);
        EXPECT_EQ(list(d)->GetThumbHeight(), D::kDefaultThumbSide);
      })
      .resize(100, 100)
      .then([&](HWND d) { EXPECT_EQ(windowSize(d), opening); })
      .click(IDCANCEL);
  Hd_String chosen;
  bool alternative = true;
  StartDlgSelectMacro(L"", {L"EndPlate"}, 0, -5, chosen, alternative, false);
}

TEST_F(SelectMacroTest, LooksLikeItsGoldenPicturesWithTheFilterShownAndHidden) {
  // Both pictures use 64 x 48 thumbnails, the hint and no alternative, with item 1 selected. The
  // second picture is taken after the filter is hidden.
  user()
      .expectDialog(D::IDD)
      .choose(D::kList, 1)
      .then([](HWND d) {
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "dialogs/tests/golden", "select_macro.png");
      })
      .click(D::kFilterButton)
      .then([](HWND d) {
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "dialogs/tests/golden",
                                              "select_macro_hidden.png");
      })
      .click(IDCANCEL);
  run({L"EndPlate", L"FinPlate", L"Haunch3"}, false, true, 64, 48);
}

}  // namespace
