/*
 * Locates the data files of the custom functions and parses two formats: tab-separated lookup
 * tables and standard-size lists. tableLookup and readStandardSizes read a whole file through
 * ObjectExportReadFile and strip comments and blank lines before splitting. The sizes then feed
 * standardSizeWithTolerance, which first looks for the nearest listed size inside the tolerance
 * window and only then rounds the value itself to the step. difference compares numbers at 15
 * significant digits, so that decimal inputs meet the tolerance bounds as a user reads them.
 */
#include "engine/data_files.h"

#include <algorithm>
#include <cmath>

#include "platform/hdcore/number_text.h"
#include "platform/hdcore/record_files.h"
#include "platform/hdcore/rounding.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/win/files.h"

namespace wk {

namespace {

// Starting distance for the nearest-size search, larger than any real gap. The hasBelow and
// hasAbove flags, not this value, say whether a side was found.
constexpr double kNoDistance = 999999999;

Hd_String withoutLineComment(const Hd_String& line) {
  const int at = line.find(L"//");
  // A "//" anywhere cuts the line, including one inside a column's text.
  return at >= 0 ? line.left(at) : line;
}

Hd_String trimmed(Hd_String text) {
  // Only spaces are stripped and tabs stay, which is why isBlank also counts tabs as blank.
  text.stripLeading(L' ').stripTrailing(L' ');
  return text;
}

// a - b as a user reads it: rounded to the 15 significant digits of the larger operand, so
// that 10.3 - 10 is the 0.3 a tolerance of 0.3 allows.
double difference(double a, double b) {
  const double scale = std::max(std::fabs(a), std::fabs(b));
  if (scale == 0 || !std::isfinite(scale)) return a - b;
  // Keeps 15 significant digits of the larger operand: a scale of 1234 has floor(log10) = 3 and so
  // gets 11 decimals.
  const int decimals = 14 - static_cast<int>(std::floor(std::log10(scale)));
  // Beyond ±300 decimals the power of ten would overflow or underflow, so the raw difference is
  // used.
  if (decimals > 300 || decimals < -300) return a - b;
  const double factor = std::pow(10.0, decimals);
  const double rounded = std::round((a - b) * factor) / factor;
  return std::isfinite(rounded) ? rounded : a - b;
}

bool isBlank(const Hd_String& text) {
  for (wchar_t c : text.str()) {
    if (c != L' ' && c != L'\t') return false;
  }
  return true;
}

}  // namespace

bool resolveDataFile(const Hd_String& name, Hd_String& path) {
  // Candidates are tried in order, so a name that exists as given, such as an absolute path, wins
  // over the library folders.
  if (name.isEmpty()) return false;
  const Hd_String& lib = gSettings.libDir;
  const Hd_String candidates[] = {name, lib + L"Connection Standards\\Data\\" + name,
                                  lib + L"Connection Standards\\" + name, lib + name};
  for (const Hd_String& candidate : candidates) {
    if (win::fileExists(candidate.str())) {
      path = candidate;
      return true;
    }
  }
  return false;
}

LookupResult tableLookup(const Hd_String& path, const Hd_String& key, bool systemNames, Hd_String& result) {
  Hd_StringArray lines;
  if (!ObjectExportReadFile(path, lines)) return LookupResult::kUnreadable;
  Hd_StringArray keys;
  Hd_Array<Hd_StringArray> rows;
  for (const Hd_String& line : lines) {
    const Hd_String text = withoutLineComment(line);
    if (isBlank(text)) continue;
    Hd_StringArray columns;
    strToArr(text, L"\t", columns);
    for (Hd_String& column : columns) column = trimmed(column);
    Hd_String rowKey = columns.isEmpty() ? Hd_String() : columns[0];
    Hd_String qualified;
    // The qualified name replaces the key only for matching; the result column is left unchanged.
    if (systemNames && gSectionTables.getSystemName(rowKey, qualified) == Acad::eOk) rowKey = qualified;
    keys.append(rowKey);
    rows.append(columns);
  }
  // keys stays parallel to rows, so the index found in one addresses the other.
  const int found = keys.find(key, false);
  if (found < 0 || rows[found].length() < 2) return LookupResult::kNoMatch;
  result = rows[found][1];
  return LookupResult::kFound;
}

bool readStandardSizes(const Hd_String& path, std::vector<StandardSize>& sizes) {
  Hd_StringArray lines;
  // A failed read returns before sizes is cleared, leaving the caller's vector as it was.
  if (!ObjectExportReadFile(path, lines)) return false;
  sizes.clear();
  bool inComment = false;
  for (const Hd_String& line : lines) {
    // Block comments first (they may run over several lines), then the line comment.
    Hd_String kept;
    int i = 0;
    while (i < line.length()) {
      if (inComment) {
        const int end = line.find(L"*/", i);
        if (end < 0) break;
        inComment = false;
        i = end + 2;
        continue;
      }
      const int start = line.find(L"/*", i);
      if (start < 0) {
        kept += line.substr(i);
        break;
      }
      kept += line.substr(i, start - i);
      inComment = true;
      i = start + 2;
    }
    // The line comment is cut only from the text left outside block comments, so a "//" inside a
    // block comment does not cut the line.
    const Hd_String text = trimmed(withoutLineComment(kept));
    if (isBlank(text)) continue;
    Hd_String before;
    Hd_String after;
    StandardSize size;
    // Example: "100x8" gives 100 and 8; "100" gives 100 and 0.
    if (text.splitAtSymbol(L'x', before, after)) {
      size.first = before.toDouble();
      size.second = after.toDouble();
    } else {
      size.first = text.toDouble();
    }
    sizes.push_back(size);
  }
  return true;
}

// Example: down = -1 with up = 0.5 sums to -0.5 and fails, and down = 0 with up = 0 fails too.
bool tolerancesValid(double down, double up) { return down + up > 0; }

Hd_String toleranceMessage(double down, double up) {
  return Hd_String(L"Invalid tolerances provided.\n DownTolerance is :") + Hd_String(down, 2) + L"UpTolerance is :" +
         Hd_String(up, 2) + L"\nAdding both tolerances should result in a positive value.";
}

double standardSizeWithTolerance(const std::vector<double>& sizes, double step, double value, double down,
                                 double up) {
  // Example: sizes {10, 12, 15}, value 11, down 1, up 2 give lo 10 and hi 13. 10 lies below at
  // distance 1, 12 above at distance 1, and 15 is no nearer. Both fit and the tie goes to the
  // lower size, so 10 is returned.
  const double lo = hd::snap15(value - down);
  const double hi = hd::snap15(value + up);
  // The nearest size not above the value and the nearest above it; an earlier size keeps its
  // place against a later one at the same distance.
  double below = 0;
  double above = 0;
  double distBelow = kNoDistance;
  double distAbove = kNoDistance;
  bool hasBelow = false;
  bool hasAbove = false;
  for (double size : sizes) {
    const double distance = difference(size, value);
    if (distance <= 0) {
      if (-distance < distBelow) {
        distBelow = -distance;
        below = size;
        hasBelow = true;
      }
    } else if (distance < distAbove) {
      distAbove = distance;
      above = size;
      hasAbove = true;
    }
  }
  const bool belowFits = hasBelow && distBelow <= down && below <= hi;
  const bool aboveFits = hasAbove && distAbove <= up && above >= lo;
  // The nearer side is tried first. When it does not fit, the other side may still be chosen, and
  // equal distances prefer the lower size.
  if (distBelow <= distAbove) {
    if (belowFits) return below;
    if (aboveFits) return above;
  } else {
    if (aboveFits) return above;
    if (belowFits) return below;
  }

  // No size fits: round the value, limited to the tolerances, to the step.
  double x = value;
  if (x > hi) x = hi;
  if (x < lo) x = lo;
  const double roundedUp = ObjectExportRoundUp(x, step, up);
  double roundedDown = ObjectExportRoundTo(x, step);
  // If rounding to the step landed above x, one step lower gives the candidate at or below x.
  if (roundedDown > x) roundedDown -= step;
  const double du = difference(roundedUp, value);
  const double dd = difference(value, roundedDown);
  const bool downFits = dd <= down && roundedDown >= lo;
  // The round-up keeps a multiple that x exceeds by up to `up`, which may lie below lo.
  const bool upFits = du <= up && roundedUp <= hi && roundedUp >= lo;
  if (dd <= du) {
    if (downFits) return roundedDown;
    if (upFits) return roundedUp;
  } else {
    if (upFits) return roundedUp;
    if (downFits) return roundedDown;
  }
  // Neither rounded multiple fits, so the value clamped to [lo, hi] is returned unrounded.
  return x;
}

}  // namespace wk
