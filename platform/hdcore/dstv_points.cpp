/*
 * Converts DSTV point groups between Hd_DstvPointInfo values and string records, and ties group
 * names to files in the points folder. A read goes through readFile or recordsFromText, then
 * pointsFromRecords, which checks the header and passes each later record to pointFromRecord and
 * its field readers. A write goes through pointsToRecords, then writeFile or recordsToText. Points
 * are gathered in a local array and assigned only when every record has passed. Each DlgDstvPoints
 * method rebuilds the folder from gSettings.libDir on every call.
 */
#include "platform/hdcore/dstv_points.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/hdcore/record_files.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/win/files.h"

namespace {

constexpr wchar_t kHeader[] = L"WK DSTV points";
constexpr wchar_t kVersion[] = L"1";
constexpr int kFields = 13;
constexpr wchar_t kInUseFile[] = L"standard.use";

// Only the exact texts "0" and "1" pass; "01", " 1" and "true" fail.
bool readFlag(const Hd_String& text, bool& out) {
  if (text == L"0" || text == L"1") {
    out = text == L"1";
    return true;
  }
  return false;
}

// Accepts one digit from 0 to highest. With highest 3, "3" gives 3, while "4", "-1" and "03" fail.
bool readSmall(const Hd_String& text, int highest, int& out) {
  if (text.length() != 1 || text.at(0) < L'0' || text.at(0) > L'0' + highest) return false;
  out = text.at(0) - L'0';
  return true;
}

// from_chars does not depend on the locale and must consume the whole text, so "50mm", " 50" and
// "+50" fail, as do values out of range. "inf" and "nan" parse, but isfinite refuses them.
bool readNumber(const Hd_String& text, double& out) {
  const std::string bytes = text.toUtf8();
  if (bytes.empty()) return false;
  double value = 0;
  const auto [end, ec] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
  if (ec != std::errc() || end != bytes.data() + bytes.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// to_chars gives the shortest text that reads back as the same double (50 gives "50", 0.1 gives
// "0.1"), so a write followed by a read is exact.
Hd_String numberText(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? Hd_String::fromUtf8(std::string_view(buffer, static_cast<size_t>(end - buffer)))
                           : Hd_String(L"0");
}

Hd_String flagText(bool on) { return on ? L"1" : L"0"; }

// Field 0, the name, is taken as any text. The other twelve are all parsed before point is
// touched, and the || chain stops at the first bad field.
bool pointFromRecord(const Hd_StringArray& f, Hd_DstvPointInfo& point) {
  if (f.length() != kFields) return false;
  bool extent = false, inters = false, middle = false, fullHole = false, fromThickness = false;
  int side1 = 0, side2 = 0, start = 0, view = 0, mark = 0;
  double distance = 0, radius = 0;
  if (!readFlag(f[1], extent) || !readSmall(f[2], 3, side1) || !readSmall(f[3], 3, side2) ||
      !readFlag(f[4], inters) || !readFlag(f[5], middle) || !readSmall(f[6], 3, start) ||
      !readSmall(f[7], 4, view) || !readSmall(f[8], 4, mark) || !readNumber(f[9], distance) ||
      !readFlag(f[10], fullHole) || !readFlag(f[11], fromThickness) || !readNumber(f[12], radius)) {
    return false;
  }
  point = Hd_DstvPointInfo();
  point.setName(f[0]);
  point.setSelectGeomExtent(extent, side1, side2);
  point.setSelectIntersGeom(inters, middle, start);
  point.setPlateSelection(static_cast<short>(view), static_cast<short>(mark), distance);
  point.setDrillFullHole(fullHole, fromThickness, radius);
  return true;
}

bool pointsFromRecords(const Hd_Array<Hd_StringArray>& records, Hd_Array<Hd_DstvPointInfo>& points) {
  // No records, as from an empty file, counts as success with an empty group. This is the only
  // success that has no header.
  if (records.isEmpty()) {
    points.removeAll();
    return true;
  }
  const Hd_StringArray& header = records[0];
  // Exactly two fields are required; a header with a third field fails just like a wrong version.
  if (header.length() != 2 || !(header[0] == kHeader) || !(header[1] == kVersion)) return false;
  Hd_Array<Hd_DstvPointInfo> read;
  for (int i = 1; i < records.length(); ++i) {
    Hd_DstvPointInfo point;
    if (!pointFromRecord(records[i], point)) return false;
    read.append(point);
  }
  points = read;
  return true;
}

Hd_Array<Hd_StringArray> pointsToRecords(const Hd_Array<Hd_DstvPointInfo>& points) {
  // The header is written even when there are no points, so a written empty group is a one-record
  // file rather than an empty one.
  Hd_Array<Hd_StringArray> records{{kHeader, kVersion}};
  for (const Hd_DstvPointInfo& p : points) {
    // Fields are written in the index order that pointFromRecord reads them, so a point whose
    // sides and choices lie in range reads back equal.
    records.append(Hd_StringArray{p.name(), flagText(p.selectGeomExtent()), Hd_String(p.sideSelection1()),
                                  Hd_String(p.sideSelection2()), flagText(p.selectIntersGeom()),
                                  flagText(p.selectIntersMid()), Hd_String(p.intersStartDir()),
                                  Hd_String(static_cast<int>(p.viewPlateSelection())),
                                  Hd_String(static_cast<int>(p.markPlateSelection())), numberText(p.minPlateSideDist()),
                                  flagText(p.drillFullHole()), flagText(p.radiusThicknessBased()),
                                  numberText(p.drillRadius())});
  }
  return records;
}

}  // namespace

// Values are stored as given; ranges are checked only when a file is read.
void Hd_DstvPointInfo::setSelectGeomExtent(bool on, GvDstvPointSideSelection side1, GvDstvPointSideSelection side2) {
  geomExtent_ = on;
  side1_ = side1;
  side2_ = side2;
}

void Hd_DstvPointInfo::setSelectIntersGeom(bool on, bool middle, GvDstvPointSideSelection startSide) {
  intersGeom_ = on;
  intersMid_ = middle;
  intersStart_ = startSide;
}

void Hd_DstvPointInfo::setPlateSelection(short view, short mark, double minDistance) {
  viewPlate_ = view;
  markPlate_ = mark;
  minDist_ = minDistance;
}

void Hd_DstvPointInfo::setDrillFullHole(bool fullHole, bool radiusFromThickness, double radius) {
  fullHole_ = fullHole;
  radiusFromThickness_ = radiusFromThickness;
  radius_ = radius;
}

void DlgDstvPoints::getDstvPointsFolder(Hd_String& folder) const { folder = gSettings.libDir + L"DSTV Points\\"; }

void DlgDstvPoints::getAllDstvPointsFiles(Hd_StringArray& names) const {
  names.removeAll();
  Hd_String folder;
  getDstvPointsFolder(folder);
  Hd_StringArray files;
  ObjectExportFindFiles(folder, L"*.dat", files);
  // Only the file names without ".dat" are kept, which is the form readFromFile takes.
  for (const Hd_String& file : files) names.append(file.fileNameWithoutExtension());
  sortArray(names);
}

void DlgDstvPoints::getStandardDstvPointsFile(Hd_String& fileName) const {
  fileName = Hd_String();
  Hd_String folder;
  getDstvPointsFolder(folder);
  Hd_StringArray lines;
  // Only the first line counts; a missing or empty file leaves the "" set above.
  if (ObjectExportReadFile(folder + kInUseFile, lines) && !lines.isEmpty()) fileName = lines[0];
}

bool DlgDstvPoints::setStandardDstvPointsFile(const Hd_String& group) {
  Hd_String folder;
  getDstvPointsFolder(folder);
  // The stored name carries ".dat", while readFromFile takes the group without it. The folder is
  // created first so that the first use in a new library works.
  return ObjectExportCreateDirectory(folder) && ObjectExportWriteFile(folder + kInUseFile, {group + L".dat"});
}

bool DlgDstvPoints::readFromFile(const Hd_String& group, Hd_Array<Hd_DstvPointInfo>& points) const {
  Hd_String folder;
  getDstvPointsFolder(folder);
  Hd_String name;
  Hd_Array<Hd_StringArray> records;
  if (!readFile(folder + group + L".dat", name, records)) return false;
  return pointsFromRecords(records, points);
}

bool DlgDstvPoints::writeToFile(const Hd_String& group, const Hd_Array<Hd_DstvPointInfo>& points) const {
  Hd_String folder;
  getDstvPointsFolder(folder);
  return ObjectExportCreateDirectory(folder) && writeFile(folder + group + L".dat", pointsToRecords(points));
}

namespace hd {

bool dstvPointsFromText(const std::wstring& text, Hd_Array<Hd_DstvPointInfo>& points) {
  Hd_Array<Hd_StringArray> records;
  if (!recordsFromText(text, records)) return false;
  return pointsFromRecords(records, points);
}

std::wstring dstvPointsToText(const Hd_Array<Hd_DstvPointInfo>& points) { return recordsToText(pointsToRecords(points)); }

}  // namespace hd
