// Runs the evaluation cases (engine/tests/cases/*.case): each file writes sheets and data files
// into a fresh library folder, builds a standards record, evaluates it through
// StartDlgStandardsWk and compares the record, the sheet's variable cells, the message boxes,
// the equations and the drawing with what the file expects. cases/README.md describes the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/standards_launchers.h"
#include "platform/hdcore/number_text.h"
#include "engine/tests/evaluation_fixture.h"

namespace {

namespace fs = std::filesystem;

// Cases are read from the source tree named by WK_SOURCE_DIR, or relative to the working directory
// when it is unset.
fs::path caseDir() {
  const char* src = std::getenv("WK_SOURCE_DIR");
  return fs::path(src != nullptr ? src : ".") / "engine/tests/cases";
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(caseDir())) {
    if (e.path().extension() == ".case") names.push_back(e.path().stem().string());
  }
  // Sorted so the tests appear in the same order on every run.
  std::sort(names.begin(), names.end());
  return names;
}

// Only a backslash followed by n becomes a newline; any other backslash stays, so "a\tb" keeps
// both characters and a trailing backslash is kept.
std::wstring unescape(const std::wstring& s) {
  std::wstring out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'\\' && i + 1 < s.size() && s[i + 1] == L'n') {
      out += L'\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Splits at the first blank: "Input Double a = 1" gives "Input" and "Double a = 1"; with no blank
// the rest is empty.
std::pair<std::wstring, std::wstring> splitWord(const std::wstring& s) {
  const auto sp = s.find(L' ');
  if (sp == std::wstring::npos) return {s, L""};
  return {s.substr(0, sp), s.substr(sp + 1)};
}

// Unknown words give -1, which parseCell treats as a malformed line.
int sectionCode(const std::wstring& s) { return s == L"Input" ? GvInput : s == L"Output" ? GvOutput : s == L"Local" ? GvLocal : -1; }
int typeCode(const std::wstring& s) { return s == L"Int" ? GvInt : s == L"Double" ? GvDouble : s == L"String" ? GvString : -1; }
const wchar_t* sectionText(int c) { return c == GvInput ? L"Input" : c == GvOutput ? L"Output" : L"Local"; }
const wchar_t* typeText(int c) { return c == GvInt ? L"Int" : c == GvDouble ? L"Double" : L"String"; }

// "SECTION TYPE NAME = VALUE" (the name may hold blanks; " = " ends it).
bool parseCell(const std::wstring& text, GvVarCell& cell) {
  const auto [section, rest] = splitWord(text);
  const auto [type, nameValue] = splitWord(rest);
  const std::wstring spaced = L" " + nameValue;  // so that an empty name ("Int  = 7") is found too
  // The first " = " ends the name, so a value may contain " = " but a name may not.
  const auto eq = spaced.find(L" = ");
  cell.cellType = sectionCode(section);
  cell.valueType = typeCode(type);
  if (cell.cellType < 0 || cell.valueType < 0 || eq == std::wstring::npos) return false;
  // For "Input Double a = 1", spaced is " a = 1", eq is 2, the name is "a" and the value is "1".
  // eq is 0 only when the name part starts with "= " ("Int = 7"); there eq - 1 would wrap and
  // substr would take the whole rest, hence the explicit empty name.
  cell.name = eq == 0 ? std::wstring() : spaced.substr(1, eq - 1);
  cell.value = spaced.substr(eq + 3);
  return true;
}

template <typename Cell>
std::string show(const Cell& c) {
  return win::toUtf8(std::wstring(sectionText(c.cellType)) + L" " + typeText(c.valueType) + L" " + c.name.str() +
                     L" = " + c.value.str());
}

template <typename Cells>
std::vector<std::string> shown(const Cells& cells) {
  std::vector<std::string> out;
  for (int i = 0; i < cells.length(); ++i) out.push_back(show(cells[i]));
  return out;
}

// Defaults: cell mode on sheet Case, a transaction, diagnostics off and success expected. An unset
// optional is not checked, while messages are always compared, so a case with no message line
// expects none.
struct Case {
  std::wstring mode = L"cell";
  std::wstring file = L"Case";
  std::wstring macro = L"EndPlate";
  bool transaction = true;
  bool diagnostics = false;
  std::vector<std::pair<std::wstring, std::wstring>> gens;
  std::vector<GvVarCell> args;
  std::vector<std::pair<std::wstring, std::string>> files;  // library-relative path, bytes
  bool expectOk = true;
  std::optional<std::wstring> reason;
  std::optional<std::vector<std::string>> cells;
  std::optional<std::vector<std::string>> sheetCells;
  std::vector<std::wstring> messages;
  std::map<int, std::wstring> equations;  // row -> "ok FORMULA => VALUE" / "fail REASON"
  std::vector<std::pair<std::wstring, std::wstring>> moduleVars;  // "MODULE VAR" -> value
  std::optional<int> dialogs;
};

class EvaluationCases : public wktest::EvaluationTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Unescapes, then replaces each $LIB with the library folder; the search resumes after the
  // inserted path, so a path that itself holds $LIB is not expanded again.
  std::wstring expand(const std::wstring& s) const {
    std::wstring out = unescape(s);
    const std::wstring lib = dir_.win();
    for (size_t at = out.find(L"$LIB"); at != std::wstring::npos; at = out.find(L"$LIB", at + lib.size())) {
      out.replace(at, 4, lib);
    }
    return out;
  }

  // Returns false on an unknown keyword, on a malformed arg, cell or sheetcell line (these fall
  // through to the last branch), on a modulevar without " = ", or on a write block that is never
  // closed; std::stoi throws on a non-numeric row or count.
  bool parse(const fs::path& path, Case& c) {
    std::ifstream in(path);
    std::string raw;
    std::vector<std::string> block;
    std::wstring blockPath;
    bool inBlock = false;
    int lineNo = 0;
    while (std::getline(in, raw)) {
      ++lineNo;
      if (inBlock) {
        // Block lines are kept as raw bytes, without UTF-8 decoding, comment skipping or keyword
        // parsing; each gets a newline, so a written file always ends with one.
        if (raw == "endwrite") {
          std::string bytes;
          for (const std::string& b : block) bytes += b + "\n";
          c.files.emplace_back(blockPath, bytes);
          block.clear();
          inBlock = false;
        } else {
          block.push_back(raw);
        }
        continue;
      }
      const std::wstring line = win::fromUtf8(raw);
      if (line.empty() || line[0] == L'#') continue;
      const auto [word, rest] = splitWord(line);
      GvVarCell cell;
      if (word == L"mode") {
        c.mode = rest;
      } else if (word == L"file") {
        c.file = rest;
      } else if (word == L"macro") {
        c.mode = L"macro";
        c.macro = rest;
      } else if (word == L"notransaction") {
        c.transaction = false;
      } else if (word == L"diagnostics") {
        c.diagnostics = rest == L"on";
      } else if (word == L"gen") {
        const auto [name, value] = splitWord(rest);
        c.gens.emplace_back(name, value);
      } else if (word == L"arg" && parseCell(rest, cell)) {
        c.args.push_back(cell);
      } else if (word == L"write") {
        blockPath = rest;
        inBlock = true;
      } else if (word == L"expect") {
        c.expectOk = rest == L"ok";
      } else if (word == L"reason") {
        c.reason = expand(rest);
      } else if (word == L"cell" && parseCell(rest, cell)) {
        if (!c.cells) c.cells.emplace();
        c.cells->push_back(show(cell));
      } else if (word == L"nocells") {
        // nocells expects the record to end with no cells, unlike an absent cell list, which is
        // not checked.
        c.cells.emplace();
      } else if (word == L"sheetcell" && parseCell(rest, cell)) {
        if (!c.sheetCells) c.sheetCells.emplace();
        c.sheetCells->push_back(show(cell));
      } else if (word == L"message") {
        c.messages.push_back(expand(rest));
      } else if (word == L"equation") {
        const auto [row, report] = splitWord(rest);
        c.equations[std::stoi(row)] = expand(report);
      } else if (word == L"modulevar") {
        const auto eq = rest.find(L" = ");
        if (eq == std::wstring::npos) return false;
        c.moduleVars.emplace_back(rest.substr(0, eq), rest.substr(eq + 3));
      } else if (word == L"dialogs") {
        c.dialogs = std::stoi(rest);
      } else {
        ADD_FAILURE() << path.filename() << " line " << lineNo << ": not understood: " << raw;
        return false;
      }
    }
    return !inBlock;
  }
};

