// CImageListCtrl: the core's picture chooser, a list view ("SysListView32", icon form) that shows a
// thumbnail per bitmap file with a label under it. It subclasses the list view of a dialog
// template (DDX_Control, SubclassDlgItem).
//
// - Initialize(data) takes the file list (picture paths, Windows-style), the label list (shown
//   names by position) and the thumbnail size; it makes no items. A thumbnail side below 1 or
//   above kMaxThumbSide is refused (FALSE, nothing changes).
// - DrawThumbnails() replaces every item: one per file of the file list, in order, its label the
//   label list's entry at the same position, or, when that is missing or empty, the file's name
//   without folder and extension. Each bitmap file (any depth the window layer reads, 8-bit
//   palette and 24-bit files among them) is scaled into a thumbnail of the set size keeping its
//   aspect ratio and centred on white (thumbnail.h); a file that does not load gets the placeholder
//   (a grey frame with a cross). Returns how many files did not load, or -1 without a window.
// - GetSelectionName() is the file list's entry of the selected item; empty when none is selected.
// - The list view's own behaviour stays: a user's click selects, a double click sends NM_DBLCLK
//   to the dialog.
// - The dump adds ` thumbs=WxH` and, when some files did not load, ` unreadable=[i,...]` (item
//   indexes).
// The thumbnails live in an image list the control owns.
#pragma once

#include <vector>

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/ui/listview.h"

struct ImageListData {
  Hd_StringArray fileList;   // picture paths
  Hd_StringArray labelList;  // shown names, by position
  int thumbWidth = 64;
  int thumbHeight = 64;
};

class HDCORE_API CImageListCtrl : public CListCtrl {
 public:
  static constexpr int kMaxThumbSide = 1024;

  BOOL Initialize(const ImageListData& data);
  int DrawThumbnails();
  Hd_String GetSelectionName() const;

  const ImageListData& GetData() const { return data_; }
  const Hd_StringArray& GetFileList() const { return data_.fileList; }
  void SetFileList(const Hd_StringArray& files) { data_.fileList = files; }
  const Hd_StringArray& GetLabelList() const { return data_.labelList; }
  void SetLabelList(const Hd_StringArray& labels) { data_.labelList = labels; }
  int GetThumbWidth() const { return data_.thumbWidth; }
  int GetThumbHeight() const { return data_.thumbHeight; }
  BOOL SetThumbSize(int width, int height);
  // Item indexes whose file did not load at the last DrawThumbnails.
  const std::vector<int>& GetUnreadable() const { return unreadable_; }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  ImageListData data_;
  CImageList thumbnails_;
  std::vector<int> unreadable_;
};
