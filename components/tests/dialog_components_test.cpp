// The shared dialog components: the prompt dialog, the simple properties list and the anchor
// layout, driven by the scripted user where a dialog is involved.
#include <gtest/gtest.h>

#include <vector>

#include "components/anchor_layout.h"
#include "components/hd_dlg_prompt_string.h"
#include "components/hd_simple_props_list.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"
#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace {

// ---- the prompt dialog ------------------------------------------------------------------------

class PromptDialogTest : public ui::testing::DialogTest {};

// The scripted user runs these steps in order against the dialog that DoModal opens. It first
// records the window tree, then empties the answer and tries OK and Enter. It checks that the
// dialog is still visible, then types a real answer and presses Enter. The recorded dump shows the
// starting value "New" focused and fully selected (0..3), with OK as the default button.
TEST_F(PromptDialogTest, ShowsItsTextsWithTheAnswerSelectedAndIgnoresOkWhileTheAnswerIsEmpty) {
  Hd_DlgPromptString dlg;
  dlg.caption = L"Insert";
  dlg.prompt = L"Title of the new row:";
  dlg.value = L"New";
  dlg.okText = L"Ok";
  std::wstring look;
  bool stillOpen = false;
  user().expectDialog(Hd_DlgPromptString::IDD)
      .then([&](HWND d) { look = ui::dumpWindowTree(d); })
      .type(Hd_DlgPromptString::kEditId, L"")
      .click(IDOK)
      .key(VK_RETURN)
      .then([&](HWND d) { stillOpen = IsWindowVisible(d) != FALSE; })
      .type(Hd_DlgPromptString::kEditId, L"Row A")
      .key(VK_RETURN);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // stillOpen is read only after both OK and Enter were tried on the empty answer, so it proves
  // that neither of them closed the dialog.
  EXPECT_TRUE(stillOpen) << "OK and Enter do nothing while the answer is empty";
  EXPECT_TRUE(dlg.confirmed);
  EXPECT_EQ(dlg.value, L"Row A");
  // The dump gives class, id, text, rectangle and state for each window in template order. Any
  // change to the dialog's layout or texts changes this expected text.
  EXPECT_EQ(look,
            L"#32770 0 \"Insert\" (790,474 340x132) template=8069\n"
            L"  Static 8600 \"Title of the new row:\" (11,11 309x26)\n"
            L"  Edit 8003 \"New\" (11,42 309x20) focus sel=0..3\n"
            L"  Button 1 \"Ok\" (164,73 75x23) default\n"
            L"  Button 2 \"Cancel\" (245,73 75x23)\n");
}

// With askForText false the edit is hidden, and an empty value no longer blocks OK. Escape always
// gives IDCANCEL, leaves confirmed false and keeps the value as it was, whether the edit is shown
// or not.
TEST_F(PromptDialogTest, WithTheEditHiddenOkAlwaysClosesAndCancelLeavesTheValue) {
  struct Case {
    bool ask;
    const wchar_t* value;
    UINT key;
    int result;
    bool confirmed;
  };
  // In the first case the value is empty and Enter still returns IDOK with confirmed set, which is
  // the opposite of the empty-answer case in the test above.
  const Case cases[] = {
      {false, L"", VK_RETURN, IDOK, true},
      {false, L"kept", VK_ESCAPE, IDCANCEL, false},
      {true, L"kept", VK_ESCAPE, IDCANCEL, false},
  };
  for (const Case& c : cases) {
    Hd_DlgPromptString dlg;
    dlg.prompt = L"Delete the row?";
    dlg.value = c.value;
    dlg.askForText = c.ask;
    // editShown starts true, so a case with ask false passes only if the callback really ran and
    // saw the edit hidden.
    bool editShown = true;
    user().expectDialog(Hd_DlgPromptString::IDD)
        .then([&](HWND d) { editShown = IsWindowVisible(GetDlgItem(d, Hd_DlgPromptString::kEditId)) != FALSE; })
        .key(c.key);
    EXPECT_EQ(dlg.DoModal(), c.result);
    EXPECT_EQ(editShown, c.ask);
    EXPECT_EQ(dlg.confirmed, c.confirmed);
    EXPECT_EQ(dlg.value, c.value);
  }
}

