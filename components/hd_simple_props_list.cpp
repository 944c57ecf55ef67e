/*
 * Implements the typed property list. set and the typed getters work on an ordered vector of
 * entries, found by a case-insensitive linear search. The text reader and the file reader both
 * turn their input into one wide string, which readFields cuts into key, type and value triples.
 * writeText produces the same triple layout, with each value rendered by Hd_SimplePropValue::text.
 */
#include "components/hd_simple_props_list.h"

#include <cstdio>
#include <limits>

#include "platform/win/files.h"
#include "platform/win/text.h"

namespace {

// The leading integer of a text (after blanks, with a sign), clamped to 64 bits; 0 when none.
std::int64_t leadingLong(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t v = 0;
  bool saturated = false;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    const int digit = text[i] - L'0';
    // v*10+digit stays at or below kMax exactly when v <= (kMax-digit)/10. Once that fails, the
    // remaining digits are read but ignored. Example: "  -12x" reads 12, stops at the x and gives
    // -12.
    if (v > (kMax - digit) / 10) saturated = true;
    if (!saturated) v = v * 10 + digit;
  }
  if (saturated) return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
  return negative ? -v : v;
}

}  // namespace

Hd_String Hd_SimplePropValue::text() const {
  switch (type) {
    case kDouble: {
      char buf[400];
      // %.2f prints 2.5 as "2.50". Even 1e308 prints 309 integer digits plus ".00", which fits the
      // 400-char buffer.
      std::snprintf(buf, sizeof buf, "%.2f", d);
      return Hd_String(win::fromUtf8(buf));
    }
    case kInt: return Hd_String(i);
    case kLong: return Hd_String(std::to_wstring(l));
    case kString: return s;
    default: return Hd_String();
  }
}

Hd_SimplePropsList::~Hd_SimplePropsList() = default;

int Hd_SimplePropsList::find(const Hd_String& key) const {
  // A linear scan. With duplicate keys left by reading, only the first is found, and set replaces
  // only that one.
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    if (entries_[k].key.equal(key, false)) return static_cast<int>(k);
  }
  return -1;
}

void Hd_SimplePropsList::set(const Hd_String& key, const Hd_SimplePropValue& value) {
  if (key.isEmpty()) return;
  Hd_SimplePropValue v = value;
  // Clearing s keeps the rule that only type 4 carries a string, so operator== and text see no
  // leftover.
  if (v.type != Hd_SimplePropValue::kString) v.s = Hd_String();
  const int k = find(key);
  if (k >= 0) entries_[static_cast<std::size_t>(k)].value = v;
  else entries_.push_back(Entry{key, v});
}

bool Hd_SimplePropsList::get(const Hd_String& key, Hd_SimplePropValue& value) const {
  const int k = find(key);
  if (k < 0) return false;
  value = entries_[static_cast<std::size_t>(k)].value;
  return true;
}

bool Hd_SimplePropsList::getBool(const Hd_String& key, bool& value) const {
  value = false;
  Hd_SimplePropValue v;
  if (!get(key, v) || v.type != Hd_SimplePropValue::kInt) return false;
  value = v.i != 0;
  return true;
}

bool Hd_SimplePropsList::getInt(const Hd_String& key, int& value) const {
  value = 0;
  Hd_SimplePropValue v;
  if (!get(key, v) || v.type != Hd_SimplePropValue::kInt) return false;
  value = v.i;
  return true;
}

bool Hd_SimplePropsList::getString(const Hd_String& key, Hd_String& value) const {
  value = Hd_String();
  Hd_SimplePropValue v;
  if (!get(key, v) || v.type != Hd_SimplePropValue::kString) return false;
  value = v.s;
  return true;
}

void Hd_SimplePropsList::readFields(const std::wstring& text) {
  std::vector<std::wstring> group;
  std::wstring field;
  for (wchar_t ch : text) {
    if (ch != kSeparator) {
      field += ch;
      continue;
    }
    // Empty fields count too. Example: "a¤2¤5¤b¤4¤x¤tail" makes a (int 5) and b (string "x");
    // "tail" has no closing separator and is dropped.
    group.push_back(std::move(field));
    field.clear();
    if (group.size() < 3) continue;
    Entry e;
    e.key = group[0];
    const int type = Hd_String(group[1]).toInt();
    const Hd_String value(group[2]);
    switch (type) {
      case Hd_SimplePropValue::kDouble: e.value = Hd_SimplePropValue::ofDouble(value.toDouble()); break;
      case Hd_SimplePropValue::kInt: e.value = Hd_SimplePropValue::ofInt(value.toInt()); break;
      case Hd_SimplePropValue::kLong: e.value = Hd_SimplePropValue::ofLong(leadingLong(value.str())); break;
      case Hd_SimplePropValue::kString: e.value = Hd_SimplePropValue::ofString(value); break;
      default: break;  // type 0
    }
    entries_.push_back(std::move(e));
    group.clear();
  }
}

bool Hd_SimplePropsList::readText(const Hd_String& text) {
  clear();
  if (text.isEmpty()) return false;
  if (text.at(0) == kSeparator) return true;
  readFields(text.str());
  return true;
}

bool Hd_SimplePropsList::readFile(const Hd_String& path) {
  clear();
  if (path.isEmpty()) return false;
  std::string bytes;
  if (!win::readBytes(path.str(), bytes)) return false;
  readFileBytes(bytes);
  return true;
}

void Hd_SimplePropsList::readFileBytes(std::string_view bytes) {
  // Cleared here as well, because callers may pass bytes in directly without going through
  // readFile.
  clear();
  // Windows-1252 maps 0xA4 to U+00A4, so the separator byte becomes the separator character.
  readFields(win::from8bit(bytes));
}

Hd_String Hd_SimplePropsList::writeText() const {
  std::wstring out;
  for (const Entry& e : entries_) {
    out += e.key.str();
    out += kSeparator;
    // The type is written as its number, which readFields parses back with toInt.
    out += std::to_wstring(e.value.type);
    out += kSeparator;
    out += e.value.text().str();
    out += kSeparator;
  }
  return Hd_String(out);
}
