// CImageListCtrl: one thumbnail item per picture file (8-bit and 24-bit files, placeholders for
// files that do not load), labels from the label list or the file names, the selection's file,
// a double click reaching the dialog, the data's checks, and the thumbnails in the picture.
#include <gtest/gtest.h>

#include "platform/hdcore/image_list_ctrl.h"
#include "platform/hdcore/tests/controls_support.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/hdcore/thumbnail.h"
#include "platform/ui/testing/gtest_failures.h"

namespace {

// Template number for the test dialog. The test registers it itself, so any value not used by
// another template will do.
constexpr int IDD_PICTURES = 9302;
// Control id of the list view in that template. The dialog's DDX and the dump and step helpers
// find the list by this id.
constexpr int IDC_THUMBS = 1001;

// The list view at (6,7), 288 x 146 pixels; cells of 48 x 68 for 32 x 32 thumbnails.
const ui::TemplateRegistration picturesTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_PICTURES, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU, .cx = 200, .cy = 116, .caption = L"Pictures",
    .items = {ui::control(IDC_THUMBS, L"", L"SysListView32",
                          WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 4, 4, 192, 90),
              ui::defPushButton(IDOK, L"OK", 92, 98, 50, 14), ui::pushButton(IDCANCEL, L"Cancel", 146, 98, 50, 14)}});

// A test dialog that hosts the list control. When the dialog opens, it fills the list and draws
// the thumbnails. When the dialog ends, it records which file was selected and how the choice was
// made, so the tests can read that after DoModal or while a modeless instance is open.
class CDlgPictures : public CDialog {
 public:
  // Holds the data until OnInitDialog, because the control needs a window before it can be filled.
  explicit CDlgPictures(ImageListData data) : CDialog(IDD_PICTURES), data_(std::move(data)) {}

  CImageListCtrl list;
  // Starts at -2, which is neither a count nor the -1 that DrawThumbnails returns without a
  // window. Any other value therefore shows that OnInitDialog ran.
  int unreadable = -2;  // what DrawThumbnails said
  Hd_String chosen;     // the selection's file when the dialog ended
  // True only when the double-click path ended the dialog, not OK or Return.
  bool byDoubleClick = false;

 protected:
  // Attaches the list member to the template's list view. CDialog::OnInitDialog calls this through
  // UpdateData.
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_THUMBS, list); }
  BOOL OnInitDialog() override {
    // Must come first, so the list is attached to its window before Initialize and DrawThumbnails
    // use it.
    CDialog::OnInitDialog();
    list.Initialize(data_);
    unreadable = list.DrawThumbnails();
    // TRUE lets the dialog put the focus on its first tab stop, the list. The dump's "focus" shows
    // this.
    return TRUE;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // A double click with no single selection, such as one on empty space, falls through to the
    // base handler and leaves the dialog open.
    if (hdr->idFrom == IDC_THUMBS && hdr->code == NM_DBLCLK && list.GetSelectedCount() == 1) {
      chosen = list.GetSelectionName();
      byDoubleClick = true;
      // EndDialog bypasses OnOK, so the selection must be read here, before the window goes away.
      EndDialog(IDOK);
      *result = 0;
      return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
  }
  void OnOK() override {
    // Read before CDialog::OnOK ends the dialog, while the list window still exists.
    chosen = list.GetSelectionName();
    CDialog::OnOK();
  }

 private:
  ImageListData data_;
};

class ImageListCtrlTest : public ui::testing::DialogTest {
 protected:
  // Four files: two pictures that load, then two that do not. The label list has two entries. The
  // first label is used, the empty second one falls back to the file name, and the last two items
  // have no label at all. Thumbnails are 32 x 32.
  ImageListData data() const {
    ImageListData d;
    d.fileList = {Hd_String(files_.wide), Hd_String(files_.tall), Hd_String(files_.broken), Hd_String(files_.missing)};
    d.labelList = {L"Left and right", L""};
    d.thumbWidth = d.thumbHeight = 32;
    return d;
  }
  // Opens the dialog modeless so a test can inspect it while it runs. dlg_ keeps it alive until
  // the fixture is torn down.
  CDlgPictures& open() {
    dlg_ = std::make_unique<CDlgPictures>(data());
    EXPECT_TRUE(dlg_->Create(IDD_PICTURES));
    dlg_->ShowWindow(SW_SHOW);
    return *dlg_;
  }
  // The picture a file reads as (empty when it does not load).
  static ui::Image pictureOfFile(const std::wstring& path) {
    // Uses the same bitmap loader as the expected pictures, so a file that does not load gives an
    // empty image.
    HBITMAP b = ui::loadBitmapFile(path);
    // The pixels are copied out before DeleteObject frees the bitmap.
    const ui::Image img = ui::imageOf(b) != nullptr ? *ui::imageOf(b) : ui::Image{};
    if (b != nullptr) DeleteObject(b);
    return img;
  }

