/*
 * Formats printf-style wide format strings by hand. `formatWideV` walks the format, copies plain
 * characters, and for each '%' parses flags, width, precision and a length prefix. It then
 * rebuilds a narrow conversion spec for `snprintf` for numbers and pointers, or pads characters
 * and strings itself. Arguments are read from a copy of the `va_list`. Narrow strings are read as
 * UTF-8, and `snprintf`'s output is converted the same way.
 */
#include "platform/cad/wide_format.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/win/text.h"

namespace cad {
namespace {

// `kSizeT` also stands for the 'j' and 't' prefixes.
enum class Size { kDefault, kShort, kChar, kLong, kLongLong, kLongDouble, kSizeT };

// Pads `text` to `width` (left-justified with '-'); precision cuts strings.
void appendPadded(std::wstring& out, std::wstring text, int width, bool left) {
  // A width of zero or less, or text that already fills the width, leaves the text as is; "ab"
  // with width 8 gets six spaces in front, or after it when left-justified.
  if (width > 0 && static_cast<int>(text.size()) < width) {
    const std::wstring pad(static_cast<size_t>(width) - text.size(), L' ');
    text = left ? text + pad : pad + text;
  }
  out += text;
}

// Tries a 512-byte buffer first. When `snprintf` reports longer output, it formats again into
// exactly n+1 bytes and drops the terminator. A negative result gives empty text.
std::wstring numberText(const std::string& conversion, auto value) {
  char buf[512];
  const int n = std::snprintf(buf, sizeof buf, conversion.c_str(), value);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof buf) return win::fromUtf8(std::string(buf, static_cast<size_t>(n)));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), conversion.c_str(), value);
  big.resize(static_cast<size_t>(n));
  return win::fromUtf8(big);
}

}  // namespace

std::wstring formatWide(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring out = formatWideV(format, args);
  va_end(args);
  return out;
}

