// CBitmapPickerCombo: the core's drop-down list combo box whose items are pictures with texts. It
// subclasses a combo box of a dialog template (DDX_Control, SubclassDlgItem).
//
// - AddAllImages(picturePaths, texts) adds one item per path, in order, with the text at the same
//   position (empty when the text list is shorter); its picture is the bitmap file as read, or the
//   placeholder (thumbnail.h, kPlaceholderSide square) when the file does not load. True when
//   every picture loaded; the items are added either way.
// - AddBitmap(bitmap, text) adds an item with a copy of the bitmap's picture (the caller keeps its
//   bitmap) and returns its index; a handle that is no bitmap gives CB_ERR and adds nothing.
// - Pictures stay with their items when items are inserted or deleted (combo_item_shadow.h);
//   GetPictureSize(index) gives a picture's size ({0, 0} out of range).
// - Selection as in any combo box: SetCurSel / GetCurSel by code, a user's choice sends
//   CBN_SELCHANGE.
// - The closed box shows the selected item's picture, scaled to the field's height keeping its
//   aspect ratio (at most half the field wide), and its text to the right.
// - The dump adds ` pictures=[WxH,...]`, with `placeholder` for a file that did not load and
//   `none` for an item added without a picture (by AddString or InsertString).
#pragma once

#include "platform/hdcore/combo_item_shadow.h"
#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/ui/controls.h"

class HDCORE_API CBitmapPickerCombo : public CComboBox {
 public:
  static constexpr int kPlaceholderSide = 32;

  bool AddAllImages(const Hd_StringArray& picturePaths, const Hd_StringArray& texts);
  int AddBitmap(HBITMAP bitmap, const Hd_String& text);
  SIZE GetPictureSize(int index) const;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnPaint() override;

 private:
  struct Picture {
    ui::Image image;
    bool placeholder = false;
  };
  int addPicture(ui::Image image, bool placeholder, const Hd_String& text);

  hd::ComboItemShadow<Picture> pictures_;
};
