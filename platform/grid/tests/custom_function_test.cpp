// Custom functions: how arguments arrive, results, registration lifetime, callbacks that read
// and write the calling grid or evaluate another grid.
#include <gtest/gtest.h>

#include "platform/grid/sheet.h"
#include "platform/grid/sheet_file.h"

namespace {

using grid::FunctionRecord;
using grid::Sheet;

// Each test starts from a 10 by 10 sheet with the number 7 in A1, the text "text" in B2 and an
// error formula in C1.
class CustomFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet.setMaxCols(10);
    sheet.setMaxRows(10);
    sheet.setData(1, 1, L"7");     // A1
    sheet.setData(2, 2, L"text");  // B2
    // Cells are addressed column first, so (3, 1) is C1; its 1/0 yields an error value that later
    // reaches F as an argument.
    sheet.setFormula(3, 1, L"1/0", true);  // C1
  }
  // Registers F recording its arguments; returns the number of calls.
  void registerRecorder(unsigned flags) {
    // F takes one to three arguments and always returns the real 1; each call overwrites seen and
    // context, so a test only sees the most recent call.
    ASSERT_TRUE(sheet.registerFunction(L"F", 1, 3,
                                       [this](const grid::CallContext& ctx, FunctionRecord& result, FunctionRecord* args,
                                              int count) {
                                         seen.assign(args, args + count);
                                         context = ctx;
                                         result.setReal(1);
                                         return true;
                                       },
                                       flags));
  }
  Sheet sheet;
  // Copies of the records passed to the last call; the size equals that call's argument count.
  std::vector<FunctionRecord> seen;
  grid::CallContext context;
};

TEST_F(CustomFunctions, ReferencesArriveAsCellAndRangeWithTheFlag) {
  // With kPassReferences a cell argument arrives as a reference carrying column, row and owning
  // sheet instead of the cell's value.
  registerRecorder(grid::kPassReferences);
  // F runs while setFormula evaluates D4, which is (4, 4), so seen is filled on return and context
  // names D4 as the caller.
  ASSERT_TRUE(sheet.setFormula(4, 4, L"F(A1)", true));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].status, grid::kStatusValid);
  EXPECT_EQ(seen[0].type, grid::kTypeCell);
  EXPECT_EQ(seen[0].col, 1);
  EXPECT_EQ(seen[0].row, 1);
  EXPECT_EQ(seen[0].sheet, &sheet);
  EXPECT_EQ(context.sheet, &sheet);
  EXPECT_EQ(context.col, 4);
  EXPECT_EQ(context.row, 4);

  // Setting D4 again replaces its formula and calls F anew; a range keeps both corners, here (1,
  // 1) to (2, 2).
  ASSERT_TRUE(sheet.setFormula(4, 4, L"F(A1:B2)", true));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, grid::kTypeRange);
  EXPECT_EQ(seen[0].col, 1);
  EXPECT_EQ(seen[0].row, 1);
  EXPECT_EQ(seen[0].col2, 2);
  EXPECT_EQ(seen[0].row2, 2);

  // A literal has no cell to refer to, so it arrives as a number even with the flag.
  ASSERT_TRUE(sheet.setFormula(4, 4, L"F(5)", true));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].status, grid::kStatusValid);
  EXPECT_EQ(seen[0].type, grid::kTypeFloat);
  EXPECT_EQ(seen[0].real, 5);
}

