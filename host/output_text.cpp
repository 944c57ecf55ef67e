#include "host/output_text.h"

#include "platform/win/escape.h"
#include "platform/win/text.h"

namespace host {

std::string outputField(std::wstring_view text) { return win::toUtf8(win::escapeText(text)); }

std::string messageLine(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) {
    if (c == L'\t' || c == L'\n' || c == L'\r') c = L' ';
  }
  return win::toUtf8(out);
}

}  // namespace host
