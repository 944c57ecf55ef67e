// The numbers of the icons and bitmaps the module draws in code, for the dialogs that show them.
//
// Every number below is registered into the module's resource module (kWkResources) when the
// module loads (icons.cpp), so ui::loadIcon / LoadIconW / ui::loadBitmap find it while the "Wk"
// module is current or when no other module holds the same number. Icons are 16 x 16 pixels
// (kIconDesigner 32 x 32) with a transparent background and a transparent border of one pixel;
// the bitmap kBitmapBillRow is 16 x 16, transparent where it shows nothing, and white there for
// a plain copy (grid cells copy bitmaps without blending). docs/icons.md shows them.
#pragma once

namespace wk {

// The dialog designer's window icon: a dialog form with a pencil (32 x 32).
inline constexpr int kIconDesigner = 148;
inline constexpr int kIconDelete = 206;  // a red X
inline constexpr int kIconAdd = 212;     // a green plus
inline constexpr int kIconPick = 217;    // pick in the drawing: a mouse arrow over a crosshair
// Views of the drawing: a cube with the face looked at shaded.
inline constexpr int kIconViewFront = 218;
inline constexpr int kIconViewTop = 220;
inline constexpr int kIconViewSide = 221;
inline constexpr int kIconViewIsometric = 222;
inline constexpr int kIconCopy = 223;           // two sheets
inline constexpr int kIconPaste = 224;          // a clipboard with a sheet
inline constexpr int kIconInsertRow = 225;      // a table with a green plus row
inline constexpr int kIconDeleteRow = 226;      // a table with a red minus row
inline constexpr int kIconRowUp = 227;          // a table and an up arrow
inline constexpr int kIconRowDown = 228;        // a table and a down arrow
inline constexpr int kIconChoosePicture = 231;  // a small landscape picture
inline constexpr int kIconOpen = 232;           // a yellow folder
inline constexpr int kIconSave = 233;           // a diskette
inline constexpr int kIconZoom = 234;           // a magnifying glass
inline constexpr int kIconSetWidth = 235;       // a horizontal double arrow between two bars
inline constexpr int kIconSetHeight = 236;      // a vertical double arrow between two bars
inline constexpr int kIconClashCheck = 237;     // two crossing beams with a red spark
inline constexpr int kIconFind = 238;           // binoculars
inline constexpr int kIconFlex = 239;           // a bent arrow: the designer's flex button of a control
inline constexpr int kIconShowFilter = 240;     // a chevron pointing down
inline constexpr int kIconHideFilter = 241;     // a chevron pointing up
// Move up / down: an arrow. Two numbers each with the same picture, as different dialogs ask.
inline constexpr int kIconMoveUp = 257;
inline constexpr int kIconMoveDown = 258;
inline constexpr int kIconMoveUp2 = 261;
inline constexpr int kIconMoveDown2 = 262;
inline constexpr int kIconLoadFromStandards = 259;  // a sheet with an arrow into a box
inline constexpr int kIconWriteToStandards = 260;   // a sheet with an arrow out of a box

// Bitmap (not an icon): the arrow pointing down and to the right that marks rows of a bill.
inline constexpr int kBitmapBillRow = 251;

}  // namespace wk
