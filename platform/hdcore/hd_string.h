// Hd_String: the core's wide text type, with value semantics.
//
// Contracts the rest of the system relies on:
// - equal(other, caseSensitive): true = exact comparison, false = letter case ignored.
// - Positions are 0-based; a search that finds nothing returns -1.
// - Hd_String(double, decimals, stripZeros) writes the number with `decimals` decimals (see
//   number_text.h for the rounding rule); stripZeros = true removes trailing zeros and a bare
//   decimal point, false keeps exactly `decimals` decimals.
// - toDouble / toInt take the leading numeric part and give 0 when there is none.
// - isNumber is the test that decides whether a value is written with or without quotes: the
//   whole text is one number, without blanks.
// - stripLeading removes the given symbol from the start only; the end of the text is kept as
//   it stands.
#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "platform/hdcore/export.h"

class HDCORE_API Hd_String {
 public:
  Hd_String() = default;
  Hd_String(const wchar_t* text) : s_(text == nullptr ? L"" : text) {}  // NOLINT: implicit by design
  Hd_String(std::wstring text) : s_(std::move(text)) {}                // NOLINT
  explicit Hd_String(std::wstring_view text) : s_(text) {}
  explicit Hd_String(int value);
  Hd_String(double value, int decimals, bool stripZeros = false);

  static Hd_String fromUtf8(std::string_view bytes);
  // printf-style, with the desktop's wide conventions ("%s" takes a const wchar_t*).
  static Hd_String format(const wchar_t* fmt, ...);

  const std::wstring& str() const { return s_; }
  std::wstring& str() { return s_; }
  const wchar_t* c_str() const { return s_.c_str(); }
  std::string toUtf8() const;
  int length() const { return static_cast<int>(s_.size()); }
  bool isEmpty() const { return s_.empty(); }
  // The character at `i`, or 0 outside the text.
  wchar_t at(int i) const { return i >= 0 && i < length() ? s_[static_cast<size_t>(i)] : L'\0'; }

  bool equal(const Hd_String& other, bool caseSensitive) const;
  bool operator==(const Hd_String& other) const { return s_ == other.s_; }
  bool operator==(const wchar_t* other) const { return s_ == (other == nullptr ? L"" : other); }
  std::strong_ordering operator<=>(const Hd_String& other) const { return s_ <=> other.s_; }

  Hd_String operator+(const Hd_String& other) const { return Hd_String(s_ + other.s_); }
  Hd_String operator+(const wchar_t* other) const { return *this + Hd_String(other); }
  Hd_String operator+(wchar_t c) const { return Hd_String(s_ + c); }
  friend Hd_String operator+(const wchar_t* a, const Hd_String& b) { return Hd_String(a) + b; }
  Hd_String& operator+=(const Hd_String& other) {
    s_ += other.s_;
    return *this;
  }
  Hd_String& operator+=(wchar_t c) {
    s_ += c;
    return *this;
  }

  // First position of `sub` at or after `start`; -1 when absent. An empty `sub` is found at start.
  int find(const Hd_String& sub, int start = 0, bool caseSensitive = true) const;
  int findChar(wchar_t c, int start = 0) const;
  int findLastChar(wchar_t c) const;
  bool hasSubString(const Hd_String& sub, bool caseSensitive) const { return find(sub, 0, caseSensitive) >= 0; }
  bool startsWith(const Hd_String& prefix, bool caseSensitive = true) const;
  bool endsWith(const Hd_String& suffix, bool caseSensitive = true) const;

  // Up to `count` characters from `start` (count < 0: to the end); positions are clamped.
  Hd_String substr(int start, int count = -1) const;
  Hd_String left(int count) const { return substr(0, count); }
  Hd_String right(int count) const;
  // Splits at the first `symbol`: false (left = whole text, right empty) when it is absent.
  bool splitAtSymbol(wchar_t symbol, Hd_String& leftPart, Hd_String& rightPart) const;
  Hd_String& stripLeading(wchar_t symbol = L' ');
  Hd_String& stripTrailing(wchar_t symbol = L' ');
  Hd_String& trim() { return stripLeading().stripTrailing(); }

  // Case conversion with platform/win's case folding (independent of the process locale):
  // upper() / lower() give a converted copy, MakeUpper() / MakeLower() convert in place.
  Hd_String upper() const;
  Hd_String lower() const;
  Hd_String& MakeUpper();
  Hd_String& MakeLower();
  // Replaces every occurrence of `from` (non-empty), left to right; returns how many.
  int replace(const Hd_String& from, const Hd_String& to, bool caseSensitive = true);

  // Path parts of a Windows-style path ("\" or "/" separate).
  Hd_String fileName() const;                  // "c:\a\b.gvs" -> "b.gvs"
  Hd_String fileNameWithoutExtension() const;  // -> "b"
  Hd_String folder() const;                    // -> "c:\a\" (with the separator)
  Hd_String extension() const;                 // -> "gvs" (without the dot; "" when none)
  // Replaces the extension (given with or without its dot), or appends one when there is none.
  Hd_String changeExtension(const Hd_String& ext) const;

  double toDouble() const;
  int toInt() const;
  bool isNumber() const;

 private:
  std::wstring s_;
};
