// The standards dialog and its launchers: the grid over the placeholder, the fixed test record,
// the scan for a caller's cell list, the pool during a child call, and the timers.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/standards_dialog.h"
#include "engine/standards_launchers.h"
#include "engine/tests/evaluation_fixture.h"
#include "engine/timers.h"
#include "platform/win/path.h"

namespace {

using wktest::EvaluationTest;

const char kParent[] =
    "wksheet 1\nsize 1 13\n"
    "cell A1 Input\ncell A2 \"Double a\"\n"
    "cell A4 Output\ncell A5 Variable\ncell A6 \"Double t\"\ncell A7 \"Double b\"\n"
    "cell A8 Local\ncell A9 Variable\ncell A10 \"Double c\"\n"
    "cell A11 Calc\ncell A12 \"c = a + gen_k\"\ncell A13 \"CallChild(\\\"Double.gvs\\\", c, b)\"\nend\n";
const char kChild[] =
    "wksheet 1\nsize 1 9\n"
    "cell A1 Input\ncell A2 \"Double x\"\n"
    "cell A4 Output\ncell A5 Variable\ncell A6 \"Double y\"\n"
    "cell A8 Calc\ncell A9 \"y = x * 2\"\nend\n";

TEST_F(EvaluationTest, TheGridTakesThePlaceholdersPlaceWithoutTheFrameCorrection) {
  CDlgWkStandards* dialog = gWkDlgsMgr.getDlg();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->sheet().created);
  const HWND grid = GetDlgItem(dialog->m_hWnd, CDlgWkStandards::kGridPlaceholder);
  ASSERT_EQ(grid, dialog->sheet().m_hWnd);
  // The placeholder at (7, 7) of 246 x 173 dialog units is (11, 11) - (380, 292) in pixels; placed
  // from the dialog's window origin, the grid lies the frame and caption (5, 20) further.
  RECT rc;
  GetWindowRect(grid, &rc);
  RECT dialogRect;
  GetWindowRect(dialog->m_hWnd, &dialogRect);
  EXPECT_EQ(rc.left - dialogRect.left, 11 + 5 + 5);
  EXPECT_EQ(rc.top - dialogRect.top, 11 + 20 + 20);
  EXPECT_EQ(rc.right - rc.left, 369);
  EXPECT_EQ(rc.bottom - rc.top, 281);
  EXPECT_FALSE(IsWindowVisible(dialog->m_hWnd));
  gWkDlgsMgr.releaseDlg(dialog);
}

// A cell-mode evaluation without arguments loads and scans the sheet, reports its cells, and
// then fails for want of arguments: how a caller learns a sheet's declarations.
GvDlgStandardsData probe(const wchar_t* name) {
  GvDlgStandardsData data;
  data.mode = GvDlgStandardsData::kCellMode;
  data.fileName = name;
  return data;
}

TEST_F(EvaluationTest, LoadingFindsTheSheetInTheStandardsFolderAndTurnsAutomaticRecalculationOff) {
  dir_.write("Connection Standards/Parent.gvs", kParent);
  for (const wchar_t* name : {L"Parent", L"Parent.gvs", L"parent.GVS"}) {
    reports_.scannedCells.removeAll();
    GvDlgStandardsData data = probe(name);
    EXPECT_FALSE(StartDlgStandardsWk(data));
    EXPECT_EQ(reports_.scannedCells.length(), 4) << Hd_String(name).toUtf8();
  }
  CDlgWkStandards* dialog = gWkDlgsMgr.getDlg();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->sheet().fileName, dir_.win() + L"Connection Standards\\parent.GVS");
  const std::pair<int, bool> switches[] = {{13, true}, {8, false}, {12, true}, {7, false}};
  for (const auto& [index, on] : switches) EXPECT_EQ(dialog->sheet().GetSwitch(index), on) << index;
  gWkDlgsMgr.releaseDlg(dialog);
}

