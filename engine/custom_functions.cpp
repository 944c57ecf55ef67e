/*
 * Builds the callbacks behind the engine's custom spreadsheet functions and registers them on a
 * sheet. Each callback reads its arguments through numberArg and textArg. It fails by returning
 * false whenever an argument is missing or of the wrong kind, and otherwise writes its value into
 * the result record. Table lookups and standard sizes go to data_files for finding and parsing
 * files; a file that is missing or unreadable is reported to the evaluation observer before the
 * function fails. registerCustomFunctions pairs every signature in kCustomFunctions with the
 * callback of the same name, so the signature table supplies the argument bounds and this file
 * supplies the behaviour.
 */
#include "engine/custom_functions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data_files.h"
#include "engine/evaluation_chain.h"
#include "platform/hdcore/evaluation_observer.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/hdcore/rounding.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/string_helpers.h"

namespace wk {

namespace {

using grid::FunctionRecord;

// Accepts only a valid integer or floating-point record; an integer is widened to double, so 7
// gives 7.0. Text, even "7", and any record whose status is not valid make the caller fail.
bool numberArg(const FunctionRecord& arg, double& value) {
  if (arg.status != grid::kStatusValid) return false;
  if (arg.type == grid::kTypeInteger) {
    value = static_cast<double>(arg.integer);
    return true;
  }
  if (arg.type == grid::kTypeFloat) {
    value = arg.real;
    return true;
  }
  return false;
}

// Only a valid string record counts as text, and at most one double quote is taken off each end. A
// text that is just one quote becomes empty.
bool textArg(const FunctionRecord& arg, Hd_String& text) {
  if (arg.status != grid::kStatusValid || arg.type != grid::kTypeString) return false;
  std::wstring t = arg.text;
  if (!t.empty() && t.front() == L'"') t.erase(0, 1);
  if (!t.empty() && t.back() == L'"') t.pop_back();
  text = Hd_String(std::move(t));
  return true;
}

// An empty text is written as an empty value rather than as a zero-length string.
void textResult(FunctionRecord& result, const Hd_String& text) {
  if (text.isEmpty()) {
    result.setEmpty();
  } else {
    result.setText(text.str());
  }
}

// The integer part of a number argument, limited to the int range.
int wholePart(double n) {
  // NaN and infinities give 0. The value is cut toward zero before clamping, so 3.9 gives 3, -2.5
  // gives -2 and 1e12 gives 2147483647.
  if (!std::isfinite(n)) return 0;
  return static_cast<int>(std::clamp(std::trunc(n), -2147483648.0, 2147483647.0));
}

// Tells the evaluation's observer that a file could not be used; the function fails (false).
bool fileNotRead(const wchar_t* kind, const Hd_String& name, const wchar_t* reason) {
  // The report is made only when an observer is installed; the depth of the innermost evaluation
  // tells it which sheet in a chain of child sheets asked for the file. Returning false lets
  // callers fail and report in one statement.
  if (Hd_EvaluationObserver* observer = hd::evaluationObserver()) {
    observer->fileNotRead(evaluationDepth(), Hd_String(kind), name, Hd_String(reason));
  }
  return false;
}

// Shared by GETCELL and GETPROFCELL; systemNames only changes how the table's key column is read.
// The first argument names the file and the rest build the key.
bool lookup(FunctionRecord& result, FunctionRecord* args, int count, bool systemNames) {
  Hd_String file;
  // With fewer than two arguments there is no key to look up.
  if (count < 2 || !textArg(args[0], file)) return false;
  Hd_StringArray parts;
  // Numbers become text with six decimals, so a key cell 20 matches a table entry "20.000000", not
  // "20". The first argument that is neither a number nor valid text ends the key, and any
  // arguments after it are ignored. Example: ("bolts.txt", "M20", 2) looks up "M20;2.000000".
  for (int i = 1; i < count; ++i) {
    double n = 0;
    Hd_String t;
    if (numberArg(args[i], n)) {
      parts.append(Hd_String(n, 6));
    } else if (textArg(args[i], t)) {
      parts.append(t);
    } else {
      break;
    }
  }
  Hd_String path;
  Hd_String text;
  // A missing file and an unreadable file are reported; a file that reads but has no matching line
  // fails without a report.
  if (!resolveDataFile(file, path)) return fileNotRead(L"data file", file, L"not found");
  const LookupResult r = tableLookup(path, arrToStr(parts, L";"), systemNames, text);
  if (r == LookupResult::kUnreadable) return fileNotRead(L"data file", file, L"cannot be read");
  if (r != LookupResult::kFound) return false;
  textResult(result, text);
  return true;
}

// Resolves and parses a standard-size file for the three tolerance functions, reporting which of
// the two steps failed.
bool sizesOf(const Hd_String& file, std::vector<StandardSize>& sizes) {
  Hd_String path;
  if (!resolveDataFile(file, path)) return fileNotRead(L"data file", file, L"not found");
  if (!readStandardSizes(path, sizes)) return fileNotRead(L"data file", file, L"cannot be read");
  return true;
}

// The tolerance rule over the numbers taken from a standard-size file.
bool finishStandardSize(FunctionRecord& result, const std::vector<double>& numbers, double step, double value,
                        double down, double up, const FunctionNotice& notice) {
  // The message goes out only when a notice receiver is set. Invalid tolerances do not stop the
  // computation, so the cell still gets a number.
  if (!tolerancesValid(down, up) && notice) notice(toleranceMessage(down, up));
  result.setReal(standardSizeWithTolerance(numbers, step, value, down, up));
  return true;
}

// Pairs a function name with its callback so registerCustomFunctions can match it against
// kCustomFunctions by name.
struct Registration {
  const wchar_t* name;
  grid::CustomFunction callback;
};

// notice is copied into the lambdas that need it, so those callbacks keep working after this call
// returns.
std::vector<Registration> callbacks(const FunctionNotice& notice) {
  std::vector<Registration> list;
  list.push_back({L"ROUNDTO", [](const grid::CallContext&, FunctionRecord& result, FunctionRecord* args, int count) {
                    double x = 0;
                    double step = 0;
                    // Both arguments go straight to ObjectExportRoundTo; a text step such as "0.5"
                    // fails the function.
                    if (count != 2 || !numberArg(args[0], x) || !numberArg(args[1], step)) return false;
                    result.setReal(ObjectExportRoundTo(x, step));
                    return true;
                  }});
  list.push_back({L"GETCELL", [](const grid::CallContext&, FunctionRecord& result, FunctionRecord* args, int count) {
                    return lookup(result, args, count, false);
                  }});
  list.push_back({L"GETPROFCELL", [](const grid::CallContext&, FunctionRecord& result, FunctionRecord* args,
                                     int count) { return lookup(result, args, count, true); }});
  list.push_back({L"SECTIONSIZE", [](const grid::CallContext&, FunctionRecord& result, FunctionRecord* args,
                                     int count) {
                    Hd_String section;
                    double n = 0;
                    if (count != 2 || !textArg(args[0], section) || !numberArg(args[1], n)) return false;
                    Hd_String value;
                    // n is 1-based for the user while the tables are 0-based: n = 1 asks for index
                    // 0, and n = 2.7 is cut to 2 and asks for index 1.
                    const Acad::ErrorStatus es = gSectionTables.getSectionValue(section, wholePart(n) - 1, value);
                    // Only an unknown section is reported; any other error, such as an index
                    // outside the section's values, fails without a report.
                    if (es == Acad::eKeyNotFound) {
                      return fileNotRead(L"profile section", section, L"is in none of the library's profile tables");
                    }
                    if (es != Acad::eOk) return false;
                    result.setReal(value.toDouble());
                    return true;
                  }});
  list.push_back({L"GETSYSNAME", [](const grid::CallContext&, FunctionRecord& result, FunctionRecord* args,
                                    int count) {
                    Hd_String name;
                    if (count != 1 || !textArg(args[0], name)) return false;
                    Hd_String qualified;
                    // A name with no qualified system name is returned unchanged, so the function
                    // never fails on an unknown name.
                    textResult(result, gSectionTables.getSystemName(name, qualified) == Acad::eOk ? qualified : name);
                    return true;
                  }});
  list.push_back({L"STDWIDTHWITHTOLERANCE",
                  [notice](const grid::CallContext&, FunctionRecord& result, FunctionRecord* args, int count) {
                    Hd_String file;
                    double step = 0, filter = 0, value = 0, down = 0, up = 0;
                    if (count != 6 || !textArg(args[0], file) || !numberArg(args[1], step) ||
                        !numberArg(args[2], filter) || !numberArg(args[3], value) || !numberArg(args[4], down) ||
                        !numberArg(args[5], up)) {
                      return false;
                    }
                    std::vector<StandardSize> sizes;
                    if (!sizesOf(file, sizes)) return false;
                    std::vector<double> widths;
                    for (const StandardSize& s : sizes) {
                      if (s.second == 0 || s.second == filter) widths.push_back(s.first);
                    }
                    std::stable_sort(widths.begin(), widths.end());
                    return finishStandardSize(result, widths, step, value, down, up, notice);
                  }});
  // One lambda serves both functions. thickness picks which number of each entry is used, and no
  // filter applies, so for thickness the lines without "x" contribute 0.
  for (const bool thickness : {true, false}) {
    list.push_back({thickness ? L"STDTHICKNESSWITHTOLERANCE" : L"STDSIZEWITHTOLERANCE",
                    [notice, thickness](const grid::CallContext&, FunctionRecord& result, FunctionRecord* args,
                                        int count) {
                      Hd_String file;
                      double step = 0, value = 0, down = 0, up = 0;
                      if (count != 5 || !textArg(args[0], file) || !numberArg(args[1], step) ||
                          !numberArg(args[2], value) || !numberArg(args[3], down) || !numberArg(args[4], up)) {
                        return false;
                      }
                      std::vector<StandardSize> sizes;
                      if (!sizesOf(file, sizes)) return false;
                      std::vector<double> numbers;
                      for (const StandardSize& s : sizes) numbers.push_back(thickness ? s.second : s.first);
                      return finishStandardSize(result, numbers, step, value, down, up, notice);
                    }});
  }
  list.push_back({L"GETARRAYITEM", [](const grid::CallContext&, FunctionRecord& result, FunctionRecord* args,
                                      int count) {
                    Hd_String text;
                    double n = 0;
                    if (count != 2 || !textArg(args[0], text) || !numberArg(args[1], n)) return false;
                    Hd_StringArray items;
                    strToArr(text, L";", items);
                    // Example: text "a;b;c" with n = 2 gives "b". n = 0, n = 4 or a negative n
                    // gives an index outside the list, and so an empty value rather than a
                    // failure.
                    const int index = wholePart(n) - 1;
                    textResult(result, items.isValidIndex(index) ? items[index] : Hd_String());
                    return true;
                  }});
  list.push_back({L"TONUMBER", [](const grid::CallContext&, FunctionRecord& result, FunctionRecord* args, int count) {
                    Hd_String text;
                    if (count != 1 || !textArg(args[0], text)) return false;
                    // Only a non-text argument fails; a text with no number in it still yields a
                    // number.
                    result.setReal(text.toDouble());
                    return true;
                  }});
  list.push_back({L"ISNULL", [](const grid::CallContext&, FunctionRecord& result, FunctionRecord* args, int count) {
                    if (count != 1) return false;
                    double n = 0;
                    Hd_String text;
                    // The empty status is tested first because numberArg and textArg reject any
                    // record that is not valid, so an empty argument would otherwise make the
                    // function fail.
                    if (args[0].status == grid::kStatusEmpty) {
                      result.setReal(1);
                    } else if (numberArg(args[0], n)) {
                      // Only exactly 0 counts as null; 0.0001 gives 0.
                      result.setReal(n == 0 ? 1 : 0);
                    } else if (textArg(args[0], text)) {
                      result.setReal(text.isEmpty() ? 1 : 0);
                    } else {
                      return false;
                    }
                    return true;
                  }});
  list.push_back({L"ISPOSITIVE", [](const grid::CallContext&, FunctionRecord& result, FunctionRecord* args,
                                    int count) {
                    if (count != 1) return false;
                    double n = 0;
                    Hd_String text;
                    // Same order as in ISNULL: an empty argument gives 0 instead of a failure.
                    if (args[0].status == grid::kStatusEmpty) {
                      result.setReal(0);
                    } else if (numberArg(args[0], n)) {
                      result.setReal(n > 0 ? 1 : 0);
                    } else if (textArg(args[0], text)) {
                      // A text is judged by its leading number, so "5 mm" gives 1 and "abc" gives
                      // 0.
                      result.setReal(!text.isEmpty() && text.toDouble() > 0 ? 1 : 0);
                    } else {
                      return false;
                    }
                    return true;
                  }});
  return list;
}

}  // namespace

bool registerCustomFunctions(grid::Sheet& sheet, FunctionNotice notice) {
  bool ok = true;
  std::vector<Registration> list = callbacks(notice);
  // Each signature looks for a callback with exactly its name; a signature with no callback counts
  // as a failure.
  for (const CustomFunctionSignature& signature : kCustomFunctions) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const Registration& r) { return std::wstring_view(r.name) == signature.name; });
    // ok comes last in the && chain so that one failure does not short-circuit the rest. Every
    // function is still registered where possible, and the overall result is false if any one
    // failed.
    ok = it != list.end() && sheet.registerFunction(signature.name, signature.minArgs, signature.maxArgs, it->callback, 0) && ok;
  }
  return ok;
}

}  // namespace wk
