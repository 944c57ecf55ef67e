// GvResizer: controls registered with an anchoring per axis follow a person's resizing; a named
// group is shown and hidden at once.
#include "platform/hdcore/gv_resizer.h"

#include <gtest/gtest.h>

#include "platform/hdcore/tests/dialog_test_support.h"
#include "platform/hdcore/tests/printers.h"

namespace {

using hdtest::rectOf;
using A = GvResizeControl::Anchor;

TEST(GvResizeControl, EachAnchoringMovesItsEdges) {
  struct Case {
    A horizontal, vertical;
    CSize client;  // registered at 300 x 200 with the rectangle (10, 20, 110, 60)
    CRect expected;
  };
  // Deltas from 300 x 200: at 400 x 260 the client grows by 100 and 60. Follow shifts both edges,
  // giving 110..210, and stretch moves only the far edge, giving right 210 and bottom 120. At 250
  // x 190 the deltas are -50 and -10, so left becomes -40 and bottom 50. At 150 x 150 a stretched
  // right edge would reach -40, so it is held at left 10 and bottom at top 20.
  const Case cases[] = {
      {A::eKeep, A::eKeep, {400, 260}, {10, 20, 110, 60}},
      {A::eFollow, A::eKeep, {400, 260}, {110, 20, 210, 60}},
      {A::eKeep, A::eFollow, {400, 260}, {10, 80, 110, 120}},
      {A::eStretch, A::eStretch, {400, 260}, {10, 20, 210, 120}},
      {A::eFollow, A::eStretch, {250, 190}, {-40, 20, 60, 50}},
      {A::eStretch, A::eStretch, {150, 150}, {10, 20, 10, 20}},  // never inside out
      {A::eStretch, A::eFollow, {300, 200}, {10, 20, 110, 60}},  // no change, no move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
    const GvResizeControl control(5, c.horizontal, c.vertical, L"", CRect(10, 20, 110, 60), CSize(300, 200));
    EXPECT_EQ(control.place(c.client), c.expected);
  }
}

constexpr int IDD_GV = 9105;
constexpr int kField = 1000, kList = 1001, kMorphLabel = 1002, kMorphEdit = 1003, kLess = 1004;

// WS_THICKFRAME gives the dialog a sizing border, so the scripted person can resize it.
const ui::TemplateRegistration gvTemplate(
    hdtest::kTestModule,
    ui::DialogTemplate{
        .id = IDD_GV,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
        .cx = 200,
        .cy = 120,
        .caption = L"Anchors",
        .items = {ui::editText(kField, 8, 8, 184, 16), ui::listBox(kList, 8, 32, 184, 48),
                  ui::ltext(kMorphLabel, L"Offset:", 8, 88, 40, 8), ui::editText(kMorphEdit, 50, 88, 60, 8),
                  ui::checkBox(kLess, L"Less", 8, 104, 60, 8), ui::defPushButton(IDOK, L"OK", 142, 96, 50, 16)}});

class CDlgAnchors : public CDialog {
 public:
  CDlgAnchors() : CDialog(IDD_GV) {}
  // Starts true so that the test proves Add returned false for an unknown control.
  bool addedMissing = true;
  // -1 until the Less box has been toggled at least once.
  int lastShown = -1;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Init must come first; the last test shows that Add fails without it.
    resizer_.Init(this);
    resizer_.Add(kField, A::eKeep, A::eFollow);  // replaced by the next line
    resizer_.Add(kField, A::eStretch, A::eKeep);
    resizer_.Add(kList, A::eStretch, A::eStretch);
    resizer_.Add(kMorphLabel, A::eKeep, A::eFollow, L"Morphed");
    resizer_.Add(kMorphEdit, A::eStretch, A::eFollow, L"Morphed");
    resizer_.Add(kLess, A::eKeep, A::eFollow);
    resizer_.Add(IDOK, A::eFollow, A::eFollow);
    // No control 4444 exists in the template, so Add returns false and nothing is registered.
    addedMissing = resizer_.Add(4444, A::eKeep, A::eKeep);
    return TRUE;
  }
  void OnSize(UINT type, int cx, int cy) override {
    CDialog::OnSize(type, cx, cy);
    // The base handler runs first; Move then places every registered control again from the new
    // client size.
    resizer_.Move();
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kLess && HIWORD(wParam) == BN_CLICKED) {
      // The group is registered as "Morphed" but asked for as "morphed". Ticking hides the group,
      // unticking shows it, and the returned count of 2 shows the name matched despite the case.
      lastShown = resizer_.ShowControls(L"morphed", IsDlgButtonChecked(kLess) == BST_UNCHECKED);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }

 private:
  GvResizer resizer_;
};

class GvResizerTest : public hdtest::HdDialogTest {};

// Against the client of 300 x 195, the first resize adds 100 across and 60 down. Stretched right
// edges gain 100, followed controls shift by 60, and OK shifts by both. At 100 x 100 the deltas
// become -200 and -95: the list's bottom would fall to 35 and is held at its top 52, and the
// Offset edit's right edge would reach -35 and is held at its left 75.
TEST_F(GvResizerTest, ControlsFollowTheirAnchorsAndTheGroupHidesTogether) {
  CDlgAnchors dlg;
  user()
      .expectDialog(IDD_GV)
      .resize(410, 280)  // client 300 x 195 -> 400 x 255
      .then([](HWND d) {
        EXPECT_EQ(rectOf(d, kField), CRect(12, 13, 388, 39));
        EXPECT_EQ(rectOf(d, kList), CRect(12, 52, 388, 190));
        EXPECT_EQ(rectOf(d, kMorphLabel), CRect(12, 203, 72, 216));
        EXPECT_EQ(rectOf(d, kMorphEdit), CRect(75, 203, 265, 216));
        EXPECT_EQ(rectOf(d, kLess), CRect(12, 229, 102, 242));
        EXPECT_EQ(rectOf(d, IDOK), CRect(313, 216, 388, 242));
      })
      .tick(kLess)
      .then([](HWND d) {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, kMorphLabel)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, kMorphEdit)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, kList)));
      })
      .resize(110, 125)  // client 100 x 100: hidden controls follow too, nothing turns inside out
      .then([](HWND d) {
        EXPECT_EQ(rectOf(d, kList), CRect(12, 52, 88, 52));
        EXPECT_EQ(rectOf(d, kMorphEdit), CRect(75, 48, 75, 61));
      })
      .untick(kLess)
      .then([](HWND d) { EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, kMorphEdit))); })
      .key(VK_RETURN);  // OK now lies partly outside the client area
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Add returned false for control 4444.
  EXPECT_FALSE(dlg.addedMissing);
  EXPECT_EQ(dlg.lastShown, 2);
}

// With no dialog given, every call fails or does nothing, and Init(nullptr) is refused as well.
TEST(GvResizer, WithoutADialogNothingIsRegistered) {
  GvResizer resizer;
  EXPECT_FALSE(resizer.Add(1, A::eKeep, A::eKeep));
  EXPECT_FALSE(resizer.Move());
  EXPECT_EQ(resizer.ShowControls(L"Morphed", false), 0);
  EXPECT_FALSE(resizer.Init(nullptr));
  EXPECT_TRUE(resizer.controls().empty());
}

}  // namespace
