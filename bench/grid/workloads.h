// The grid workloads shared by the benchmarks and the peer comparison:
// (a) 10 000 chained formulas written one by one, each computed on writing;
// (b) a 10 000-row sheet: columns A and B numbers, and from row 2 on
//     C r = A(r-1)*A(r-1), D r = C r*A(r-1)+B(r-1), E r = D r-C r+E(r-1);
//     built without computing, then calculated, then recalculated after A1 changes;
// (c) a 100 000-cell sheet saved to and loaded from file text.
#pragma once

#include <string>

#include "platform/grid/sheet.h"

namespace gridbench {

constexpr int kRows = 10000;

inline std::wstring num(int r) { return std::to_wstring(r); }

// (a): A1 = 1, A r = A(r-1)+1 for r = 2..kRows+1, automatic recalculation off.
inline void writeChain(grid::Sheet& s) {
  s.setMaxCols(1);
  s.setMaxRows(kRows + 1);
  s.setSwitch(grid::kSwitchAutoCalc, false);
  s.setData(1, 1, L"1");
  for (int r = 2; r <= kRows + 1; ++r) s.setFormula(1, r, L"A" + num(r - 1) + L"+1", true);
}

inline double inputA(int r) { return 1.0 + (r % 7) * 0.25; }
inline double inputB(int r) { return 2.0 + (r % 5) * 0.5; }

// (b), build: numbers and 30 000 formulas, nothing computed yet.
inline void buildModel(grid::Sheet& s) {
  s.setMaxCols(5);
  s.setMaxRows(kRows);
  s.setSwitch(grid::kSwitchAutoCalc, false);
  for (int r = 1; r <= kRows; ++r) {
    s.setData(1, r, std::to_wstring(inputA(r)));
    s.setData(2, r, std::to_wstring(inputB(r)));
  }
  for (int r = 2; r <= kRows; ++r) {
    const std::wstring p = num(r - 1), c = num(r);
    s.setFormula(3, r, L"A" + p + L"*A" + p, false);
    s.setFormula(4, r, L"C" + c + L"*A" + p + L"+B" + p, false);
    s.setFormula(5, r, L"D" + c + L"-C" + c + L"+E" + p, false);
  }
}

// (c): 10 columns x 10 000 rows: numbers, texts and formulas.
inline void buildLarge(grid::Sheet& s) {
  s.setMaxCols(10);
  s.setMaxRows(kRows);
  s.setSwitch(grid::kSwitchAutoCalc, false);
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= 6; ++c) s.setData(c, r, std::to_wstring(r * c * 0.5));
    s.setData(7, r, L"Part " + num(r) + L" • ¤");
    s.setData(8, r, L"HEA" + num(100 + r % 500));
    s.setFormula(9, r, L"A" + num(r) + L"*B" + num(r), false);
    s.setFormula(10, r, L"SUM(A" + num(r) + L":F" + num(r) + L")", false);
  }
  s.recalcSheet();
}

}  // namespace gridbench
