// How wkhost writes texts on its output lines.
#pragma once

#include <string>
#include <string_view>

namespace host {

// A field of a tab-separated output line: tabs, line breaks and backslashes are shown as \t, \n,
// \r and \\, so that every line reads back exactly.
std::string outputField(std::wstring_view text);
// A message for a person on one line: line breaks and tabs become blanks, the rest as it is.
std::string messageLine(std::wstring_view text);

}  // namespace host
