/*
 * Keeps the chooser's settings in data_, and DrawThumbnails turns them into list items and
 * image-list entries, noting in unreadable_ the files that fail to load. Each item's lParam holds
 * its file index, which GetSelectionName maps back to a path. WindowProc adds the thumbnail size
 * and the failed items to the state dump.
 */
#include "platform/hdcore/image_list_ctrl.h"

#include "platform/hdcore/thumbnail.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/dump_state.h"

namespace {

// Both sides must lie in 1..kMaxThumbSide. A side of 64 passes, while 0 or 1025 is refused before
// data_ changes.
bool validSide(int side) { return side >= 1 && side <= CImageListCtrl::kMaxThumbSide; }

}  // namespace

BOOL CImageListCtrl::Initialize(const ImageListData& data) {
  if (!validSide(data.thumbWidth) || !validSide(data.thumbHeight)) return FALSE;
  data_ = data;
  return TRUE;
}

BOOL CImageListCtrl::SetThumbSize(int width, int height) {
  if (!validSide(width) || !validSide(height)) return FALSE;
  data_.thumbWidth = width;
  data_.thumbHeight = height;
  return TRUE;
}

int CImageListCtrl::DrawThumbnails() {
  if (m_hWnd == nullptr) return -1;
  DeleteAllItems();
  // The view lets go of the image list before that list is destroyed and rebuilt, so the view
  // never points at a deleted list.
  SetImageList(nullptr, LVSIL_NORMAL);
  thumbnails_.DeleteImageList();
  unreadable_.clear();
  const int w = data_.thumbWidth, h = data_.thumbHeight;
  // Capacity starts at one image per file and grows by 4 at a time.
  thumbnails_.Create(w, h, ILC_COLOR24, data_.fileList.length(), 4);
  for (int i = 0; i < data_.fileList.length(); ++i) {
    const Hd_String& path = data_.fileList[i];
    HBITMAP loaded = ui::loadBitmapFile(path.str());
    const ui::Image* picture = ui::imageOf(loaded);
    // Index i is both the file's position and the item's, so GetUnreadable and the dump name items
    // by the same numbers.
    if (picture == nullptr) unreadable_.push_back(i);
    HBITMAP thumb = ui::createBitmap(picture != nullptr ? hd::thumbnailOf(*picture, w, h) : hd::placeholderThumbnail(w, h));
    // The loaded bitmap is released only after the thumbnail has been built from it. ImageList_Add
    // copies the thumbnail, so that bitmap is deleted right after the add.
    if (loaded != nullptr) DeleteObject(loaded);
    const int image = ImageList_Add(thumbnails_, thumb, nullptr);
    DeleteObject(thumb);

    Hd_String label = i < data_.labelList.length() ? data_.labelList[i] : Hd_String();
    if (label.isEmpty()) label = path.fileNameWithoutExtension();
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = i;
    item.pszText = const_cast<LPWSTR>(label.c_str());
    item.iImage = image;
    // lParam keeps the file index, so GetSelectionName can map the selected item back to its path.
    item.lParam = i;
    InsertItem(&item);
  }
  SetImageList(&thumbnails_, LVSIL_NORMAL);
  return static_cast<int>(unreadable_.size());
}

Hd_String CImageListCtrl::GetSelectionName() const {
  if (m_hWnd == nullptr) return Hd_String();
  const int selected = GetNextItem(-1, LVNI_SELECTED);
  if (selected < 0) return Hd_String();
  const auto file = static_cast<int>(GetItemData(selected));
  // SetFileList can replace the file list without a new DrawThumbnails, so an old item's index may
  // fall outside the list; that case gives an empty name.
  return data_.fileList.isValidIndex(file) ? data_.fileList[file] : Hd_String();
}

LRESULT CImageListCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::kDumpStateMessage) {
    // For 64x64 thumbnails with files 1 and 3 unreadable, this appends " thumbs=64x64
    // unreadable=[1,3]".
    if (std::wstring* out = ui::dumpStateText(lParam)) {
      *out += L" thumbs=" + std::to_wstring(data_.thumbWidth) + L"x" + std::to_wstring(data_.thumbHeight);
      if (!unreadable_.empty()) {
        *out += L" unreadable=[";
        for (std::size_t i = 0; i < unreadable_.size(); ++i) *out += (i > 0 ? L"," : L"") + std::to_wstring(unreadable_[i]);
        *out += L"]";
      }
    }
    return 0;
  }
  return CListCtrl::WindowProc(msg, wParam, lParam);
}
