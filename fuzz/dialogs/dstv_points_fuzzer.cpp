// Feeds arbitrary text to the DSTV point group reader: a refused text leaves the points alone,
// and an accepted group writes and reads back to the same points.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/hdcore/dstv_points.h"
#include "platform/win/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!win::decodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size), text)) return 0;
  Hd_DstvPointInfo sentinel;
  sentinel.setName(L"sentinel");
  Hd_Array<Hd_DstvPointInfo> points{sentinel};
  if (!hd::dstvPointsFromText(text, points)) {
    if (points.length() != 1 || !(points[0] == sentinel)) std::abort();
    return 0;
  }
  for (const Hd_DstvPointInfo& p : points) {
    if (p.sideSelection1() < 0 || p.sideSelection1() > 3 || p.viewPlateSelection() < 0 || p.viewPlateSelection() > 4) {
      std::abort();
    }
  }
  Hd_Array<Hd_DstvPointInfo> again;
  if (!hd::dstvPointsFromText(hd::dstvPointsToText(points), again) || !(again == points)) std::abort();
  return 0;
}
