#include "host/evaluate_command.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/evaluation_chain.h"
#include "engine/standards_data.h"
#include "engine/standards_launchers.h"
#include "host/drawing_lock.h"
#include "host/output_text.h"
#include "host/screen.h"
#include "platform/cad/transaction.h"
#include "platform/hdcore/drawing.h"
#include "platform/hdcore/drawing_commands.h"
#include "platform/hdcore/number_text.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/ui/driver.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace host {

namespace {

struct EvaluateOptions {
  std::string standard;
  std::string drawing;
  std::string macro;
  std::vector<std::string> gens;
  std::vector<std::string> args;
  bool save = false;
  bool acceptFailures = false;
  bool trace = false;
};

// Exit code of an evaluation that ran to its end while equations failed or files were missing.
constexpr int kEvaluatedWithFailures = 3;

std::string oneLine(const Hd_String& text) { return outputField(text.str()); }
std::string messageLine(const Hd_String& text) { return host::messageLine(text.str()); }

const char* sectionName(int cellType) {
  switch (cellType) {
    case GvInput: return "Input";
    case GvOutput: return "Output";
    default: return "Local";
  }
}

const char* typeName(int valueType) {
  switch (valueType) {
    case GvInt: return "Int";
    case GvDouble: return "Double";
    default: return "String";
  }
}

// The record's cells (GvVarCells) or the observer's (Hd_Array<Hd_EvaluationCell>).
template <typename Cells>
void printCells(const Cells& cells) {
  for (int i = 0; i < cells.length(); ++i) {
    const auto& c = cells[i];
    std::cout << sectionName(c.cellType) << '\t' << typeName(c.valueType) << '\t' << oneLine(c.name) << '\t'
              << oneLine(c.value) << '\n';
  }
  std::cout << std::flush;
}

// Collects why the evaluation failed, the variable cells it ended with, and prints the trace.
class Watcher : public Hd_EvaluationObserver {
 public:
  explicit Watcher(bool trace) : trace_(trace) {}

  void equation(const Hd_EquationReport& r) override {
    if (muted_) return;
    if (!r.ok) ++failedEquations_;
    if (!trace_) return;
    std::cerr << "trace\t" << oneLine(r.fileName.fileName()) << "\trow " << r.row << '\t' << oneLine(r.equation)
              << '\t' << oneLine(r.formula) << '\t' << (r.ok ? oneLine(r.value) : "failed: " + oneLine(r.reason))
              << '\n';
  }
  void failure(int depth, const Hd_String& fileName, const Hd_String& reason) override {
    if (depth == 0) {
      reason_ = reason;
    } else if (!muted_) {
      note(L"child sheet " + fileName.fileName() + L" failed");
    }
  }
  void fileNotRead(int, const Hd_String& kind, const Hd_String& name, const Hd_String& reason) override {
    if (!muted_) note(kind + L" " + name + L" " + reason);
  }
  void note(const Hd_String& problem) {
    if (problems_.find(problem, true) < 0) problems_.append(problem);
  }
  // "2 equations failed; data file Bolts.txt not found" or empty when nothing went wrong.
  Hd_String problems() const {
    Hd_StringArray parts;
    if (failedEquations_ > 0) {
      parts.append(Hd_String(std::to_wstring(failedEquations_)) + (failedEquations_ == 1 ? L" equation failed" : L" equations failed"));
    }
    for (const Hd_String& p : problems_) parts.append(p);
    return arrToStr(parts, L"; ");
  }
  void scanned(int depth, const Hd_String&, const Hd_Array<Hd_EvaluationCell>& cells) override {
    if (depth == 0) scanned_ = cells;
  }
  void finished(int depth, const Hd_String&, const Hd_Array<Hd_EvaluationCell>& cells, bool) override {
    if (depth == 0) cells_ = cells;
  }

  const Hd_String& reason() const { return reason_; }
  const Hd_Array<Hd_EvaluationCell>& scannedCells() const { return scanned_; }
  const Hd_Array<Hd_EvaluationCell>& cells() const { return cells_; }
  void setMuted(bool muted) { muted_ = muted; }
  void forget() {
    failedEquations_ = 0;
    problems_.removeAll();
    reason_ = Hd_String();
    scanned_.removeAll();
    cells_.removeAll();
  }

 private:
  bool trace_;
  bool muted_ = false;
  int failedEquations_ = 0;
  Hd_StringArray problems_;
  Hd_String reason_;
  Hd_Array<Hd_EvaluationCell> scanned_;
  Hd_Array<Hd_EvaluationCell> cells_;
};

int usage(const std::string& message) {
  std::cerr << "wkhost: " << message << "\n";
  return 2;
}

int failed(const std::string& standard, const Hd_String& reason) {
  std::cerr << "wkhost evaluate: " << standard << ": "
            << (reason.isEmpty() ? std::string("the evaluation failed") : messageLine(reason)) << "\n";
  return 1;
}

// The evaluation ran, but not cleanly: one line on stderr, and the distinct exit code.
int evaluatedWithFailures(const std::string& standard, const Hd_String& problems, const std::string& saved) {
  std::cerr << "wkhost evaluate: " << standard << ": evaluated with failures: " << messageLine(problems)
            << (saved.empty() ? "" : "; " + saved) << " (see --trace)\n";
  return kEvaluatedWithFailures;
}

// A host path that exists is handed over as a full Windows path; anything else is a name in the
// library's standards folder.
Hd_String sheetName(const std::string& standard) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(standard, ec)) {
    return Hd_String(win::fromHost(std::filesystem::absolute(standard, ec)));
  }
  return Hd_String(win::fromUtf8(standard));
}

