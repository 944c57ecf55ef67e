// Hd_StringArray: an Hd_Array of Hd_String with searches that take the case flag
// (true = exact, false = letter case ignored).
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"

class HDCORE_API Hd_StringArray : public Hd_Array<Hd_String> {
 public:
  using Hd_Array<Hd_String>::Hd_Array;
  using Hd_Array<Hd_String>::find;
  using Hd_Array<Hd_String>::contains;

  // Index of the first entry equal to `text`, or -1.
  int find(const Hd_String& text, bool caseSensitive) const;
  bool contains(const Hd_String& text, bool caseSensitive) const { return find(text, caseSensitive) >= 0; }
  // The same search under the name the module's code uses for it.
  int findAt(const Hd_String& text, bool caseSensitive = false) const { return find(text, caseSensitive); }
  // Natural order (see sortArray in string_helpers.h).
  void sort();
};
