/*
 * Splitting, joining, duplicate search and natural-order sorting of texts and text lists.
 * sortArray, ObjectExportAddToSorted and Hd_StringArray::sort all order by naturalCompare, so a
 * list keeps one order whichever of them builds it.
 */
#include "platform/hdcore/string_helpers.h"

#include <algorithm>
#include <unordered_map>

#include "platform/win/text.h"

// Example: "a;;b" with ";" finds ";" at 1, giving "a", then at 2, giving "". No hit follows, so
// the rest "b" is the last part. A trailing separator yields a final empty part.
void strToArr(const Hd_String& text, const Hd_String& separator, Hd_StringArray& out) {
  out.removeAll();
  if (text.isEmpty()) return;
  // An empty separator gives the whole text as one part.
  if (separator.isEmpty()) {
    out.append(text);
    return;
  }
  int pos = 0;
  while (true) {
    const int hit = text.find(separator, pos);
    if (hit < 0) {
      out.append(text.substr(pos));
      return;
    }
    out.append(text.substr(pos, hit - pos));
    pos = hit + separator.length();
  }
}

Hd_String arrToStr(const Hd_StringArray& items, const Hd_String& separator) {
  std::wstring out;
  for (int i = 0; i < items.length(); ++i) {
    if (i > 0) out += separator.str();
    out += items[i].str();
  }
  return Hd_String(std::move(out));
}