// ---- the simple properties list ---------------------------------------------------------------

const std::wstring S(1, Hd_SimplePropsList::kSeparator);

// setBool on "border" finds "Border" because look-ups ignore case. It replaces that entry in place
// and keeps the first spelling of the key. The empty key adds nothing, so two entries remain.
// writeText writes key, type code and value for each entry, each one ended by the separator: 2
// with 0 for the replaced entry, 4 with Bill for the string.
TEST(SimplePropsList, KeysIgnoreCaseAndASecondSetReplacesInPlace) {
  Hd_SimplePropsList list;
  list.setInt(L"Border", 1);
  list.setString(L"Title", L"Bill");
  list.setBool(L"border", false);
  list.set(L"", Hd_SimplePropValue::ofInt(7));
  ASSERT_EQ(list.length(), 2);
  EXPECT_EQ(list.at(0).key, L"Border") << "the first entry keeps its place and its key";
  int border = -1;
  EXPECT_TRUE(list.getInt(L"BORDER", border));
  EXPECT_EQ(border, 0);
  EXPECT_EQ(list.find(L"title"), 1);
  EXPECT_EQ(list.find(L"Missing"), -1);
  EXPECT_EQ(list.writeText(), L"Border" + S + L"2" + S + L"0" + S + L"Title" + S + L"4" + S + L"Bill" + S);
}

