// printf-style formatting with the desktop's wide conventions: in a wide format "%s" and "%ls"
// take a wide string (const wchar_t*), "%S" and "%hs" a narrow UTF-8 string, "%c" a wide
// character. Integers (%d %i %u %x %X %o with h, l, ll, I64 sizes), floating point (%f %F %e %E
// %g %G %a), %p and %% are supported with flags, width, precision and '*'. A null string
// prints "(null)". An unknown conversion is copied as it stands.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/cad/export.h"

namespace cad {

PLATCAD_API std::wstring formatWide(const wchar_t* format, ...);
PLATCAD_API std::wstring formatWideV(const wchar_t* format, va_list args);

}  // namespace cad
