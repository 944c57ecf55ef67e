// Registers the icons and the bill-row bitmap drawn in code (icon_pictures.cpp) into the module's
// resource module when the module loads.
#include "module/icons.h"

#include <array>

#include "module/icon_pictures.h"
#include "module/module_state.h"
#include "platform/ui/resources.h"

namespace wk {
namespace {

// Picks the registration call for the drawn image: Bitmap goes to addBitmap, Icon to addIcon.
enum class Kind { Icon, Bitmap };

// One picture to register: the number it is found under, the side of its square painter, its kind
// and the function that draws it.
struct Entry {
  int number;
  int size;  // width and height in pixels
  Kind kind;
  // Draws onto a fresh painter of size x size; any pixel it sets outside that square is dropped by
  // IconPainter.
  void (*draw)(IconPainter&);
};

using namespace pictures;

// Registration follows this order; arrowUp and arrowDown each appear twice, so two numbers share
// one picture, drawn again into a separate image for each. Only dialogFormWithPencil is given 32,
// the size its coordinates need.
constexpr std::array kEntries{
    Entry{kIconDesigner, 32, Kind::Icon, dialogFormWithPencil},
    Entry{kIconDelete, 16, Kind::Icon, redCross},
    Entry{kIconAdd, 16, Kind::Icon, greenPlus},
    Entry{kIconPick, 16, Kind::Icon, arrowOverCrosshair},
    Entry{kIconViewFront, 16, Kind::Icon, cubeFrontShaded},
    Entry{kIconViewTop, 16, Kind::Icon, cubeTopShaded},
    Entry{kIconViewSide, 16, Kind::Icon, cubeSideShaded},
    Entry{kIconViewIsometric, 16, Kind::Icon, cubeIsometric},
    Entry{kIconCopy, 16, Kind::Icon, twoSheets},
    Entry{kIconPaste, 16, Kind::Icon, clipboardWithSheet},
    Entry{kIconInsertRow, 16, Kind::Icon, tableWithPlusRow},
    Entry{kIconDeleteRow, 16, Kind::Icon, tableWithMinusRow},
    Entry{kIconRowUp, 16, Kind::Icon, tableWithUpArrow},
    Entry{kIconRowDown, 16, Kind::Icon, tableWithDownArrow},
    Entry{kIconChoosePicture, 16, Kind::Icon, landscape},
    Entry{kIconOpen, 16, Kind::Icon, yellowFolder},
    Entry{kIconSave, 16, Kind::Icon, diskette},
    Entry{kIconZoom, 16, Kind::Icon, magnifyingGlass},
    Entry{kIconSetWidth, 16, Kind::Icon, widthBetweenBars},
    Entry{kIconSetHeight, 16, Kind::Icon, heightBetweenBars},
    Entry{kIconClashCheck, 16, Kind::Icon, crossingBeamsWithSpark},
    Entry{kIconFind, 16, Kind::Icon, binoculars},
    Entry{kIconFlex, 16, Kind::Icon, bentArrow},
    Entry{kIconShowFilter, 16, Kind::Icon, chevronDown},
    Entry{kIconHideFilter, 16, Kind::Icon, chevronUp},
    Entry{kIconMoveUp, 16, Kind::Icon, arrowUp},
    Entry{kIconMoveDown, 16, Kind::Icon, arrowDown},
    Entry{kIconLoadFromStandards, 16, Kind::Icon, sheetIntoBox},
    Entry{kIconWriteToStandards, 16, Kind::Icon, sheetOutOfBox},
    Entry{kIconMoveUp2, 16, Kind::Icon, arrowUp},
    Entry{kIconMoveDown2, 16, Kind::Icon, arrowDown},
    Entry{kBitmapBillRow, 16, Kind::Bitmap, arrowDownRight},
};

// The lambda runs once, during this file's static initialisation; the bool exists only so that
// something triggers it.
const bool kRegistered = [] {
  // Looked up by the name kWkResources, the same module whose handle becomes gWkInstance.
  auto& module = ui::resourceModule(kWkResources);
  for (const Entry& e : kEntries) {
    // A bitmap is copied into grid cells without blending: white shows where it is transparent.
    IconPainter painter(e.size, e.size, e.kind == Kind::Bitmap ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // Each entry gets its own painter, so no picture inherits another's pixels.
    e.draw(painter);
    if (e.kind == Kind::Icon)
      module.addIcon(e.number, painter.image());
    else
      module.addBitmap(e.number, painter.image());
  }
  return true;
}();

}  // namespace
}  // namespace wk
