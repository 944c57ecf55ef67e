// Helpers on texts and lists of texts.
//
// Choices that callers depend on:
// - strToArr splits at every occurrence of the separator and keeps empty parts ("a;;b" gives
//   three parts); an empty text gives an empty list. splitString instead splits at any of a set
//   of characters and drops empty parts, as a tokenizer does.
// - getDuplicates reports, for every text that occurs more than once, the indexes of its later
//   occurrences (the first one stays), in ascending order.
// - Natural order (sortArray, ObjectExportAddToSorted): runs of digits compare as numbers, other
//   characters ignoring case; ties keep their order ("HEA100" < "HEA120" < "HEA1000").
// - getAlfabet gives the grid's column letters: 1 -> "A", 26 -> "Z", 27 -> "AA"; 0 or less "".
// - findNonExistingString returns base when the list does not hold it (ignoring case), else
//   base followed by the smallest number from 1 that makes it new.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

// The separator of cells inside one line of a row file ("¿").
inline constexpr wchar_t kRowSeparator = L'\u00bf';

HDCORE_API void strToArr(const Hd_String& text, const Hd_String& separator, Hd_StringArray& out);
HDCORE_API Hd_String arrToStr(const Hd_StringArray& items, const Hd_String& separator);
HDCORE_API void splitString(const Hd_String& text, const Hd_String& separators, Hd_StringArray& out);
// Splits at the first `symbol`; false when it does not occur (left = text, right empty).
HDCORE_API bool splitStringAtSymbol(const Hd_String& text, wchar_t symbol, Hd_String& left, Hd_String& right);
// Rows of cells to lines with the cells joined by "¿", and back.
HDCORE_API void arrArrToArr(const Hd_Array<Hd_StringArray>& rows, Hd_StringArray& lines);
HDCORE_API void arrToArrArr(const Hd_StringArray& lines, Hd_Array<Hd_StringArray>& rows);
// Up to five texts as a list, empty ones left out.
HDCORE_API Hd_StringArray stringArr(const Hd_String& a, const Hd_String& b = {}, const Hd_String& c = {},
                                    const Hd_String& d = {}, const Hd_String& e = {});

HDCORE_API void getDuplicates(const Hd_StringArray& items, bool caseSensitive, Hd_Array<int>& indexes);
HDCORE_API bool hasDuplicates(const Hd_StringArray& items, bool caseSensitive);
HDCORE_API Hd_String findNonExistingString(const Hd_StringArray& items, const Hd_String& base);
// Position of the first digit in the text; false when there is none.
HDCORE_API bool findFirstNumbers(const Hd_String& text, int& position);
// The text without the digits at its end ("M16x40" stays, "Plate12" -> "Plate").
HDCORE_API Hd_String stripNumbersAtEnd(const Hd_String& text);
HDCORE_API Hd_String getAlfabet(int column);

// Three-way natural comparison (see above).
HDCORE_API int naturalCompare(const Hd_String& a, const Hd_String& b);
HDCORE_API void sortArray(Hd_StringArray& items);
// Inserts `text` into the naturally sorted list after the entries that do not sort after it;
// returns the position it took.
HDCORE_API int ObjectExportAddToSorted(Hd_StringArray& sorted, const Hd_String& text);

// Wide text to 8-bit (Windows-1252; characters without an 8-bit form become '?').
HDCORE_API std::string GvW2A(const Hd_String& text);

namespace hd {
// "line L, column C" of the byte at `byteOffset` (0-based) of a UTF-8 text, both counted from 1 and
// the column in characters; an offset past the end names the end. For messages about files.
HDCORE_API std::string lineAndColumn(std::string_view text, std::size_t byteOffset);
}  // namespace hd

// Removes every element equal to `value`.
template <typename T>
void removeAll(Hd_Array<T>& items, const T& value) {
  for (int i = items.length() - 1; i >= 0; --i) {
    if (items[i] == value) items.removeAt(i);
  }
}
