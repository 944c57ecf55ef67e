// Runs the engine's model files (tests/models/*.txt): each file is a list of cases; each case
// starts a fresh sheet and runs commands and expectations line by line. The commands are
// described in models/README.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/grid/number.h"
#include "platform/grid/sheet.h"
#include "platform/win/text.h"

namespace {

namespace fs = std::filesystem;

// Model files are found under WK_SOURCE_DIR when it is set, otherwise relative to the current
// directory.
fs::path modelDir() {
  const char* src = std::getenv("WK_SOURCE_DIR");
  return fs::path(src ? src : ".") / "platform/grid/tests/models";
}

// Returns the stems of the .txt files, sorted so the generated tests keep a fixed order.
std::vector<std::string> modelFiles() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(modelDir()))
    if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Splits "WORD rest of line" once.
std::pair<std::wstring, std::wstring> split(const std::wstring& s) {
  // Only the first space splits: "data A1 x y" gives "data" and "A1 x y"; without a space the rest
  // is empty.
  const auto sp = s.find(L' ');
  if (sp == std::wstring::npos) return {s, L""};
  return {s.substr(0, sp), s.substr(sp + 1)};
}

// A quoted text with "" for a quote, or the raw text.
std::wstring unquote(const std::wstring& s) {
  // Inside the outer quotes a doubled quote becomes one, so "a""b" gives a"b; the i + 2 bound
  // keeps the closing quote from being taken as half of a pair.
  if (s.size() >= 2 && s.front() == L'"' && s.back() == L'"') {
    std::wstring out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
      out += s[i];
      if (s[i] == L'"' && i + 2 < s.size() && s[i + 1] == L'"') ++i;
    }
    return out;
  }
  return s;
}

// One cell gives a one-cell block and A1:B2 fills both corners; if either name fails to parse, the
// whole fails.
bool parseBlock(const std::wstring& s, grid::Block& b) {
  const auto colon = s.find(L':');
  if (colon == std::wstring::npos) {
    if (!grid::parseA1Name(s, b.col1, b.row1)) return false;
    b.col2 = b.col1, b.row2 = b.row1;
    return true;
  }
  return grid::parseA1Name(s.substr(0, colon), b.col1, b.row1) && grid::parseA1Name(s.substr(colon + 1), b.col2, b.row2);
}

// Runs one model file; a sheet lives until the next case line, and where_ names the current line
// in every failure message.
class Runner {
 public:
  explicit Runner(std::string file) : file_(std::move(file)) {}

