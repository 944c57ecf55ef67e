// The stored look of cells and of the sheet: fonts, colours, borders, text tips.
//
// Colours are 0x00BBGGRR values; a value with the high bit set (0x80000000 | n) is system
// colour n (for example 0x8000000B, 2147483659, is colour 11, and 0x80000005 the window
// background). resolveColor turns one into RGB with a fixed table, so results never depend on
// the machine. Nothing here draws: the look is stored, saved with the sheet and handed to the
// window layer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/grid/export.h"
#include "platform/win/types.h"

namespace grid {

constexpr COLORREF kSystemColorBit = 0x80000000u;
constexpr COLORREF systemColor(int index) { return kSystemColorBit | static_cast<COLORREF>(index); }
constexpr COLORREF kDefaultBackColor = systemColor(5);  // window
constexpr COLORREF kDefaultForeColor = systemColor(8);  // window text

// RGB of a colour value: system colours from a fixed table (unknown indexes give black),
// others as they are (the high byte cleared).
PLATGRID_API COLORREF resolveColor(COLORREF color);

struct Font {
  std::wstring face = L"Tahoma";
  int height = 13;    // pixels
  int weight = 400;   // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  bool operator==(const Font& o) const {
    return face == o.face && height == o.height && weight == o.weight && italic == o.italic && underline == o.underline;
  }
  bool operator!=(const Font& o) const { return !(*this == o); }
};

// A cell border: `type` holds the edges (1 left, 2 right, 4 top, 8 bottom, 16 outline of a
// span), `style` the line style (0 none), `color` its colour. Type 0 means no border.
struct Border {
  int type = 0;
  int style = 0;
  COLORREF color = 0;
  bool operator==(const Border& o) const { return type == o.type && style == o.style && color == o.color; }
};

struct TextTips {
  int mode = 0;    // 0 off; other values are the window layer's tip modes
  int delay = 500; // milliseconds
  Font font;
  COLORREF backColor = systemColor(24);  // info background
  COLORREF foreColor = systemColor(23);  // info text
  bool operator==(const TextTips& o) const {
    return mode == o.mode && delay == o.delay && font == o.font && backColor == o.backColor && foreColor == o.foreColor;
  }
};

}  // namespace grid
