/*
 * Converts text to and from the backslash-escaped form. Standard escapes map to control
 * characters, and reserved characters get a backslash in front.
 */
#include "platform/win/escape.h"

namespace win {

std::wstring escapeText(std::wstring_view text, std::wstring_view reserved) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    switch (c) {
      case L'\\': out += L"\\\\"; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\t': out += L"\\t"; break;
      default:
        // With reserved "=", the text a=b becomes a\=b.
        if (reserved.find(c) != std::wstring_view::npos) out.push_back(L'\\');
        out.push_back(c);
    }
  }
  return out;
}

bool unescapeText(std::wstring_view text, size_t& pos, wchar_t stop, std::wstring& out, std::wstring_view reserved) {
  out.clear();
  while (pos < text.size()) {
    const wchar_t c = text[pos];
    // Escaped pairs are consumed two characters at a time, so only an unescaped stop can match
    // here.
    if (stop != 0 && c == stop) return true;
    if (c != L'\\') {
      out.push_back(c);
      ++pos;
      continue;
    }
    // A backslash as the last character has nothing to escape.
    if (pos + 1 >= text.size()) return false;
    const wchar_t n = text[pos + 1];
    switch (n) {
      case L'\\': out.push_back(L'\\'); break;
      case L'n': out.push_back(L'\n'); break;
      case L'r': out.push_back(L'\r'); break;
      case L't': out.push_back(L'\t'); break;
      default:
        if (reserved.find(n) == std::wstring_view::npos) return false;
        out.push_back(n);
    }
    pos += 2;
  }
  // Reaching the end is success only when no stop character was wanted.
  return stop == 0;
}

bool unescapeAll(std::wstring_view text, std::wstring& out, std::wstring_view reserved) {
  size_t pos = 0;
  return unescapeText(text, pos, 0, out, reserved);
}

}  // namespace win
