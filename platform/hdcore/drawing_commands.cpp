/*
 * Carries out the dialogs' drawing commands against one current drawing, held in a file-wide
 * pointer, and writes a host log entry for each. highlightObjects, zoomToObjects and clashCheck
 * all build their entry with describe, which appends the handles and checks them in the same pass.
 * The entry is logged whether or not that check passes. Until setCurrentDrawing is given a
 * drawing, every object check fails and pickMacro reports that there is no drawing.
 */
#include "platform/hdcore/drawing_commands.h"

#include "platform/cad/host_log.h"
#include "platform/cad/pick.h"
#include "platform/hdcore/drawing.h"
#include "platform/ui/driver.h"

namespace hd {
namespace {

Hd_Drawing* gCurrent = nullptr;

// The handles of the objects, after a blank each; false when one is no macro of the drawing.
bool describe(const AcArray<AcDbObjectId>& ids, std::wstring& text) {
  // Starts false without a drawing. Once an object is unknown, the && skips getMacro, but every
  // remaining handle is still appended to the text.
  bool known = gCurrent != nullptr;
  for (int i = 0; i < ids.length(); ++i) {
    text += L" " + ids[i].handleText();
    known = known && gCurrent->getMacro(ids[i]) != nullptr;
  }
  return known;
}

}  // namespace

Hd_Drawing* currentDrawing() { return gCurrent; }
void setCurrentDrawing(Hd_Drawing* drawing) { gCurrent = drawing; }

bool highlightObjects(const AcArray<AcDbObjectId>& ids, bool on) {
  std::wstring text;
  const bool known = describe(ids, text);
  cad::logHostEvent(std::wstring(on ? L"highlight on" : L"highlight off") + text);
  return known;
}

bool zoomToObjects(const AcArray<AcDbObjectId>& ids) {
  std::wstring text;
  const bool known = describe(ids, text);
  cad::logHostEvent(L"zoom" + text);
  // An empty list passes describe, so zoom refuses it here, while highlight and clash check accept
  // it.
  return known && !ids.isEmpty();
}

bool setDrawingView(DrawingView view) {
  static const wchar_t* const kNames[] = {L"front", L"top", L"side", L"isometric"};
  const auto index = static_cast<int>(view);
  // Guards against other values cast into the enum; kNames follows the enum's order from kFront to
  // kIsometric.
  if (index < 0 || index > 3) return false;
  cad::logHostEvent(std::wstring(L"view ") + kNames[index]);
  return true;
}

bool clashCheck(const AcArray<AcDbObjectId>& ids, AcArray<AcDbObjectId>& clashes) {
  std::wstring text;
  const bool known = describe(ids, text);
  clashes.setLogicalLength(0);
  cad::logHostEvent(L"clash check" + text + (known ? L": no clash" : L": unknown objects"));
  return known;
}

Hd_DbMacro* pickMacro(const Hd_String& prompt) {
  std::wstring answer;
  if (!cad::pickText(L"macro", prompt.str(), answer)) return nullptr;
  if (gCurrent == nullptr) {
    ui::reportFailure(L"a macro was picked, but there is no current drawing");
    return nullptr;
  }
  // Names are tried before handles, so a macro named "#2A" is picked over the macro whose handle
  // is 2A.
  Hd_DbMacro* macro = gCurrent->findMacro(answer);
  AcDbObjectId id;
  if (macro == nullptr && !answer.empty() && answer[0] == L'#' && cad::readHandle(answer, id)) macro = gCurrent->getMacro(id);
  if (macro == nullptr) ui::reportFailure(L"the drawing has no macro \"" + answer + L"\"");
  return macro;
}

}  // namespace hd
