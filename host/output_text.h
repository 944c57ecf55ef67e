// How wkhost writes texts on its output lines.
#pragma once

#include <string>
#include <string_view>

namespace host {

// A field of a tab-separated output line: tabs, line breaks and backslashes are shown as \t, \n,
// \r and \\, other control characters (a NUL) as \u{0} with their hexadecimal code, as the
// sheet files write them; so every line reads back exactly and nothing raw reaches a terminal.
std::string outputField(std::wstring_view text);
// A message for a person on one line: paths in host form (win::hostPathsInText), line breaks and
// tabs become blanks, the rest as it is.
std::string messageLine(std::wstring_view text);

}  // namespace host
