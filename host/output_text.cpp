#include "host/output_text.h"

#include <cstdint>
#include <cwchar>

#include "platform/win/escape.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace host {

std::string outputField(std::wstring_view text) {
  const std::wstring escaped = win::escapeText(text);
  std::wstring out;
  out.reserve(escaped.size());
  for (const wchar_t c : escaped) {
    const auto u = static_cast<std::uint32_t>(c);
    if (u < 0x20 || u == 0x7F) {
      wchar_t buf[16];
      std::swprintf(buf, 16, L"\\u{%X}", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return win::toUtf8(out);
}

std::string messageLine(std::wstring_view text) {
  std::wstring out = win::hostPathsInText(text);
  for (wchar_t& c : out) {
    if (c == L'\t' || c == L'\n' || c == L'\r') c = L' ';
  }
  return win::toUtf8(out);
}

}  // namespace host
