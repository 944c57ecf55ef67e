#include "platform/grid/cell_type.h"

namespace grid {

CellType CellType::comboFromText(const std::wstring& items, bool editable) {
  std::vector<std::wstring> list;
  if (!items.empty()) {
    std::size_t start = 0;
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
  return 0;
}

}  // namespace grid
