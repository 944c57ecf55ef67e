#include "module/icon_pictures.h"

namespace wk::pictures {
namespace {

constexpr COLORREF kInk = RGB(32, 32, 32);  // outlines
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kRule = RGB(150, 150, 150);  // lines of text on a sheet, grid lines of a table
constexpr COLORREF kSilver = RGB(200, 200, 200);
constexpr COLORREF kSteel = RGB(150, 165, 185);
constexpr COLORREF kRed = RGB(225, 35, 35);
constexpr COLORREF kDarkRed = RGB(140, 0, 0);
constexpr COLORREF kGreen = RGB(40, 175, 40);
constexpr COLORREF kDarkGreen = RGB(0, 100, 0);
constexpr COLORREF kPaleGreen = RGB(185, 235, 185);
constexpr COLORREF kPaleRed = RGB(250, 190, 190);
constexpr COLORREF kBlue = RGB(40, 105, 215);
constexpr COLORREF kDarkBlue = RGB(20, 50, 130);
constexpr COLORREF kPaleBlue = RGB(175, 205, 245);
constexpr COLORREF kYellow = RGB(255, 220, 80);
constexpr COLORREF kOchre = RGB(220, 170, 50);
constexpr COLORREF kSky = RGB(160, 210, 255);

// A sheet of paper with its top right corner folded and lines of text.
void sheet(IconPainter& p, int left, int top, int right, int bottom) {
  constexpr int kFold = 3;
  p.polygon({{left, top}, {right - kFold, top}, {right, top + kFold}, {right, bottom}, {left, bottom}}, kPaper, kInk);
  p.polyline({{right - kFold, top}, {right - kFold, top + kFold}, {right, top + kFold}}, kInk);
  for (int y = top + 2; y <= bottom - 2; y += 2)
    p.line(left + 2, y, y <= top + kFold ? right - kFold - 2 : right - 2, y, kRule);
}

// A block arrow from its tail to its tip along a column: a head `head` pixels to each side of
// the middle, a shaft `shaft` pixels to each side.
void blockArrow(IconPainter& p, int x, int tip, int tail, int head, int shaft, COLORREF fill) {
  const int d = tail > tip ? 1 : -1;  // from the tip towards the tail
  const int neck = tip + d * head;
  p.polygon({{x, tip},
             {x + head, neck},
             {x + shaft, neck},
             {x + shaft, tail},
             {x - shaft, tail},
             {x - shaft, neck},
             {x - head, neck}},
            fill, kInk);
}

// A slim arrow without an outline along a column: a head seven pixels wide, a shaft of three.
void slimArrow(IconPainter& p, int x, int tip, int tail, COLORREF fill) {
  const int d = tail > tip ? 1 : -1;
  const int neck = tip + 3 * d;
  p.fillPolygon({{x, tip}, {x + 3, neck}, {x + 1, neck}, {x + 1, tail}, {x - 1, tail}, {x - 1, neck}, {x - 3, neck}},
                fill);
}

// A table: a header row and rows of three pixels.
void table(IconPainter& p, int left, int top, int right, int bottom) {
  p.box(left, top, right, bottom, kPaper, kInk);
  p.fillRect(left + 1, top + 1, right - 1, top + 2, kPaleBlue);
  for (int y = top + 3; y < bottom; y += 3) p.line(left + 1, y, right - 1, y, kRule);
  p.line(left + 4, top + 1, left + 4, bottom - 1, kRule);
}

// One cube in oblique view (front face, top face, right face); the faces in the colours given.
void obliqueCube(IconPainter& p, COLORREF front, COLORREF top, COLORREF side) {
  p.polygon({{1, 5}, {5, 1}, {14, 1}, {10, 5}}, top, kInk);
  p.polygon({{10, 5}, {14, 1}, {14, 10}, {10, 14}}, side, kInk);
  p.box(1, 5, 10, 14, front, kInk);
}

// An open box seen from the front, a sheet standing in it.
void sheetInBox(IconPainter& p) {
  sheet(p, 1, 1, 8, 11);
  p.box(1, 9, 14, 14, kOchre, kInk);
  p.line(2, 10, 13, 10, RGB(160, 110, 20));
}

}  // namespace

void dialogFormWithPencil(IconPainter& p) {
  // The form: a dialog window with a caption, a label and a field, a check box, two buttons.
  p.box(1, 3, 26, 27, kSilver, kInk);
  p.fillRect(2, 4, 25, 7, kBlue);
  p.box(21, 5, 23, 6, kPaper, kPaper);
  p.line(4, 10, 9, 10, kInk);
  p.box(4, 12, 19, 15, kPaper, kInk);
  p.box(4, 18, 6, 20, kPaper, kInk);
  p.line(8, 19, 12, 19, kInk);
  p.box(3, 23, 9, 25, kSilver, kInk);
  p.box(20, 23, 24, 25, kSilver, kInk);
  // The pencil across it at 45 degrees: its sides run along x + y = 33 and x + y = 41, its parts
  // follow each other along x - y, from the eraser at the top right down to the point.
  p.polygon({{26, 7}, {30, 11}, {28, 13}, {24, 9}}, RGB(240, 130, 150), kInk);  // eraser
  p.polygon({{24, 9}, {28, 13}, {27, 14}, {23, 10}}, kSilver, kInk);            // ferrule
  p.polygon({{23, 10}, {27, 14}, {18, 23}, {14, 19}}, kYellow, kInk);           // body
  p.line(24, 11, 16, 19, RGB(255, 240, 170));
  p.line(25, 14, 18, 21, kOchre);
  p.polygon({{14, 19}, {18, 23}, {12, 25}}, RGB(240, 205, 160), kInk);  // wood
  p.polygon({{13, 22}, {15, 24}, {12, 25}}, kInk, kInk);                // lead
}

void redCross(IconPainter& p) {
  // Both bars in the outline colour first, then both insides, so the crossing shows no outline.
  p.fillPolygon({{2, 4}, {4, 2}, {13, 11}, {11, 13}}, kDarkRed);
  p.fillPolygon({{11, 2}, {13, 4}, {4, 13}, {2, 11}}, kDarkRed);
  p.fillPolygon({{3, 4}, {4, 3}, {12, 11}, {11, 12}}, kRed);
  p.fillPolygon({{11, 3}, {12, 4}, {4, 12}, {3, 11}}, kRed);
}

void greenPlus(IconPainter& p) {
  p.fillRect(6, 2, 9, 13, kDarkGreen);
  p.fillRect(2, 6, 13, 9, kDarkGreen);
  p.fillRect(7, 3, 8, 12, kGreen);
  p.fillRect(3, 7, 12, 8, kGreen);
}

void arrowOverCrosshair(IconPainter& p) {
  p.frameEllipse(1, 1, 7, 7, kRed);
  p.line(4, 1, 4, 7, kRed);
  p.line(1, 4, 7, 4, kRed);
  // The pointer's tip on the crosshair's centre.
  p.polygon({{4, 4}, {4, 13}, {6, 11}, {8, 14}, {10, 14}, {11, 13}, {9, 10}, {11, 10}}, kPaper, kInk);
}

void cubeFrontShaded(IconPainter& p) { obliqueCube(p, kBlue, kPaper, kPaper); }
void cubeTopShaded(IconPainter& p) { obliqueCube(p, kPaper, kBlue, kPaper); }
void cubeSideShaded(IconPainter& p) { obliqueCube(p, kPaper, kPaper, kBlue); }

void cubeIsometric(IconPainter& p) {
  p.polygon({{7, 1}, {13, 4}, {7, 7}, {1, 4}}, kPaleBlue, kInk);
  p.polygon({{1, 4}, {7, 7}, {7, 14}, {1, 11}}, kBlue, kInk);
  p.polygon({{7, 7}, {13, 4}, {13, 11}, {7, 14}}, kDarkBlue, kInk);
}

void twoSheets(IconPainter& p) {
  sheet(p, 1, 1, 9, 11);
  sheet(p, 6, 4, 14, 14);
}

void clipboardWithSheet(IconPainter& p) {
  p.box(1, 2, 11, 14, kOchre, kInk);
  p.box(4, 1, 8, 3, kSilver, kInk);
  sheet(p, 6, 5, 14, 14);
}

void tableWithPlusRow(IconPainter& p) {
  table(p, 1, 1, 11, 14);
  p.fillRect(2, 8, 10, 9, kPaleGreen);
  p.fillRect(10, 6, 12, 12, kDarkGreen);
  p.fillRect(8, 8, 14, 10, kDarkGreen);
  p.line(11, 7, 11, 11, kGreen);
  p.line(9, 9, 13, 9, kGreen);
}

void tableWithMinusRow(IconPainter& p) {
  table(p, 1, 1, 11, 14);
  p.fillRect(2, 8, 10, 9, kPaleRed);
  p.fillRect(8, 8, 14, 10, kDarkRed);
  p.line(9, 9, 13, 9, kRed);
}

void tableWithUpArrow(IconPainter& p) {
  table(p, 1, 1, 8, 14);
  slimArrow(p, 11, 1, 14, kBlue);
}

void tableWithDownArrow(IconPainter& p) {
  table(p, 1, 1, 8, 14);
  slimArrow(p, 11, 14, 1, kBlue);
}

void landscape(IconPainter& p) {
  p.box(1, 2, 14, 13, kSky, kInk);
  p.fillEllipse(9, 4, 11, 6, kYellow);
  p.fillPolygon({{2, 12}, {2, 10}, {6, 6}, {9, 9}, {11, 7}, {13, 9}, {13, 12}}, kGreen);
  p.polyline({{2, 10}, {6, 6}, {9, 9}, {11, 7}, {13, 9}}, kDarkGreen);
}

void yellowFolder(IconPainter& p) {
  p.polygon({{1, 3}, {5, 3}, {6, 4}, {12, 4}, {12, 13}, {1, 13}}, kOchre, kInk);
  p.polygon({{1, 13}, {4, 7}, {14, 7}, {11, 13}}, kYellow, kInk);
}

void diskette(IconPainter& p) {
  p.polygon({{1, 1}, {13, 1}, {14, 2}, {14, 14}, {1, 14}}, kDarkBlue, kInk);
  p.box(3, 1, 12, 7, kPaper, kInk);
  p.line(5, 3, 10, 3, kRule);
  p.line(5, 5, 10, 5, kRule);
  p.box(4, 10, 11, 14, kSilver, kInk);
  p.fillRect(9, 11, 10, 13, kInk);
}

void magnifyingGlass(IconPainter& p) {
  p.polygon({{8, 10}, {10, 8}, {14, 12}, {12, 14}}, kInk, kInk);
  p.ellipse(1, 1, 10, 10, kSilver, kInk);
  p.ellipse(2, 2, 9, 9, kPaleBlue, kRule);
  p.line(4, 3, 3, 4, kPaper);
}

void widthBetweenBars(IconPainter& p) {
  p.box(1, 1, 2, 14, kSilver, kInk);
  p.box(13, 1, 14, 14, kSilver, kInk);
  p.fillPolygon({{3, 7}, {6, 4}, {6, 7}, {9, 7}, {9, 4}, {12, 7}, {12, 8}, {9, 11}, {9, 8}, {6, 8}, {6, 11}, {3, 8}},
                kDarkBlue);
}

void heightBetweenBars(IconPainter& p) {
  p.box(1, 1, 14, 2, kSilver, kInk);
  p.box(1, 13, 14, 14, kSilver, kInk);
  p.fillPolygon({{7, 3}, {4, 6}, {7, 6}, {7, 9}, {4, 9}, {7, 12}, {8, 12}, {11, 9}, {8, 9}, {8, 6}, {11, 6}, {8, 3}},
                kDarkBlue);
}

void crossingBeamsWithSpark(IconPainter& p) {
  p.polygon({{1, 4}, {4, 1}, {14, 11}, {11, 14}}, kSteel, kInk);
  p.line(3, 3, 12, 12, RGB(110, 125, 145));
  p.polygon({{11, 1}, {14, 4}, {4, 14}, {1, 11}}, kSteel, kInk);
  p.line(12, 3, 3, 12, RGB(110, 125, 145));
  // The spark where they meet: a four-pointed star.
  p.polygon({{7, 2}, {8, 6}, {12, 7}, {8, 8}, {7, 12}, {6, 8}, {2, 7}, {6, 6}}, kYellow, kRed);
}

void binoculars(IconPainter& p) {
  p.box(2, 1, 5, 3, kInk, kInk);
  p.box(10, 1, 13, 3, kInk, kInk);
  p.box(1, 4, 6, 10, RGB(80, 80, 80), kInk);
  p.box(9, 4, 14, 10, RGB(80, 80, 80), kInk);
  p.box(6, 5, 9, 8, RGB(80, 80, 80), kInk);
  p.ellipse(1, 8, 6, 13, kBlue, kInk);
  p.ellipse(9, 8, 14, 13, kBlue, kInk);
}

void bentArrow(IconPainter& p) {
  // Up from the bottom left, round the corner, and on to the right.
  p.polygon({{2, 14}, {2, 7}, {5, 4}, {10, 4}, {10, 1}, {14, 5}, {14, 6}, {10, 10}, {10, 7}, {6, 7}, {5, 8}, {5, 14}},
            kBlue, kInk);
}

void chevronDown(IconPainter& p) {
  p.polygon({{1, 6}, {3, 4}, {7, 8}, {8, 8}, {12, 4}, {14, 6}, {8, 12}, {7, 12}}, kDarkBlue, kInk);
}

void chevronUp(IconPainter& p) {
  p.polygon({{1, 9}, {3, 11}, {7, 7}, {8, 7}, {12, 11}, {14, 9}, {8, 3}, {7, 3}}, kDarkBlue, kInk);
}

void arrowUp(IconPainter& p) { blockArrow(p, 7, 1, 14, 6, 3, kGreen); }
void arrowDown(IconPainter& p) { blockArrow(p, 7, 14, 1, 6, 3, kGreen); }

void sheetIntoBox(IconPainter& p) {
  sheetInBox(p);
  slimArrow(p, 11, 12, 1, kGreen);
}

void sheetOutOfBox(IconPainter& p) {
  sheetInBox(p);
  slimArrow(p, 11, 1, 12, kBlue);
}

void arrowDownRight(IconPainter& p) {
  p.polygon({{4, 2}, {11, 9}, {13, 7}, {13, 13}, {7, 13}, {9, 11}, {2, 4}}, kBlue, kInk);
}

}  // namespace wk::pictures
