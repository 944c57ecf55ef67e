// Google Benchmark programs for the grid workloads (workloads.h).
#include <benchmark/benchmark.h>

#include "bench/grid/workloads.h"
#include "platform/grid/sheet_file.h"

namespace {

// Each iteration starts from a new sheet, so the time covers writing the whole formula chain;
// reading maxRows keeps the sheet in use.
void BM_ChainWriteComputeOnWrite(benchmark::State& state) {
  for (auto _ : state) {
    grid::Sheet s;
    gridbench::writeChain(s);
    benchmark::DoNotOptimize(s.maxRows());
  }
}
BENCHMARK(BM_ChainWriteComputeOnWrite)->Unit(benchmark::kMillisecond);

void BM_ModelBuild(benchmark::State& state) {
  for (auto _ : state) {
    grid::Sheet s;
    gridbench::buildModel(s);
    benchmark::DoNotOptimize(s.maxRows());
  }
}
BENCHMARK(BM_ModelBuild)->Unit(benchmark::kMillisecond);

// The model is built once outside the loop; each iteration recalculates all of it.
void BM_ModelCalculate(benchmark::State& state) {
  grid::Sheet s;
  gridbench::buildModel(s);
  for (auto _ : state) s.recalcSheet();
}
BENCHMARK(BM_ModelCalculate)->Unit(benchmark::kMillisecond);

// After one full calculation with automatic recalculation on, each iteration writes A1,
// alternating 3 and 4 so every write changes its value.
void BM_ModelRecalcAfterA1(benchmark::State& state) {
  grid::Sheet s;
  gridbench::buildModel(s);
  s.recalcSheet();
  s.setSwitch(grid::kSwitchAutoCalc, true);
  int i = 0;
  for (auto _ : state) s.setData(1, 1, (++i % 2) ? L"3" : L"4");
}
BENCHMARK(BM_ModelRecalcAfterA1)->Unit(benchmark::kMillisecond);

void BM_Save100k(benchmark::State& state) {
  grid::Sheet s;
  gridbench::buildLarge(s);
  for (auto _ : state) benchmark::DoNotOptimize(grid::writeSheetFile(s, false).size());
}
BENCHMARK(BM_Save100k)->Unit(benchmark::kMillisecond);

// The file text is produced once; each iteration reads it into a new sheet and skips with an error
// if reading fails.
void BM_Load100k(benchmark::State& state) {
  grid::Sheet s;
  gridbench::buildLarge(s);
  const std::string text = grid::writeSheetFile(s, false);
  for (auto _ : state) {
    grid::Sheet t;
    grid::LoadError err;
    if (!grid::readSheetFile(t, text, err)) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_Load100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
