// Cell types: how a cell takes entries and shows its value.
//
// Type codes (typeCode): 0 general (no type set), 1 edit, 2 static text, 3 check box,
// 4 picture, 5 combo, 6 button, 10 number with 0 decimals (integer), 14 number with decimals.
// Readers that branch on number kinds treat 10 and 12 as integer codes and 14, 15 and 16 as
// number codes; this control reports only 10 and 14.
//
// Pictures are never handles: a bitmap or icon resource number of the module, a picture file
// path, or the bytes of a bitmap file kept in the cell (Data: the picture survives its file, and
// a saved sheet carries it). The window layer turns them into pictures when it draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/export.h"

namespace grid {

enum class CellKind : std::uint8_t { General = 0, Edit, StaticText, Number, CheckBox, Picture, Combo, Button };

struct PictureRef {
  enum class Kind : std::uint8_t { None = 0, Bitmap, Icon, File, Data };
  Kind kind = Kind::None;
  int resource = 0;   // Bitmap, Icon
  std::wstring path;  // File
  std::string bytes;  // Data: the bytes of a bitmap file (.bmp)
  static PictureRef bitmap(int id) { return make(Kind::Bitmap, id); }
  static PictureRef icon(int id) { return make(Kind::Icon, id); }
  static PictureRef file(std::wstring p) {
    PictureRef r = make(Kind::File, 0);
    r.path = std::move(p);
    return r;
  }
  static PictureRef data(std::string b) {
    PictureRef r = make(Kind::Data, 0);
    r.bytes = std::move(b);
    return r;
  }
  bool operator==(const PictureRef& o) const {
    return kind == o.kind && resource == o.resource && path == o.path && bytes == o.bytes;
  }

 private:
  static PictureRef make(Kind k, int id) {
    PictureRef r;
    r.kind = k;
    r.resource = id;
    return r;
  }
};

// The picture of a file kept in the cell: Data with the file's bytes. False (and `out`
// unchanged) when the file cannot be read or is empty.
PLATGRID_API bool embedPictureFile(const std::wstring& path, PictureRef& out);
// Base64 (standard alphabet, padded) of bytes, and back; decoding fails on any other character.
PLATGRID_API std::wstring encodeBase64(std::string_view bytes);
PLATGRID_API bool decodeBase64(std::wstring_view text, std::string& out);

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
