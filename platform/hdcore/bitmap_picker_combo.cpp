/*
 * Keeps one picture per combo item in a shadow list and paints the selected item's picture and
 * text into the closed field. Items are added through addPicture, which adds the string first and
 * then stores the picture at the index the combo returned. WindowProc lets the base combo handle
 * each message and then passes its result to the shadow, so pictures stay with their items through
 * insertions and deletions. OnPaint draws the standard look first and then draws over the field
 * through hd::ComboField.
 */
#include "platform/hdcore/bitmap_picker_combo.h"

#include <algorithm>

#include "platform/hdcore/combo_field.h"
#include "platform/hdcore/thumbnail.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/dump_state.h"

int CBitmapPickerCombo::addPicture(ui::Image image, bool placeholder, const Hd_String& text) {
  if (m_hWnd == nullptr) return CB_ERR;
  const int index = AddString(text.c_str());
  // The picture is stored only when the shadow knows the new index, which it learns from the
  // CB_ADDSTRING that passes through WindowProc; otherwise CB_ERR is returned even though the
  // string was added.
  if (!pictures_.valid(index)) return CB_ERR;
  pictures_[index] = Picture{std::move(image), placeholder};
  return index;
}

bool CBitmapPickerCombo::AddAllImages(const Hd_StringArray& picturePaths, const Hd_StringArray& texts) {
  if (m_hWnd == nullptr) return false;
  bool all = true;
  for (int i = 0; i < picturePaths.length(); ++i) {
    const Hd_String text = i < texts.length() ? texts[i] : Hd_String();
    HBITMAP loaded = ui::loadBitmapFile(picturePaths[i].str());
    if (const ui::Image* img = ui::imageOf(loaded)) {
      addPicture(*img, false, text);
      // addPicture received its own copy of the image by value, so the loaded handle can be
      // deleted here.
      DeleteObject(loaded);
    } else {
      all = false;
      // A failed load still adds the item, with a placeholder image flagged so that the dump
      // prints it as placeholder rather than its size.
      addPicture(hd::placeholderThumbnail(kPlaceholderSide, kPlaceholderSide), true, text);
    }
  }
  return all;
}

int CBitmapPickerCombo::AddBitmap(HBITMAP bitmap, const Hd_String& text) {
  const ui::Image* img = ui::imageOf(bitmap);
  if (img == nullptr) return CB_ERR;
  return addPicture(*img, false, text);
}

SIZE CBitmapPickerCombo::GetPictureSize(int index) const {
  if (!pictures_.valid(index)) return SIZE{0, 0};
  return SIZE{pictures_[index].image.width, pictures_[index].image.height};
}

LRESULT CBitmapPickerCombo::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::kDumpStateMessage) {
    if (std::wstring* out = ui::dumpStateText(lParam)) {
      *out += L" pictures=[";
      for (int i = 0; i < pictures_.size(); ++i) {
        const Picture& p = pictures_[i];
        *out += i > 0 ? L"," : L"";
        if (p.placeholder) *out += L"placeholder";
        else if (p.image.width == 0 || p.image.height == 0) *out += L"none";
        else *out += std::to_wstring(p.image.width) + L"x" + std::to_wstring(p.image.height);
      }
      *out += L"]";
    }
    return 0;
  }
  const LRESULT result = CComboBox::WindowProc(msg, wParam, lParam);
  // This runs after the base handler so the shadow sees the index or count the combo actually
  // returned for the message.
  pictures_.follow(msg, wParam, result);
  return result;
}

void CBitmapPickerCombo::OnPaint() {
  CComboBox::OnPaint();  // the standard look: frame, drop button, field
  const int selected = GetCurSel();
  if (selected < 0) return;  // an empty field, as drawn
  hd::ComboField field(this);
  if (!field.ready()) return;
  std::wstring text;
  GetLBText(selected, text);
  const RECT& f = field.rect();
  int textLeft = f.left + 2;
  if (pictures_.valid(selected) && pictures_[selected].image.width > 0 && pictures_[selected].image.height > 0) {
    const ui::Image& picture = pictures_[selected].image;
    const int h = std::max<int>(1, f.bottom - f.top - 2);
    // The width keeps the aspect ratio at the field's height and is capped at half the field's
    // width. For example, a 64x32 picture in a field 20 high and 100 wide gives h = 18 and w =
    // 64*18/32 = 36, which is within the cap of 50.
    const int w = std::clamp(picture.width * h / picture.height, 1, std::max<int>(1, (f.right - f.left) / 2));
    CBitmap shown;
    shown.Attach(ui::createBitmap(hd::thumbnailOf(picture, w, h)));
    CDC memory;
    memory.CreateCompatibleDC(&field.dc());
    CBitmap* old = memory.SelectObject(&shown);
    field.dc().BitBlt(f.left + 2, f.top + 1, w, h, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    textLeft = f.left + 2 + w + 4;
  }
  field.drawText(text, textLeft);
}
