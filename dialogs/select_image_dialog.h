// CDlgSelectImage (template 8719, resizable): chooses one picture among bitmap files shown as
// thumbnails with a label each. Its launcher StartDlgSelectImage copies a GvSelectImageDlgData in
// and, after OK, back; the selected name is then the chosen file's path as the record listed it.
//
// - The window title is the record's caption. The labels are the files' names without folder and
//   extension, translated through the macro-language table when a translation exists.
// - Thumbnail size: the pixel size of the first file that loads as a bitmap, shrunk to fit within
//   kMaxThumbSide x kMaxThumbSide keeping its aspect ratio; kDefaultThumbSide square when no file
//   loads. A file that does not load shows the placeholder. Without files the list stays empty.
// - OK and a double click on a thumbnail end the dialog with IDOK when a thumbnail is selected;
//   otherwise (nothing selected, a double click on an empty place) the dialog stays open.
// - The window size is kept under "DLG_SELECT_IMAGE"; the window is never below 50 x 50 pixels.
#pragma once

#include "module/export.h"
#include "module/record_dialog.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/hdcore/image_list_ctrl.h"
#include "platform/hdcore/resizer.h"

class WK_API GvSelectImageDlgData {
 public:
  GvSelectImageDlgData() = default;
  virtual ~GvSelectImageDlgData();
  GvSelectImageDlgData(const GvSelectImageDlgData&) = default;
  GvSelectImageDlgData& operator=(const GvSelectImageDlgData&) = default;
  bool operator==(const GvSelectImageDlgData&) const = default;

  Hd_String caption;
  Hd_StringArray imageFiles;  // full paths of bitmap files
  Hd_String selectedName;     // the result: the chosen entry of imageFiles
};

class CDlgSelectImage : public CRecordDialog<GvSelectImageDlgData, 8719> {
 public:
  static constexpr int kList = 9091;
  static constexpr int kDefaultThumbSide = 64;
  static constexpr int kMaxThumbSide = 256;
  static constexpr int kMinimumSide = 50;  // pixels, the window's smallest width and height

  using CRecordDialog::CRecordDialog;

  // The thumbnail size for these files (rules above).
  static CSize thumbnailSize(const Hd_StringArray& files);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnGetMinMaxInfo(MINMAXINFO* info) override;
  void OnDestroy() override;

 private:
  void fill();
  void accept();

  CImageListCtrl list_;
  CResizer resizer_;
  bool sized_ = false;  // the stored size is applied; from then on the minimum holds
};

WK_API bool StartDlgSelectImage(GvSelectImageDlgData& data);
