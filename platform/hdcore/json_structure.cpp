/*
 * Scans JSON text once without building values. Strings are read whole, so brackets inside them
 * count for nothing; each "{" or "[" pushes a Frame and each "}" or "]" pops one. The frames track
 * the current key or array index, which gives JSON-pointer locations, and the keys seen in each
 * object, which catches duplicates. Malformed text ends the scan with a pass and leaves the error
 * to the parser.
 */
#include "platform/hdcore/json_structure.h"

#include <set>
#include <vector>

#include "platform/hdcore/string_helpers.h"

namespace hd {
namespace {

struct Frame {
  bool object = false;
  // True after "{" or after a comma inside an object: the next string is a key, not a value.
  bool expectKey = false;
  std::string key;
  // Counted by commas, so in [1,[2]] the inner array sits at index 1.
  long index = 0;
  std::set<std::string> keys;
};

// Joins one step per open frame. Key "macros", index 0 and key "name" give "/macros/0/name"; with
// no frame open the result is "/".
std::string pointer(const std::vector<Frame>& stack) {
  std::string out;
  for (const Frame& f : stack) out += "/" + (f.object ? jsonPointerPart(f.key) : std::to_string(f.index));
  return out.empty() ? "/" : out;
}

// Writes a code point as 1 to 4 UTF-8 bytes; for example, 0xE9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, unsigned long c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Four hex digits at text[i..i+3]; false when they are not.
bool hex4(const std::string& text, size_t i, unsigned long& out) {
  if (i + 4 > text.size()) return false;
  out = 0;
  for (size_t k = i; k < i + 4; ++k) {
    const char h = text[k];
    // Each digit adds to a base-16 value, so "00e9" gives 233.
    const int d = (h >= '0' && h <= '9') ? h - '0' : (h >= 'a' && h <= 'f') ? h - 'a' + 10 : (h >= 'A' && h <= 'F') ? h - 'A' + 10 : -1;
    if (d < 0) return false;
    out = out * 16 + static_cast<unsigned long>(d);
  }
  return true;
}

// Reads the string that starts at text[i] (the quote) and decodes its escapes; `i` ends after
// the closing quote. False when the string does not end.
bool readString(const std::string& text, size_t& i, std::string& out) {
  out.clear();
  for (++i; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      ++i;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= text.size()) return false;
    switch (text[i]) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        unsigned long c1 = 0;
        if (!hex4(text, i + 1, c1)) return false;
        // i now sits on the last hex digit, and the loop's ++i moves past it.
        i += 4;
        unsigned long c2 = 0;
        if (c1 >= 0xD800 && c1 < 0xDC00 && i + 2 < text.size() && text[i + 1] == '\\' && text[i + 2] == 'u' &&
            hex4(text, i + 3, c2) && c2 >= 0xDC00 && c2 < 0xE000) {
          c1 = 0x10000 + ((c1 - 0xD800) << 10) + (c2 - 0xDC00);
          i += 6;
        }
        appendUtf8(out, c1);
        break;
      }
      default: out += text[i]; break;  // \" \\ \/ and anything the parser will refuse
    }
  }
  return false;
}

}  // namespace

std::string jsonPointerPart(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

bool checkJsonStructure(const std::string& text, int maxDepth, JsonStructureError& error) {
  // A NUL byte has no JSON-pointer location, so it is reported by line and column instead.
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    error = {lineAndColumn(text, nul), "a NUL byte is not allowed in the file"};
    return false;
  }
  std::vector<Frame> stack;
  std::string s;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      // No ++i is needed here, because readString has already moved i past the closing quote.
      if (!readString(text, i, s)) return true;
      if (!stack.empty() && stack.back().object && stack.back().expectKey) {
        Frame& f = stack.back();
        f.key = s;
        f.expectKey = false;
        // The key is stored before the insert, so for {"a":1,"a":2} the error points at "/a".
        if (!f.keys.insert(s).second) {
          error = {pointer(stack), "the key is given twice"};
          return false;
        }
      }
      continue;
    }
    if (c == '{' || c == '[') {
      // With maxDepth 2, "[[" passes and a third "[" is refused at "/0/0".
      if (static_cast<int>(stack.size()) >= maxDepth) {
        error = {pointer(stack), "nested deeper than " + std::to_string(maxDepth) + " levels"};
        return false;
      }
      Frame f;
      f.object = c == '{';
      f.expectKey = f.object;
      stack.push_back(std::move(f));
    } else if (c == '}' || c == ']') {
      // A close with nothing open is malformed, so the scan stops here with a pass.
      if (stack.empty()) return true;
      stack.pop_back();
    } else if (c == ',' && !stack.empty()) {
      if (stack.back().object) {
        stack.back().expectKey = true;
      } else {
        ++stack.back().index;
      }
    }
    ++i;
  }
  return true;
}

}  // namespace hd
