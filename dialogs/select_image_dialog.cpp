/*
 * Runs the resizable picture-choice dialog on a GvSelectImageDlgData. OnInitDialog sets up the
 * resizer, title and image list, fills the list through fill, then applies the stored window size
 * and sets sized_. OK and a double click on the list both go through accept, which ends the dialog
 * only when a thumbnail is selected. OnSize lets the resizer move the controls, OnGetMinMaxInfo
 * holds the minimum once sized_ is set, and OnDestroy writes the size back.
 */
#include "dialogs/select_image_dialog.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "module/launcher.h"
#include "module/module_state.h"
#include "platform/hdcore/dialog_helpers.h"
#include "platform/hdcore/language_texts.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/listview.h"
#include "platform/ui/resources.h"

namespace {

using D = CDlgSelectImage;

// The window size is read and written under this key.
constexpr wchar_t kSizeKey[] = L"DLG_SELECT_IMAGE";

const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = D::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER,
        .cx = 224,
        .cy = 129,
        .caption = L"",
        .items = {ui::control(D::kList, L"", L"SysListView32",
                              WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 7, 210, 94),
                  ui::defPushButton(IDOK, L"OK", 7, 108, 50, 14).withTextId(1).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 61, 108, 50, 14).withTextId(2).tabStop()}});

using B = CResizer;
// The list follows every edge; OK and Cancel keep their size and their distances to the left
// and bottom edges.
const std::array<CResizer::CBorderInfo, 3> kLayout{{
    {D::kList, {B::eFixed, 0, B::eLeft}, {B::eFixed, 0, B::eTop}, {B::eFixed, 0, B::eRight}, {B::eFixed, 0, B::eBottom}},
    {IDOK, {B::eFixed, 0, B::eLeft}, {B::eFixed, 0, B::eBottom}, {B::eWidth, 0, B::eRight}, {B::eHeight, 0, B::eBottom}},
    {IDCANCEL, {B::eFixed, 0, B::eLeft}, {B::eFixed, 0, B::eBottom}, {B::eWidth, 0, B::eRight},
     {B::eHeight, 0, B::eBottom}},
}};

}  // namespace

GvSelectImageDlgData::~GvSelectImageDlgData() = default;

// Only the first file that loads with a positive size decides, and each loaded bitmap is deleted
// before moving on or returning. Example: 512 x 300 gives scale 0.5 and 256 x 150; 3000 x 2 gives
// 256 x 0.17, which rounds to 0 and is clamped to 1.
CSize CDlgSelectImage::thumbnailSize(const Hd_StringArray& files) {
  for (const Hd_String& file : files) {
    HBITMAP loaded = ui::loadBitmapFile(file.str());
    const ui::Image* picture = ui::imageOf(loaded);
    // A failed load or an empty image is skipped, freeing the handle if one came back.
    if (picture == nullptr || picture->width < 1 || picture->height < 1) {
      if (loaded != nullptr) DeleteObject(loaded);
      continue;
    }
    const int w = picture->width, h = picture->height;
    DeleteObject(loaded);
    // Images that already fit keep their own size; nothing is enlarged.
    if (w <= kMaxThumbSide && h <= kMaxThumbSide) return CSize(w, h);
    // Fit the larger side, keep the aspect ratio, never below one pixel.
    const double scale = static_cast<double>(kMaxThumbSide) / std::max(w, h);
    return CSize(std::max(1, static_cast<int>(std::lround(w * scale))), std::max(1, static_cast<int>(std::lround(h * scale))));
  }
  // Reached when the list is empty or no file loads.
  return CSize(kDefaultThumbSide, kDefaultThumbSide);
}

void CDlgSelectImage::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kList, list_);
}

BOOL CDlgSelectImage::OnInitDialog() {
  CDialog::OnInitDialog();
  // Set up before anything can resize the window, since OnSize calls the resizer's Move.
  resizer_.Init(this, kLayout);
  SetWindowText(record_.caption.str());
  list_.Initialize(ImageListData{});
  fill();
  ChangeDlgSize(this, kSizeKey, false, CSize(kMinimumSide, kMinimumSide));
  // Set only after the stored size is applied, so the minimum track size does not hold during that
  // step.
  sized_ = true;
  return TRUE;
}

void CDlgSelectImage::fill() {
  const Hd_StringArray& files = record_.imageFiles;
  // Set even when empty, so the list is cleared; thumbnails and labels follow only when there are
  // files.
  list_.SetFileList(files);
  if (files.isEmpty()) return;
  const CSize thumb = thumbnailSize(files);
  list_.SetThumbSize(thumb.cx, thumb.cy);
  Hd_StringArray labels;
  // One label per file in the same order, looked up by the name without folder and extension.
  for (const Hd_String& file : files) labels.append(gMacroLangs.GetString(L"", file.fileNameWithoutExtension()));
  list_.SetLabelList(labels);
  list_.DrawThumbnails();
}

void CDlgSelectImage::accept() {
  const Hd_String name = list_.GetSelectionName();
  // The record's previous selectedName is kept then.
  if (name.isEmpty()) return;  // stays open, without a message
  record_.selectedName = name;
  EndDialog(IDOK);
}

void CDlgSelectImage::OnOK() { accept(); }

BOOL CDlgSelectImage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // Only a double click from the thumbnail list is taken; other notifications go to the base
  // class.
  if (hdr != nullptr && hdr->idFrom == kList && hdr->code == NM_DBLCLK) {
    accept();
    *result = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgSelectImage::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  resizer_.Move();
}

void CDlgSelectImage::OnGetMinMaxInfo(MINMAXINFO* info) {
  CDialog::OnGetMinMaxInfo(info);
  // Before sized_ is set, the base class's minimum stays.
  if (sized_) info->ptMinTrackSize = POINT{kMinimumSide, kMinimumSide};
}

void CDlgSelectImage::OnDestroy() {
  WriteDlgSize(this, kSizeKey);
  CDialog::OnDestroy();
}

bool StartDlgSelectImage(GvSelectImageDlgData& data) { return runRecordDialog<CDlgSelectImage>(data, kSwitch); }
