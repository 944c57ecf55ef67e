// CResizer driven by a person resizing the dialog: the border table of a real dialog (two grids
// stacked, frames inside them, icon buttons beside them, OK/Cancel at the bottom left) and a simple
// one (a list following every edge, buttons keeping their size at the bottom right).
#include "platform/hdcore/resizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/hdcore/tests/dialog_test_support.h"

namespace {

using hdtest::rectOf;
using B = CResizer::CBorder;

// --- the two-grid dialog ---
// Every position is a whole number of pixels: x dialog units are multiples of 2, y of 8.

constexpr int IDD_TWO_GRIDS = 9101;
constexpr int kTopGrid = 1437, kBottomGrid = 1445, kTopFrame = 1434, kBottomFrame = 1444;

const ui::TemplateRegistration twoGridsTemplate(
    hdtest::kTestModule,
    ui::DialogTemplate{
        .id = IDD_TWO_GRIDS,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
        .cx = 300,
        .cy = 200,
        .caption = L"Two grids",
        .items = {ui::listBox(kTopGrid, 8, 8, 240, 80), ui::ltext(kTopFrame, L"", 10, 16, 236, 64),
                  ui::listBox(kBottomGrid, 8, 96, 240, 80), ui::ltext(kBottomFrame, L"", 10, 104, 236, 64),
                  ui::pushButton(1438, L"a", 256, 8, 16, 16), ui::pushButton(1439, L"b", 256, 32, 16, 16),
                  ui::pushButton(1435, L"c", 256, 56, 16, 16), ui::pushButton(1436, L"d", 256, 72, 16, 16),
                  ui::pushButton(1440, L"e", 256, 96, 16, 16), ui::pushButton(1441, L"f", 256, 120, 16, 16),
                  ui::pushButton(1443, L"g", 256, 144, 16, 16), ui::pushButton(1442, L"h", 256, 160, 16, 16),
                  ui::defPushButton(IDOK, L"OK", 8, 184, 50, 16),
                  ui::pushButton(IDCANCEL, L"Cancel", 64, 184, 50, 16)}});

const CResizer::CBorderInfo kTwoGridsTable[] = {
    {kTopGrid, B{1, 0, 1}, B{1, 0, 2}, B{1, 0, 3}, B{2, 0, 4}},
    {kBottomGrid, B{1, 0, 1}, B{1, kTopGrid, 4}, B{1, 0, 3}, B{1, 0, 4}},
    {kTopFrame, B{1, kTopGrid, 1}, B{1, kTopGrid, 2}, B{1, kTopGrid, 3}, B{1, kTopGrid, 4}},
    {kBottomFrame, B{1, kBottomGrid, 1}, B{1, kBottomGrid, 2}, B{1, kBottomGrid, 3}, B{1, kBottomGrid, 4}},
    {1435, B{1, 0, 3}, B{1, kTopGrid, 4}, B{3, 0, 3}, B{4, kTopGrid, 4}},
    {1436, B{1, 0, 3}, B{1, kTopGrid, 4}, B{3, 0, 3}, B{4, kTopGrid, 4}},
    {1443, B{1, 0, 3}, B{1, kBottomFrame, 4}, B{3, 0, 3}, B{4, kBottomFrame, 4}},
    {1442, B{1, 0, 3}, B{1, kBottomFrame, 4}, B{3, 0, 3}, B{4, kBottomFrame, 4}},
    {1438, B{1, 0, 3}, B{2, kTopGrid, 2}, B{3, 0, 3}, B{4, kTopGrid, 2}},
    {1439, B{1, 0, 3}, B{2, kTopGrid, 2}, B{3, 0, 3}, B{4, kTopGrid, 2}},
    {1440, B{1, 0, 3}, B{2, kBottomFrame, 2}, B{3, 0, 3}, B{4, kBottomFrame, 2}},
    {1441, B{1, 0, 3}, B{2, kBottomFrame, 2}, B{3, 0, 3}, B{4, kBottomFrame, 2}},
    {IDOK, B{1, 0, 1}, B{1, 0, 4}, B{3, 0, 1}, B{4, 0, 4}},
    {IDCANCEL, B{1, 0, 1}, B{1, 0, 4}, B{3, 0, 1}, B{4, 0, 4}},
};

// A resizable dialog the way the module writes one: the resizer takes the template's layout as its
// base in OnInitDialog and re-places the controls on every size change.
class CDlgResizable : public CDialog {
 public:
  CDlgResizable(int templateId, std::vector<CResizer::CBorderInfo> table)
      : CDialog(static_cast<UINT>(templateId)), table_(std::move(table)) {}
  bool initialised = false;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    initialised = resizer_.Init(this, table_);
    return TRUE;
  }
  void OnSize(UINT type, int cx, int cy) override {
    CDialog::OnSize(type, cx, cy);
    resizer_.Move();
  }

