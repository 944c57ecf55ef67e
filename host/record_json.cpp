/*
 * Implements the parsing, path and codec helpers behind the record schemas. parseJson runs
 * nlohmann's callback parser and keeps a stack of Frames, one per open object or list, updated
 * from each parse event, so the first key repeated in any object can be named by its path. keyPath
 * and indexPath build those paths, and readInteger and the out-of-line codecs check a value's type
 * and range, writing "path: reason" into error.
 */
#include "host/record_json.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/hdcore/string_helpers.h"
#include "platform/win/text.h"

namespace host {

namespace {

// Where the parser stands, for naming a duplicate key: one frame per open object or list.
struct Frame {
  bool list = false;
  size_t index = 0;  // list: the element being read
  std::string key;   // object: the key being read
  // Keys already seen in this object; a failed insert marks a repeat.
  std::set<std::string> keys;
};

// Builds the path of the first upTo frames: an object frame adds its current key, a list frame its
// index. Frames {key "rows"}, {list, 2}, {key "name"} give $.rows[2].name.
std::string framePath(const std::vector<Frame>& frames, size_t upTo) {
  std::string path = "$";
  for (size_t i = 0; i < upTo; ++i)
    path = frames[i].list ? indexPath(path, frames[i].index) : keyPath(path, frames[i].key);
  return path;
}

// A finished value moves the list it is in to its next element.
void valueDone(std::vector<Frame>& frames) {
  if (!frames.empty() && frames.back().list) ++frames.back().index;
}

std::string syntaxError(std::string_view text, const nlohmann::json::parse_error& e) {
  // e.byte is the 1-based position of the byte where parsing stopped.
  std::string what = e.what();
  // Keeps only the message after its last ": ", dropping the library's own prefix, since
  // lineAndColumn gives the position.
  const size_t colon = what.rfind(": ");
  if (colon != std::string::npos) what = what.substr(colon + 2);
  // A byte of 0 is kept as offset 0 so the subtraction cannot wrap; otherwise byte 5 becomes
  // offset 4.
  return hd::lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": not valid JSON: " + what;
}

bool isPlainKey(std::string_view key) {
  // A plain key is non-empty, starts with a letter or underscore and holds only ASCII letters,
  // digits and underscores; "2x" or "odd key" go in brackets instead.
  if (key.empty() || (key[0] >= '0' && key[0] <= '9')) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

bool parseJson(std::string_view text, Json& out, std::string& error) {
  std::vector<Frame> frames;
  std::string duplicate;
  const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: frames.push_back(Frame{}); break;
      case Json::parse_event_t::array_start: frames.push_back(Frame{true, 0, {}, {}}); break;
      case Json::parse_event_t::key: {
        Frame& f = frames.back();
        f.key = parsed.get<std::string>();
        // Only the first repeat is kept; the callback still returns true, so parsing goes on and a
        // later syntax error is reported instead.
        if (!f.keys.insert(f.key).second && duplicate.empty()) duplicate = framePath(frames, frames.size());
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        // The finished container's frame is popped and its parent list advances; in [[1],[2]] the
        // outer index goes from 0 to 1 when [1] ends.
        if (!frames.empty()) frames.pop_back();
        valueDone(frames);
        break;
      case Json::parse_event_t::value: valueDone(frames); break;
    }
    return true;
  };
  Json parsed;
  try {
    parsed = Json::parse(text.begin(), text.end(), watch);
  } catch (const nlohmann::json::parse_error& e) {
    error = syntaxError(text, e);
    return false;
  } catch (const nlohmann::json::exception& e) {
    // Raised without a position (a number too large for a double).
    std::string what = e.what();
    const size_t bracket = what.find("] ");
    if (bracket != std::string::npos) what = what.substr(bracket + 2);
    error = "not valid JSON: " + what;
    return false;
  }
  if (!duplicate.empty()) {
    error = duplicate + ": the key appears twice";
    return false;
  }
  // out is assigned only here, so every failure leaves it as it was.
  out = std::move(parsed);
  return true;
}

// The replace handler writes invalid UTF-8 in strings as replacement characters instead of
// throwing.
std::string jsonText(const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n"; }

std::string keyPath(const std::string& parent, std::string_view key) {
  if (isPlainKey(key)) return parent + "." + std::string(key);
  return parent + "[" + Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
}

std::string indexPath(const std::string& parent, size_t index) { return parent + "[" + std::to_string(index) + "]"; }

std::string expected(const char* what, const Json& found) {
  return std::string("expected ") + what + ", found " + found.type_name();
}

bool JsonCodec<std::wstring>::read(const Json& j, const std::string& path, std::wstring& out, std::string& error) {
  if (!j.is_string()) {
    error = path + ": " + expected("a string", j);
    return false;
  }
  out = win::fromUtf8(j.get_ref<const std::string&>());
  return true;
}

Json JsonCodec<std::wstring>::write(const std::wstring& v) { return win::toUtf8(v); }

bool JsonCodec<bool>::read(const Json& j, const std::string& path, bool& out, std::string& error) {
  if (!j.is_boolean()) {
    error = path + ": " + expected("true or false", j);
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool readInteger(const Json& j, const std::string& path, long long lo, long long hi, long long& out,
                 std::string& error) {
  if (!j.is_number_integer()) {
    error = path + ": " + expected("a whole number", j);
    return false;
  }
  bool inRange = false;
  if (j.is_number_unsigned()) {
    const std::uint64_t v = j.get<std::uint64_t>();
    // hi >= 0 is tested first because a negative hi cast to unsigned would become huge; a v above
    // hi then fails before the cast to long long.
    inRange = hi >= 0 && v <= static_cast<std::uint64_t>(hi) && static_cast<long long>(v) >= lo;
  } else {
    const std::int64_t v = j.get<std::int64_t>();
    inRange = v >= lo && v <= hi;
  }
  if (!inRange) {
    error = path + ": expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", found " +
            j.dump();
    return false;
  }
  // The value lies within [lo, hi] here, so either reading fits in long long.
  out = j.is_number_unsigned() ? static_cast<long long>(j.get<std::uint64_t>()) : j.get<std::int64_t>();
  return true;
}

bool JsonCodec<double>::read(const Json& j, const std::string& path, double& out, std::string& error) {
  if (!j.is_number()) {
    error = path + ": " + expected("a number", j);
    return false;
  }
  const double d = j.get<double>();
  // Refuses an infinite or NaN value, should a Json number hold one.
  if (!std::isfinite(d)) {
    error = path + ": the number is out of range";
    return false;
  }
  out = d;
  return true;
}

}  // namespace host
