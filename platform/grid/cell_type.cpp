/*
 * Helpers behind cell types: splitting tab-separated combo items, comparing types field by field,
 * mapping kinds to type codes, padded base64 both ways, and reading a picture file into a Data
 * picture. The two base64 functions are inverses, so encoded bytes decode back unchanged.
 */
#include "platform/grid/cell_type.h"

#include <algorithm>
#include <cstdint>

#include "platform/win/files.h"

namespace grid {

CellType CellType::comboFromText(const std::wstring& items, bool editable) {
  std::vector<std::wstring> list;
  if (!items.empty()) {
    std::size_t start = 0;
    // Each tab closes one item, so "a\t\tb" gives three items, the middle one empty, and a
    // trailing tab adds an empty last item. An empty text gives no items.
    while (true) {
      const auto tab = items.find(L'\t', start);
      list.push_back(items.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start));
      if (tab == std::wstring::npos) break;
      start = tab + 1;
    }
  }
  return combo(std::move(list), editable);
}

bool CellType::operator==(const CellType& o) const {
  return kind == o.kind && maxLength == o.maxLength && editStyle == o.editStyle && decimals == o.decimals &&
         minimum == o.minimum && maximum == o.maximum && checkedPicture == o.checkedPicture &&
         uncheckedPicture == o.uncheckedPicture && picture == o.picture && pictureStyle == o.pictureStyle &&
         items == o.items && editable == o.editable && caption == o.caption;
}

int typeCode(const CellType& type) {
  switch (type.kind) {
    case CellKind::General: return 0;
    case CellKind::Edit: return 1;
    case CellKind::StaticText: return 2;
    case CellKind::CheckBox: return 3;
    case CellKind::Picture: return 4;
    case CellKind::Combo: return 5;
    case CellKind::Button: return 6;
    case CellKind::Number: return type.decimals == 0 ? 10 : 14;
  }
  // Reached only for a kind value outside the listed enumerators.
  return 0;
}

namespace {
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Digit(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return c - L'A';
  if (c >= L'a' && c <= L'z') return c - L'a' + 26;
  if (c >= L'0' && c <= L'9') return c - L'0' + 52;
  if (c == L'+') return 62;
  if (c == L'/') return 63;
  return -1;
}
}  // namespace

std::wstring encodeBase64(std::string_view bytes) {
  std::wstring out;
  // Each group of up to three bytes yields four characters: 4 bytes reserve (4+2)/3*4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    // A short final group is filled with zero bytes on the right, so its bits stay aligned to the
    // top of the 24.
    for (std::size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes fill n+1 characters and the rest become '='. For the single byte 0x4D, v is
    // 0x4D0000, giving digits 19 and 16, so the output is "TQ==".
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? static_cast<wchar_t>(kBase64[(v >> (18 - 6 * k)) & 63]) : L'=';
  }
  return out;
}

bool decodeBase64(std::wstring_view text, std::string& out) {
  // Only padded input is accepted. An empty text decodes to no bytes and succeeds.
  if (text.size() % 4 != 0) return false;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t v = 0;
    int pad = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const wchar_t c = text[i + k];
      int d = 0;
      // '=' counts only in the last two positions of the final group. It adds a zero digit so the
      // shifts stay aligned.
      if (c == L'=' && i + 4 == text.size() && k >= 2) {
        ++pad;
      } else {
        if (pad > 0) return false;  // a digit after padding
        d = base64Digit(c);
        if (d < 0) return false;
      }
      v = (v << 6) | static_cast<std::uint32_t>(d);
    }
    bytes += static_cast<char>((v >> 16) & 0xFF);
    // Each '=' drops one byte: one pad leaves two bytes, two pads leave one.
    if (pad < 2) bytes += static_cast<char>((v >> 8) & 0xFF);
    if (pad < 1) bytes += static_cast<char>(v & 0xFF);
  }
  // out is written only on success, so any failure leaves it unchanged.
  out = std::move(bytes);
  return true;
}

bool embedPictureFile(const std::wstring& path, PictureRef& out) {
  std::string bytes;
  // An empty file also counts as failure and leaves `out` untouched.
  if (!win::readBytes(path, bytes) || bytes.empty()) return false;
  out = PictureRef::data(std::move(bytes));
  return true;
}

}  // namespace grid
