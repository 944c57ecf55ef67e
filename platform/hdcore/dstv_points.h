// The DSTV point groups: named sets of weld points that the DSTV output marks on plates, one file
// per group in the library's points folder.
//
// Hd_DstvPointInfo is one point: its name, how its geometry is selected (by the geometry's extent
// between two sides, or by intersecting geometry from a start side or at the middle), which plate
// is viewed and marked (a choice 0-4), the minimum distance from the plate's edge and the hole
// drilled there. Sides are 0-3; sides 0 and 1 form one pair, 2 and 3 the other.
//
// DlgDstvPoints reads and writes the groups:
// - The points folder is libDir + "DSTV Points\"; a group's file is that folder + name + ".dat".
// - getAllDstvPointsFiles: the group names (files "*.dat" of the folder, without the extension),
//   in natural order; none when the folder is missing.
// - The group in use is kept in the folder's file "standard.use" (one line: the group's file
//   name, "Weld.dat"); getStandardDstvPointsFile gives that file name ("" when none is set),
//   setStandardDstvPointsFile stores group + ".dat" (false when it cannot be written).
// - readFromFile / writeToFile: the group file as record lines (record_files.h). An empty file is
//   a group without points. Otherwise the first record is the header "WK DSTV points", "1" (the
//   format's version) and every other record is one point of 13 fields in the accessor order:
//   name, extent flag, side 1, side 2, intersection flag, middle flag, start side, view choice,
//   mark choice, minimum distance, full hole flag, radius from thickness flag, radius. Flags are
//   "0" or "1", sides 0-3, choices 0-4, distances decimal numbers. Any other content (another
//   header or version, a wrong field count, a value out of range, a text that is no number) fails
//   the whole read and leaves `points` untouched. writeToFile writes the header even for no
//   points, whole and atomically.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

// A side of the plate's outline, 0-3.
using GvDstvPointSideSelection = int;

class HDCORE_API Hd_DstvPointInfo {
 public:
  Hd_DstvPointInfo() = default;
  virtual ~Hd_DstvPointInfo() = default;
  Hd_DstvPointInfo(const Hd_DstvPointInfo&) = default;
  Hd_DstvPointInfo& operator=(const Hd_DstvPointInfo&) = default;
  bool operator==(const Hd_DstvPointInfo&) const = default;

  const Hd_String& name() const { return name_; }
  bool selectGeomExtent() const { return geomExtent_; }
  GvDstvPointSideSelection sideSelection1() const { return side1_; }
  GvDstvPointSideSelection sideSelection2() const { return side2_; }
  bool selectIntersGeom() const { return intersGeom_; }
  bool selectIntersMid() const { return intersMid_; }
  GvDstvPointSideSelection intersStartDir() const { return intersStart_; }
  short viewPlateSelection() const { return viewPlate_; }
  short markPlateSelection() const { return markPlate_; }
  double minPlateSideDist() const { return minDist_; }
  bool drillFullHole() const { return fullHole_; }
  bool radiusThicknessBased() const { return radiusFromThickness_; }
  double drillRadius() const { return radius_; }

  void setName(const Hd_String& name) { name_ = name; }
  void setSelectGeomExtent(bool on, GvDstvPointSideSelection side1, GvDstvPointSideSelection side2);
  void setSelectIntersGeom(bool on, bool middle, GvDstvPointSideSelection startSide);
  void setPlateSelection(short view, short mark, double minDistance);
  void setDrillFullHole(bool fullHole, bool radiusFromThickness, double radius);

 private:
  Hd_String name_;
  bool geomExtent_ = true;
  GvDstvPointSideSelection side1_ = 0;
  GvDstvPointSideSelection side2_ = 2;
  bool intersGeom_ = false;
  bool intersMid_ = true;
  GvDstvPointSideSelection intersStart_ = 0;
  short viewPlate_ = 0;
  short markPlate_ = 0;
  double minDist_ = 50;
  bool fullHole_ = false;
  bool radiusFromThickness_ = false;
  double radius_ = 16;
};

class HDCORE_API DlgDstvPoints {
 public:
  void getAllDstvPointsFiles(Hd_StringArray& names) const;
  void getStandardDstvPointsFile(Hd_String& fileName) const;
  bool setStandardDstvPointsFile(const Hd_String& group);
  void getDstvPointsFolder(Hd_String& folder) const;
  bool readFromFile(const Hd_String& group, Hd_Array<Hd_DstvPointInfo>& points) const;
  bool writeToFile(const Hd_String& group, const Hd_Array<Hd_DstvPointInfo>& points) const;
};

namespace hd {
// The group file's text form, for the reader's tests and its fuzz target.
HDCORE_API bool dstvPointsFromText(const std::wstring& text, Hd_Array<Hd_DstvPointInfo>& points);
HDCORE_API std::wstring dstvPointsToText(const Hd_Array<Hd_DstvPointInfo>& points);
}  // namespace hd