TEST_P(EvaluationCases, Run) {
  Case c;
  ASSERT_TRUE(parse(caseDir() / (GetParam() + ".case"), c)) << GetParam();
  for (const auto& [relative, bytes] : c.files) {
    std::wstring host = relative;
    // Case paths use backslashes; they are turned into slashes before writing through the host
    // file system.
    std::replace(host.begin(), host.end(), L'\\', L'/');
    dir_.write(win::toUtf8(host), bytes);
  }
  gSettings.current.sheetDiagnostics = c.diagnostics;

  GvDlgStandardsData data;
  if (c.mode == L"macro") {
    data = macroRecord(c.file, c.macro);
    // The transaction is dropped after the record is built, so only the evaluation runs without
    // one.
    if (!c.transaction) data.transaction = nullptr;
  } else {
    // Any mode other than cell must be a number, so macro mode without a macro, or an unknown
    // mode, can be tried.
    data.mode = c.mode == L"cell" ? GvDlgStandardsData::kCellMode : std::stoi(win::toUtf8(c.mode));
    data.fileName = c.file;
  }
  for (const auto& [name, value] : c.gens) {
    data.genVarNames.append(name);
    data.genVarValues.append(value);
  }
  for (const GvVarCell& arg : c.args) data.cells.append(arg);
  const std::vector<std::string> before = shown(data.cells);

  EXPECT_EQ(StartDlgStandardsWk(data), c.expectOk);

  Hd_String outerReason;
  // Only failures of the outer sheet (depth 0) count, and the last one wins; a child sheet's
  // reason is not compared.
  for (const auto& f : reports_.failures) {
    if (f.depth == 0) outerReason = f.reason;
  }
  if (c.reason) {
    EXPECT_EQ(outerReason, *c.reason);
  } else if (c.expectOk) {
    EXPECT_EQ(outerReason, L"");
  }
  // On failure the caller's record is as it was.
  if (!c.expectOk) {
    EXPECT_EQ(shown(data.cells), before);
  }
  if (c.cells) {
    EXPECT_EQ(shown(data.cells), *c.cells);
  }
  if (c.sheetCells) {
    EXPECT_EQ(shown(reports_.lastCells), *c.sheetCells);
  }

  std::vector<std::string> gotMessages, wantMessages;
  for (const auto& m : messages_) gotMessages.push_back(win::toUtf8(m));
  for (const auto& m : c.messages) wantMessages.push_back(win::toUtf8(m));
  EXPECT_EQ(gotMessages, wantMessages);

  for (const auto& [row, want] : c.equations) {
    const Hd_EquationReport* found = nullptr;
    for (const Hd_EquationReport& r : reports_.equations) {
      // The last depth-0 report for the row is used, so a child's equation in the same row never
      // matches.
      if (r.depth == 0 && r.row == row) found = &r;
    }
    ASSERT_NE(found, nullptr) << "no equation in row " << row;
    const std::wstring got = found->ok ? L"ok " + found->formula.str() + L" => " + found->value.str()
                                       : L"fail " + found->reason.str();
    EXPECT_EQ(win::toUtf8(got), win::toUtf8(want)) << "row " << row;
  }
  for (const auto& [place, want] : c.moduleVars) {
    const auto [moduleName, varName] = splitWord(place);
    const Hd_Module* m = module(moduleName);
    ASSERT_NE(m, nullptr) << win::toUtf8(moduleName);
    const Hd_ConstrVar* found = nullptr;
    for (const Hd_ConstrVar& v : m->variables) {
      if (v.name.equal(varName, false)) found = &v;
    }
    ASSERT_NE(found, nullptr) << win::toUtf8(place);
    EXPECT_EQ(hd::formatGeneral(found->value), want) << win::toUtf8(place);
  }
  if (c.dialogs) {
    EXPECT_EQ(gWkDlgsMgr.length(), *c.dialogs);
  }
  // Whatever the outcome, every pooled dialog must be released by the time StartDlgStandardsWk
  // returns.
  for (int i = 0; i < gWkDlgsMgr.length(); ++i) EXPECT_FALSE(gWkDlgsMgr.inUse(i));
}

// Each case file's stem becomes the test name; googletest accepts only letters, digits and
// underscores there, so case file names must keep to those.
INSTANTIATE_TEST_SUITE_P(Files, EvaluationCases, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