  void run() {
    // The file is opened in binary, so a trailing carriage return is stripped by hand; blank lines
    // and lines starting with # after leading spaces are skipped.
    std::ifstream in(modelDir() / (file_ + ".txt"), std::ios::binary);
    ASSERT_TRUE(in) << file_;
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
      ++lineNo;
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      std::wstring line = win::fromUtf8(raw);
      const auto b = line.find_first_not_of(L' ');
      if (b == std::wstring::npos || line[b] == L'#') continue;
      line = line.substr(b);
      where_ = file_ + ".txt:" + std::to_string(lineNo) + ": " + raw;
      command(line);
    }
    // sheet() makes a sheet on demand, so a file of commands without any case line still counts as
    // one case.
    EXPECT_GT(cases_, 0) << file_;
  }

 private:
  // Each case gets a new 20 by 200 sheet that replaces the previous one.
  void fresh() {
    sheet_ = std::make_unique<grid::Sheet>();
    sheet_->setMaxCols(20);
    sheet_->setMaxRows(200);
    ++cases_;
  }

  grid::Sheet& sheet() {
    if (!sheet_) fresh();
    return *sheet_;
  }

  void cellArg(const std::wstring& a, int& col, int& row) {
    ASSERT_TRUE(grid::parseA1Name(a, col, row)) << where_ << " (bad cell)";
  }

  // Compares a cell's value with an expectation token (see README.txt).
  void expectValue(int col, int row, const std::wstring& want) {
    grid::Value v;
    ASSERT_TRUE(sheet().getValue(col, row, v)) << where_;
    std::wstring shown;
    sheet().getText(col, row, grid::kViewValue, shown);
    // got carries the shown text and numeric kind, and is used only in failure messages.
    const std::string got = win::toUtf8(shown) + " (kind " + std::to_string(static_cast<int>(v.kind)) + ")";
    // The token's shape picks the expected kind; the quote test comes before the # test, so a
    // quoted "#x" expects text, and a plain number is compared by its shown text.
    if (want == L"blank") {
      EXPECT_EQ(v.kind, grid::ValueKind::Blank) << where_ << " got " << got;
    } else if (want.size() >= 2 && want.front() == L'"') {
      EXPECT_EQ(v.kind, grid::ValueKind::Text) << where_ << " got " << got;
      EXPECT_EQ(win::toUtf8(v.text), win::toUtf8(unquote(want))) << where_;
    } else if (want == L"TRUE" || want == L"FALSE") {
      EXPECT_EQ(v.kind, grid::ValueKind::Boolean) << where_ << " got " << got;
      EXPECT_EQ(shown, want) << where_;
    } else if (!want.empty() && want[0] == L'#') {
      EXPECT_EQ(v.kind, grid::ValueKind::Error) << where_ << " got " << got;
      EXPECT_EQ(shown, want) << where_;
    } else {
      EXPECT_EQ(v.kind, grid::ValueKind::Number) << where_ << " got " << got;
      EXPECT_EQ(win::toUtf8(shown), win::toUtf8(want)) << where_;
    }
  }

  void command(const std::wstring& line) {
    auto [cmd, rest] = split(line);
    int col = 0, row = 0;
    if (cmd == L"case") {
      fresh();
    } else if (cmd == L"size") {
      auto [c, r] = split(rest);
      ASSERT_TRUE(sheet().setMaxCols(std::stoi(c)) && sheet().setMaxRows(std::stoi(r))) << where_;
    } else if (cmd == L"style") {
      ASSERT_TRUE(sheet().setReferenceStyle(rest == L"R1C1" ? 2 : 1)) << where_;
    } else if (cmd == L"auto") {
      sheet().setSwitch(grid::kSwitchAutoCalc, rest == L"on");
    } else if (cmd == L"data" || cmd == L"value" || cmd == L"formula" || cmd == L"formula-" || cmd == L"bad" ||
               cmd == L"refuse") {
      auto [cell, text] = split(rest);
      cellArg(cell, col, row);
      // Data, value and refuse texts are unquoted, while formula texts are kept as written so
      // their quotes stay part of the formula.
      if (cmd == L"data" || cmd == L"value" || cmd == L"refuse") text = unquote(text);
      grid::Sheet& s = sheet();
      if (cmd == L"data") {
        EXPECT_TRUE(s.setData(col, row, text)) << where_;
      } else if (cmd == L"value") {
        EXPECT_TRUE(s.setValue(col, row, text)) << where_;
      } else if (cmd == L"refuse") {
        // For refuse, setValue must fail and leave the cell's data view unchanged.
        std::wstring before, after;
        s.getText(col, row, grid::kViewData, before);
        EXPECT_FALSE(s.setValue(col, row, text)) << where_;
        s.getText(col, row, grid::kViewData, after);
        EXPECT_EQ(before, after) << where_;
      } else if (cmd == L"bad") {
        // For bad, setFormula must fail with an error message and leave both the formula and data
        // views as they were.
        std::wstring beforeF, beforeD, afterF, afterD;
        s.getText(col, row, grid::kViewFormula, beforeF);
        s.getText(col, row, grid::kViewData, beforeD);
        EXPECT_FALSE(s.setFormula(col, row, text, true)) << where_;
        EXPECT_FALSE(s.lastFormulaError().empty()) << where_;
        s.getText(col, row, grid::kViewFormula, afterF);
        s.getText(col, row, grid::kViewData, afterD);
        EXPECT_EQ(beforeF, afterF) << where_;
        EXPECT_EQ(beforeD, afterD) << where_;
      } else {
        // formula passes true as setFormula's last argument, and formula- passes false.
        EXPECT_TRUE(s.setFormula(col, row, text, cmd == L"formula")) << where_ << ": " << win::toUtf8(s.lastFormulaError());
      }
    } else if (cmd == L"type") {
      auto [block, typeText] = split(rest);
      grid::Block b;
      ASSERT_TRUE(parseBlock(block, b)) << where_;
      auto [kind, arg] = split(typeText);
      grid::CellType t;
      if (kind == L"number") t = grid::CellType::number(std::stoi(arg));
      else if (kind == L"numberrange") {
        auto [d, range] = split(arg);
        auto [mn, mx] = split(range);
        t = grid::CellType::number(std::stoi(d), std::stod(mn), std::stod(mx));
      } else if (kind == L"edit") t = grid::CellType::edit(200);
      else if (kind == L"static") t = grid::CellType::staticText();
      else if (kind == L"check") t = grid::CellType::checkBox();
      else t = grid::CellType::general();
      ASSERT_TRUE(sheet().setCellType(b, t)) << where_;
    } else if (cmd == L"expect") {
      auto [cell, want] = split(rest);
      cellArg(cell, col, row);
      expectValue(col, row, want);
    } else if (cmd == L"show" || cmd == L"showdata" || cmd == L"showformula") {
      auto [cell, want] = split(rest);
      cellArg(cell, col, row);
      std::wstring got;
      const int view = cmd == L"show" ? grid::kViewValue : (cmd == L"showdata" ? grid::kViewData : grid::kViewFormula);
      EXPECT_TRUE(sheet().getText(col, row, view, got)) << where_;
      EXPECT_EQ(win::toUtf8(got), win::toUtf8(unquote(want))) << where_;
    } else if (cmd == L"eval") {
      // The last " => " splits the formula from the expectation, so the formula itself may contain
      // that sequence.
      const auto arrow = rest.rfind(L" => ");
      ASSERT_NE(arrow, std::wstring::npos) << where_;
      grid::Sheet& s = sheet();
      // The formula goes into the bottom-right cell, T200 in a fresh sheet, overwriting whatever
      // it held.
      col = s.maxCols();
      row = s.maxRows();
      ASSERT_TRUE(s.setFormula(col, row, rest.substr(0, arrow), true)) << where_ << ": " << win::toUtf8(s.lastFormulaError());
      expectValue(col, row, rest.substr(arrow + 4));
    } else if (cmd == L"recalc") {
      if (rest.empty()) {
        EXPECT_TRUE(sheet().recalcSheet()) << where_;
      } else {
        cellArg(rest, col, row);
        EXPECT_TRUE(sheet().recalcCell(col, row)) << where_;
      }
    } else if (cmd == L"insert-row" || cmd == L"delete-row") {
      // Rows are given as numbers, while the column commands below take letters converted by
      // columnFromLetters.
      EXPECT_TRUE(cmd == L"insert-row" ? sheet().insertRow(std::stoi(rest)) : sheet().deleteRow(std::stoi(rest))) << where_;
    } else if (cmd == L"insert-col" || cmd == L"delete-col") {
      const int c = grid::columnFromLetters(rest);
      EXPECT_TRUE(cmd == L"insert-col" ? sheet().insertColumn(c) : sheet().deleteColumn(c)) << where_;
    } else if (cmd == L"copy" || cmd == L"move") {
      auto [block, to] = split(rest);
      grid::Block b;
      ASSERT_TRUE(parseBlock(block, b)) << where_;
      cellArg(to, col, row);
      EXPECT_TRUE(cmd == L"copy" ? sheet().copyBlock(b, col, row) : sheet().moveBlock(b, col, row)) << where_;
    } else if (cmd == L"fill") {
      // fill A2:A10000 FORMULA: the formula in the first cell, copied to the others.
      auto [block, text] = split(rest);
      grid::Block b;
      ASSERT_TRUE(parseBlock(block, b)) << where_;
      ASSERT_TRUE(sheet().setFormula(b.col1, b.row1, text, true)) << where_;
      // Each other cell of the block receives a copy of the first cell, column by column.
      for (int c = b.col1; c <= b.col2; ++c) {
        for (int r = b.row1; r <= b.row2; ++r) {
          if (c != b.col1 || r != b.row1) {
            ASSERT_TRUE(sheet().copyBlock({b.col1, b.row1, b.col1, b.row1}, c, r)) << where_;
          }
        }
      }
    } else {
      FAIL() << where_ << " (unknown command)";
    }
  }

  std::string file_;
  std::string where_;
  std::unique_ptr<grid::Sheet> sheet_;
  // Counts the sheets made by fresh.
  int cases_ = 0;
};

class ModelFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ModelFile, Runs) { Runner(GetParam()).run(); }

// Each parameter is a file stem and is used unchanged as the test name.
INSTANTIATE_TEST_SUITE_P(Models, ModelFile, ::testing::ValuesIn(modelFiles()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