TEST_F(EvaluationTest, TheTestLauncherEvaluatesItsFixedRecordInCellMode) {
  EXPECT_FALSE(StartDlgStandardsWktest());  // no c:\a\a\a\test.gvs
  win::setDriveRoot(L'c', dir_.host());
  dir_.write("a/a/a/test.gvs",
             "wksheet 1\nsize 1 12\ncell A1 Input\ncell A2 \"String Column\"\ncell A3 \"Double Thickness\"\n"
             "cell A5 Output\ncell A6 Variable\ncell A7 \"Double Width\"\ncell A8 \"Double Length\"\n"
             "cell A9 Calc\ncell A10 \"Width = Width + Thickness\"\ncell A11 \"Length = LEN(Column)\"\nend\n");
  const bool ok = StartDlgStandardsWktest();
  win::resetDriveRoots();
  ASSERT_TRUE(ok);
  std::vector<std::wstring> got;
  for (int i = 0; i < reports_.lastCells.length(); ++i) {
    got.push_back(reports_.lastCells[i].name.str() + L"=" + reports_.lastCells[i].value.str());
  }
  EXPECT_EQ(got, (std::vector<std::wstring>{L"Column=IPE-200", L"Thickness=10", L"Width=222.0000000",
                                            L"Length=7.0000000"}));
}

TEST_F(EvaluationTest, TheScanIsReportedInScanOrderBeforeAnyValueAndAMissingSheetIsAFailure) {
  dir_.write("Connection Standards/Parent.gvs", kParent);
  GvDlgStandardsData data = probe(L"Parent");
  data.cells.append(GvVarCell());  // kept: a failed evaluation leaves the record as it was
  EXPECT_FALSE(StartDlgStandardsWk(data));
  EXPECT_EQ(data.cells.length(), 1);
  std::vector<std::wstring> got;
  for (const Hd_EvaluationCell& c : reports_.scannedCells) {
    got.push_back(std::to_wstring(c.cellType) + L" " + std::to_wstring(c.valueType) + L" " + c.name.str() + L" [" +
                  c.value.str() + L"]");
  }
  EXPECT_EQ(got, (std::vector<std::wstring>{L"0 1 a []", L"1 1 t []", L"1 1 b []", L"2 1 c []"}));
  GvDlgStandardsData missing = probe(L"Nothing");
  reports_.failures.clear();
  EXPECT_FALSE(StartDlgStandardsWk(missing));
  ASSERT_FALSE(reports_.failures.empty());
  EXPECT_EQ(reports_.failures.back().reason,
            Hd_String(L"the sheet ") + dir_.win() + L"Connection Standards\\Nothing.gvs does not exist");
  for (int i = 0; i < gWkDlgsMgr.length(); ++i) EXPECT_FALSE(gWkDlgsMgr.inUse(i));
}

