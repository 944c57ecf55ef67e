// The core's controls as a person sees them: a dialog with each of them in a state worth seeing,
// rendered with real glyphs and compared with its golden picture (tolerantly, see
// platform/ui/render/render.h). WK_UPDATE_GOLDEN=1 rewrites the golden picture; look at it before
// committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/hdcore/bitmap_picker_combo.h"
#include "platform/hdcore/button_st.h"
#include "platform/hdcore/check_combo_box.h"
#include "platform/hdcore/color_static.h"
#include "platform/hdcore/image_list_ctrl.h"
#include "platform/hdcore/tests/controls_support.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/win/path.h"

namespace {

constexpr int IDD_GALLERY = 9310;
enum {
  // The enumerators count up from 1001 in the order written.
  IDC_APPLY = 1001, IDC_REFRESH, IDC_BOLD, IDC_ARROW, IDC_WARNING, IDC_THUMBS, IDC_LAYERS, IDC_PROFILE
};
constexpr int IDI_GLOBE = 7601;

const ui::TemplateRegistration galleryTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_GALLERY, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU, .cx = 240, .cy = 150, .caption = L"Core controls",
    .items = {ui::pushButton(IDC_APPLY, L"Apply", 4, 4, 60, 18), ui::pushButton(IDC_REFRESH, L"", 68, 4, 22, 18),
              ui::pushButton(IDC_BOLD, L"Bold", 94, 4, 40, 18), ui::pushButton(IDC_ARROW, L"", 138, 4, 30, 18),
              ui::ltext(IDC_WARNING, L"Check the bolts", 172, 8, 64, 10, SS_CENTERIMAGE),
              ui::control(IDC_THUMBS, L"", L"SysListView32",
                          WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 4, 26, 232, 76),
              ui::comboBox(IDC_LAYERS, 4, 106, 100, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
              ui::comboBox(IDC_PROFILE, 110, 106, 126, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
              ui::defPushButton(IDOK, L"OK", 132, 130, 50, 14), ui::pushButton(IDCANCEL, L"Cancel", 186, 130, 50, 14)}});

// A 16 x 16 icon: a blue disc with a white bar, transparent around it.
const bool globe = [] {
  ui::Image img = ui::Image::filled(16, 16, RGB(30, 90, 200));
  // With every alpha at 0, the icon starts fully transparent.
  img.alpha.assign(img.pixels.size(), 0);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The centre at 7.5 lies between pixels 7 and 8, so the disc is symmetric across the 16
      // pixels.
      const double d = std::hypot(x - 7.5, y - 7.5);
      if (d <= 7.5) img.alpha[static_cast<std::size_t>(y * 16 + x)] = 255;
      // The white bar covers rows 7 and 8, columns 3 to 12, and lies wholly inside the disc.
      if (d <= 7.5 && y >= 7 && y <= 8 && x >= 3 && x <= 12) img.at(x, y) = RGB(255, 255, 255);
    }
  }
  ui::resourceModule(L"GalleryIcons").addIcon(IDI_GLOBE, img);
  return true;
}();

class CDlgGallery : public CDialog {
 public:
  CDlgGallery(const hdtest::PictureFiles& files, std::wstring arrowPath)
      : CDialog(IDD_GALLERY), files_(files), arrow_(std::move(arrowPath)) {}

  CButtonST apply, refresh, bold, arrow;
  CColorStatic warning;
  CImageListCtrl thumbs;
  CCheckComboBox layers;
  CBitmapPickerCombo profile;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_APPLY, apply);
    DDX_Control(dx, IDC_REFRESH, refresh);
    DDX_Control(dx, IDC_BOLD, bold);
    DDX_Control(dx, IDC_ARROW, arrow);
    DDX_Control(dx, IDC_WARNING, warning);
    DDX_Control(dx, IDC_THUMBS, thumbs);
    DDX_Control(dx, IDC_LAYERS, layers);
    DDX_Control(dx, IDC_PROFILE, profile);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    apply.SetIcon(IDI_GLOBE);
    refresh.SetIcon(IDI_GLOBE);
    refresh.SetFlat();
    refresh.SetTooltipText(L"Refresh the list");
    bold.SetCheckMode();
    bold.SetCheck(BST_CHECKED);
    // Magenta is left out when the arrow is drawn.
    arrow.SetBitmaps(arrow_, hdtest::kMagenta);
    warning.SetTextColor(RGB(200, 0, 0));
    warning.SetBkColor(RGB(255, 255, 200));
    ImageListData data;
    // Three files but one label. The broken file is still listed, so its placeholder is part of
    // the picture.
    data.fileList = {Hd_String(files_.wide), Hd_String(files_.tall), Hd_String(files_.broken)};
    data.labelList = {L"Wide plate"};
    data.thumbWidth = data.thumbHeight = 40;
    thumbs.Initialize(data);
    // The thumbnails are drawn after Initialize has taken the list data.
    thumbs.DrawThumbnails();
    // Item 1 is selected and focused; LVS_SHOWSELALWAYS in the template keeps it drawn selected
    // while the list lacks focus.
    thumbs.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    for (const wchar_t* name : {L"Bolts", L"Plates", L"Welds"}) layers.AddString(name);
    layers.SetCheck(0, TRUE);
    layers.SetCurSel(0);
    profile.AddAllImages({Hd_String(files_.wide), Hd_String(files_.tall)}, {L"Wide", L"Tall"});
    profile.SetCurSel(0);
    return TRUE;
  }

 private:
  // files is declared before dlg in the test, so the dialog is destroyed before the paths it
  // reads.
  const hdtest::PictureFiles& files_;
  std::wstring arrow_;
};

class ControlsPictureTest : public ui::testing::DialogTest {};

TEST_F(ControlsPictureTest, TheCoreControlsLookLikeTheGoldenPicture) {
  ASSERT_TRUE(globe);
  wktest::TempDir dir;
  const hdtest::PictureFiles files(dir);
  // A triangle pointing right, on magenta, which is left out.
  uitest::BmpLayout arrow{.bpp = 24, .width = 12, .height = 12};
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // The half-height shrinks from 5.5 at x = 2 to 0 at x = 9. At x = 8 it is 0.79, so only rows
      // 5 and 6 are filled, and column 9 ends up empty.
      const bool inside = x >= 2 && x <= 9 && std::abs(y - 5.5) <= (9 - x) * 5.5 / 7;  // the point on the right
      arrow.pixels.push_back(hdtest::fileColour(inside ? RGB(0, 120, 0) : hdtest::kMagenta));
    }
  }
  dir.write("arrow.bmp", uitest::buildBmp(arrow));

  CDlgGallery dlg(files, dir.win(L"arrow.bmp"));
  ASSERT_TRUE(dlg.Create(IDD_GALLERY));
  dlg.ShowWindow(SW_SHOW);
  // Focusing OK keeps the other controls in their unfocused look.
  user().focus(dlg.GetDlgItem(IDOK)->m_hWnd);
  user().mouseMove(dlg.refresh.m_hWnd, POINT{16, 14});  // the cursor rests on the flat button
  // The image is taken only after focus and hover are settled, so both are fixed in the
  // comparison.
  const ui::Image picture = ui::render::renderWindow(dlg.m_hWnd);

  ui::render::testing::expectLikeGolden(picture, "platform/hdcore/tests/golden", "core_controls.png");
}

}  // namespace