  wktest::TempDir dir_;
  hdtest::PictureFiles files_{dir_};
  std::unique_ptr<CDlgPictures> dlg_;
};

TEST_F(ImageListCtrlTest, OneItemPerFileLabelledByTheLabelListOrTheFileName) {
  CDlgPictures& dlg = open();
  // The two files that do not load, "broken" and "missing", are items 2 and 3.
  EXPECT_EQ(dlg.unreadable, 2);
  EXPECT_EQ(dlg.list.GetUnreadable(), (std::vector<int>{2, 3}));
  // Item 1 shows its file name "tall" because its label is empty. Items 2 and 3 have no label, so
  // they also show their names. sel=-1 means nothing is selected yet.
  EXPECT_EQ(hdtest::dumpLineOf(dlg.m_hWnd, IDC_THUMBS),
            L"SysListView32 1001 \"\" (6,7 288x146) focus items=[\"Left and right\",\"tall\",\"broken\",\"missing\"] sel=-1 "
            L"thumbs=32x32 unreadable=[2,3]");
}

TEST_F(ImageListCtrlTest, EachItemShowsItsFilesThumbnailOrThePlaceholder) {
  CDlgPictures& dlg = open();
  const HIMAGELIST images = dlg.list.GetImageList(LVSIL_NORMAL)->m_hImageList;
  // The expected thumbnails are built directly from the files, independently of the control.
  const ui::Image expected[] = {hd::thumbnailOf(pictureOfFile(files_.wide), 32, 32),
                                hd::thumbnailOf(pictureOfFile(files_.tall), 32, 32), hd::placeholderThumbnail(32, 32),
                                hd::placeholderThumbnail(32, 32)};
  ASSERT_EQ(dlg.list.GetItemCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = i;
    // With LVIF_IMAGE set, LVM_GETITEMW fills iImage, the item's index into the normal image list.
    ASSERT_TRUE(::SendMessageW(dlg.list.m_hWnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    const ui::Image* shown = ui::imageListImage(images, item.iImage);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(*shown, expected[i]);
  }
  // The 24-bit file's colours and the 8-bit file's palette colours made it through.
  EXPECT_EQ(expected[0].at(8, 16), hdtest::kRed);
  EXPECT_EQ(expected[0].at(24, 16), hdtest::kBlue);
  EXPECT_EQ(expected[1].at(15, 4), hdtest::kGreen);
  EXPECT_EQ(expected[1].at(15, 28), hdtest::kYellow);

  // In the picture: the first thumbnail at (9, 3) of the list's client area, the third (a
  // placeholder) two cells of 48 further right.
  ui::paintWindow(dlg.m_hWnd);
  // The item's origin (9,3) plus thumbnail offset (8,16) should show the same pixel as
  // expected[0].at(8,16).
  EXPECT_EQ(hdtest::pixelOf(dlg.list.m_hWnd, 9 + 8, 3 + 16), hdtest::kRed);
  EXPECT_EQ(hdtest::pixelOf(dlg.list.m_hWnd, 9 + 24, 3 + 16), hdtest::kBlue);
  // The wide picture leaves room above it inside the square thumbnail, and that room is white.
  EXPECT_EQ(hdtest::pixelOf(dlg.list.m_hWnd, 9 + 16, 3 + 4), hdtest::kWhite) << "white above the wide picture";
  // The origin x 9 plus two cells of 48 gives 105, the top-left pixel of item 2's placeholder.
  EXPECT_EQ(hdtest::pixelOf(dlg.list.m_hWnd, 9 + 96, 3), hd::kPlaceholderGrey);
}

TEST_F(ImageListCtrlTest, TheSelectionNamesItsFileAndADoubleClickReachesTheDialog) {
  struct Case {
    const char* what;
    std::function<void(ui::Steps&)> steps;
    std::wstring chosen;
    bool byDoubleClick;
  };
  // Each case queues its user steps before running a fresh dialog modally. "chosen" is the full
  // path of the selected file, or empty when nothing is selected.
  const Case cases[] = {
      {"chosen by its label, then OK", [](ui::Steps& s) { s.choose(IDC_THUMBS, L"tall").click(IDOK); }, files_.tall, false},
      {"a double click", [](ui::Steps& s) { s.doubleClickItem(IDC_THUMBS, 0); }, files_.wide, true},
      {"a placeholder item is still its file", [](ui::Steps& s) { s.choose(IDC_THUMBS, 3).key(VK_RETURN); }, files_.missing,
       false},
      {"nothing selected", [](ui::Steps& s) { s.click(IDOK); }, L"", false},
      {"a click on an empty place clears the selection",
       [](ui::Steps& s) { s.choose(IDC_THUMBS, 1).mouseDown(IDC_THUMBS, POINT{280, 140}).mouseUp(IDC_THUMBS, POINT{280, 140}).click(IDOK); },
       L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDlgPictures dlg(data());
    // The steps are registered before DoModal and run once the dialog with that template appears.
    c.steps(user().expectDialog(IDD_PICTURES));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.chosen, Hd_String(c.chosen));
    EXPECT_EQ(dlg.byDoubleClick, c.byDoubleClick);
  }
}

TEST_F(ImageListCtrlTest, DrawingAgainReplacesTheItems) {
  CDlgPictures& dlg = open();
  // With a new file list, an empty label list and a new size, redrawing shows the one file under
  // its name at 16 x 24.
  dlg.list.SetFileList({Hd_String(files_.tall)});
  dlg.list.SetLabelList({});
  ASSERT_TRUE(dlg.list.SetThumbSize(16, 24));
  EXPECT_EQ(dlg.list.DrawThumbnails(), 0);
  EXPECT_EQ(hdtest::dumpLineOf(dlg.m_hWnd, IDC_THUMBS), L"SysListView32 1001 \"\" (6,7 288x146) focus items=[\"tall\"] sel=-1 thumbs=16x24");
  // The image list holds one image, so the earlier four thumbnails were dropped rather than added
  // to.
  EXPECT_EQ(ImageList_GetImageCount(dlg.list.GetImageList(LVSIL_NORMAL)->m_hImageList), 1);
}

TEST_F(ImageListCtrlTest, ThumbnailSizesOutOfRangeAreRefusedAndChangeNothing) {
  // This control never gets a window, so only its data calls can succeed here.
  CImageListCtrl list;
  ASSERT_TRUE(list.Initialize(data()));
  // Refused sizes: a zero side, a negative side, and a side one above kMaxThumbSide.
  const SIZE bad[] = {{0, 32}, {32, 0}, {-4, 32}, {32, CImageListCtrl::kMaxThumbSide + 1}};
  for (const SIZE s : bad) {
    SCOPED_TRACE(testing::Message() << s.cx << "x" << s.cy);
    ImageListData d = data();
    d.fileList = {L"c:\\other.bmp"};
    d.thumbWidth = s.cx;
    d.thumbHeight = s.cy;
    // Each refusal keeps the file list and the 32 x 32 size from the first Initialize.
    EXPECT_FALSE(list.Initialize(d));
    EXPECT_FALSE(list.SetThumbSize(s.cx, s.cy));
    EXPECT_EQ(list.GetFileList(), data().fileList);
    EXPECT_EQ(list.GetThumbWidth(), 32);
    EXPECT_EQ(list.GetThumbHeight(), 32);
  }
  // Drawing without a window returns -1 and draws nothing.
  EXPECT_EQ(list.DrawThumbnails(), -1) << "no window to draw into";
  EXPECT_EQ(list.GetSelectionName(), Hd_String());
}

}  // namespace
