// Picks in the drawing: the user points at a point, an object or a plane of the CAD host's drawing
// while a dialog waits (between BeginEditorCommand and CompleteEditorCommand of the dialog).
//
// Each pick is logged ("pick point: <prompt>", then "picked <answer>" or "pick cancelled") and
// answered by whoever answers what blocks (ui::ModalDriver::pick): the scripted user in tests, a
// script line in wkhost, nobody when unattended (cancelled). Answers are text:
//   point   "x,y" or "x,y,z"                        (numbers; z is 0 when left out)
//   object  a handle as the drawing shows it ("1A"), optionally after a "#"
//   plane   three points "x,y,z x,y,z x,y,z": the origin, a point on the X axis, a point in the
//           XY plane of the picked plane
// An answer that does not read as its kind is reported (ui::reportFailure) and counts as a
// cancelled pick. Picks of objects of the core's own kinds (a macro by name) are the core's
// (platform/hdcore/drawing_commands.h); they ask with kind "macro" through pickText.
#pragma once

#include <string>

#include "platform/cad/export.h"
#include "platform/cad/object_id.h"

namespace cad {

struct Point3d {
  double x = 0, y = 0, z = 0;
  bool operator==(const Point3d&) const = default;
};

struct Plane {
  Point3d origin, xAxisPoint, planePoint;
  bool operator==(const Plane&) const = default;
};

// False when cancelled (the output is then unchanged).
PLATCAD_API bool pickPoint(const std::wstring& prompt, Point3d& point);
PLATCAD_API bool pickObject(const std::wstring& prompt, AcDbObjectId& id);
PLATCAD_API bool pickPlane(const std::wstring& prompt, Plane& plane);
// A pick whose answer the caller reads itself; `kind` names it in the log and for the answerer.
PLATCAD_API bool pickText(const std::wstring& kind, const std::wstring& prompt, std::wstring& answer);

// The readers of the answers above; false for text that is not of the kind.
PLATCAD_API bool readPoint(const std::wstring& text, Point3d& point);
PLATCAD_API bool readHandle(const std::wstring& text, AcDbObjectId& id);
PLATCAD_API bool readPlane(const std::wstring& text, Plane& plane);

}  // namespace cad