TEST_F(CustomFunctions, ArgumentsArriveAsValuesWithoutTheFlag) {
  registerRecorder(0);
  // Without the flag each argument is evaluated first: A1 and the range both give 7, the range
  // through its top-left cell.
  ASSERT_TRUE(sheet.setFormula(4, 4, L"F(A1, A1:B2, 5)", true));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, grid::kTypeFloat);
  EXPECT_EQ(seen[0].real, 7);
  EXPECT_EQ(seen[1].type, grid::kTypeFloat);  // the range's top-left value
  EXPECT_EQ(seen[1].real, 7);
  EXPECT_EQ(seen[2].type, grid::kTypeFloat);
  EXPECT_EQ(seen[2].real, 5);

  // Text arrives as a string, the never-written E5 as an empty record, and TRUE as the integer 1
  // rather than a float.
  ASSERT_TRUE(sheet.setFormula(4, 4, L"F(B2, E5, TRUE)", true));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, grid::kTypeString);
  EXPECT_EQ(seen[0].text, L"text");
  EXPECT_EQ(seen[1].status, grid::kStatusEmpty);  // a blank cell
  EXPECT_EQ(seen[2].type, grid::kTypeInteger);
  EXPECT_EQ(seen[2].integer, 1);
}

TEST_F(CustomFunctions, ErrorArgumentArrivesAsNotValid) {
  // In both modes a failing expression arrives with a status that is neither valid nor empty and
  // an error code naming the cause.
  for (unsigned flags : {0u, static_cast<unsigned>(grid::kPassReferences)}) {
    registerRecorder(flags);
    ASSERT_TRUE(sheet.setFormula(4, 4, L"F(1/0)", true));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].status, grid::kStatusValid);
    EXPECT_NE(seen[0].status, grid::kStatusEmpty);
    EXPECT_EQ(seen[0].error, grid::ErrorCode::Div0);
  }
  // A reference to the error cell C1, passed as a value, arrives as kStatusInvalid.
  registerRecorder(0);
  ASSERT_TRUE(sheet.setFormula(4, 4, L"F(C1)", true));
  EXPECT_EQ(seen[0].status, grid::kStatusInvalid);
}

TEST_F(CustomFunctions, UnknownAfterReloadUntilRegisteredAgain) {
  registerRecorder(0);
  ASSERT_TRUE(sheet.setFormula(4, 4, L"F(A1)+1", true));
  // The sheet is written to a string and read back into the same object, which drops the
  // registration but keeps formula text.
  const std::string file = grid::writeSheetFile(sheet, false);
  grid::LoadError err;
  ASSERT_TRUE(grid::readSheetFile(sheet, file, err)) << std::string(err.message.begin(), err.message.end());
  EXPECT_FALSE(sheet.isFunctionRegistered(L"F"));
  std::wstring shown;
  // The reloaded D4 keeps F(A1)+1 as its formula but shows #NAME? because F is no longer known.
  sheet.getText(4, 4, grid::kViewValue, shown);
  EXPECT_EQ(shown, L"#NAME?");
  sheet.getText(4, 4, grid::kViewFormula, shown);
  EXPECT_EQ(shown, L"F(A1)+1");
  // New formulas naming an unregistered function are refused.
  EXPECT_FALSE(sheet.setFormula(5, 5, L"F(1)", true));
  registerRecorder(0);
  EXPECT_TRUE(sheet.setFormula(5, 5, L"F(1)", true));
  // Once F is back, recalculating D4 gives F's 1 plus 1, shown as 2.
  ASSERT_TRUE(sheet.recalcCell(4, 4));
  sheet.getText(4, 4, grid::kViewValue, shown);
  EXPECT_EQ(shown, L"2");
}

