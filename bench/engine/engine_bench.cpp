// Benchmarks of whole standards evaluations (load, scan, mapping, calculation, write-back):
// the example library's standards against the example drawing, and generated standards of 100,
// 1 000 and 10 000 equations (workload.h) in cell mode. Counters give evaluations and equations
// per second; the generated series fits the cost against n.
//
//   bench_engine [benchmark flags]          the benchmarks
//   bench_engine --compare N DIR            writes DIR/workload.json, evaluates the generated
//                                           standard of N equations repeatedly and writes
//                                           DIR/ours.json (mean time, outputs) for the peer script
//   bench_engine --repeat N K               evaluates the generated standard of N equations K times,
//                                           untimed: for profilers (the difference between two
//                                           values of K is the cost of K evaluations)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "bench/engine/workload.h"
#include "engine/standards_launchers.h"
#include "frame/module_entry.h"
#include "platform/cad/extension_loader.h"
#include "platform/cad/transaction.h"
#include "platform/hdcore/drawing.h"
#include "platform/hdcore/number_text.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/settings.h"
#include "platform/ui/driver.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace {

namespace fs = std::filesystem;

int gMessages = 0;

void startModule() {
  static bool started = false;
  if (started) return;
  started = true;
  DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr);
  acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
  // A message box would mean a broken standard: count them, answer them.
  static ui::UnattendedUser user([](const std::wstring& line) {
    if (++gMessages == 1) std::cerr << "unexpected message: " << win::toUtf8(line) << "\n";
  });
}

void useLibrary(const fs::path& folder) {
  gSettings.setLibDir(Hd_String(win::fromHost(folder)) + L"\\");
  gSectionTables.reload();
}

fs::path exampleLibrary() { return fs::path(WK_SOURCE_DIR) / "examples" / "library"; }

// ---- the example standards --------------------------------------------------------------------

struct Example {
  const wchar_t* standard;
  const wchar_t* macro;
};

