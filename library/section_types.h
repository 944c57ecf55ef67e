// The 24 built-in section types: their names, the labels combo boxes show for them, their
// picture base names and the names of their value columns, and the conversions between a
// table's section template and a combo text.
//
// A section template is a type number written as decimal text ("1".."24") or the file name of a
// template drawing, recognised by ending in ".dwg" (letter case ignored). Names and value
// column names are dialog texts (dialString) in the working language.
//
// - sectionTypeLabel(n) = "<" + sectionTypeName(n) + ">"; sectionTypeFromLabel gives 1..24 for
//   an exact label, else -1.
// - templateToLabel: a type template gives its label (text that does not parse gives type 0,
//   the label "<>"), a drawing its own name.
// - labelToTemplate: a drawing name stays; a type label gives its number; any other text gives
//   the `fallback` (the template the table had), never "-1".
#pragma once

#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

inline constexpr int kSectionTypeCount = 24;

bool isTypeTemplate(const Hd_String& sectionTemplate);
Hd_String sectionTypeName(int type);
Hd_String sectionTypeLabel(int type);
int sectionTypeFromLabel(const Hd_String& label);
Hd_String templateToLabel(const Hd_String& sectionTemplate);
Hd_String labelToTemplate(const Hd_String& comboText, const Hd_String& fallback);
// The value column names of the type, empty texts left out; none for an unknown type.
Hd_StringArray sectionValueNames(int type);
// The picture base name of the type ("ProfSectionI"), empty for an unknown type.
Hd_String sectionTypeBitmap(int type);
