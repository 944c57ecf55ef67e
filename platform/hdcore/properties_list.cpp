/*
 * Stores typed properties in a vector kept in order of first setting, found by linear exact key
 * comparison. Setters go through slot, which appends an item only for an unseen key, then
 * overwrite the whole item, so a key keeps its place even when its type changes. toText and
 * readFromText are inverse: each line holds a type letter, the escaped key, = and the value.
 */
#include "platform/hdcore/properties_list.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/win/escape.h"
#include "platform/win/files.h"
#include "platform/win/text.h"

namespace {

constexpr const wchar_t* kHeader = L"WK properties 1";

std::wstring doubleText(double v) {
  char buf[40];
  // %.17g gives enough digits for any double to parse back to the same value.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return win::fromUtf8(buf);
}

bool parseInt(const std::wstring& text, int& out) {
  const std::string a = win::toUtf8(text);
  if (a.empty()) return false;
  const auto r = std::from_chars(a.data(), a.data() + a.size(), out);
  // The whole text must be consumed, so 12x, 1.5 or surrounding blanks fail, as does a value
  // beyond the int range.
  return r.ec == std::errc() && r.ptr == a.data() + a.size();
}

bool parseDouble(const std::wstring& text, double& out) {
  const std::string a = win::toUtf8(text);
  if (a.empty()) return false;
  // The non-finite forms that printf writes for doubleText are matched by name before from_chars.
  if (a == "nan" || a == "-nan") {
    out = std::nan("");
    return true;
  }
  if (a == "inf" || a == "-inf") {
    out = a[0] == '-' ? -INFINITY : INFINITY;
    return true;
  }
  const auto r = std::from_chars(a.data(), a.data() + a.size(), out);
  return r.ec == std::errc() && r.ptr == a.data() + a.size();
}

}  // namespace

int Hd_PropertiesList::indexOf(const Hd_String& key) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].key == key.str()) return static_cast<int>(i);
  }
  return -1;
}

Hd_PropertiesList::Item& Hd_PropertiesList::slot(const Hd_String& key) {
  const int i = indexOf(key);
  if (i >= 0) return items_[static_cast<size_t>(i)];
  // A new key starts as an int 0 at the end of the list; the calling setter fills it in at once.
  items_.push_back(Item{key.str(), Type::kInt, 0, 0.0, {}});
  return items_.back();
}

bool Hd_PropertiesList::getProperty(const Hd_String& key, int& value) const {
  const int i = indexOf(key);
  if (i < 0 || items_[static_cast<size_t>(i)].type != Type::kInt) return false;
  value = items_[static_cast<size_t>(i)].i;
  return true;
}

bool Hd_PropertiesList::getProperty(const Hd_String& key, double& value) const {
  const int i = indexOf(key);
  if (i < 0 || items_[static_cast<size_t>(i)].type != Type::kDouble) return false;
  value = items_[static_cast<size_t>(i)].d;
  return true;
}

bool Hd_PropertiesList::getProperty(const Hd_String& key, Hd_String& value) const {
  const int i = indexOf(key);
  if (i < 0 || items_[static_cast<size_t>(i)].type != Type::kString) return false;
  value = Hd_String(items_[static_cast<size_t>(i)].s);
  return true;
}

void Hd_PropertiesList::setProperty(const Hd_String& key, int value) {
  Item& it = slot(key);
  // Assigning a whole Item clears the fields of the previous type, so a double set over a string
  // leaves no stale text.
  it = Item{key.str(), Type::kInt, value, 0.0, {}};
}

void Hd_PropertiesList::setProperty(const Hd_String& key, double value) {
  Item& it = slot(key);
  it = Item{key.str(), Type::kDouble, 0, value, {}};
}

void Hd_PropertiesList::setProperty(const Hd_String& key, const Hd_String& value) {
  Item& it = slot(key);
  it = Item{key.str(), Type::kString, 0, 0.0, value.str()};
}

