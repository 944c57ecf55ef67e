// GvAutoStandardsData: the general variables the standards evaluation substitutes into sheets,
// in two lists the general-variables dialog edits.
//
// The drawing list holds a name, a value and a filter per variable; the standards list a name, a
// value, an override and a filter. The lists of one kind are parallel: entry i of each belongs
// to variable i. A filter names the drawings and folders (relative to the library's "Macros\"
// folder) a variable applies to, joined by ";". Names begin with "gen_"; an empty name is an
// unused entry and is ignored by the evaluation.
#pragma once

#include "platform/hdcore/hd_string_array.h"

struct GvAutoStandardsData {
  Hd_StringArray dwgGenVars;
  Hd_StringArray dwgGenValues;
  Hd_StringArray dwgGenFilters;
  Hd_StringArray stdGenVars;
  Hd_StringArray stdGenValues;
  Hd_StringArray stdGenOverrides;
  Hd_StringArray stdGenFilters;

  bool operator==(const GvAutoStandardsData&) const = default;
};
