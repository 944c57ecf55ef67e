// The thumbnail list view: items with images and labels, single selection shown always, the
// user's choice and double click reaching the dialog, scrolling into view.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"
#include "platform/ui/ui.h"

namespace {

// Dialog resource ID for the thumbnail dialog.
constexpr int IDD_THUMBS = 9103;
constexpr int IDC_LIST = 9091;

// Single selection and a selection that stays shown when the list loses focus.
const ui::TemplateRegistration thumbsTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_THUMBS, .cx = 160, .cy = 100, .caption = L"Select image",
    .items = {ui::control(IDC_LIST, L"", L"SysListView32",
                          WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 4, 4, 152, 70),
              ui::defPushButton(IDOK, L"OK", 52, 80, 50, 14), ui::pushButton(IDCANCEL, L"Cancel", 106, 80, 50, 14)}});

// Picks one of a set of pictures; a double click picks and closes, as OK does.
class CDlgSelectImage : public uitest::RecordingDialog {
 public:
  CDlgSelectImage() : RecordingDialog(IDD_THUMBS) {}
  // Item i has label names[i] and image i; OnOK maps the selected index back through this vector.
  std::vector<std::wstring> names = {L"plate", L"angle", L"beam", L"bolt", L"column", L"cleat", L"stiffener", L"bracket"};
  std::wstring chosen;
  // Filled from LVN_ITEMCHANGED in arrival order.
  std::vector<std::pair<int, UINT>> changes;  // item, new state

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_LIST, list_); }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // 48x32 images, starting empty and growing four at a time.
    images_.Create(48, 32, ILC_COLOR24 | ILC_MASK, 0, 4);
    for (std::size_t i = 0; i < names.size(); ++i) {
      CBitmap bmp;
      bmp.Attach(ui::createBitmap(ui::Image::filled(48, 32, RGB(40 * static_cast<int>(i), 100, 200))));
      // Magenta marks the transparent pixels for the mask.
      images_.Add(&bmp, RGB(255, 0, 255));
      list_.InsertItem(static_cast<int>(i), names[i].c_str(), static_cast<int>(i));
    }
    // The image list is attached after the items are inserted.
    list_.SetImageList(&images_, LVSIL_NORMAL);
    return TRUE;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_LIST && hdr->code == LVN_ITEMCHANGED) {
      const auto* n = reinterpret_cast<const NMLISTVIEW*>(lParam);
      changes.emplace_back(n->iItem, n->uNewState);
    }
    // Only a double click on an item (iItem >= 0) closes the dialog; one on empty space does
    // nothing.
    if (hdr->idFrom == IDC_LIST && hdr->code == NM_DBLCLK && reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem >= 0) {
      OnOK();
    }
    // Passed on so the base records every notification; the test counts their codes in notifies.
    return RecordingDialog::OnNotify(wParam, lParam, result);
  }
  void OnOK() override {
    // Searches from the start (-1) for the selected item; with none it gets -1 and chosen becomes
    // empty.
    const int sel = list_.GetNextItem(-1, LVNI_SELECTED);
    chosen = sel >= 0 ? names[static_cast<std::size_t>(sel)] : L"";
    CDialog::OnOK();
  }

 private:
  CListCtrl list_;
  CImageList images_;
};

class ListViewTest : public ui::testing::DialogTest {};

TEST_F(ListViewTest, ChoosingSelectsOneItemAndDoubleClickActsAsOk) {
  CDlgSelectImage dlg;
  std::wstring dump;
  user().expectDialog(IDD_THUMBS)
      .choose(IDC_LIST, L"angle")
      .choose(IDC_LIST, 2)
      .then([&](HWND d) { dump = ui::dumpWindowTree(GetDlgItem(d, IDC_LIST)); })
      .doubleClickItem(IDC_LIST, 6);  // scrolled into view first
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.chosen, L"stiffener");
  // Single selection: choosing 2 cleared 1; every change was notified.
  const std::vector<std::pair<int, UINT>> expected = {
      {1, LVIS_SELECTED | LVIS_FOCUSED}, {1, LVIS_FOCUSED}, {2, LVIS_SELECTED | LVIS_FOCUSED}, {2, LVIS_FOCUSED},
      {6, LVIS_SELECTED | LVIS_FOCUSED}};
  // Each move first drops the old item to focused only, then gives the new one selection and
  // focus.
  EXPECT_EQ(dlg.changes, expected);
  EXPECT_NE(dump.find(L"items=[\"plate\",\"angle\",\"beam\",\"bolt\",\"column\",\"cleat\",\"stiffener\",\"bracket\"] sel=2"),
            std::wstring::npos)
      << win::toUtf8(dump);
  std::vector<UINT> codes;
  for (const auto& n : dlg.notifies) codes.push_back(n.code);
  // Every choice is a click, and the double click's first press is another.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), NM_CLICK), 3) << "two choices and the first press of the double click";
  EXPECT_EQ(std::count(codes.begin(), codes.end(), NM_DBLCLK), 1);
}