// A getter that fails still resets its output: the bool to false, the int to 0, the string to
// empty. The callers therefore never see a stale value.
TEST(SimplePropsList, TypedGettersSucceedOnlyForTheirTypeAndClearTheirOutputOtherwise) {
  Hd_SimplePropsList list;
  list.set(L"d", Hd_SimplePropValue::ofDouble(2.5));
  list.setInt(L"i", 3);
  list.setString(L"s", L"x");
  list.set(L"l", Hd_SimplePropValue::ofLong(9000000000LL));
  bool b = true;
  int i = 5;
  Hd_String s = L"before";
  EXPECT_FALSE(list.getBool(L"d", b));
  EXPECT_FALSE(b);
  // The long entry is refused by getInt; 9000000000 would not fit in an int anyway.
  EXPECT_FALSE(list.getInt(L"l", i));
  EXPECT_EQ(i, 0);
  EXPECT_FALSE(list.getString(L"i", s));
  EXPECT_EQ(s, L"");
  EXPECT_FALSE(list.getInt(L"none", i));
  // getBool accepts the int entry, so 3 reads as true.
  EXPECT_TRUE(list.getBool(L"i", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(list.getString(L"s", s));
  EXPECT_EQ(s, L"x");
  Hd_SimplePropValue v;
  // get also ignores case: "L" finds the entry stored as "l".
  ASSERT_TRUE(list.get(L"L", v));
  EXPECT_EQ(v.type, Hd_SimplePropValue::kLong);
  EXPECT_EQ(v.l, 9000000000LL);
}

// Each case is read into a list and written back, so the pair shows what readText keeps. Doubles
// come back with two decimals: 2.345 gives 2.35, and -0.125 gives -0.12. Type 0 and unknown type 9
// keep the key but are written as type 0 with an empty value. "12abc" keeps its leading 12, and a
// trailing incomplete entry is dropped. Empty text fails, while text without a separator succeeds
// with no entries.
TEST(SimplePropsList, TheTextFormWritesEveryTypeAndReadsCompleteEntriesOnly) {
  struct Case {
    std::wstring text;
    bool ok;
    std::wstring rewritten;  // writeText after reading
  };
  const Case cases[] = {
      {L"a" + S + L"1" + S + L"2.345" + S, true, L"a" + S + L"1" + S + L"2.35" + S},  // two decimals
      {L"a" + S + L"1" + S + L"-0.125" + S, true, L"a" + S + L"1" + S + L"-0.12" + S},  // as "%.2f" rounds
      {L"n" + S + L"0" + S + L"junk" + S, true, L"n" + S + L"0" + S + S},             // type 0 keeps nothing
      {L"x" + S + L"9" + S + L"v" + S, true, L"x" + S + L"0" + S + S},                // unknown type
      {L"i" + S + L"2" + S + L"12abc" + S + L"s" + S + L"4" + S + L"a b" + S, true,
       L"i" + S + L"2" + S + L"12" + S + L"s" + S + L"4" + S + L"a b" + S},
      {L"l" + S + L"3" + S + L"-9000000000" + S, true, L"l" + S + L"3" + S + L"-9000000000" + S},
      {L"a" + S + L"2" + S + L"1" + S + L"b" + S + L"2" + S, true, L"a" + S + L"2" + S + L"1" + S},  // half entry
      {L"a" + S + L"2" + S + L"1" + S + L"b" + S, true, L"a" + S + L"2" + S + L"1" + S},
      {L"a" + S + L"2" + S + L"1" + S + L"tail", true, L"a" + S + L"2" + S + L"1" + S},     // after the last separator
      {S + L"a" + S + L"2" + S + L"1" + S, true, L""},                                       // begins with a separator
      {L"", false, L""},
      {L"no separator", true, L""},
  };
  // Every case starts with an "old" entry. Since no rewritten text contains it, readText must
  // clear the list before parsing.
  for (const Case& c : cases) {
    Hd_SimplePropsList list;
    list.setInt(L"old", 1);
    EXPECT_EQ(list.readText(c.text), c.ok) << win::toUtf8(c.text);
    EXPECT_EQ(list.writeText(), c.rewritten) << win::toUtf8(c.text);
  }
}

// The file holds two complete entries and a trailing "Half" entry without a value, which is
// dropped, so the length is 2. The byte after "Rapport " reads back as U+00E9.
TEST(SimplePropsList, FilesAreReadByteWiseWithTheSeparatorByte) {
  wktest::TempDir dir;
  // "Titel¤4¤Rapport é¤Copies¤2¤3¤Half¤4" in Windows-1252.
  dir.write("print.gvd", std::string("Titel\xA4" "4\xA4" "Rapport \xE9\xA4" "Copies\xA4" "2\xA4" "3\xA4" "Half\xA4" "4", 34));
  Hd_SimplePropsList list;
  list.setInt(L"old", 1);
  ASSERT_TRUE(list.readFile(dir.win(L"print.gvd")));
  ASSERT_EQ(list.length(), 2);
  Hd_String title;
  int copies = 0;
  EXPECT_TRUE(list.getString(L"titel", title));
  EXPECT_EQ(title, L"Rapport \u00E9");
  EXPECT_TRUE(list.getInt(L"Copies", copies));
  EXPECT_EQ(copies, 3);

  // An empty name and a missing file both fail and leave the list empty, because reading clears it
  // before opening the file.
  EXPECT_FALSE(list.readFile(L""));
  EXPECT_EQ(list.length(), 0) << "reading clears the list first";
  // The entry is added again so that the missing-file case shows the clearing a second time.
  list.setInt(L"old", 1);
  EXPECT_FALSE(list.readFile(dir.win(L"missing.gvd")));
  EXPECT_EQ(list.length(), 0);
}

// ---- the anchor layout ------------------------------------------------------------------------

constexpr int IDD_ANCHORS = 9600;
// These are the control ids of the anchor dialog; the 4242 used below is not among them.
constexpr int IDC_FIXED = 1100, IDC_MOVE = 1101, IDC_STRETCH = 1102, IDC_SCALE = 1103, IDC_TOOLBAR = 1104,
              IDC_BOTTOM = 1105;

// WS_THICKFRAME makes the dialog resizable, which the scripted resize needs. Sizes are in dialog
// units; the tests measure pixels.
const ui::TemplateRegistration anchorsTemplate(L"DialogComponentsTest", ui::DialogTemplate{
    .id = IDD_ANCHORS, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
    .cx = 200, .cy = 100, .caption = L"Anchors",
    .items = {ui::pushButton(IDC_FIXED, L"Fixed", 10, 10, 40, 14),
              ui::pushButton(IDC_MOVE, L"Move", 150, 10, 40, 14),
              ui::editText(IDC_STRETCH, 10, 30, 180, 12),
              ui::ltext(IDC_SCALE, L"Half", 100, 50, 50, 8),
              ui::control(IDC_TOOLBAR, L"", L"ToolbarWindow32", WS_CHILD | WS_VISIBLE, 0, 60, 200, 16),
              ui::pushButton(IDC_BOTTOM, L"Bottom", 10, 80, 40, 14),
              ui::pushButton(IDCANCEL, L"Cancel", 150, 80, 40, 14)}});

// A control that looks at a sibling when it gets its new size: with one deferred batch every
// entry is already in place.
class Witness : public CWnd {
 public:
  // The screen rectangle of the Bottom button as seen in this control's latest OnSize.
  RECT siblingSeen{};
  int sizes = 0;

 protected:
  // The sibling is read while this control handles its own new size. If the layout moved controls
  // one at a time, the Bottom button could still be in its old place here.
  void OnSize(UINT type, int cx, int cy) override {
    ++sizes;
    GetParent()->GetDlgItem(IDC_BOTTOM)->GetWindowRect(&siblingSeen);
    CWnd::OnSize(type, cx, cy);
  }
};

class AnchorsDialog : public CDialog {
 public:
  AnchorsDialog() : CDialog(IDD_ANCHORS) {}
  AnchorLayout layout;
  Witness witness;
  bool anchoredToolbar = true;
  bool anchoredMissing = true;

 protected:
  // The edit is subclassed before the layout registers the parent, so the Witness gets every
  // WM_SIZE the layout causes.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    witness.SubclassDlgItem(IDC_STRETCH, this);
    layout.registerParent(this);
    layout.setAnchors(IDC_FIXED, AnchorLayout::kFixed, AnchorLayout::kFixed);
    layout.setAnchors(IDC_MOVE, AnchorLayout::kMove, AnchorLayout::kFixed);
    layout.setAnchors(IDC_STRETCH, AnchorLayout::kStretch, AnchorLayout::kFixed);
    layout.setAnchors(IDC_SCALE, AnchorLayout::kScale, AnchorLayout::kScale);
    layout.setAnchors(IDC_BOTTOM, AnchorLayout::kFixed, AnchorLayout::kMove);
    // setAnchors returns false for a ToolbarWindow32 control and for an id with no control; the
    // test asserts both.
    anchoredToolbar = layout.setAnchors(IDC_TOOLBAR, AnchorLayout::kStretch, AnchorLayout::kMove);
    anchoredMissing = layout.setAnchors(4242, AnchorLayout::kFixed, AnchorLayout::kFixed);
    return TRUE;
  }
  // The base handler runs first, then the anchors are applied for the new client size.
  void OnSize(UINT type, int cx, int cy) override {
    CDialog::OnSize(type, cx, cy);
    layout.apply();
  }
};

// The window rectangle is in screen coordinates; mapping its two corner points puts it in the
// dialog's client coordinates.
RECT childRect(HWND dialog, int id) {
  RECT rc;
  GetWindowRect(GetDlgItem(dialog, id), &rc);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&rc), 2);
  return rc;
}

class AnchorLayoutTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // When the toolbar class is not registered, a bare class with DefWindowProcW is registered so
    // the template's toolbar control can be created.
    if (!ui::isWindowClassRegistered(L"ToolbarWindow32")) ui::registerWindowClass(L"ToolbarWindow32", DefWindowProcW);
  }
};

// The dialog grows from 310x188 to 410x248, which is 100 wider and 60 higher. Fixed stays put,
// Move shifts 100 right, the edit widens by 100, and Bottom moves 60 down. Half scales: a left
// edge of 62 becomes 62*410/310 = 82 with integer division. The toolbar keeps its rectangle.
TEST_F(AnchorLayoutTest, ModesMoveStretchAndScaleWithTheParentAndToolbarsStay) {
  AnchorsDialog dlg;
  RECT before[6], after[6];
  std::vector<HWND> orderBefore, orderAfter;
  RECT dialogBefore{}, bottomAfter{};
  const int ids[6] = {IDC_FIXED, IDC_MOVE, IDC_STRETCH, IDC_SCALE, IDC_TOOLBAR, IDC_BOTTOM};
  user().expectDialog(IDD_ANCHORS)
      .then([&](HWND d) {
        for (int k = 0; k < 6; ++k) before[k] = childRect(d, ids[k]);
        orderBefore = ui::childWindows(d);
        GetWindowRect(d, &dialogBefore);
      })
      .resize(310 + 100, 188 + 60)
      .then([&](HWND d) {
        for (int k = 0; k < 6; ++k) after[k] = childRect(d, ids[k]);
        orderAfter = ui::childWindows(d);
        GetWindowRect(GetDlgItem(d, IDC_BOTTOM), &bottomAfter);
      })
      .click(IDCANCEL);
  dlg.DoModal();
  // These asserts pin the starting outer size that the 410/310 and 248/188 factors assume.
  const int w0 = dialogBefore.right - dialogBefore.left, h0 = dialogBefore.bottom - dialogBefore.top;
  ASSERT_EQ(w0, 310);
  ASSERT_EQ(h0, 188);
  EXPECT_FALSE(dlg.anchoredToolbar);
  EXPECT_FALSE(dlg.anchoredMissing);
  auto moved = [](RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; };
  auto same = [](RECT a, RECT b) { return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom; };
  EXPECT_TRUE(same(after[0], before[0])) << "mode 3 keeps its place";
  EXPECT_TRUE(same(after[1], moved(before[1], 100, 0))) << "mode 5 keeps its distance to the right edge and its width";
  EXPECT_EQ(after[2].left, before[2].left) << "mode 6 keeps its left edge";
  EXPECT_EQ(after[2].right - after[2].left, before[2].right - before[2].left + 100) << "and grows by the parent's growth";
  EXPECT_EQ(after[3].left, before[3].left * 410 / 310) << "mode 0 scales";
  EXPECT_EQ(after[3].right, before[3].right * 410 / 310);
  EXPECT_EQ(after[3].top, before[3].top * 248 / 188);
  EXPECT_TRUE(same(after[4], before[4])) << "a toolbar is never moved";
  EXPECT_TRUE(same(after[5], moved(before[5], 0, 60)));
  // The order of childWindows is compared, so the layout must not reorder the z-order.
  EXPECT_EQ(orderAfter, orderBefore) << "the z-order stays";
  EXPECT_GE(dlg.witness.sizes, 1);
  // The Witness saw Bottom already at its final rectangle. This shows that all moves take effect
  // together, before any child hears of its new size.
  EXPECT_TRUE(same(dlg.witness.siblingSeen, bottomAfter)) << "siblings are in place when the first one hears of its size";
}

// The width doubles from 310 to 620 while the height stays. The left edge of Half is compared as a
// doubled fraction in thousandths: for example 155 of 310 gives 1000, and 310 of 620 also gives
// 1000.
TEST_F(AnchorLayoutTest, AControlAtHalfTheWidthStaysAtHalfTheWidth) {
  AnchorsDialog dlg;
  int centreBefore = 0, centreAfter = 0, widthAfter = 0;
  user().expectDialog(IDD_ANCHORS)
      .then([&](HWND d) {
        const RECT r = childRect(d, IDC_SCALE);
        centreBefore = r.left * 2 * 1000 / 310;  // the left edge in thousandths of the width, doubled
      })
      .resize(620, 188)
      .then([&](HWND d) {
        const RECT r = childRect(d, IDC_SCALE);
        RECT w;
        GetWindowRect(d, &w);
        widthAfter = w.right - w.left;
        centreAfter = r.left * 2 * 1000 / widthAfter;
      })
      .click(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(widthAfter, 620);
  EXPECT_EQ(centreAfter, centreBefore);
}

}  // namespace