 private:
  std::vector<CResizer::CBorderInfo> table_;
  CResizer resizer_;
};

struct Placed {
  int id;
  CRect rect;
};

// The window size for a client area of w x h (the frame: 5 pixels, 20 on top).
constexpr int windowW(int w) { return w + 10; }
constexpr int windowH(int h) { return h + 25; }

void expectLayout(HWND dlg, const std::vector<Placed>& layout) {
  for (const Placed& p : layout) EXPECT_EQ(rectOf(dlg, p.id), p.rect) << "control " << p.id;
}

// The template's layout in pixels: client 450 x 325.
const std::vector<Placed> kBaseLayout = {
    {kTopGrid, {12, 13, 372, 143}},      {kTopFrame, {15, 26, 369, 130}}, {kBottomGrid, {12, 156, 372, 286}},
    {kBottomFrame, {15, 169, 369, 273}}, {1438, {384, 13, 408, 39}},      {1439, {384, 52, 408, 78}},
    {1435, {384, 91, 408, 117}},         {1436, {384, 117, 408, 143}},    {1440, {384, 156, 408, 182}},
    {1441, {384, 195, 408, 221}},        {1443, {384, 234, 408, 260}},    {1442, {384, 260, 408, 286}},
    {IDOK, {12, 299, 87, 325}},          {IDCANCEL, {96, 299, 171, 325}}};

class ResizerTest : public hdtest::HdDialogTest {};

