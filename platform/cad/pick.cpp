/*
 * Turns a pick request into a typed answer. Each public pick function passes `ask` a reader for
 * its kind; `ask` logs the request, gets text from the modal driver's `pick` and runs the reader
 * on it. The readers parse comma-separated numbers, hexadecimal handles and space-separated
 * triples of points. Each reader writes its output only after the whole text has parsed, so a
 * refused or cancelled pick leaves the output untouched.
 */
#include "platform/cad/pick.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <sstream>
#include <vector>

#include "platform/cad/host_log.h"
#include "platform/ui/driver.h"

namespace cad {
namespace {

// Accepts only text that `wcstod` consumes to the end and that is finite and in range; the
// 64-character cap bounds the input. Because `wcstod` skips leading whitespace, " 5" reads but "5
// " does not.
bool readNumber(const std::wstring& text, double& value) {
  if (text.empty() || text.size() > 64) return false;
  wchar_t* end = nullptr;
  // Reset so that the `ERANGE` check below reflects this call alone.
  errno = 0;
  const double v = std::wcstod(text.c_str(), &end);
  // For example, "1x" stops early, "1e999" overflows with `ERANGE` and "nan" is not finite: all
  // three are refused.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::vector<std::wstring> split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  std::wstring part;
  std::wstringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// Asks the driver and logs the pick; false when cancelled or unreadable.
template <typename Read>
bool ask(const std::wstring& kind, const std::wstring& prompt, Read read) {
  logHostEvent(L"pick " + kind + L": " + prompt);
  std::wstring answer;
  // A false return from the driver means nobody answered; it is logged as a cancel and not
  // reported.
  if (!ui::modalDriver().pick(ui::PickRequest{kind, prompt}, answer)) {
    logHostEvent(L"pick cancelled");
    return false;
  }
  // A text that the reader refuses is reported with the answer and the prompt, then logged exactly
  // like a cancel.
  if (!read(answer)) {
    ui::reportFailure(L"\"" + answer + L"\" is no " + kind + L" (pick \"" + prompt + L"\")");
    logHostEvent(L"pick cancelled");
    return false;
  }
  logHostEvent(L"picked " + answer);
  return true;
}

}  // namespace

bool readPoint(const std::wstring& text, Point3d& point) {
  const std::vector<std::wstring> parts = split(text, L',');
  // Two or three fields; `v` starts at zero, so "10,20" gives {10, 20, 0}.
  if (parts.size() != 2 && parts.size() != 3) return false;
  double v[3] = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Any bad field returns before `point` is written.
    if (!readNumber(parts[i], v[i])) return false;
  }
  point = Point3d{v[0], v[1], v[2]};
  return true;
}

bool readHandle(const std::wstring& text, AcDbObjectId& id) {
  // Strips one leading '#'; "#" alone leaves no digits and is refused.
  std::wstring digits = !text.empty() && text[0] == L'#' ? text.substr(1) : text;
  // At most 16 hexadecimal digits, so the value always fits in 64 bits.
  if (digits.empty() || digits.size() > 16) return false;
  std::uint64_t handle = 0;
  for (wchar_t c : digits) {
    int d = -1;
    if (c >= L'0' && c <= L'9') d = c - L'0';
    if (c >= L'A' && c <= L'F') d = c - L'A' + 10;
    if (c >= L'a' && c <= L'f') d = c - L'a' + 10;
    if (d < 0) return false;
    // Case-insensitive hexadecimal; "1A" gives 1*16 + 10 = 26.
    handle = handle * 16 + static_cast<std::uint64_t>(d);
  }
  // A value of zero, such as "0" or "000", is refused.
  if (handle == 0) return false;
  id = AcDbObjectId(handle);
  return true;
}

bool readPlane(const std::wstring& text, Plane& plane) {
  // Splits on single spaces; a double space yields an empty part, which `readPoint` refuses.
  const std::vector<std::wstring> parts = split(text, L' ');
  if (parts.size() != 3) return false;
  Plane p;
  // The order is the origin, the X-axis point, then the point in the plane.
  if (!readPoint(parts[0], p.origin) || !readPoint(parts[1], p.xAxisPoint) || !readPoint(parts[2], p.planePoint)) {
    return false;
  }
  plane = p;
  return true;
}

bool pickPoint(const std::wstring& prompt, Point3d& point) {
  return ask(L"point", prompt, [&](const std::wstring& a) { return readPoint(a, point); });
}

bool pickObject(const std::wstring& prompt, AcDbObjectId& id) {
  return ask(L"object", prompt, [&](const std::wstring& a) { return readHandle(a, id); });
}

bool pickPlane(const std::wstring& prompt, Plane& plane) {
  return ask(L"plane", prompt, [&](const std::wstring& a) { return readPlane(a, plane); });
}

// The reader always accepts, so false comes only from the driver cancelling.
bool pickText(const std::wstring& kind, const std::wstring& prompt, std::wstring& answer) {
  return ask(kind, prompt, [&](const std::wstring& a) {
    answer = a;
    return true;
  });
}

}  // namespace cad
