// The data files of the engine's custom functions: where they are found, the tab tables of
// GETCELL / GETPROFCELL, the standard-size files and the standard size with tolerance.
//
// Resolution: the name as given when that file exists, else libDir + "Connection Standards\Data\"
// + name, libDir + "Connection Standards\" + name, libDir + name; the first that exists.
//
// Tables: UTF-8 lines (older Windows-1252 files read too); everything from "//" on is a comment;
// lines that are then empty or blank are dropped; a line is split at tabs into columns, and blanks
// around each column are dropped (so "M20<tab>22   // note" has the columns "M20" and "22"). The
// first column is the key column. A lookup takes the first line whose key equals the key,
// ignoring letter case; that line must have a second column, which is the result.
//
// Standard-size files: comments between "/*" and "*/" (also over several lines) and then from
// "//" on are removed; every non-blank line is one entry "AxB": the number before the first "x"
// and the number after it (leading numeric parts; 0 where there is none); a line without "x"
// gives its number and 0.
#pragma once

#include <vector>

#include "platform/hdcore/hd_string.h"

namespace wk {

bool resolveDataFile(const Hd_String& name, Hd_String& path);

// The table's result for `key`; with `systemNames` each key-column entry is first replaced by its
// section's qualified system name where one exists. kNoMatch when no line matches or the matching
// line has no second column.
enum class LookupResult { kFound, kNoMatch, kUnreadable };
LookupResult tableLookup(const Hd_String& path, const Hd_String& key, bool systemNames, Hd_String& result);

struct StandardSize {
  double first = 0;
  double second = 0;
};
bool readStandardSizes(const Hd_String& path, std::vector<StandardSize>& sizes);

// d + u must be positive; otherwise the user is told with this text (and the result is still
// computed).
bool tolerancesValid(double down, double up);
Hd_String toleranceMessage(double down, double up);

// The standard size for `value` from `sizes` within the tolerances down / up; when no size fits,
// the value limited to [value - down, value + up] and rounded to `step` (see the definition).
double standardSizeWithTolerance(const std::vector<double>& sizes, double step, double value, double down,
                                 double up);

}  // namespace wk
