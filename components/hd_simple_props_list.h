// Hd_SimplePropsList: a small ordered list of typed key-value entries with a text form, used for
// the print settings of a sheet (kept in a cell tag and in print settings files).
//
// A value has a type and one payload: 0 none, 1 double, 2 int (also bools as 0/1), 3 long,
// 4 string; only type 4 holds a string. Keys compare ignoring letter case; the first matching
// entry counts. Setting an existing key replaces its value in place; an empty key is ignored.
//
// Text form: every entry is key, separator, type (decimal), separator, value text, separator,
// with nothing between entries; the separator is U+00A4 "¤". Value texts: none "", double
// "%.2f", int and long decimal, string as it is. Reading cuts at every separator and makes an
// entry of every three fields (key, type, value) in order, converting the value by its type
// (1 a floating-point parse, 2 and 3 integer parses of the leading number, 4 the text, any other
// type gives type 0); text after the last separator and an incomplete last group are ignored.
// Reading a string clears the list first; an empty string gives false, a string beginning with
// the separator gives an empty list.
//
// File form: the same layout byte-wise, the separator being the byte 0xA4 and every other byte
// one character of Windows-1252. Bytes are read exactly as they are (no line-end translation).
// There is no file writer: such files are made outside this system.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/hdcore/hd_string.h"

struct Hd_SimplePropValue {
  enum Type { kNone = 0, kDouble = 1, kInt = 2, kLong = 3, kString = 4 };
  int type = kNone;
  double d = 0.0;
  int i = 0;
  std::int64_t l = 0;
  Hd_String s;

  static Hd_SimplePropValue none() { return {}; }
  static Hd_SimplePropValue ofDouble(double v) {
    Hd_SimplePropValue p;
    p.type = kDouble;
    p.d = v;
    return p;
  }
  static Hd_SimplePropValue ofInt(int v) {
    Hd_SimplePropValue p;
    p.type = kInt;
    p.i = v;
    return p;
  }
  static Hd_SimplePropValue ofLong(std::int64_t v) {
    Hd_SimplePropValue p;
    p.type = kLong;
    p.l = v;
    return p;
  }
  static Hd_SimplePropValue ofString(const Hd_String& v) {
    Hd_SimplePropValue p;
    p.type = kString;
    p.s = v;
    return p;
  }
  // The value's text in the text form.
  Hd_String text() const;
  bool operator==(const Hd_SimplePropValue& o) const {
    return type == o.type && d == o.d && i == o.i && l == o.l && s == o.s;
  }
};

class Hd_SimplePropsList {
 public:
  static constexpr wchar_t kSeparator = L'\u00A4';
  static constexpr char kFileSeparator = static_cast<char>(0xA4);

  struct Entry {
    Hd_String key;
    Hd_SimplePropValue value;
  };

  Hd_SimplePropsList() = default;
  virtual ~Hd_SimplePropsList();
  Hd_SimplePropsList(const Hd_SimplePropsList&) = default;
  Hd_SimplePropsList& operator=(const Hd_SimplePropsList&) = default;

  void clear() { entries_.clear(); }
  // The index of the first entry with the key (ignoring case), or -1.
  int find(const Hd_String& key) const;
  void set(const Hd_String& key, const Hd_SimplePropValue& value);
  // False (value untouched) when the key is missing.
  bool get(const Hd_String& key, Hd_SimplePropValue& value) const;

  void setBool(const Hd_String& key, bool value) { set(key, Hd_SimplePropValue::ofInt(value ? 1 : 0)); }
  void setInt(const Hd_String& key, int value) { set(key, Hd_SimplePropValue::ofInt(value)); }
  void setString(const Hd_String& key, const Hd_String& value) { set(key, Hd_SimplePropValue::ofString(value)); }
  // Succeed only for type 2 (bool: the value is not 0) or type 4; a failed get leaves the
  // output false, 0 or empty.
  bool getBool(const Hd_String& key, bool& value) const;
  bool getInt(const Hd_String& key, int& value) const;
  bool getString(const Hd_String& key, Hd_String& value) const;

  bool readFile(const Hd_String& path);
  // The bytes of a file in the file form (what readFile does once the file is read).
  void readFileBytes(std::string_view bytes);
  bool readText(const Hd_String& text);
  Hd_String writeText() const;

  int length() const { return static_cast<int>(entries_.size()); }
  const Entry& at(int index) const { return entries_[static_cast<std::size_t>(index)]; }

 private:
  // Groups fields cut at `separator` into entries (appended in order).
  void readFields(const std::wstring& text);

  std::vector<Entry> entries_;
};