std::wstring formatWideV(const wchar_t* format, va_list args) {
  std::wstring out;
  // A null format gives an empty string.
  if (format == nullptr) return out;
  va_list ap;
  va_copy(ap, args);
  const wchar_t* p = format;
  while (*p != 0) {
    if (*p != L'%') {
      out.push_back(*p++);
      continue;
    }
    // `start` is kept so that an incomplete or unknown conversion can be copied verbatim.
    const wchar_t* start = p++;
    if (*p == L'%') {
      out.push_back(L'%');
      ++p;
      continue;
    }
    // Flags are kept as narrow characters and passed to `snprintf` unchanged.
    std::string flags;
    while (*p == L'-' || *p == L'+' || *p == L' ' || *p == L'#' || *p == L'0') flags.push_back(static_cast<char>(*p++));
    int width = -1;
    if (*p == L'*') {
      width = va_arg(ap, int);
      // A negative `*` width means left-justify with its magnitude; with -4, "%*d" becomes "%-4d".
      if (width < 0) {
        flags.push_back('-');
        width = -width;
      }
      ++p;
    } else if (*p >= L'0' && *p <= L'9') {
      width = 0;
      while (*p >= L'0' && *p <= L'9') width = width * 10 + (*p++ - L'0');
    }
    int precision = -1;
    if (*p == L'.') {
      ++p;
      precision = 0;
      if (*p == L'*') {
        precision = va_arg(ap, int);
        ++p;
      } else {
        while (*p >= L'0' && *p <= L'9') precision = precision * 10 + (*p++ - L'0');
      }
    }
    Size size = Size::kDefault;
    bool wideString = true;  // %s is wide unless sized h
    bool sizedString = false;
    // 'h' makes `%s` narrow and 'hh' selects char; any 'h' or 'l' marks the string as sized, which
    // `%S` checks.
    if (*p == L'h') {
      ++p;
      size = Size::kShort;
      if (*p == L'h') {
        ++p;
        size = Size::kChar;
      }
      wideString = false;
      sizedString = true;
    } else if (*p == L'l') {
      ++p;
      size = Size::kLong;
      if (*p == L'l') {
        ++p;
        size = Size::kLongLong;
      }
      sizedString = true;
    } else if (*p == L'L') {
      ++p;
      size = Size::kLongDouble;
    } else if (*p == L'z' || *p == L'j' || *p == L't') {
      ++p;
      size = Size::kSizeT;
    } else if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
      p += 3;
      size = Size::kLongLong;
    }
    const wchar_t conv = *p;
    // A '%' run that reaches the end of the format, as in "tail %", is appended as written and
    // ends formatting.
    if (conv == 0) {
      out.append(start);
      break;
    }
    ++p;
    std::string conversion = "%" + flags;
    if (width >= 0) conversion += std::to_string(width);
    // For example, "%05d" is rebuilt as "%05" followed by the conversion letter.
    if (precision >= 0) conversion += "." + std::to_string(precision);
    const bool left = flags.find('-') != std::string::npos;
    switch (conv) {
      case L'd':
      case L'i':
      case L'u':
      case L'x':
      case L'X':
      case L'o': {
        const bool isSigned = conv == L'd' || conv == L'i';
        const char c = static_cast<char>(conv == L'i' ? 'd' : conv);
        // Long, long long and size-prefixed integers all format through "ll". A `long` argument is
        // widened first, so "%ld" with 5L becomes "%lld" with 5.
        if (size == Size::kLongLong || size == Size::kLong || size == Size::kSizeT) {
          if (isSigned) {
            const long long v = size == Size::kLong ? va_arg(ap, long) : va_arg(ap, long long);
            out += numberText(conversion + "ll" + c, v);
          } else {
            const unsigned long long v = size == Size::kLong ? va_arg(ap, unsigned long) : va_arg(ap, unsigned long long);
            out += numberText(conversion + "ll" + c, v);
          }
        } else {
          if (isSigned) {
            int v = va_arg(ap, int);
            // Short and char arguments arrive promoted to `int` and are truncated back here, so
            // 65537 as a `short` is 1.
            if (size == Size::kShort) v = static_cast<short>(v);
            if (size == Size::kChar) v = static_cast<signed char>(v);
            out += numberText(conversion + c, v);
          } else {
            unsigned v = va_arg(ap, unsigned);
            if (size == Size::kShort) v = static_cast<unsigned short>(v);
            if (size == Size::kChar) v = static_cast<unsigned char>(v);
            out += numberText(conversion + c, v);
          }
        }
        break;
      }
      case L'f':
      case L'F':
      case L'e':
      case L'E':
      case L'g':
      case L'G':
      case L'a':
      case L'A': {
        const char c = static_cast<char>(conv);
        // The 'L' prefix reads a `long double`; every other prefix reads a `double`.
        if (size == Size::kLongDouble) {
          out += numberText(conversion + "L" + c, va_arg(ap, long double));
        } else {
          out += numberText(conversion + c, va_arg(ap, double));
        }
        break;
      }
      case L'c':
      case L'C': {
        // Narrow when exactly one of 'C' and the 'h' prefix is present: `%c` and `%hC` are wide,
        // while `%C` and `%hc` are narrow. A narrow character keeps only its low byte.
        const bool narrow = (conv == L'C') != (size == Size::kShort);
        const wint_t ch = va_arg(ap, wint_t);
        std::wstring text(1, narrow ? static_cast<wchar_t>(static_cast<unsigned char>(ch)) : static_cast<wchar_t>(ch));
        appendPadded(out, text, width, left);
        break;
      }
      case L's':
      case L'S': {
        // `%s` is wide unless an 'h' prefix is given; `%S` is wide only with a single 'l'.
        const bool wide = conv == L's' ? wideString : (sizedString && size == Size::kLong);
        std::wstring text;
        if (wide) {
          const wchar_t* s = va_arg(ap, const wchar_t*);
          // A null string prints "(null)", in both widths.
          text = s == nullptr ? L"(null)" : s;
        } else {
          const char* s = va_arg(ap, const char*);
          text = s == nullptr ? L"(null)" : win::fromUtf8(s);
        }
        // Precision cuts strings before padding, so "%.2s" of "abcdef" gives "ab".
        if (precision >= 0 && static_cast<int>(text.size()) > precision) text.resize(static_cast<size_t>(precision));
        appendPadded(out, text, width, left);
        break;
      }
      case L'p':
        out += numberText(conversion + "p", va_arg(ap, void*));
        break;
      default:
        // An unknown conversion such as "%q" is copied from the '%' through its letter and
        // consumes no argument.
        out.append(start, p);
        break;
    }
  }
  va_end(ap);
  return out;
}

}  // namespace cad
