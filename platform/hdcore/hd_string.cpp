/*
 * Implements Hd_String over a std::wstring member, handing text, number and path work to the win::
 * and hd:: helpers. Positions are ints and searches give -1 when nothing is found. A negative
 * start or count is clamped or read as "to the end", and a start past the end gives an empty or -1
 * result. The extension members look only at the last path part that fileName gives, so a dot in a
 * folder name is never taken for an extension.
 */
#include "platform/hdcore/hd_string.h"

#include <cstdarg>

#include "platform/cad/wide_format.h"
#include "platform/hdcore/number_text.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

Hd_String::Hd_String(int value) : s_(std::to_wstring(value)) {}

Hd_String::Hd_String(double value, int decimals, bool stripZeros) : s_(hd::formatFixed(value, decimals, stripZeros)) {}

Hd_String Hd_String::fromUtf8(std::string_view bytes) { return Hd_String(win::fromUtf8(bytes)); }

Hd_String Hd_String::format(const wchar_t* fmt, ...) {
  va_list args;
  // va_end comes after formatWideV has finished reading the arguments.
  va_start(args, fmt);
  Hd_String out(cad::formatWideV(fmt, args));
  va_end(args);
  return out;
}

std::string Hd_String::toUtf8() const { return win::toUtf8(s_); }

bool Hd_String::equal(const Hd_String& other, bool caseSensitive) const {
  return caseSensitive ? s_ == other.s_ : win::equalsIgnoreCase(s_, other.s_);
}

int Hd_String::find(const Hd_String& sub, int start, bool caseSensitive) const {
  if (start < 0) start = 0;
  // A start equal to length() still searches, so an empty `sub` is found there; only a start past
  // the end gives -1.
  if (start > length()) return -1;
  if (caseSensitive) {
    const size_t pos = s_.find(sub.s_, static_cast<size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
  }
  const std::wstring hay = win::toLower(s_);
  const size_t pos = hay.find(win::toLower(sub.s_), static_cast<size_t>(start));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int Hd_String::findChar(wchar_t c, int start) const {
  if (start < 0) start = 0;
  // Unlike find, a start equal to length() gives -1 at once.
  if (start >= length()) return -1;
  const size_t pos = s_.find(c, static_cast<size_t>(start));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int Hd_String::findLastChar(wchar_t c) const {
  const size_t pos = s_.rfind(c);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

bool Hd_String::startsWith(const Hd_String& prefix, bool caseSensitive) const {
  if (prefix.length() > length()) return false;
  return substr(0, prefix.length()).equal(prefix, caseSensitive);
}

bool Hd_String::endsWith(const Hd_String& suffix, bool caseSensitive) const {
  if (suffix.length() > length()) return false;
  // Example: "plan.DWG" ends with ".dwg" when case is ignored, because substr(4) is ".DWG".
  return substr(length() - suffix.length()).equal(suffix, caseSensitive);
}

Hd_String Hd_String::substr(int start, int count) const {
  if (start < 0) start = 0;
  if (start >= length()) return {};
  // A negative count takes everything to the end.
  const size_t n = count < 0 ? std::wstring::npos : static_cast<size_t>(count);
  return Hd_String(s_.substr(static_cast<size_t>(start), n));
}

Hd_String Hd_String::right(int count) const {
  if (count <= 0) return {};
  if (count >= length()) return *this;
  return substr(length() - count);
}

bool Hd_String::splitAtSymbol(wchar_t symbol, Hd_String& leftPart, Hd_String& rightPart) const {
  const int pos = findChar(symbol);
  if (pos < 0) {
    leftPart = *this;
    rightPart = Hd_String();
    return false;
  }
  // Only the first occurrence splits: "a=b=c" at '=' gives "a" and "b=c". The parts are built in
  // locals before assignment, so leftPart or rightPart may be this same string.
  Hd_String l = substr(0, pos);
  Hd_String r = substr(pos + 1);
  leftPart = std::move(l);
  rightPart = std::move(r);
  return true;
}

Hd_String& Hd_String::stripLeading(wchar_t symbol) {
  size_t i = 0;
  while (i < s_.size() && s_[i] == symbol) ++i;
  s_.erase(0, i);
  return *this;
}

Hd_String& Hd_String::stripTrailing(wchar_t symbol) {
  while (!s_.empty() && s_.back() == symbol) s_.pop_back();
  return *this;
}

Hd_String Hd_String::upper() const { return Hd_String(win::toUpper(s_)); }
Hd_String Hd_String::lower() const { return Hd_String(win::toLower(s_)); }
Hd_String& Hd_String::MakeUpper() {
  s_ = win::toUpper(s_);
  return *this;
}
Hd_String& Hd_String::MakeLower() {
  s_ = win::toLower(s_);
  return *this;
}

int Hd_String::replace(const Hd_String& from, const Hd_String& to, bool caseSensitive) {
  // An empty `from` would match at the same position forever, because pos would never advance.
  if (from.isEmpty()) return 0;
  int count = 0;
  std::wstring out;
  int pos = 0;
  while (true) {
    const int hit = find(from, pos, caseSensitive);
    if (hit < 0) break;
    out.append(s_, static_cast<size_t>(pos), static_cast<size_t>(hit - pos));
    out += to.s_;
    // The search resumes after the matched text, so matches never overlap and inserted text is
    // never searched again. Example: "aaa" with "aa" replaced by "b" gives "ba" and a count of 1.
    pos = hit + from.length();
    ++count;
  }
  // With no match the string stays unchanged.
  if (count == 0) return 0;
  out.append(s_, static_cast<size_t>(pos), std::wstring::npos);
  s_.swap(out);
  return count;
}

Hd_String Hd_String::fileName() const { return Hd_String(win::fileNameOf(s_)); }

Hd_String Hd_String::fileNameWithoutExtension() const {
  const Hd_String name = fileName();
  // Only the last dot counts: "a.tar.gz" gives "a.tar".
  const int dot = name.findLastChar(L'.');
  return dot < 0 ? name : name.substr(0, dot);
}

Hd_String Hd_String::folder() const { return Hd_String(win::folderOf(s_)); }

Hd_String Hd_String::extension() const {
  const Hd_String name = fileName();
  const int dot = name.findLastChar(L'.');
  return dot < 0 ? Hd_String() : name.substr(dot + 1);
}

Hd_String Hd_String::changeExtension(const Hd_String& ext) const {
  Hd_String bare = ext;
  // Leading dots are stripped, so ".pdf" and "pdf" both give exactly one dot.
  bare.stripLeading(L'.');
  const Hd_String name = fileName();
  const int dot = name.findLastChar(L'.');
  // Keeps the folder and the file name up to its last dot. Example: "C:\d\plan.dwg" with "pdf" has
  // name "plan.dwg" and dot 4, so the stem length is 13 - 8 + 4 = 9 ("C:\d\plan") and the result
  // is "C:\d\plan.pdf".
  const Hd_String stem = dot < 0 ? *this : substr(0, length() - name.length() + dot);
  // An empty extension removes the old one and adds no dot.
  return bare.isEmpty() ? stem : stem + L"." + bare;
}

double Hd_String::toDouble() const { return hd::leadingNumber(s_); }
int Hd_String::toInt() const { return hd::leadingInt(s_); }
bool Hd_String::isNumber() const { return hd::isNumberText(s_); }
