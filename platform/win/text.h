// Text encodings and case rules shared by every layer.
//
// Wide text (wchar_t, UTF-32 on this host) is the system's text type. Files are UTF-8 unless a
// format is fixed byte-wise; those use the 8-bit code page Windows-1252, whose 0xA4 is "¤".
// Case folding is our own table (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic) so that it
// never depends on the process locale.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/export.h"

namespace win {

// UTF-8 to wide text. Malformed sequences become U+FFFD; decodeUtf8 reports them instead.
PLATWIN_API std::wstring fromUtf8(std::string_view bytes);
PLATWIN_API bool decodeUtf8(std::string_view bytes, std::wstring& out);
PLATWIN_API std::string toUtf8(std::wstring_view text);

// Windows-1252 to wide text and back. Characters without an 8-bit form become '?'.
PLATWIN_API std::wstring from8bit(std::string_view bytes);
PLATWIN_API std::string to8bit(std::wstring_view text);

PLATWIN_API wchar_t toLower(wchar_t c);
PLATWIN_API wchar_t toUpper(wchar_t c);
PLATWIN_API std::wstring toLower(std::wstring_view text);
PLATWIN_API std::wstring toUpper(std::wstring_view text);
PLATWIN_API bool equalsIgnoreCase(std::wstring_view a, std::wstring_view b);
// Three-way comparison after case folding; ties are not broken.
PLATWIN_API int compareIgnoreCase(std::wstring_view a, std::wstring_view b);

// Wildcard match with '*' (any run) and '?' (one character), as file patterns use them.
PLATWIN_API bool wildcardMatch(std::wstring_view pattern, std::wstring_view name, bool ignoreCase);

}  // namespace win