void exampleStandard(benchmark::State& state, Example example) {
  startModule();
  useLibrary(exampleLibrary());
  static Hd_Drawing drawing;
  static bool read = false;
  if (!read) {
    Hd_String error;
    if (!drawing.readFromFile(Hd_String(win::fromHost(fs::path(WK_SOURCE_DIR) / "examples" / "drawing.json")), error)) {
      state.SkipWithError("the example drawing cannot be read");
      return;
    }
    read = true;
  }
  const Hd_String macroName = example.macro;
  Hd_DbMacro* macro = nullptr;
  for (int i = 0; i < drawing.length() && macro == nullptr; ++i) {
    Hd_StringArray modules;
    const Hd_String group = macroName.startsWith(L"Module.") ? macroName.substr(7) : Hd_String();
    if (group.isEmpty() ? drawing.macroAt(i)->name().equal(macroName, false)
                        : (drawing.macroAt(i)->content().getModuleNamesOfGroup(group, modules), !modules.isEmpty())) {
      macro = drawing.macroAt(i);
    }
  }
  if (macro == nullptr) {
    state.SkipWithError("no such macro");
    return;
  }
  for (auto _ : state) {
    AcTransaction transaction;
    MacroData* record = nullptr;
    GvDlgStandardsData data;
    macro->openRecord(&transaction, AcDb::kForWrite, record);
    data.initialize(macro, example.standard, macroName, record);
    data.transaction = &transaction;
    for (const Hd_GenVar& g : macro->content().genVars) {
      data.genVarNames.append(g.name);
      data.genVarValues.append(Hd_String(hd::formatGeneral(g.value)));
    }
    if (!StartDlgStandardsWk(data)) state.SkipWithError("the evaluation failed");
    transaction.abort();  // the next evaluation starts from the same drawing
  }
  state.counters["evaluations/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (gMessages > 0) state.SkipWithError("message boxes were shown");
}

// ---- the generated standards ------------------------------------------------------------------

struct Generated {
  benchwork::Workload workload;
  fs::path library;
  Hd_String sheet;
};

// Writes the workload's sheets into a library folder of its own.
Generated prepare(int n) {
  Generated g{benchwork::makeWorkload(n), fs::temp_directory_path() / ("wk-bench-engine-" + std::to_string(n)), {}};
  fs::create_directories(g.library / "Connection Standards" / "Childs");
  std::ofstream(g.library / "Connection Standards" / ("Bench" + std::to_string(n) + ".gvs")) << benchwork::parentSheet(g.workload);
  std::ofstream(g.library / "Connection Standards" / "Childs" / "BenchChild.gvs") << benchwork::childSheet(g.workload);
  g.sheet = Hd_String(L"Bench") + Hd_String(n);
  return g;
}

// One evaluation in cell mode: the inputs' values and a 0 for every Output.
bool evaluate(const Generated& g, GvDlgStandardsData& data) {
  data = GvDlgStandardsData();
  data.mode = GvDlgStandardsData::kCellMode;
  data.fileName = g.sheet;
  for (const auto& [name, value] : g.workload.inputs) {
    GvVarCell cell;
    cell.name = Hd_String(win::fromUtf8(name));
    cell.cellType = GvInput;
    cell.valueType = GvDouble;
    cell.value = Hd_String(hd::formatGeneral(value));
    data.cells.append(cell);
  }
  for (const std::string& name : g.workload.outputs) {
    GvVarCell cell;
    cell.name = Hd_String(win::fromUtf8(name));
    cell.cellType = GvOutput;
    cell.valueType = GvDouble;
    cell.value = L"0";
    data.cells.append(cell);
  }
  return StartDlgStandardsWk(data);
}

void generatedStandard(benchmark::State& state) {
  startModule();
  const int n = static_cast<int>(state.range(0));
  const Generated g = prepare(n);
  useLibrary(g.library);
  GvDlgStandardsData data;
  for (auto _ : state) {
    if (!evaluate(g, data)) state.SkipWithError("the evaluation failed");
  }
  state.SetComplexityN(n);
  state.counters["evaluations/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["equations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate);
  if (gMessages > 0) state.SkipWithError("message boxes were shown");
}

// ---- the peer comparison ----------------------------------------------------------------------

int compare(int n, const fs::path& dir) {
  startModule();
  const Generated g = prepare(n);
  useLibrary(g.library);
  fs::create_directories(dir);
  std::ofstream(dir / "workload.json") << benchwork::workloadJson(g.workload);
  GvDlgStandardsData data;
  if (!evaluate(g, data)) {
    std::cerr << "the evaluation failed\n";
    return 1;
  }
  // Repeat for at least a second (and three times) and take the mean.
  int runs = 0;
  const auto begin = std::chrono::steady_clock::now();
  double elapsed = 0;
  while (runs < 3 || elapsed < 1.0) {
    evaluate(g, data);
    ++runs;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  std::ofstream out(dir / "ours.json");
  out << "{\n  \"runs\": " << runs << ",\n  \"ms\": " << elapsed * 1000 / runs << ",\n  \"outputs\": {";
  bool first = true;
  for (int i = 0; i < data.cells.length(); ++i) {
    if (!data.cells[i].isOutput()) continue;
    out << (first ? "" : ", ") << benchwork::json(win::toUtf8(data.cells[i].name.str())) << ": "
        << benchwork::json(win::toUtf8(data.cells[i].value.str()));
    first = false;
  }
  out << "}\n}\n";
  return gMessages > 0 ? 1 : 0;
}

int repeat(int n, int times) {
  startModule();
  const Generated g = prepare(n);
  useLibrary(g.library);
  GvDlgStandardsData data;
  for (int i = 0; i < times; ++i) {
    if (!evaluate(g, data)) {
      std::cerr << "the evaluation failed\n";
      return 1;
    }
  }
  return gMessages > 0 ? 1 : 0;
}

}  // namespace

BENCHMARK_CAPTURE(exampleStandard, EndPlate, Example{L"EndPlate", L"EndPlate"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exampleStandard, BasePlate, Example{L"BasePlate", L"BasePlate"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exampleStandard, Stiffener, Example{L"Stiffener", L"Module.Stiffeners"})->Unit(benchmark::kMillisecond);
BENCHMARK(generatedStandard)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char** argv) {
  int code = 0;
  if (argc == 4 && std::string(argv[1]) == "--compare") {
    code = compare(std::stoi(argv[2]), argv[3]);
  } else if (argc == 4 && std::string(argv[1]) == "--repeat") {
    code = repeat(std::stoi(argv[2]), std::stoi(argv[3]));
  } else {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  return code;
}
