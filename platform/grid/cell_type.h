// Cell types: how a cell takes entries and shows its value.
//
// Type codes (typeCode): 0 general (no type set), 1 edit, 2 static text, 3 check box,
// 4 picture, 5 combo, 6 button, 10 number with 0 decimals (integer), 14 number with decimals.
// Readers that branch on number kinds treat 10 and 12 as integer codes and 14, 15 and 16 as
// number codes; this control reports only 10 and 14.
//
// Pictures are references, never handles: a bitmap or icon resource number of the module, or
// a picture file path. The window layer turns them into pictures when it draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/grid/export.h"

namespace grid {

enum class CellKind : std::uint8_t { General = 0, Edit, StaticText, Number, CheckBox, Picture, Combo, Button };

struct PictureRef {
  enum class Kind : std::uint8_t { None = 0, Bitmap, Icon, File };
  Kind kind = Kind::None;
  int resource = 0;   // Bitmap, Icon
  std::wstring path;  // File
  static PictureRef bitmap(int id) { return {Kind::Bitmap, id, {}}; }
  static PictureRef icon(int id) { return {Kind::Icon, id, {}}; }
  static PictureRef file(std::wstring p) { return {Kind::File, 0, std::move(p)}; }
  bool operator==(const PictureRef& o) const { return kind == o.kind && resource == o.resource && path == o.path; }
};

constexpr double kNumberLimit = 99999999999999.0;

struct CellType {
  CellKind kind = CellKind::General;
  // Edit: the longest text the user may type (0 = no limit) and the edit style flags.
  int maxLength = 0;
  std::uint32_t editStyle = 0;
  // Number: decimals (0..15) and the accepted range.
  int decimals = 0;
  double minimum = -kNumberLimit;
  double maximum = kNumberLimit;
  // Check box: the pictures for ticked and cleared.
  PictureRef checkedPicture, uncheckedPicture;
  // Picture: the picture and its style.
  PictureRef picture;
  int pictureStyle = 0;
  // Combo: the items; editable (the user may type) or a drop-down list.
  std::vector<std::wstring> items;
  bool editable = false;
  // Button: the caption.
  std::wstring caption;

  static CellType general() { return {}; }
  static CellType staticText() { return make(CellKind::StaticText); }
  static CellType edit(int maxLength, std::uint32_t style = 0) {
    CellType t = make(CellKind::Edit);
    t.maxLength = maxLength;
    t.editStyle = style;
    return t;
  }
  static CellType number(int decimals, double minimum = -kNumberLimit, double maximum = kNumberLimit) {
    CellType t = make(CellKind::Number);
    t.decimals = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
    t.minimum = minimum;
    t.maximum = maximum;
    return t;
  }
  static CellType checkBox(PictureRef checked = {}, PictureRef unchecked = {}) {
    CellType t = make(CellKind::CheckBox);
    t.checkedPicture = std::move(checked);
    t.uncheckedPicture = std::move(unchecked);
    return t;
  }
  static CellType pictureCell(PictureRef p, int style = 0) {
    CellType t = make(CellKind::Picture);
    t.picture = std::move(p);
    t.pictureStyle = style;
    return t;
  }
  static CellType combo(std::vector<std::wstring> items, bool editable) {
    CellType t = make(CellKind::Combo);
    t.items = std::move(items);
    t.editable = editable;
    return t;
  }
  // A combo whose items are given as one text, separated by tab characters.
  PLATGRID_API static CellType comboFromText(const std::wstring& items, bool editable);
  static CellType button(std::wstring caption) {
    CellType t = make(CellKind::Button);
    t.caption = std::move(caption);
    return t;
  }

  bool operator==(const CellType& o) const;

 private:
  static CellType make(CellKind k) {
    CellType t;
    t.kind = k;
    return t;
  }
};

PLATGRID_API int typeCode(const CellType& type);

}  // namespace grid
