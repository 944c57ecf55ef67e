// Hd_PropertiesList: a typed key-value list (int, double, string) kept in key order of first
// setting, read from and written to a text file.
//
// File layout (UTF-8), one property a line after the header:
//
//   WK properties 1
//   i width=120
//   d ratio=0.25
//   s caption=Base plate\nwith a line break
//
// Keys and string values escape "\" as "\\", line break "\n", carriage return "\r", tab "\t";
// keys also escape "=" as "\=". Doubles are written so that they read back exactly. Reading a
// malformed or truncated file fails and leaves the list as it was. A second line for the same key
// replaces the first. Keys compare exactly.
#pragma once

#include <string>
#include <vector>

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"

class HDCORE_API Hd_PropertiesList {
 public:
  enum class Type { kInt, kDouble, kString };

  Hd_PropertiesList() = default;
  virtual ~Hd_PropertiesList() = default;
  Hd_PropertiesList(const Hd_PropertiesList&) = default;
  Hd_PropertiesList& operator=(const Hd_PropertiesList&) = default;

  bool readFromFile(const Hd_String& path);
  bool writeToFile(const Hd_String& path) const;
  // The same text form, for callers that keep the list elsewhere.
  bool readFromText(const std::wstring& text);
  std::wstring toText() const;

  // A getter succeeds only when the key exists with that type; `value` is untouched otherwise.
  bool getProperty(const Hd_String& key, int& value) const;
  bool getProperty(const Hd_String& key, double& value) const;
  bool getProperty(const Hd_String& key, Hd_String& value) const;
  // A setter replaces any earlier value of the key, whatever its type.
  void setProperty(const Hd_String& key, int value);
  void setProperty(const Hd_String& key, double value);
  void setProperty(const Hd_String& key, const Hd_String& value);
  void setProperty(const Hd_String& key, const wchar_t* value) { setProperty(key, Hd_String(value)); }

  bool hasProperty(const Hd_String& key) const { return indexOf(key) >= 0; }
  bool removeProperty(const Hd_String& key);
  int count() const { return static_cast<int>(items_.size()); }
  Hd_String keyAt(int i) const { return Hd_String(items_[static_cast<size_t>(i)].key); }
  void clear() { items_.clear(); }
  bool operator==(const Hd_PropertiesList& other) const;

 private:
  struct Item {
    std::wstring key;
    Type type = Type::kInt;
    int i = 0;
    double d = 0.0;
    std::wstring s;
  };
  int indexOf(const Hd_String& key) const;
  Item& slot(const Hd_String& key);

  std::vector<Item> items_;
};
