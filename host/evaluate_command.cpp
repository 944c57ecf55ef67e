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
#include "host/output_text.h"
#include "host/screen.h"
#include "platform/cad/transaction.h"
#include "platform/hdcore/drawing.h"
#include "platform/hdcore/drawing_commands.h"
#include "platform/hdcore/number_text.h"
#include "platform/hdcore/settings.h"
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
  bool trace = false;
};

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
    if (!trace_ || muted_) return;
    std::cerr << "trace\t" << oneLine(r.fileName.fileName()) << "\trow " << r.row << '\t' << oneLine(r.equation)
              << '\t' << oneLine(r.formula) << '\t' << (r.ok ? oneLine(r.value) : "failed: " + oneLine(r.reason))
              << '\n';
  }
  void failure(int depth, const Hd_String&, const Hd_String& reason) override {
    if (depth == 0) reason_ = reason;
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
    reason_ = Hd_String();
    scanned_.removeAll();
    cells_.removeAll();
  }

 private:
  bool trace_;
  bool muted_ = false;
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

// A host path that exists is handed over as a full Windows path; anything else is a name in the
// library's standards folder.
Hd_String sheetName(const std::string& standard) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(standard, ec)) {
    return Hd_String(win::fromHost(std::filesystem::absolute(standard, ec)));
  }
  return Hd_String(win::fromUtf8(standard));
}

bool addGenVars(const std::vector<std::string>& gens, GvDlgStandardsData& data, std::string& error) {
  for (const std::string& g : gens) {
    const auto eq = g.find('=');
    if (eq == std::string::npos || eq == 0) {
      error = "--gen takes NAME=VALUE, not " + g;
      return false;
    }
    const Hd_String name(win::fromUtf8(g.substr(0, eq)));
    const Hd_String value(win::fromUtf8(g.substr(eq + 1)));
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
Hd_DbMacro* findMacro(const Hd_Drawing& drawing, const Hd_String& name) {
  if (name.startsWith(L"Module.")) {
    const Hd_String group = name.substr(7);
    for (int i = 0; i < drawing.length(); ++i) {
      Hd_StringArray modules;
      drawing.macroAt(i)->content().getModuleNamesOfGroup(group, modules);
      if (!modules.isEmpty()) return drawing.macroAt(i);
    }
    return nullptr;
  }
  return drawing.findMacro(name);
}

int runMacroMode(const EvaluateOptions& o, Watcher& watcher) {
  const Hd_String drawingPath(win::fromHost(std::filesystem::absolute(o.drawing)));
  Hd_Drawing drawing;
  Hd_String error;
  if (!drawing.readFromFile(drawingPath, error)) return usage(messageLine(error));
  if (drawing.sheetDiagnostics) gSettings.current.sheetDiagnostics = true;
  hd::setCurrentDrawing(&drawing);
  struct Forget {
    ~Forget() { hd::setCurrentDrawing(nullptr); }
  } forget;
  const Hd_String macroName(win::fromUtf8(o.macro));
  Hd_DbMacro* macro = findMacro(drawing, macroName);
  if (macro == nullptr) return usage(o.drawing + ": no macro " + o.macro);

  AcTransaction transaction;
  MacroData* record = nullptr;
  GvDlgStandardsData data;
  if (macro->openRecord(&transaction, AcDb::kForWrite, record) != Acad::eOk ||
      data.initialize(macro, sheetName(o.standard), macroName, record) != Acad::eOk) {
    return failed(o.standard, L"the macro's record cannot be opened");
  }
  data.transaction = &transaction;
  for (const Hd_GenVar& g : macro->content().genVars) {
    data.genVarNames.append(g.name);
    data.genVarValues.append(Hd_String(hd::formatGeneral(g.value)));
  }
  std::string genError;
  if (!addGenVars(o.gens, data, genError)) return usage(genError);

  if (!StartDlgStandardsWk(data)) {
    transaction.abort();
    return failed(o.standard, watcher.reason());
  }
  transaction.end();
  printCells(data.cells);
  if (o.save && !drawing.writeToFile(drawingPath, error)) {
    std::cerr << "wkhost evaluate: " << messageLine(error) << "\n";
    return 1;
  }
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
  return 0;
}

int runEvaluate(const EvaluateOptions& o) {
  const bool macroMode = !o.drawing.empty() || !o.macro.empty();
  if (macroMode && (o.drawing.empty() || o.macro.empty())) return usage("evaluate: --drawing and --macro go together");
  if (macroMode && !o.args.empty()) return usage("evaluate: --arg is for cell mode, without --drawing");
  if (!macroMode && o.save) return usage("evaluate: --save needs --drawing");

  // Message boxes go to stderr and get their default button; with --screen the person answers them.
  std::optional<ui::UnattendedUser> user;
  if (host::ScreenScope::current() == nullptr) user.emplace([](const std::wstring& line) { std::cerr << win::toUtf8(line) << "\n"; });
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
  cmd->add_option("--arg", o->args, "cell mode: the value of the next Input or Output declaration (repeatable)")
      ->type_name("VALUE");
  cmd->add_flag("--trace", o->trace, "show each Calc equation: row, text, formula, value or why it failed");
  cmd->callback([&run, o] { run = [o] { return runEvaluate(*o); }; });
}

}  // namespace host