bool Hd_PropertiesList::removeProperty(const Hd_String& key) {
  const int i = indexOf(key);
  if (i < 0) return false;
  // Later items move up one place, shifting the indices keyAt uses.
  items_.erase(items_.begin() + i);
  return true;
}

bool Hd_PropertiesList::operator==(const Hd_PropertiesList& other) const {
  // Comparison is by position, so the same properties set in another order compare unequal; only
  // the field of each item's type counts, and two NaN doubles count as equal.
  if (items_.size() != other.items_.size()) return false;
  for (size_t k = 0; k < items_.size(); ++k) {
    const Item& a = items_[k];
    const Item& b = other.items_[k];
    if (a.key != b.key || a.type != b.type) return false;
    if (a.type == Type::kInt && a.i != b.i) return false;
    if (a.type == Type::kDouble && !(a.d == b.d || (std::isnan(a.d) && std::isnan(b.d)))) return false;
    if (a.type == Type::kString && a.s != b.s) return false;
  }
  return true;
}

std::wstring Hd_PropertiesList::toText() const {
  std::wstring out = std::wstring(kHeader) + L"\n";
  for (const Item& it : items_) {
    // The extra = argument escapes = in a key, so the first unescaped = on a line ends the key.
    const std::wstring key = win::escapeText(it.key, L"=");
    switch (it.type) {
      case Type::kInt: out += L"i " + key + L"=" + std::to_wstring(it.i) + L"\n"; break;
      case Type::kDouble: out += L"d " + key + L"=" + doubleText(it.d) + L"\n"; break;
      case Type::kString: out += L"s " + key + L"=" + win::escapeText(it.s) + L"\n"; break;
    }
  }
  return out;
}

bool Hd_PropertiesList::readFromText(const std::wstring& text) {
  // A file is complete only with its header and a line break after every property.
  const size_t firstEnd = text.find(L'\n');
  if (firstEnd == std::wstring::npos || text.back() != L'\n') return false;
  std::wstring header = text.substr(0, firstEnd);
  // A header ending in \r, as from a file with CRLF line breaks, is accepted.
  if (!header.empty() && header.back() == L'\r') header.pop_back();
  if (header != kHeader) return false;
  Hd_PropertiesList parsed;
  size_t lineStart = firstEnd + 1;
  while (lineStart < text.size()) {
    // The text ends in a line break, so find always succeeds here.
    const size_t lineEnd = text.find(L'\n', lineStart);
    std::wstring line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (line.empty()) continue;
    // A line needs a type letter, a space and at least one more character; blank lines were
    // skipped just above.
    if (line.size() < 3 || line[1] != L' ') return false;
    size_t pos = 2;
    std::wstring key, value;
    if (!win::unescapeText(line, pos, L'=', key, L"=")) return false;
    const std::wstring raw = line.substr(pos + 1);
    switch (line[0]) {
      case L'i': {
        int v = 0;
        if (!parseInt(raw, v)) return false;
        // A repeated key goes through setProperty, so the later value wins at the first one's
        // position.
        parsed.setProperty(Hd_String(key), v);
        break;
      }
      case L'd': {
        double v = 0;
        if (!parseDouble(raw, v)) return false;
        parsed.setProperty(Hd_String(key), v);
        break;
      }
      case L's':
        if (!win::unescapeAll(raw, value)) return false;
        parsed.setProperty(Hd_String(key), Hd_String(value));
        break;
      default: return false;
    }
  }
  *this = std::move(parsed);
  return true;
}

bool Hd_PropertiesList::readFromFile(const Hd_String& path) {
  std::string bytes;
  if (!win::readBytes(path.str(), bytes)) return false;
  std::wstring text;
  if (!win::decodeUtf8(bytes, text)) return false;
  return readFromText(text);
}

bool Hd_PropertiesList::writeToFile(const Hd_String& path) const { return win::writeUtf8Atomic(path.str(), toText()); }
