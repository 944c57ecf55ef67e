// Rounding to steps and sorting numbers, with the snapping rule of number_text.h: the quotient
// x / step is snapped to 15 significant digits before it is rounded, and the result is snapped
// again, so 21.9 to a step of 0.2 is 22, 0.1 + 0.2 to a step of 0.1 is 0.3.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"

// x rounded to the nearest multiple of |step|, halves away from zero. A step of 0 (or a value
// that is not finite) returns x unchanged.
HDCORE_API double ObjectExportRoundTo(double x, double step);
// The smallest multiple of |step| that x exceeds by no more than `tolerance` (a negative
// tolerance counts as 0): with tolerance 0 the ceiling to the step, with tolerance t a value up
// to t above a multiple stays on that multiple. Step 0 returns x.
HDCORE_API double ObjectExportRoundUp(double x, double step, double tolerance);
// Sorts the numbers ascending (or descending), stable, carrying the attached indexes along.
// An empty index list is first filled with 0..n-1; a list of another length makes the call fail
// and change nothing.
HDCORE_API bool ObjectExportSort(Hd_Array<double>& numbers, Hd_Array<int>& indexes, bool ascending = true);
