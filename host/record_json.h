// Records as JSON for `wkhost dialog`: one small, strict schema per record type.
//
// A schema lists a record's keys in the order they are written, each bound to a member of the
// record with the codec of the member's type (JsonCodec below). Reading is strict: the record
// must be an object; a key the schema does not know, a key given twice, a value of the wrong type
// or out of range is refused with its JSON path and what is wrong
// ("$.rows[2][1]: expected a string, found number"); a missing key leaves the member as a
// default-constructed record has it, unless the schema marks the key required. A refused record
// leaves the caller's record as it was. Writing gives every key, in schema order.
//
//   RecordSchema<NewRow>()
//       .field("name", &NewRow::name)                              // a string
//       .choice("kind", &NewRow::kind, {"Input", "Output", "Local"})  // an int as one of names
//       .field("required", &NewRow::required);                     // true or false
//
// Codecs exist for std::wstring and Hd_String (strings), bool, int (any whole number that fits;
// `integer` narrows the range), double (any finite number), and lists of them (std::vector,
// Hd_Array, Hd_StringArray), lists of lists included. A record type with other members adds a
// JsonCodec specialization beside its schema.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

namespace host {

using Json = nlohmann::ordered_json;

// Parses the text of a JSON file. False with "line L, column C: not valid JSON: ..." for a syntax
// error, or "$.path: the key appears twice" for a duplicate key; `out` is then unchanged.
bool parseJson(std::string_view text, Json& out, std::string& error);
// Pretty-printed (two blanks), keys in their order, a line break at the end.
std::string jsonText(const Json& j);

// JSON paths: "$", "$.rows", "$.rows[2]", "$[\"odd key\"]".
std::string keyPath(const std::string& parent, std::string_view key);
std::string indexPath(const std::string& parent, size_t index);

// The reason for a value of the wrong type: "expected a string, found number".
std::string expected(const char* what, const Json& found);

template <typename T>
struct JsonCodec;

template <>
struct JsonCodec<std::wstring> {
  static bool read(const Json& j, const std::string& path, std::wstring& out, std::string& error);
  static Json write(const std::wstring& v);
};

template <>
struct JsonCodec<Hd_String> {
  static bool read(const Json& j, const std::string& path, Hd_String& out, std::string& error) {
    return JsonCodec<std::wstring>::read(j, path, out.str(), error);
  }
  static Json write(const Hd_String& v) { return JsonCodec<std::wstring>::write(v.str()); }
};

template <>
struct JsonCodec<bool> {
  static bool read(const Json& j, const std::string& path, bool& out, std::string& error);
  static Json write(bool v) { return v; }
};

// A whole number in [lo, hi].
bool readInteger(const Json& j, const std::string& path, long long lo, long long hi, long long& out,
                 std::string& error);

template <>
struct JsonCodec<int> {
  static bool read(const Json& j, const std::string& path, int& out, std::string& error) {
    long long v = 0;
    if (!readInteger(j, path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v, error)) return false;
    out = static_cast<int>(v);
    return true;
  }
  static Json write(int v) { return v; }
};

template <>
struct JsonCodec<double> {
  static bool read(const Json& j, const std::string& path, double& out, std::string& error);
  static Json write(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
};

// Lists: std::vector<T>, Hd_Array<T>, Hd_StringArray.
template <typename List, typename T>
struct JsonListCodec {
  static bool read(const Json& j, const std::string& path, List& out, std::string& error) {
    if (!j.is_array()) {
      error = path + ": " + expected("a list", j);
      return false;
    }
    List read;
    for (size_t i = 0; i < j.size(); ++i) {
      T item{};
      if (!JsonCodec<T>::read(j[i], indexPath(path, i), item, error)) return false;
      read.push_back(std::move(item));
    }
    out = std::move(read);
    return true;
  }
  static Json write(const List& v) {
    Json out = Json::array();
    for (const T& item : v) out.push_back(JsonCodec<T>::write(item));
    return out;
  }
};

template <typename T>
struct JsonCodec<std::vector<T>> : JsonListCodec<std::vector<T>, T> {};

// Hd_Array appends instead of push_back: it reads through a vector and writes as any list.
template <typename List, typename T>
struct JsonHdArrayCodec : JsonListCodec<List, T> {
  static bool read(const Json& j, const std::string& path, List& out, std::string& error) {
    std::vector<T> items;
    if (!JsonCodec<std::vector<T>>::read(j, path, items, error)) return false;
    List read;
    for (T& item : items) read.append(std::move(item));
    out = std::move(read);
    return true;
  }
};

template <typename T>
struct JsonCodec<Hd_Array<T>> : JsonHdArrayCodec<Hd_Array<T>, T> {};
template <>
struct JsonCodec<Hd_StringArray> : JsonHdArrayCodec<Hd_StringArray, Hd_String> {};

template <typename Record>
class RecordSchema {
 public:
  // An optional key read with the member type's codec.
  template <typename T>
  RecordSchema& field(std::string key, T Record::*member) {
    return add(std::move(key), false, member, &JsonCodec<T>::read, &JsonCodec<T>::write);
  }
  // The same, refused when missing.
  template <typename T>
  RecordSchema& required(std::string key, T Record::*member) {
    return add(std::move(key), true, member, &JsonCodec<T>::read, &JsonCodec<T>::write);
  }
  // A whole number in [lo, hi].
  RecordSchema& integer(std::string key, int Record::*member, int lo, int hi) {
    Field f;
    f.key = std::move(key);
    f.read = [member, lo, hi](const Json& j, const std::string& path, Record& r, std::string& error) {
      long long v = 0;
      if (!readInteger(j, path, lo, hi, v, error)) return false;
      r.*member = static_cast<int>(v);
      return true;
    };
    f.write = [member](const Record& r) { return Json(r.*member); };
    fields_.push_back(std::move(f));
    return *this;
  }
  // An index written as one of `names` (exact spelling).
  RecordSchema& choice(std::string key, int Record::*member, std::vector<std::string> names) {
    Field f;
    f.key = std::move(key);
    f.read = [member, names](const Json& j, const std::string& path, Record& r, std::string& error) {
      for (size_t i = 0; j.is_string() && i < names.size(); ++i) {
        if (j.get_ref<const std::string&>() == names[i]) {
          r.*member = static_cast<int>(i);
          return true;
        }
      }
      std::string list;
      for (const auto& n : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
      error = path + ": expected one of " + list +
              (j.is_string() ? ", found \"" + j.get<std::string>() + "\"" : ", found " + std::string(j.type_name()));
      return false;
    };
    f.write = [member, names](const Record& r) {
      const int v = r.*member;
      return v >= 0 && static_cast<size_t>(v) < names.size() ? Json(names[static_cast<size_t>(v)]) : Json(v);
    };
    fields_.push_back(std::move(f));
    return *this;
  }

  bool read(const Json& j, Record& out, std::string& error) const {
    if (!j.is_object()) {
      error = "$: " + expected("an object", j);
      return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (find(it.key()) == nullptr) {
        error = keyPath("$", it.key()) + ": unknown key" + knownKeys();
        return false;
      }
    }
    Record read{};
    for (const Field& f : fields_) {
      const auto it = j.find(f.key);
      if (it == j.end()) {
        if (f.required) {
          error = keyPath("$", f.key) + ": missing";
          return false;
        }
        continue;
      }
      if (!f.read(*it, keyPath("$", f.key), read, error)) return false;
    }
    out = std::move(read);
    return true;
  }

  Json write(const Record& r) const {
    Json out = Json::object();
    for (const Field& f : fields_) out[f.key] = f.write(r);
    return out;
  }

 private:
  struct Field {
    std::string key;
    bool required = false;
    std::function<bool(const Json&, const std::string&, Record&, std::string&)> read;
    std::function<Json(const Record&)> write;
  };

  template <typename T, typename Read, typename Write>
  RecordSchema& add(std::string key, bool required, T Record::*member, Read readValue, Write writeValue) {
    Field f;
    f.key = std::move(key);
    f.required = required;
    f.read = [member, readValue](const Json& j, const std::string& path, Record& r, std::string& error) {
      return readValue(j, path, r.*member, error);
    };
    f.write = [member, writeValue](const Record& r) { return writeValue(r.*member); };
    fields_.push_back(std::move(f));
    return *this;
  }

  const Field* find(const std::string& key) const {
    for (const Field& f : fields_) {
      if (f.key == key) return &f;
    }
    return nullptr;
  }

  std::string knownKeys() const {
    std::string out;
    for (const Field& f : fields_) out += (out.empty() ? " (known: " : ", ") + f.key;
    return out.empty() ? " (the record has no keys)" : out + ")";
  }

  std::vector<Field> fields_;
};

}  // namespace host
