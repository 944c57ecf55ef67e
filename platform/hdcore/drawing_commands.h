// What the core does in the drawing on behalf of the dialogs, and the drawing it works on.
//
// The current drawing is the one the host opened (wkhost --drawing) or a test set up; it is not
// owned here and may be null. The host has no graphics, so the drawing commands are stand-ins
// that log what they would do in the CAD host's log (platform/cad/host_log.h; wkhost shows it
// with --verbose) and report whether they could: every object must be a macro of the current
// drawing. Entries read "highlight on 1A 2B", "highlight off 1A", "zoom 1A", "view top",
// "clash check 1A 2B: no clash".
//
// pickMacro asks the user to pick a macro in the drawing (cad::pickText with kind "macro"); the
// answer is a macro's name or its handle ("#1A"). Null when cancelled, without a current drawing,
// or for an answer that names no macro of it (reported).
#pragma once

#include "platform/cad/ac_array.h"
#include "platform/cad/object_id.h"
#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"

class Hd_Drawing;
class Hd_DbMacro;

namespace hd {

HDCORE_API Hd_Drawing* currentDrawing();
HDCORE_API void setCurrentDrawing(Hd_Drawing* drawing);

enum class DrawingView { kFront, kTop, kSide, kIsometric };

HDCORE_API bool highlightObjects(const AcArray<AcDbObjectId>& ids, bool on);
HDCORE_API bool zoomToObjects(const AcArray<AcDbObjectId>& ids);
HDCORE_API bool setDrawingView(DrawingView view);
// Without geometry nothing clashes: `clashes` is emptied; false when an object is unknown.
HDCORE_API bool clashCheck(const AcArray<AcDbObjectId>& ids, AcArray<AcDbObjectId>& clashes);
HDCORE_API Hd_DbMacro* pickMacro(const Hd_String& prompt);

}  // namespace hd
