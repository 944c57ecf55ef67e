// The pictures of the module's icons, drawn in code, internal to the module (icons.cpp registers
// them under their numbers).
//
// Each function draws one picture onto a fresh, transparent painter: 32 x 32 for
// dialogFormWithPencil, 16 x 16 for every other. All keep the outermost ring of pixels
// transparent, in the look of a classic desktop toolbar: simple shapes, one-pixel dark outlines,
// a few flat colours.
#pragma once

#include "module/icon_painter.h"

namespace wk::pictures {

void dialogFormWithPencil(IconPainter& p);  // 32 x 32
void redCross(IconPainter& p);
void greenPlus(IconPainter& p);
void arrowOverCrosshair(IconPainter& p);
void cubeFrontShaded(IconPainter& p);
void cubeTopShaded(IconPainter& p);
void cubeSideShaded(IconPainter& p);
void cubeIsometric(IconPainter& p);
void twoSheets(IconPainter& p);
void clipboardWithSheet(IconPainter& p);
void tableWithPlusRow(IconPainter& p);
void tableWithMinusRow(IconPainter& p);
void tableWithUpArrow(IconPainter& p);
void tableWithDownArrow(IconPainter& p);
void landscape(IconPainter& p);
void yellowFolder(IconPainter& p);
void diskette(IconPainter& p);
void magnifyingGlass(IconPainter& p);
void widthBetweenBars(IconPainter& p);
void heightBetweenBars(IconPainter& p);
void crossingBeamsWithSpark(IconPainter& p);
void binoculars(IconPainter& p);
void bentArrow(IconPainter& p);
void chevronDown(IconPainter& p);
void chevronUp(IconPainter& p);
void arrowUp(IconPainter& p);
void arrowDown(IconPainter& p);
void sheetIntoBox(IconPainter& p);
void sheetOutOfBox(IconPainter& p);
void arrowDownRight(IconPainter& p);

}  // namespace wk::pictures