TEST_F(ResizerTest, TwoGridsShareTheHeightAndTheButtonsStayBesideThem) {
  struct Case {
    const char* what;
    int clientW, clientH;
    std::vector<Placed> layout;
  };
  const Case cases[] = {
      // 150 wider, 130 higher (heights x 1.4): the top grid's bottom offset -182 becomes -255 (half
      // away from zero), so it ends at 200; everything else keeps its distances.
      {"larger",
       600,
       455,
       {{kTopGrid, {12, 13, 522, 200}},
        {kTopFrame, {15, 26, 519, 187}},
        {kBottomGrid, {12, 213, 522, 416}},
        {kBottomFrame, {15, 226, 519, 403}},
        {1438, {534, 13, 558, 39}},
        {1439, {534, 69, 558, 95}},  // offset 39 from the grid's top x 187/130 = 56.1
        {1435, {534, 148, 558, 174}},
        {1436, {534, 174, 558, 200}},
        {1440, {534, 204, 558, 230}},  // -13 x 177/104 = -22.1
        {1441, {534, 270, 558, 296}},  // 26 x 177/104 = 44.25
        {1443, {534, 364, 558, 390}},
        {1442, {534, 390, 558, 416}},
        {IDOK, {12, 429, 87, 455}},
        {IDCANCEL, {96, 429, 171, 455}}}},
      // 50 narrower, 65 lower (heights x 0.8).
      {"smaller",
       400,
       260,
       {{kTopGrid, {12, 13, 322, 114}},
        {kTopFrame, {15, 26, 319, 101}},
        {kBottomGrid, {12, 127, 322, 221}},
        {kBottomFrame, {15, 140, 319, 208}},
        {1438, {334, 13, 358, 39}},
        {1439, {334, 43, 358, 69}},
        {1435, {334, 62, 358, 88}},
        {1436, {334, 88, 358, 114}},
        {1440, {334, 131, 358, 157}},  // -13 x 68/104 = -8.5: half away from zero
        {1441, {334, 157, 358, 183}},
        {1443, {334, 169, 358, 195}},
        {1442, {334, 195, 358, 221}},
        {IDOK, {12, 234, 87, 260}},
        {IDCANCEL, {96, 234, 171, 260}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDlgResizable dlg(IDD_TWO_GRIDS, {std::begin(kTwoGridsTable), std::end(kTwoGridsTable)});
    user()
        .expectDialog(IDD_TWO_GRIDS)
        .then([](HWND d) { expectLayout(d, kBaseLayout); })
        .resize(windowW(c.clientW), windowH(c.clientH))
        .then([&](HWND d) { expectLayout(d, c.layout); })
        .resize(windowW(450), windowH(325))  // back to the start: the layout of the template again
        .then([](HWND d) { expectLayout(d, kBaseLayout); })
        .click(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.initialised);
  }
}

// --- a simple table ---

constexpr int IDD_LIST = 9102;
constexpr int kList = 1000, kAdd = 1001;

const ui::TemplateRegistration listTemplate(
    hdtest::kTestModule,
    ui::DialogTemplate{.id = IDD_LIST,
                       .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                       .cx = 200,
                       .cy = 120,
                       .caption = L"List",
                       .items = {ui::listBox(kList, 8, 8, 184, 80), ui::pushButton(kAdd, L"Add", 34, 96, 50, 16),
                                 ui::defPushButton(IDOK, L"OK", 88, 96, 50, 16),
                                 ui::pushButton(IDCANCEL, L"Cancel", 142, 96, 50, 16)}});

// Keep size and distance to the dialog's right and bottom edges.
constexpr CResizer::CBorderInfo bottomRight(int id) { return {id, B{1, 0, 3}, B{1, 0, 4}, B{3, 0, 0}, B{4, 0, 0}}; }

const std::vector<CResizer::CBorderInfo> kListTable = {{kList, B{1, 0, 1}, B{1, 0, 2}, B{1, 0, 3}, B{1, 0, 4}},
                                                       bottomRight(kAdd),
                                                       bottomRight(IDOK),
                                                       bottomRight(IDCANCEL)};

TEST_F(ResizerTest, AListFollowsEveryEdgeAndButtonsKeepTheirSizeAtTheBottomRight) {
  CDlgResizable dlg(IDD_LIST, kListTable);
  const std::vector<Placed> base = {{kList, {12, 13, 288, 143}},
                                    {kAdd, {51, 156, 126, 182}},
                                    {IDOK, {132, 156, 207, 182}},
                                    {IDCANCEL, {213, 156, 288, 182}}};
  user()
      .expectDialog(IDD_LIST)
      .then([&](HWND d) { expectLayout(d, base); })
      .resize(windowW(400), windowH(295))  // client 300 x 195 -> 400 x 295
      .then([](HWND d) {
        expectLayout(d, {{kList, {12, 13, 388, 243}},
                         {kAdd, {151, 256, 226, 282}},
                         {IDOK, {232, 256, 307, 282}},
                         {IDCANCEL, {313, 256, 388, 282}}});
      })
      .resize(windowW(10), windowH(30))  // smaller than the controls: nothing turns inside out
      .then([](HWND d) {
        EXPECT_EQ(rectOf(d, kList), CRect(12, 13, 12, 13));
        EXPECT_EQ(rectOf(d, IDCANCEL), CRect(-77, -9, -2, 17));  // still its size, off the client area
      })
      .key(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ResizerTest, MissingControlsAndReferencesAreSkipped) {
  // 7777 is in no dialog: its own entry and the entry that refers to it are skipped, the rest
  // moves.
  std::vector<CResizer::CBorderInfo> table = kListTable;
  table.insert(table.begin(), {7777, B{1, 0, 1}, B{1, 0, 2}, B{1, 0, 3}, B{1, 0, 4}});
  table.push_back({IDOK, B{1, 7777, 1}, B{1, 0, 2}, B{1, 0, 3}, B{1, 0, 4}});
  CDlgResizable dlg(IDD_LIST, table);
  user()
      .expectDialog(IDD_LIST)
      .resize(windowW(400), windowH(295))
      .then([](HWND d) {
        EXPECT_EQ(rectOf(d, kList), CRect(12, 13, 388, 243));
        EXPECT_EQ(rectOf(d, IDOK), CRect(232, 256, 307, 282));  // its first entry applies
        EXPECT_EQ(rectOf(d, IDCANCEL), CRect(313, 256, 388, 282));
      })
      .click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.initialised);
}

TEST_F(ResizerTest, InitAgainTakesTheLayoutOfThatMomentAsTheBase) {
  // A dialog that re-bases by itself after its first resize (as one that rearranges its controls
  // by code would).
  class CDlgRebase : public CDialog {
   public:
    CDlgRebase() : CDialog(IDD_LIST) {}

   protected:
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      resizer_.Init(this, kListTable);
      return TRUE;
    }
    void OnSize(UINT type, int cx, int cy) override {
      CDialog::OnSize(type, cx, cy);
      resizer_.Move();
      if (!rebased_ && cx == 400) {
        // The list is made shorter by code, and the new layout becomes the base.
        CWnd* list = GetDlgItem(kList);
        CRect r = rectOf(m_hWnd, kList);
        list->MoveWindow(r.left, r.top, r.Width(), r.Height() - 100);
        rebased_ = resizer_.Init(this, kListTable);
      }
    }

   private:
    CResizer resizer_;
    bool rebased_ = false;
  };
  CDlgRebase dlg;
  user()
      .expectDialog(IDD_LIST)
      .resize(windowW(400), windowH(295))
      .then([](HWND d) { EXPECT_EQ(rectOf(d, kList), CRect(12, 13, 388, 143)); })
      .resize(windowW(300), windowH(195))  // the bottom keeps the distance it had at the new base
      .then([](HWND d) {
        EXPECT_EQ(rectOf(d, kList), CRect(12, 13, 288, 43));
        EXPECT_EQ(rectOf(d, IDOK), CRect(132, 156, 207, 182));
      })
      .click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(ResizerTest, BadTablesAreRefusedAndMoveNothing) {
  const B keep{1, 0, 1};
  struct Case {
    const char* what;
    CResizer::CBorderInfo entry;
  };
  const Case cases[] = {
      {"unknown kind", {kList, B{5, 0, 1}, B{1, 0, 2}, B{1, 0, 3}, B{1, 0, 4}}},
      {"kind 0", {kList, keep, B{0, 0, 2}, B{1, 0, 3}, B{1, 0, 4}}},
      {"unknown side", {kList, B{1, 0, 7}, B{1, 0, 2}, B{1, 0, 3}, B{1, 0, 4}}},
      {"a left edge following a top side", {kList, B{1, 0, 2}, B{1, 0, 2}, B{1, 0, 3}, B{1, 0, 4}}},
      {"a bottom edge following a right side", {kList, keep, B{1, 0, 2}, B{2, 0, 3}, B{2, 0, 3}}},
      {"keep the width on the left edge", {kList, B{3, 0, 1}, B{1, 0, 2}, B{1, 0, 3}, B{1, 0, 4}}},
      {"keep the height on the top edge", {kList, keep, B{4, 0, 2}, B{1, 0, 3}, B{1, 0, 4}}},
      {"keep the height on the right edge", {kList, keep, B{1, 0, 2}, B{4, 0, 3}, B{1, 0, 4}}},
      {"its own reference", {kList, keep, B{1, kList, 2}, B{1, 0, 3}, B{1, 0, 4}}},
      {"control id 0", {0, keep, B{1, 0, 2}, B{1, 0, 3}, B{1, 0, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<CResizer::CBorderInfo> table = kListTable;
    table.push_back(c.entry);
    CDlgResizable dlg(IDD_LIST, table);
    user()
        .expectDialog(IDD_LIST)
        .resize(windowW(400), windowH(295))
        .then([](HWND d) {
          EXPECT_EQ(rectOf(d, kList), CRect(12, 13, 288, 143));  // as in the template
          EXPECT_EQ(rectOf(d, IDOK), CRect(132, 156, 207, 182));
        })
        .click(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.initialised);
  }
}

TEST(Resizer, WithoutADialogNothingHappens) {
  CResizer resizer;
  EXPECT_FALSE(resizer.Move());
  EXPECT_FALSE(resizer.Init(nullptr, kListTable));
  CWnd none;
  EXPECT_FALSE(resizer.Init(&none, kListTable));
  EXPECT_FALSE(resizer.Move());
}

}  // namespace