// Each of the 25 timers wraps a step of an evaluation: a macro-mode evaluation whose sheet calls
// a child sheet passes through every one of them.
TEST_F(EvaluationTest, AnEvaluationWithAChildCallRunsEveryTimer) {
  dir_.write("Connection Standards/Parent.gvs", kParent);
  dir_.write("Connection Standards/Childs/Double.gvs", kChild);
  dir_.write("Connection Standards/Parent.map", "Mapping version 1.0\nEndPlate=t\xc6\x92Plate\xe2\x80\xa2" "Distance t\n");
  const std::vector<std::pair<const char*, Hd_Timer*>> timers = {
      {"gLoadFile", &gLoadFile},
      {"gInitMapping", &gInitMapping},
      {"gInitWkForInput", &gInitWkForInput},
      {"gInitFromMacro", &gInitFromMacro},
      {"gWkSGetFromMacro", &gWkSGetFromMacro},
      {"gSetMacroValuelsToWk", &gSetMacroValuelsToWk},
      {"gWkSreplaceGenVars", &gWkSreplaceGenVars},
      {"gCalcMain", &gCalcMain},
      {"gSetToMacro", &gSetToMacro},
      {"gGetFromVars", &gGetFromVars},
      {"gCalcChild", &gCalcChild},
      {"gSetToVars", &gSetToVars},
      {"gRegisterFuntions", &gRegisterFuntions},
      {"gFindDuplicates", &gFindDuplicates},
      {"gCalcCells", &gCalcCells},
      {"gCalcCellSplitSymbol", &gCalcCellSplitSymbol},
      {"gCalcCellFindVarCell", &gCalcCellFindVarCell},
      {"gCalcCellFindFunctions", &gCalcCellFindFunctions},
      {"gCalcCellCalcNativeFunctions", &gCalcCellCalcNativeFunctions},
      {"gCalcCellCalcFunctionsPrepare", &gCalcCellCalcFunctionsPrepare},
      {"gCalcCellCalcFunctions", &gCalcCellCalcFunctions},
      {"gCalcCellGetVarNames", &gCalcCellGetVarNames},
      {"gCalcCellGetVarCoordName", &gCalcCellGetVarCoordName},
      {"gCalcCellGetVarCoords", &gCalcCellGetVarCoords},
      {"gCalcCellReplaceVariables", &gCalcCellReplaceVariables},
  };
  std::vector<long> before;
  for (const auto& t : timers) before.push_back(t.second->count());
  GvDlgStandardsData data = macroRecord(L"Parent", L"EndPlate");
  data.genVarNames.append(L"gen_k");
  data.genVarValues.append(L"4");
  ASSERT_TRUE(StartDlgStandardsWk(data));
  for (size_t i = 0; i < timers.size(); ++i) {
    EXPECT_GT(timers[i].second->count(), before[i]) << timers[i].first;
    EXPECT_FALSE(timers[i].second->isRunning()) << timers[i].first;
  }
  // The child ran in a second pooled dialog; both are free again.
  EXPECT_EQ(gWkDlgsMgr.length(), 2);
  // c = a + 4 with a read from nowhere (blank): 4; the child doubles it into b.
  std::vector<std::wstring> got;
  for (int i = 0; i < data.cells.length(); ++i) got.push_back(data.cells[i].name.str() + L"=" + data.cells[i].value.str());
  EXPECT_EQ(got, (std::vector<std::wstring>{L"a=", L"t=15.0000000", L"b=8.0000000", L"c=4.0000000"}));
}

}  // namespace

namespace {

// A chain of child sheets deeper than the engine allows: the call at the limit fails as an
// equation (with the reason), every level above still finishes, and the stack holds.
TEST_F(EvaluationTest, ChildSheetsNestedBeyondTheLimitFailTheDeepestCall) {
  const int sheets = wk::kMaxChildDepth + 5;
  for (int i = 0; i < sheets; ++i) {
    const std::string next = "S" + std::to_string(i + 1) + ".gvs";
    const std::string calc = i + 1 < sheets ? "cell A8 \"CallChild(\\\"" + next + "\\\", a, b)\"\ncell A9 \"b = b + 1\"\n"
                                            : "cell A8 \"b = a\"\ncell A9 \"a = a\"\n";
    dir_.write("Connection Standards/S" + std::to_string(i) + ".gvs",
               "wksheet 1\nsize 1 9\ncell A1 Input\ncell A2 \"Double a\"\ncell A4 Output\ncell A5 Variable\n"
               "cell A6 \"Double b\"\ncell A7 Calc\n" + calc + "end\n");
  }
  GvDlgStandardsData data = probe(L"S0");
  for (const auto& [type, name, value] : {std::tuple{GvInput, L"a", L"1"}, std::tuple{GvOutput, L"b", L"0"}}) {
    GvVarCell cell;
    cell.cellType = type;
    cell.valueType = GvDouble;
    cell.name = name;
    cell.value = value;
    data.cells.append(cell);
  }
  ASSERT_TRUE(StartDlgStandardsWk(data));
  std::vector<std::wstring> failed;
  for (const Hd_EquationReport& r : reports_.equations) {
    if (!r.ok) failed.push_back(std::to_wstring(r.depth) + L" " + r.fileName.fileName().str() + L" " + r.reason.str());
  }
  const std::wstring deepest = L"S" + std::to_wstring(wk::kMaxChildDepth) + L".gvs";
  EXPECT_EQ(failed, (std::vector<std::wstring>{std::to_wstring(wk::kMaxChildDepth) + L" " + deepest +
                                               L" CallChild: child sheets are nested deeper than " +
                                               std::to_wstring(wk::kMaxChildDepth) + L" levels"}));
  // The deepest sheet that ran gives b = 1, and every level above adds one.
  EXPECT_EQ(data.cells[1].value.toDouble(), wk::kMaxChildDepth + 1);
}

}  // namespace
