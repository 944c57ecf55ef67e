// The sheet tool window and the set-up of a new printable sheet.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/dlg_find_replace.h"
#include "platform/cad/main_window.h"
#include "platform/grid/window/testing/grid_user.h"
#include "platform/hdcore/settings.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/win/registry.h"
#include "sheettool/dlg_wk_as_tool.h"
#include "sheettool/gv_wk_registry_sets.h"
#include "sheettool/gv_wk_settings.h"
#include "sheettool/tests/sheet_fixture.h"

namespace {

namespace gt = grid::testing;

class SheetToolWindowTest : public wktest::SheetToolTest {};

TEST_F(SheetToolWindowTest, TheWindowOpensOnceUnderTheMainWindowAndGoesWithItsOwner) {
  HWND made = nullptr;
  {
    DlgWkAsTool tool;
    EXPECT_EQ(tool.grid(), nullptr);
    ASSERT_TRUE(tool.open());
    ASSERT_NE(tool.grid(), nullptr);
    made = tool.window()->m_hWnd;
    EXPECT_EQ(::GetWindow(made, GW_OWNER), adsw_acadMainWnd());
    EXPECT_EQ(::GetFocus(), adsw_acadMainWnd()) << "the focus goes back to the drawing";
    EXPECT_TRUE(::IsWindowVisible(made));
    EXPECT_TRUE(tool.open());
    EXPECT_EQ(tool.window()->m_hWnd, made) << "one window";
    // OK hides the window; the owner keeps it.
    user().on(CDlgWkAsTool::IDD).click(IDOK);
    EXPECT_TRUE(::IsWindow(made));
    EXPECT_FALSE(::IsWindowVisible(made));
  }
  EXPECT_FALSE(::IsWindow(made));
}

TEST_F(SheetToolWindowTest, TheToolsGridOffersItsMenuAndFindReplace) {
  DlgWkAsTool tool;
  ASSERT_TRUE(tool.open());
  Hd_Spread& g = *tool.grid();
  g.setMaxCols(2, false);
  g.setMaxRows(2);
  g.setCellText(1, 1, L"IPE 200");
  g.setCellText(1, 2, L"HEA 100");
  user().expectPopupMenu().choose(L"Insert row");
  gt::rightClickCell(user(), g.m_hWnd, 1, 2);
  EXPECT_EQ(user().popupMenus().at(0).menu,
            L"\"Copy\" 32811\n\"Paste\" 32812\n-\n\"Insert row\" 32816\n\"Delete row\" 32817\n-\n"
            L"\"Insert column\" 32818\n\"Delete column\" 32800\n");
  EXPECT_EQ(g.maxRows(), 3);
  Hd_String t;
  g.getCellText(1, 2, t);
  EXPECT_EQ(t, L"HEA 100") << "the new row copies the one it was inserted above";

  gt::clickCell(user(), g.m_hWnd, 1, 1);
  user().key(VK_F5);
  ASSERT_NE(g.findDialog, nullptr);
  user().on(CDlgFindReplace::IDD).type(CDlgFindReplace::kFindText, L"hea").type(CDlgFindReplace::kReplaceText, L"HEB");
  user().expectMessageBox().withText(L"The text was replaced in 2 cells.").answer(IDOK);
  user().on(CDlgFindReplace::IDD).click(CDlgFindReplace::kReplaceAll);
  g.getCellText(1, 3, t);
  EXPECT_EQ(t, L"HEB 100");
  g.getCellText(1, 1, t);
  EXPECT_EQ(t, L"IPE 200");
}

void seedDefaultSettings(const std::wstring& name) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, GvWkRegistrySets::kKey, &key), ERROR_SUCCESS);
  RegSetValueExW(key, L"Default Settings", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                 static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

std::string gvd(const std::string& font, int height, int marginTop) {
  return "defaultFont\xA4" "4\xA4" + font + "\xA4" "defaultTextHeight\xA4" "2\xA4" + std::to_string(height) +
         "\xA4" "marginTop\xA4" "2\xA4" + std::to_string(marginTop) + "\xA4";
}

TEST_F(SheetToolWindowTest, ANewSheetTakesItsSettingsFromTheNamedFileElseTheRegistryDefaultElseDefaults) {
  gSettings.setHdDir(library().win(L"print"));
  library().write("print/Bill.gvd", gvd("Arial", 16, 20));
  library().write("print/Standard.gvd", gvd("Verdana", 0, 30));
  struct Case {
    const char* what;
    std::wstring name, registryDefault;
    int marginTop;
    std::wstring font;  // of cell (1,1); the grid's own when the settings give no height
    int height;
  };
  const Case cases[] = {
      {"the named file", L"Bill", L"Standard", 20, L"Arial", 16},
      {"the registry's default", L"Missing", L"Standard", 30, L"", 0},
      {"nothing: defaults", L"Missing", L"Gone", 5, L"Tahoma", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    win::useMemoryRegistry();
    seedDefaultSettings(c.registryDefault);
    Hd_Spread& g = newGrid(2, 2);
    const grid::Font before = g.GetSheet()->font(1, 1);
    newSheetSetUp(&g, c.name, true);
    EXPECT_EQ(g.maxCols(), 6);
    EXPECT_EQ(g.maxRows(), 11);
    GvWkSettings s;
    s.readFromSheet(&g);
    EXPECT_EQ(s.marginTop, c.marginTop);
    const grid::Font cellFont = g.GetSheet()->font(6, 11);
    const grid::Font headerFont = g.GetSheet()->font(3, 0);
    if (c.height > 0) {
      EXPECT_EQ(cellFont.face, c.font);
      EXPECT_EQ(cellFont.height, c.height);
      EXPECT_EQ(cellFont.weight, 400);
      EXPECT_EQ(headerFont.face, c.font);
      EXPECT_EQ(headerFont.weight, 700);
    } else {
      EXPECT_EQ(g.GetSheet()->font(1, 1), before) << "no height: the font stays";
    }
    grid::CellType type;
    ASSERT_TRUE(g.GetCellType(6, 11, type));
    EXPECT_EQ(type.maxLength, 100);
    EXPECT_EQ(type.editStyle, 4u);
    for (int index : {7, 12, 21, 25}) EXPECT_TRUE(g.GetSwitch(index)) << index;
    EXPECT_EQ(g.GetSheet()->textTips().mode, 2);
    EXPECT_EQ(g.GetSheet()->textTips().delay, 10);
    EXPECT_EQ(g.GetSheet()->noteIndicator(), 0);
  }
}

TEST_F(SheetToolWindowTest, AnExistingSheetKeepsItsCellsAndSettings) {
  Hd_Spread& g = newGrid(2, 3);
  g.setCellText(2, 3, L"kept");
  g.SetTag(0, 0, L"marginTop\u00A42\u00A477\u00A4");
  newSheetSetUp(&g, L"Missing", false);
  newSheetSetUp(nullptr, L"Missing", true);
  EXPECT_EQ(g.maxCols(), 2);
  EXPECT_EQ(g.maxRows(), 3);
  GvWkSettings s;
  s.readFromSheet(&g);
  EXPECT_EQ(s.marginTop, 77);
  EXPECT_TRUE(g.GetSwitch(7));
}

TEST_F(SheetToolWindowTest, TheToolTakesTheSettingsFontAsTheGridsOwn) {
  gSettings.setHdDir(library().win(L"print"));
  library().write("print/Bill.gvd", gvd("Arial", 16, 20));
  DlgWkAsTool tool;
  ASSERT_TRUE(tool.open());
  tool.setUpSheet(L"Bill");
  EXPECT_EQ(tool.grid()->fontName, L"Arial");
  EXPECT_EQ(tool.grid()->fontSize, 16);
  tool.grid()->setMaxRows(12);
  EXPECT_EQ(tool.grid()->GetSheet()->font(1, 12).face, L"Arial") << "rows added later take the font";
}

TEST_F(SheetToolWindowTest, TheModalToolShowsAFileAndGivesItsCellsBackAndASavedCopy) {
  library().write("in.gvs", "wksheet 1\nsize 2 2\ncell A1 \"IPE 200\"\ncell B2 7\nend\n");
  struct Case {
    const char* what;
    std::wstring saveAs;
    bool ok;
  };
  const Case cases[] = {
      {"saved beside", library().win(L"out.gvs"), true},
      {"a folder that is missing", library().win(L"missing\\out.gvs"), false},
      {"not saved", L"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WkSheetToolData data;
    data.file = library().win(L"in.gvs");
    data.saveAs = c.saveAs;
    user().expectDialog(CDlgWkAsTool::IDD).act(gt::typeIntoCell(CDlgWkAsTool::kGrid, 1, 2, L"HEA 100\n")).click(IDOK);
    EXPECT_EQ(StartDlgWkAsTool(data), c.ok);
    ASSERT_EQ(data.rows.length(), 2);
    EXPECT_EQ(data.rows[0][0], L"IPE 200");
    EXPECT_EQ(data.rows[1][0], L"HEA 100");
    EXPECT_EQ(data.rows[1][1], L"7");
  }
  EXPECT_NE(library().read("out.gvs").find("HEA 100"), std::string::npos);

  WkSheetToolData missing;
  missing.file = library().win(L"nothing.gvs");
  EXPECT_FALSE(StartDlgWkAsTool(missing)) << "no window for a file that cannot be read";
  user().expectDialog(CDlgWkAsTool::IDD).key(VK_ESCAPE);
  WkSheetToolData cancelled;
  EXPECT_FALSE(StartDlgWkAsTool(cancelled));
  EXPECT_EQ(cancelled.rows.length(), 0);
}

TEST_F(SheetToolWindowTest, TheToolWindowWithABillLooksRight) {
  DlgWkAsTool tool;
  ASSERT_TRUE(tool.open());
  tool.setUpSheet(L"none");
  Hd_Spread& g = *tool.grid();
  const wchar_t* header[] = {L"Pos", L"Qty", L"Profile", L"Length", L"Mass", L"Note"};
  const wchar_t* rows[][6] = {{L"1", L"2", L"IPE 200", L"4500", L"100.8", L""},
                              {L"2", L"4", L"HEA 160", L"3200", L"97.3", L"12 pcs"},
                              {L"3", L"1", L"PL 10x200", L"600", L"9.4", L"-"}};
  for (int c = 0; c < 6; ++c) g.setCellText(c + 1, grid::kAll, header[c]);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c) g.setCellText(c + 1, r + 1, rows[r][c]);
  ui::render::testing::expectLikeGolden(ui::render::renderWindow(tool.window()->m_hWnd), "sheettool/tests/golden",
                                        "tool_window.png");
}

}  // namespace
