// Backslash escapes shared by the project's line-oriented text files: "\\" for a backslash,
// "\n" line feed, "\r" carriage return, "\t" tab, and "\" before any character a format
// reserves (such as "=" in keys). Escaped text never holds a raw line break, so one record stays
// one line.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/export.h"

namespace win {

// Escapes the four standard characters and every character of `reserved`.
PLATWIN_API std::wstring escapeText(std::wstring_view text, std::wstring_view reserved = {});
// Reads escaped text from `pos` up to the first unescaped `stop` (or the end when stop is 0),
// leaving `pos` on the stop. An unknown escape (a backslash before a character that is neither
// standard nor in `reserved`), a trailing backslash, or a missing stop fails.
PLATWIN_API bool unescapeText(std::wstring_view text, size_t& pos, wchar_t stop, std::wstring& out,
                              std::wstring_view reserved = {});
// Unescapes a whole text.
PLATWIN_API bool unescapeAll(std::wstring_view text, std::wstring& out, std::wstring_view reserved = {});

}  // namespace win