// `numeric`: names (of the macro's own general variables) whose values must be numbers.
bool addGenVars(const std::vector<std::string>& gens, GvDlgStandardsData& data, std::string& error,
                const Hd_StringArray& numeric = {}) {
  for (const std::string& g : gens) {
    const auto eq = g.find('=');
    if (eq == std::string::npos || eq == 0) {
      error = "--gen takes NAME=VALUE, not " + g;
      return false;
    }
    const Hd_String name(win::fromUtf8(g.substr(0, eq)));
    const Hd_String value(win::fromUtf8(g.substr(eq + 1)));
    if (numeric.find(name, false) >= 0 && !value.isNumber()) {
      error = "--gen " + g + ": the macro's general variable " + name.toUtf8() + " takes a number";
      return false;
    }
    const int at = data.genVarNames.find(name, false);
    if (at >= 0 && at < data.genVarValues.length()) {
      data.genVarValues[at] = value;
    } else {
      data.genVarNames.append(name);
      data.genVarValues.append(value);
    }
  }
  return true;
}

// The macro a record is built for: by name, or for "Module." + group the first macro that has
// modules of that group.
Hd_DbMacro* findMacro(const Hd_Drawing& drawing, const Hd_String& name, Hd_String& why) {
  if (name.startsWith(L"Module.")) {
    const Hd_String group = name.substr(7);
    for (int i = 0; i < drawing.length(); ++i) {
      Hd_StringArray modules;
      drawing.macroAt(i)->content().getModuleNamesOfGroup(group, modules);
      if (!modules.isEmpty()) return drawing.macroAt(i);
    }
    why = L"no macro has modules of the group " + group;
    return nullptr;
  }
  return drawing.chooseMacro(name, why);
}

int runMacroMode(const EvaluateOptions& o, Watcher& watcher) {
  const Hd_String drawingPath(win::fromHost(std::filesystem::absolute(o.drawing)));
  // A save holds the drawing from its reading to its writing: another save waits its turn.
  DrawingLock lock;
  std::string lockWhy;
  if (o.save && !lock.lock(o.drawing, lockWhy)) return usage(o.drawing + ": cannot be opened: " + lockWhy);
  Hd_Drawing drawing;
  Hd_String error;
  if (!drawing.readFromFile(drawingPath, error)) return usage(messageLine(error));
  if (drawing.sheetDiagnostics) gSettings.current.sheetDiagnostics = true;
  hd::setCurrentDrawing(&drawing);
  struct Forget {
    ~Forget() { hd::setCurrentDrawing(nullptr); }
  } forget;
  const Hd_String asked(win::fromUtf8(o.macro));
  Hd_String why;
  Hd_DbMacro* macro = findMacro(drawing, asked, why);
  if (macro == nullptr) return usage(o.drawing + ": " + why.toUtf8());
  // The macro is found ignoring case or by handle; the mapping file is keyed by its own name.
  const bool groupMode = asked.startsWith(L"Module.");
  const Hd_String macroName = groupMode ? asked : macro->name();


  AcTransaction transaction;
  MacroData* record = nullptr;
  GvDlgStandardsData data;
  if (macro->openRecord(&transaction, AcDb::kForWrite, record) != Acad::eOk ||
      data.initialize(macro, sheetName(o.standard), macroName, record) != Acad::eOk) {
    return failed(o.standard, L"the macro's record cannot be opened");
  }
  data.transaction = &transaction;
  Hd_StringArray numeric;
  for (const Hd_GenVar& g : macro->content().genVars) {
    data.genVarNames.append(g.name);
    data.genVarValues.append(Hd_String(hd::formatGeneral(g.value)));
    numeric.append(g.name);
  }
  std::string genError;
  if (!addGenVars(o.gens, data, genError, numeric)) return usage(genError);

  if (!StartDlgStandardsWk(data)) {
    transaction.abort();
    return failed(o.standard, watcher.reason());
  }
  const Hd_String problems = watcher.problems();
  // An evaluation with failures wrote values that may be wrong: the drawing keeps its old ones
  // unless the user accepts them.
  if (!problems.isEmpty() && o.save && !o.acceptFailures) {
    transaction.abort();
    printCells(data.cells);
    return evaluatedWithFailures(o.standard, problems, "the drawing was not saved (--accept-failures saves it)");
  }
  transaction.end();
  printCells(data.cells);
  if (o.save && !drawing.writeToFile(drawingPath, error)) {
    std::cerr << "wkhost evaluate: " << messageLine(error) << "\n";
    return 1;
  }
  if (!problems.isEmpty()) return evaluatedWithFailures(o.standard, problems, o.save ? "saved as asked" : "");
  return 0;
}

