/*
 * Converts column numbers to letters and back in bijective base 26 (no zero digit), and builds and
 * reads A1 names. parseA1Name splits off the leading letters, reuses columnFromLetters, then reads
 * the digits and checks both parts against kMaxCols and kMaxRows.
 */
#include "platform/grid/cell_ref.h"

namespace grid {

std::wstring columnLetters(int col) {
  std::wstring out;
  while (col > 0) {
    // Subtracting 1 gives digits 1..26 instead of 0..25, so 26 is "Z", not "A0". For 28: rem 1
    // gives 'B', then col 1 gives 'A', so the result is "AB".
    const int rem = (col - 1) % 26;
    out.insert(out.begin(), static_cast<wchar_t>(L'A' + rem));
    col = (col - 1) / 26;
  }
  return out;
}

int columnFromLetters(std::wstring_view letters) {
  if (letters.empty() || letters.size() > 3) return 0;
  int col = 0;
  for (wchar_t c : letters) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    if (c < L'A' || c > L'Z') return 0;
    col = col * 26 + (c - L'A' + 1);
  }
  return col;
}

std::wstring a1Name(int col, int row) {
  if (col < 1 || row < 1) return {};
  return columnLetters(col) + std::to_wstring(row);
}

bool parseA1Name(std::wstring_view text, int& col, int& row) {
  std::size_t i = 0;
  while (i < text.size() && ((text[i] >= L'A' && text[i] <= L'Z') || (text[i] >= L'a' && text[i] <= L'z'))) ++i;
  const int c = columnFromLetters(text.substr(0, i));
  // At most seven digits are read, as many as kMaxRows has, so r cannot overflow. Letters with no
  // digits after them also fail.
  if (c < 1 || c > kMaxCols || i == text.size() || text.size() - i > 7) return false;
  long r = 0;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] < L'0' || text[k] > L'9') return false;
    r = r * 10 + (text[k] - L'0');
  }
  // Rejects a leading zero, such as "B012".
  if (r < 1 || r > kMaxRows || text[i] == L'0') return false;
  col = c;
  row = static_cast<int>(r);
  return true;
}

}  // namespace grid
