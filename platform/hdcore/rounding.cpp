/*
 * Rounds doubles to multiples of a step, snapping both the quotient and the product with
 * hd::snap15. Also sorts a number list stably and moves a parallel index list the same way.
 */
#include "platform/hdcore/rounding.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/hdcore/number_text.h"

double ObjectExportRoundTo(double x, double step) {
  step = std::fabs(step);
  if (step == 0.0 || !std::isfinite(x) || !std::isfinite(step)) return x;
  // std::round takes halves away from zero: 0.3 to a step of 0.2 gives 1.5, then 2, then 0.4.
  const double q = std::round(hd::snap15(x / step));
  return hd::snap15(q * step);
}

double ObjectExportRoundUp(double x, double step, double tolerance) {
  step = std::fabs(step);
  if (step == 0.0 || !std::isfinite(x) || !std::isfinite(step)) return x;
  // The negated test also turns a NaN tolerance into 0. Example: 1.05 to a step of 0.5 with
  // tolerance 0.1 gives 0.95 / 0.5 = 1.9, which rounds up to 2 and returns 1.0.
  if (!(tolerance > 0.0)) tolerance = 0.0;
  const double q = std::ceil(hd::snap15((x - tolerance) / step));
  return hd::snap15(q * step);
}

bool ObjectExportSort(Hd_Array<double>& numbers, Hd_Array<int>& indexes, bool ascending) {
  const int n = numbers.length();
  if (indexes.isEmpty()) {
    for (int i = 0; i < n; ++i) indexes.append(i);
  }
  if (indexes.length() != n) return false;
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  // Sorts positions rather than values so each index can follow its number; the stable sort keeps
  // equal numbers in their input order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ascending ? numbers[a] < numbers[b] : numbers[a] > numbers[b];
  });
  Hd_Array<double> sortedNumbers;
  Hd_Array<int> sortedIndexes;
  for (int i : order) {
    sortedNumbers.append(numbers[i]);
    sortedIndexes.append(indexes[i]);
  }
  numbers = std::move(sortedNumbers);
  indexes = std::move(sortedIndexes);
  return true;
}
