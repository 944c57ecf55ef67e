/*
 * Measures text in pixels from fixed per-character width classes, so results do not depend on a
 * screen or device. widthClass gives each character a fraction of the font height, lineWidth sums
 * one line and scales it, and textWidthPixels keeps the widest line of a text split at '\n'.
 * idealWidth turns that pixel width plus 4 pixels of padding into a column width counted in
 * characters of the default font.
 */
#include "platform/grid/text_metric.h"

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

double widthClass(wchar_t c) {
  switch (c) {
    case L' ': return 0.28;
    case L'i': case L'l': case L'j': case L'!': case L'|': case L'.': case L',': case L':': case L';':
    case L'\'': case L'`': case L'I':
      return 0.25;
    case L'f': case L't': case L'r': case L'(': case L')': case L'[': case L']': case L'{': case L'}':
    case L'-': case L'/': case L'\\': case L'"':
      return 0.35;
    case L'm': case L'w': case L'M': case L'W': case L'@': case L'%': case L'&': case L'#':
      return 0.8;
    default: break;
  }
  if (c >= L'a' && c <= L'z') return 0.5;
  if (c >= L'0' && c <= L'9') return 0.55;
  if (c >= L'A' && c <= L'Z') return 0.65;
  // These code-point ranges get the full font height; any character not matched by a case or range
  // above falls to 0.6.
  if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60))
    return 1.0;
  return 0.6;
}

int lineWidth(std::wstring_view line, const Font& font) {
  double w = 0;
  for (wchar_t c : line) w += widthClass(c);
  // The sum of width classes is scaled by the font height, so "ab" at height 10 gives (0.5 + 0.5)
  // * 10 = 10 pixels.
  w *= font.height;
  if (font.weight >= 600) w *= 1.1;
  // Subtracting 1e-9 before ceil stops a sum that floating-point error lifts just past a whole
  // number from gaining a pixel.
  return static_cast<int>(std::ceil(w - 1e-9));
}

}  // namespace

int textWidthPixels(std::wstring_view text, const Font& font) {
  int widest = 0;
  std::size_t start = 0;
  while (true) {
    const auto nl = text.find(L'\n', start);
    auto line = text.substr(start, nl == std::wstring_view::npos ? std::wstring_view::npos : nl - start);
    // A trailing '\r' is dropped so CRLF and LF line ends measure the same.
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    // An empty line measures 0, so an empty text gives 0 and a trailing newline never lowers the
    // result.
    widest = std::max(widest, lineWidth(line, font));
    if (nl == std::wstring_view::npos) break;
    start = nl + 1;
  }
  return widest;
}

int textHeightPixels(std::wstring_view text, const Font& font) {
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), L'\n'));
  // Example: "a\nb" at height 10 is 2 lines of ceil(12.5) = 13 pixels, plus 4, giving 30.
  return lines * static_cast<int>(std::ceil(1.25 * font.height)) + 4;
}

double characterPixels(const Font& defaultFont) {
  return std::max(1.0, static_cast<double>(lineWidth(L"0", defaultFont)));
}

double idealWidth(std::wstring_view text, const Font& font, const Font& defaultFont) {
  const double chars = (textWidthPixels(text, font) + 4) / characterPixels(defaultFont);
  // Example: a 60-pixel text with a 7-pixel "0" gives (60 + 4) / 7 = 9.142..., which rounds up to
  // 9.15.
  return std::ceil(chars * 100 - 1e-9) / 100;
}

}  // namespace grid