int runCellMode(const EvaluateOptions& o, Watcher& watcher) {
  // The sheet's declarations: a cell-mode evaluation without arguments loads and scans the sheet
  // (the observer hears the scan) and then stops for want of arguments.
  GvDlgStandardsData probe;
  probe.mode = GvDlgStandardsData::kCellMode;
  probe.fileName = sheetName(o.standard);
  watcher.setMuted(true);  // a sheet without Input or Output declarations runs in full: no trace twice
  StartDlgStandardsWk(probe);
  watcher.setMuted(false);
  if (watcher.scannedCells().isEmpty() && !watcher.reason().isEmpty()) return failed(o.standard, watcher.reason());
  const Hd_Array<Hd_EvaluationCell> declared = watcher.scannedCells();
  watcher.forget();
  int nonLocal = 0;
  for (const Hd_EvaluationCell& c : declared) nonLocal += c.cellType == GvLocal ? 0 : 1;
  if (static_cast<int>(o.args.size()) > nonLocal) {
    return usage(o.standard + " takes " + std::to_string(nonLocal) + " values (its Input and Output declarations), " +
                 std::to_string(o.args.size()) + " given");
  }

  GvDlgStandardsData data;
  data.mode = GvDlgStandardsData::kCellMode;
  data.fileName = probe.fileName;
  // Each value feeds the declaration of its place, with that declaration's section and type.
  size_t next = 0;
  for (int i = 0; i < declared.length() && next < o.args.size(); ++i) {
    if (declared[i].cellType == GvLocal) continue;
    GvVarCell cell;
    cell.name = declared[i].name;
    cell.cellType = declared[i].cellType;
    cell.valueType = declared[i].valueType;
    cell.value = Hd_String(win::fromUtf8(o.args[next++]));
    data.cells.append(cell);
  }
  std::string genError;
  if (!addGenVars(o.gens, data, genError)) return usage(genError);
  if (!StartDlgStandardsWk(data)) return failed(o.standard, watcher.reason());
  printCells(watcher.cells());
  const Hd_String problems = watcher.problems();
  if (!problems.isEmpty()) return evaluatedWithFailures(o.standard, problems, "");
  return 0;
}

int runEvaluate(const EvaluateOptions& o) {
  const bool macroMode = !o.drawing.empty() || !o.macro.empty();
  if (macroMode && (o.drawing.empty() || o.macro.empty())) return usage("evaluate: --drawing and --macro go together");
  if (macroMode && !o.args.empty()) return usage("evaluate: --arg is for cell mode, without --drawing");
  if (!macroMode && o.save) return usage("evaluate: --save needs --drawing");

  // Message boxes go to stderr and get their default button; with --screen the person answers them.
  std::optional<ui::UnattendedUser> user;
  if (host::ScreenScope::current() == nullptr) {
    user.emplace([](const std::wstring& line) { std::cerr << win::toUtf8(win::hostPathsInText(line)) << "\n"; });
  }
  Watcher watcher(o.trace);
  Hd_EvaluationObserver* previous = hd::setEvaluationObserver(&watcher);
  const int code = macroMode ? runMacroMode(o, watcher) : runCellMode(o, watcher);
  hd::setEvaluationObserver(previous);
  return code;
}

}  // namespace

void addEvaluateCommand(CLI::App& app, CommandRunner& run) {
  auto* cmd = app.add_subcommand("evaluate", "evaluate a connection standard for a macro, or for given values");
  // Shared options (--library, --diagnostics, ...) may follow the command name.
  cmd->fallthrough();
  auto o = std::make_shared<EvaluateOptions>();
  cmd->add_option("STANDARD", o->standard, "the sheet: a name in the library's standards folder, or a file")
      ->required();
  cmd->add_option("--drawing", o->drawing, "macro mode: the drawing file")->type_name("FILE");
  cmd->add_option("--macro", o->macro, "macro mode: the macro's name, or Module.GROUP for module-group mode")
      ->type_name("NAME");
  cmd->add_option("--gen", o->gens, "a general variable for the sheet (repeatable)")->type_name("NAME=VALUE");
  cmd->add_flag("--save", o->save, "macro mode: write the changed macro back to the drawing file");
  cmd->add_flag("--accept-failures", o->acceptFailures,
                "with --save: write the drawing even when equations failed or files were missing");
  cmd->add_option("--arg", o->args, "cell mode: the value of the next Input or Output declaration (repeatable)")
      ->type_name("VALUE");
  cmd->add_flag("--trace", o->trace, "show each Calc equation: row, text, formula, value or why it failed");
  cmd->callback([&run, o] { run = [o] { return runEvaluate(*o); }; });
}

}  // namespace host
