// Workloads (a) and (b) of bench/grid/workloads.h through libixion's C++ interface and through
// the grid, timed in one run and printed side by side (best of several rounds).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <string>

#include <ixion/address.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/model_context.hpp>

#include "bench/grid/workloads.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Holds the best time per workload across rounds. The times start at 1e99, so the first round's
// value always wins std::min; check keeps the last round's E value.
struct Times {
  double chain = 1e99, build = 1e99, calc = 1e99, recalc = 1e99;
  double check = 0;  // a result, to show both engines computed the same
};


// Addresses are zero-based (sheet, row, column): (0, 0, 0) is A1. The context's {kRows+2, 8} rows
// and columns cover A1..A(kRows+1) and the five model columns.
void ixionRound(Times& t) {
  // (a) chain with compute on write.
  {
    const auto t0 = Clock::now();
    ixion::model_context cxt({gridbench::kRows + 2, 8});
    cxt.append_sheet("s");
    auto resolver = ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &cxt);
    cxt.set_numeric_cell(ixion::abs_address_t(0, 0, 0), 1.0);
    for (int r = 1; r <= gridbench::kRows; ++r) {
      ixion::abs_address_t pos(0, r, 0);
      // Row index r holds A(r+1) = A r + 1, so r = 1 gives A2 = A1+1, as in writeChain. Each cell
      // is registered and then only that cell is recalculated, giving compute on write.
      auto tokens = ixion::parse_formula_string(cxt, pos, *resolver, "A" + std::to_string(r) + "+1");
      cxt.set_formula_cell(pos, std::move(tokens));
      ixion::register_formula_cell(cxt, pos);
      ixion::abs_range_set_t dirty{ixion::abs_range_t(pos)};
      auto sorted = ixion::query_and_sort_dirty_cells(cxt, ixion::abs_range_set_t(), &dirty);
      ixion::calculate_sorted_cells(cxt, sorted, 0);
    }
    t.chain = std::min(t.chain, ms(t0, Clock::now()));
  }
  // (b) build, calculate, recalculate after A1.
  const auto t0 = Clock::now();
  ixion::model_context cxt({gridbench::kRows + 2, 8});
  cxt.append_sheet("s");
  auto resolver = ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &cxt);
  // Formula cells are collected here and computed in one batch after t1, so the build time holds
  // no calculation.
  ixion::abs_range_set_t dirty;
  for (int r = 1; r <= gridbench::kRows; ++r) {
    cxt.set_numeric_cell(ixion::abs_address_t(0, r - 1, 0), gridbench::inputA(r));
    cxt.set_numeric_cell(ixion::abs_address_t(0, r - 1, 1), gridbench::inputB(r));
  }
  for (int r = 2; r <= gridbench::kRows; ++r) {
    const std::string p = std::to_string(r - 1), c = std::to_string(r);
    const std::string f[3] = {"A" + p + "*A" + p, "C" + c + "*A" + p + "+B" + p, "D" + c + "-C" + c + "+E" + p};
    for (int k = 0; k < 3; ++k) {
      // C, D and E are column indices 2..4 at row index r-1; for example r = 2 puts C2 = A1*A1 at
      // (0, 1, 2).
      ixion::abs_address_t pos(0, r - 1, 2 + k);
      cxt.set_formula_cell(pos, ixion::parse_formula_string(cxt, pos, *resolver, f[k]));
      ixion::register_formula_cell(cxt, pos);
      dirty.insert(ixion::abs_range_t(pos));
    }
  }
  const auto t1 = Clock::now();
  auto sorted = ixion::query_and_sort_dirty_cells(cxt, ixion::abs_range_set_t(), &dirty);
  ixion::calculate_sorted_cells(cxt, sorted, 0);
  const auto t2 = Clock::now();
  // Only A1 is passed as modified, so this pass recalculates the cells depending on it.
  cxt.set_numeric_cell(ixion::abs_address_t(0, 0, 0), 3.0);
  ixion::abs_range_set_t modified{ixion::abs_range_t(ixion::abs_address_t(0, 0, 0))};
  auto again = ixion::query_and_sort_dirty_cells(cxt, modified);
  ixion::calculate_sorted_cells(cxt, again, 0);
  const auto t3 = Clock::now();
  t.build = std::min(t.build, ms(t0, t1));
  t.calc = std::min(t.calc, ms(t1, t2));
  t.recalc = std::min(t.recalc, ms(t2, t3));
  // E kRows sits at row index kRows-1, column index 4.
  t.check = cxt.get_numeric_value(ixion::abs_address_t(0, gridbench::kRows - 1, 4));
}

// Runs the same workloads on the grid: writeChain and buildModel, then a full recalcSheet, then
// one write of 3 to A1 with automatic recalculation on, matching what ixion receives.
void gridRound(Times& t) {
  {
    const auto t0 = Clock::now();
    grid::Sheet s;
    gridbench::writeChain(s);
    t.chain = std::min(t.chain, ms(t0, Clock::now()));
  }
  const auto t0 = Clock::now();
  grid::Sheet s;
  gridbench::buildModel(s);
  const auto t1 = Clock::now();
  s.recalcSheet();
  const auto t2 = Clock::now();
  s.setSwitch(grid::kSwitchAutoCalc, true);
  s.setData(1, 1, L"3");
  const auto t3 = Clock::now();
  t.build = std::min(t.build, ms(t0, t1));
  t.calc = std::min(t.calc, ms(t1, t2));
  t.recalc = std::min(t.recalc, ms(t2, t3));
  // getNumber takes a 1-based column and row, so (5, kRows) is the same E cell that ixion reads.
  s.getNumber(5, gridbench::kRows, t.check);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  // With --rounds=N as the first argument, the count after its 9 characters is used, and zero,
  // negative or unreadable values become 1; otherwise 5 rounds run.
  if (argc > 1 && std::string(argv[1]).rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(argv[1] + 9));
  Times ours, theirs;
  // Rounds alternate between the two engines, and each Times keeps its minima across them.
  for (int i = 0; i < rounds; ++i) {
    gridRound(ours);
    ixionRound(theirs);
  }
  std::printf("workload                              grid (ms)   ixion (ms)   ixion/grid\n");
  const auto row = [](const char* name, double a, double b) {
    // The last column is ixion's time over the grid's; for example 12.0 ms against 3.0 ms prints
    // 4.0x.
    std::printf("%-36s %10.2f %12.2f %11.1fx\n", name, a, b, b / a);
  };
  row("(a) 10000 chained, compute on write", ours.chain, theirs.chain);
  row("(b) build 30000 formulas", ours.build, theirs.build);
  row("(b) calculate all", ours.calc, theirs.calc);
  row("(b) recalculate after A1 changes", ours.recalc, theirs.recalc);
  std::printf("check E%d: grid %.10g, ixion %.10g (best of %d rounds)\n", gridbench::kRows, ours.check, theirs.check,
              rounds);
  // Exits 0 when the E values are equal or differ by at most 1e-9 of ixion's magnitude; for
  // example 1000 and 1000.0000005 pass. Otherwise it exits 1.
  return ours.check == theirs.check || std::abs(ours.check - theirs.check) <= 1e-9 * std::abs(theirs.check) ? 0 : 1;
}