// Consecutive separators, or separators at either end, give no empty parts: ",a,,b," with ","
// yields "a" and "b".
void splitString(const Hd_String& text, const Hd_String& separators, Hd_StringArray& out) {
  out.removeAll();
  std::wstring cur;
  for (wchar_t c : text.str()) {
    if (separators.str().find(c) != std::wstring::npos) {
      if (!cur.empty()) out.append(Hd_String(cur));
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.append(Hd_String(cur));
}

bool splitStringAtSymbol(const Hd_String& text, wchar_t symbol, Hd_String& left, Hd_String& right) {
  return text.splitAtSymbol(symbol, left, right);
}

void arrArrToArr(const Hd_Array<Hd_StringArray>& rows, Hd_StringArray& lines) {
  lines.removeAll();
  // On the way back an empty line gives an empty row, because strToArr returns no parts for empty
  // text.
  for (const auto& row : rows) lines.append(arrToStr(row, Hd_String(std::wstring(1, kRowSeparator))));
}

void arrToArrArr(const Hd_StringArray& lines, Hd_Array<Hd_StringArray>& rows) {
  rows.removeAll();
  for (const auto& line : lines) {
    Hd_StringArray row;
    strToArr(line, Hd_String(std::wstring(1, kRowSeparator)), row);
    rows.append(row);
  }
}

Hd_StringArray stringArr(const Hd_String& a, const Hd_String& b, const Hd_String& c, const Hd_String& d,
                         const Hd_String& e) {
  Hd_StringArray out;
  for (const Hd_String* s : {&a, &b, &c, &d, &e}) {
    if (!s->isEmpty()) out.append(*s);
  }
  return out;
}

// emplace keeps the first index of each key. Every later hit is appended, so the indexes come out
// in ascending order.
void getDuplicates(const Hd_StringArray& items, bool caseSensitive, Hd_Array<int>& indexes) {
  indexes.removeAll();
  std::unordered_map<std::wstring, int> seen;
  for (int i = 0; i < items.length(); ++i) {
    const std::wstring key = caseSensitive ? items[i].str() : win::toLower(items[i].str());
    if (!seen.emplace(key, i).second) indexes.append(i);
  }
}

bool hasDuplicates(const Hd_StringArray& items, bool caseSensitive) {
  Hd_Array<int> indexes;
  getDuplicates(items, caseSensitive, indexes);
  return !indexes.isEmpty();
}

// Example: items {"Plate", "Plate1"} and base "plate". The base and then "plate1" are both found,
// ignoring case, so the result is "plate2".
Hd_String findNonExistingString(const Hd_StringArray& items, const Hd_String& base) {
  if (!items.contains(base, false)) return base;
  for (int n = 1;; ++n) {
    const Hd_String candidate = base + Hd_String(n);
    if (!items.contains(candidate, false)) return candidate;
  }
}

bool findFirstNumbers(const Hd_String& text, int& position) {
  for (int i = 0; i < text.length(); ++i) {
    if (text.at(i) >= L'0' && text.at(i) <= L'9') {
      position = i;
      return true;
    }
  }
  return false;
}

Hd_String stripNumbersAtEnd(const Hd_String& text) {
  int end = text.length();
  while (end > 0 && text.at(end - 1) >= L'0' && text.at(end - 1) <= L'9') --end;
  return text.substr(0, end);
}

// Bijective base 26, built from the last letter. For 28, (28 - 1) % 26 = 1 gives "B" and leaves 1,
// and 1 gives "A": "AB".
Hd_String getAlfabet(int column) {
  std::wstring out;
  while (column > 0) {
    const int rem = (column - 1) % 26;
    out.insert(out.begin(), static_cast<wchar_t>(L'A' + rem));
    column = (column - 1) / 26;
  }
  return Hd_String(std::move(out));
}

// Returns -1, 0 or 1. Digit runs compare by value, with leading zeros skipped but at least one
// digit kept, so "007" equals "7". For "HEA100" against "HEA1000" the runs have 3 and 4 digits, so
// the result is -1. Other characters compare lowercased, and a text that is a prefix of the other
// sorts first.
int naturalCompare(const Hd_String& a, const Hd_String& b) {
  const std::wstring& x = a.str();
  const std::wstring& y = b.str();
  size_t i = 0, j = 0;
  auto isDigit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
  while (i < x.size() && j < y.size()) {
    if (isDigit(x[i]) && isDigit(y[j])) {
      size_t ie = i, je = j;
      while (ie < x.size() && isDigit(x[ie])) ++ie;
      while (je < y.size() && isDigit(y[je])) ++je;
      // Compare the runs as numbers: skip leading zeros, then length, then digits.
      size_t is = i, js = j;
      while (is + 1 < ie && x[is] == L'0') ++is;
      while (js + 1 < je && y[js] == L'0') ++js;
      // After the zeros, a shorter run is the smaller number; only runs of equal length are
      // compared digit by digit.
      if (ie - is != je - js) return ie - is < je - js ? -1 : 1;
      const int c = x.compare(is, ie - is, y, js, je - js);
      if (c != 0) return c < 0 ? -1 : 1;
      i = ie;
      j = je;
      continue;
    }
    const wchar_t cx = win::toLower(x[i]);
    const wchar_t cy = win::toLower(y[j]);
    if (cx != cy) return cx < cy ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < x.size()) return 1;
  if (j < y.size()) return -1;
  return 0;
}

void sortArray(Hd_StringArray& items) {
  // stable_sort keeps texts that compare equal, such as "a" and "A", in their existing order.
  std::stable_sort(items.begin(), items.end(),
                   [](const Hd_String& a, const Hd_String& b) { return naturalCompare(a, b) < 0; });
}

// The linear scan steps past equal entries because of <=. For example, inserting "hea100" into
// {"HEA100", "HEA200"} puts it at position 1.
int ObjectExportAddToSorted(Hd_StringArray& sorted, const Hd_String& text) {
  int pos = 0;
  while (pos < sorted.length() && naturalCompare(sorted[pos], text) <= 0) ++pos;
  sorted.insertAt(pos, text);
  return pos;
}

std::string GvW2A(const Hd_String& text) { return win::to8bit(text.str()); }

// First match, or -1 when there is none.
int Hd_StringArray::find(const Hd_String& text, bool caseSensitive) const {
  for (int i = 0; i < length(); ++i) {
    if ((*this)[i].equal(text, caseSensitive)) return i;
  }
  return -1;
}

void Hd_StringArray::sort() { sortArray(*this); }

std::string hd::lineAndColumn(std::string_view text, std::size_t byteOffset) {
  const std::size_t stop = std::min(byteOffset, text.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < stop; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;  // continuation bytes of a character do not count
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