TEST_F(ListViewTest, KeysMoveTheSelectionAndAnEmptyPlaceClearsIt) {
  CDlgSelectImage dlg;
  // -2 tells a step that never ran apart from the list's -1 for no selection.
  int afterKeys = -2, afterEmpty = -2;
  user().expectDialog(IDD_THUMBS)
      .choose(IDC_LIST, 0)
      .key(VK_RIGHT)
      .key(VK_RIGHT)
      .then([&](HWND d) { afterKeys = static_cast<int>(SendMessageW(GetDlgItem(d, IDC_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); })
      .mouseDown(IDC_LIST, POINT{200, 60})
      .then([&](HWND d) { afterEmpty = static_cast<int>(SendMessageW(GetDlgItem(d, IDC_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); })
      .click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(afterKeys, 2);
  EXPECT_EQ(afterEmpty, -1);
  EXPECT_EQ(dlg.chosen, L"");
}

TEST(ListViewLayout, ItemsFlowInRowsOfCellsAndScrollIntoView) {
  // Without the dialog fixture, the test clears all windows itself at its start and end.
  ui::destroyAllWindows();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_SINGLESEL, CRect(0, 0, 200, 100), &parent, 7));
  CImageList images;
  images.Create(48, 32, ILC_COLOR24, 0, 1);
  list.SetImageList(&images, LVSIL_NORMAL);
  // Items with no image index still take full cells.
  for (int i = 0; i < 9; ++i) list.InsertItem(i, L"x");
  // Cells 64 x 68 (48 + 16, 32 + 4 + 2 * 13 + 6): three to a row.
  CRect r;
  ASSERT_TRUE(list.GetItemRect(4, &r, LVIR_BOUNDS));
  // Item 4 is row 1, column 1: x 64..128, y 68..136.
  EXPECT_EQ(r, CRect(64, 68, 128, 136));
  ASSERT_TRUE(list.GetItemRect(4, &r, LVIR_ICON));
  // The icon is centred in its cell, (64 - 48) / 2 = 8, giving 72..120, and it sits 2 below the
  // cell top: 70..102.
  EXPECT_EQ(r, CRect(72, 70, 120, 102));
  EXPECT_EQ(list.HitTest(CPoint(80, 80)), 4);
  // x 199 is past the third column, which ends at 192, so no item is hit.
  EXPECT_EQ(list.HitTest(CPoint(199, 99)), -1);
  list.EnsureVisible(8, FALSE);
  // The list is 100 high and a row is 68, so showing item 8 puts its row, items 6..8, at the top.
  EXPECT_EQ(list.GetTopIndex(), 6) << "the third row is the first visible one";
  ASSERT_TRUE(list.GetItemRect(8, &r, LVIR_BOUNDS));
  // Item rectangles follow the scroll: the top row now starts at 0.
  EXPECT_EQ(r.top, 0);
  // An image wider than the list's size holds several.
  CBitmap strip;
  strip.Attach(ui::createBitmap(ui::Image::filled(48 * 3, 32, RGB(1, 2, 3))));
  // A 144-wide strip is split into three 48-wide images; Add returns the index of the first, 0 in
  // the empty list.
  EXPECT_EQ(images.Add(&strip, nullptr), 0);
  EXPECT_EQ(images.GetImageCount(), 3);
  ui::destroyAllWindows();
}

}  // namespace