TEST_F(CustomFunctions, ResultsAndFailures) {
  struct Case {
    const wchar_t* name;
    std::function<bool(FunctionRecord&)> produce;
    const wchar_t* shown;
  };
  // Each case registers a zero-argument function and checks how E5 shows its result; returning
  // false, an unknown status or a thrown exception all show #VALUE!.
  const std::vector<Case> cases = {
      {L"INTEGER", [](FunctionRecord& r) { r.setInteger(42); return true; }, L"42"},
      {L"REAL", [](FunctionRecord& r) { r.setReal(2.5); return true; }, L"2.5"},
      {L"STRING", [](FunctionRecord& r) { r.setText(L"a•b"); return true; }, L"a•b"},
      {L"UNTOUCHED", [](FunctionRecord&) { return true; }, L""},
      {L"FAILS", [](FunctionRecord& r) { r.setReal(1); return false; }, L"#VALUE!"},
      {L"INVALID", [](FunctionRecord& r) { r.status = 5; return true; }, L"#VALUE!"},
      {L"THROWS", [](FunctionRecord&) -> bool { throw 1; }, L"#VALUE!"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(sheet.registerFunction(c.name, 0, 0,
                                       [&c](const grid::CallContext&, FunctionRecord& r, FunctionRecord*, int) {
                                         // The result record starts empty with integer type, which
                                         // is why the untouched case shows an empty text.
                                         EXPECT_EQ(r.status, grid::kStatusEmpty);
                                         EXPECT_EQ(r.type, grid::kTypeInteger);
                                         return c.produce(r);
                                       },
                                       0));
    ASSERT_TRUE(sheet.setFormula(5, 5, std::wstring(c.name) + L"()", true));
    std::wstring shown;
    sheet.getText(5, 5, grid::kViewValue, shown);
    EXPECT_EQ(shown, c.shown) << std::string(c.name, c.name + wcslen(c.name));
  }
}

TEST_F(CustomFunctions, RegistrationRules) {
  const auto cb = [](const grid::CallContext&, FunctionRecord& r, FunctionRecord*, int) {
    r.setReal(1);
    return true;
  };
  // Refused in turn: a built-in name, a leading digit, a space, a minimum above the maximum, and a
  // null callback.
  EXPECT_FALSE(sheet.registerFunction(L"SUM", 1, 1, cb, 0));
  EXPECT_FALSE(sheet.registerFunction(L"1X", 1, 1, cb, 0));
  EXPECT_FALSE(sheet.registerFunction(L"A B", 1, 1, cb, 0));
  EXPECT_FALSE(sheet.registerFunction(L"G", 2, 1, cb, 0));
  EXPECT_FALSE(sheet.registerFunction(L"G", 0, 1, nullptr, 0));
  ASSERT_TRUE(sheet.registerFunction(L"RoundTo", 2, 2, cb, 0));
  // Names match without regard to case, both in lookup and in formulas, and the argument count is
  // checked when a formula is set.
  EXPECT_TRUE(sheet.isFunctionRegistered(L"ROUNDTO"));
  EXPECT_FALSE(sheet.setFormula(1, 5, L"ROUNDTO(1)", true));
  EXPECT_TRUE(sheet.setFormula(1, 5, L"roundto(1,2)", true));
  // Registering again replaces.
  ASSERT_TRUE(sheet.registerFunction(L"ROUNDTO", 1, 1,
                                     [](const grid::CallContext&, FunctionRecord& r, FunctionRecord*, int) {
                                       r.setReal(9);
                                       return true;
                                     },
                                     0));
  EXPECT_TRUE(sheet.setFormula(1, 6, L"ROUNDTO(1)", true));
  std::wstring shown;
  sheet.getText(1, 6, grid::kViewValue, shown);
  EXPECT_EQ(shown, L"9");
  // The formula written for two arguments now has the wrong count: #VALUE!.
  sheet.recalcCell(1, 5);
  sheet.getText(1, 5, grid::kViewValue, shown);
  EXPECT_EQ(shown, L"#VALUE!");
  // Registrations are per grid.
  Sheet other;
  other.setMaxCols(2);
  other.setMaxRows(2);
  EXPECT_FALSE(other.setFormula(1, 1, L"ROUNDTO(1)", true));
}

// A callback writes into the calling grid (as a table look-up writes a found value into a
// referenced cell) and evaluates a second grid meanwhile.
TEST_F(CustomFunctions, CallbackWritesCallerAndEvaluatesAnotherGrid) {
  // The callback builds its own 3 by 3 sheet with automatic calculation off, puts 20 in A1 and A1*
  // followed by the first argument's text in B1, then reads B1; with "2" that gives "40".
  ASSERT_TRUE(sheet.registerFunction(
      L"FROMTABLE", 2, 4,
      [](const grid::CallContext& ctx, FunctionRecord& result, FunctionRecord* args, int count) {
        Sheet target;
        target.setMaxCols(3);
        target.setMaxRows(3);
        target.setSwitch(grid::kSwitchAutoCalc, false);
        target.setData(1, 1, L"20");
        if (!target.setFormula(2, 1, L"A1*" + args[0].text, true)) return false;
        std::wstring found;
        target.getText(2, 1, grid::kViewData, found);
        // If the third argument is a cell, that cell receives found, a slash and the caller's A1,
        // and the result is empty; A1 is 3, so E2 gets "40/3".
        if (count == 3 && args[2].type == grid::kTypeCell) {
          // Reading and writing the caller while it evaluates.
          std::wstring before;
          ctx.sheet->getText(1, 1, grid::kViewData, before);
          ctx.sheet->setData(args[2].col, args[2].row, found + L"/" + before);
          result.setEmpty();
          return true;
        }
        // Otherwise the result is the number read back: with "3", 20 * 3 = 60, and D2 adds A1's 3
        // to give 63.
        result.setReal(std::stod(found));
        return true;
      },
      grid::kPassReferences));
  // A1 becomes 3 before either call, so the written text and the sum both use 3 rather than the
  // fixture's 7.
  sheet.setData(1, 1, L"3");
  ASSERT_TRUE(sheet.setFormula(5, 1, L"E2+1", true));  // E1 reads the cell the callback writes
  // D1 is (4, 1) and E2, the written cell, is (5, 2); A1 is passed as the second argument but the
  // callback never reads it.
  ASSERT_TRUE(sheet.setFormula(4, 1, L"FROMTABLE(\"2\",A1,E2)", true));
  std::wstring shown;
  sheet.getText(5, 2, grid::kViewData, shown);
  EXPECT_EQ(shown, L"40/3");
  sheet.getText(5, 1, grid::kViewValue, shown);
  EXPECT_EQ(shown, L"#VALUE!");  // "40/3"+1 is text arithmetic
  ASSERT_TRUE(sheet.setFormula(4, 2, L"FROMTABLE(\"3\",A1)+A1", true));
  sheet.getText(4, 2, grid::kViewValue, shown);
  EXPECT_EQ(shown, L"63");
}

// While the grid evaluates, a callback cannot destroy the formula being computed.
TEST_F(CustomFunctions, CallbackCannotRestructureTheCallingGrid) {
  // The flags start true so that a callback that never ran would fail the checks below.
  bool wroteFormulaCell = true, resized = true, recalculated = true;
  ASSERT_TRUE(sheet.registerFunction(L"MEDDLE", 0, 0,
                                     [&](const grid::CallContext& ctx, FunctionRecord& r, FunctionRecord*, int) {
                                       // While the caller evaluates, overwriting the calling
                                       // formula cell, shrinking the rows and a full recalculation
                                       // each return false.
                                       EXPECT_TRUE(ctx.sheet->isEvaluating());
                                       wroteFormulaCell = ctx.sheet->setData(ctx.col, ctx.row, L"x");
                                       resized = ctx.sheet->setMaxRows(1);
                                       recalculated = ctx.sheet->recalcSheet();
                                       r.setReal(1);
                                       return true;
                                     },
                                     0));
  // B3 is (2, 3); it still shows 1 and the sheet keeps 10 rows, so the refused operations changed
  // nothing.
  ASSERT_TRUE(sheet.setFormula(2, 3, L"MEDDLE()", true));
  EXPECT_FALSE(wroteFormulaCell);
  EXPECT_FALSE(resized);
  EXPECT_FALSE(recalculated);
  EXPECT_EQ(sheet.maxRows(), 10);
  std::wstring shown;
  sheet.getText(2, 3, grid::kViewValue, shown);
  EXPECT_EQ(shown, L"1");
}

}  // namespace
