// The grid wrapper in dialogs driven by the scripted user: placement, look, sizes, text and bulk
// access, cell types, spans, search, size modes, check columns, row and column operations with
// the prompt dialog, files and the menu's table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "components/anchor_layout.h"
#include "components/hd_dlg_prompt_string.h"
#include "components/hd_spread.h"
#include "platform/cad/command_line.h"
#include "platform/grid/text_metric.h"
#include "platform/grid/window/testing/grid_user.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"
#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace {

using grid::Block;
using grid::CellType;
namespace gt = grid::testing;

// Template ids for the resizable captioned sheet and the frameless page.
constexpr int IDD_SHEET = 9500;
constexpr int IDD_PAGE = 9501;
// The grid replaces this static and takes its id, so later lookups of IDC_PLACEHOLDER find the
// grid.
constexpr int IDC_PLACEHOLDER = 1196;
// Buttons that OnCommand turns into row and column operations on the active cell.
constexpr int IDC_INSERT_ROW = 1200, IDC_INSERT_COLUMN = 1201, IDC_UP = 1202, IDC_DOWN = 1203;

// A black-framed static at 7, 7, 226 by 110 dialog units. Both templates share it, so the grid's
// place can be compared between them.
const ui::DialogItem placeholder =
    ui::control(IDC_PLACEHOLDER, L"", L"Static", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 7, 7, 226, 110);

// Captioned and sizable, so attaching must account for the frame; the attach test shows an offset
// of 5 and 20 when it does not.
const ui::TemplateRegistration sheetTemplate(L"SpreadTest", ui::DialogTemplate{
    .id = IDD_SHEET, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
    .cx = 240, .cy = 150, .caption = L"Sheet",
    .items = {ui::ltext(IDC_STATIC, L"Values", 7, 0, 40, 7),
              placeholder,
              ui::pushButton(IDC_INSERT_ROW, L"Row", 7, 125, 40, 14),
              ui::pushButton(IDC_INSERT_COLUMN, L"Column", 50, 125, 40, 14),
              ui::pushButton(IDC_UP, L"Up", 93, 125, 30, 14),
              ui::pushButton(IDC_DOWN, L"Down", 126, 125, 30, 14),
              ui::defPushButton(IDOK, L"OK", 160, 125, 35, 14),
              ui::pushButton(IDCANCEL, L"Cancel", 198, 125, 35, 14)}});

// The same placeholder in a window without a frame, as on a tab page.
const ui::TemplateRegistration pageTemplate(L"SpreadTest", ui::DialogTemplate{
    .id = IDD_PAGE, .style = WS_POPUP, .cx = 240, .cy = 150,
    .items = {placeholder, ui::pushButton(IDCANCEL, L"Cancel", 198, 125, 35, 14)}});

// A dialog with one grid over the placeholder, stretched with the dialog; its buttons run the
// row operations on the active cell.
class SheetDialog : public CDialog {
 public:
  // setup runs inside OnInitDialog after the grid is attached; exact is passed to attachToDlgItem
  // as given.
  explicit SheetDialog(std::function<void(Hd_Spread&)> setup, int templateId = IDD_SHEET, bool exact = false)
      : CDialog(static_cast<UINT>(templateId)), exact_(exact), setup_(std::move(setup)) {}
  Hd_Spread grid;
  AnchorLayout layout;
  RECT placeholderRect{};  // in the dialog's client coordinates
  // Position of the placeholder among the dialog's child windows; -1 until it is found.
  int placeholderIndex = -1;
  // What attachToDlgItem returned.
  bool attached = false;
  // Passed by the Row button as the third argument of insertRowAt; when true, the new row is a
  // copy of the one below.
  bool copyOnInsert = false;
  std::vector<bool> results;  // of the row operations

 protected:
  // Takes the placeholder's rectangle and sibling index before attaching, since the grid takes the
  // placeholder's place. setup then runs on the live grid, and the stretch anchor is set through
  // the id the grid now carries.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CWnd* p = GetDlgItem(IDC_PLACEHOLDER);
    p->GetWindowRect(&placeholderRect);
    ScreenToClient(&placeholderRect);
    const std::vector<HWND> children = ui::childWindows(m_hWnd);
    for (std::size_t k = 0; k < children.size(); ++k)
      if (children[k] == p->m_hWnd) placeholderIndex = static_cast<int>(k);
    attached = grid.attachToDlgItem(this, IDC_PLACEHOLDER, exact_);
    if (setup_) setup_(grid);
    layout.registerParent(this);
    layout.setAnchors(IDC_PLACEHOLDER, AnchorLayout::kStretch, AnchorLayout::kStretch);
    return TRUE;
  }
  // Reads the active cell before dispatch, so every button acts on it. The row and column buttons
  // return TRUE and never close the dialog, while OK and Cancel fall through to CDialog.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    int col = 0, row = 0;
    grid.GetActiveCell(col, row);
    switch (LOWORD(wParam)) {
      // true as the second argument asks for the new row's title with the prompt dialog, as the
      // insert tests show; a cancelled prompt makes the call return false.
      case IDC_INSERT_ROW: results.push_back(grid.insertRowAt(row, true, copyOnInsert)); return TRUE;
      // The column button never copies.
      case IDC_INSERT_COLUMN: results.push_back(grid.insertColumnAt(col, true, false)); return TRUE;
      case IDC_UP: results.push_back(grid.moveRowUp()); return TRUE;
      case IDC_DOWN: results.push_back(grid.moveRowDown()); return TRUE;
      default: return CDialog::OnCommand(wParam, lParam);
    }
  }
  // The base handler runs first, then the layout stretches the grid to the new size.
  void OnSize(UINT type, int cx, int cy) override {
    CDialog::OnSize(type, cx, cy);
    layout.apply();
  }

 private:
  bool exact_;
  std::function<void(Hd_Spread&)> setup_;
};

// A sheet of `cols` x `rows` whose cells hold their A1 names.
void fill(Hd_Spread& g, int cols, int rows) {
  // false: new columns do not copy the last column's look. grid::a1Name gives each cell its own
  // name, so column 2, row 3 holds "B3".
  g.setMaxCols(cols, false);
  g.setMaxRows(rows);
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r) g.setCellText(c, r, grid::a1Name(c, r));
}

// View 0 is the text as shown; the tests read view 1 for a formula as typed and view 3 for its
// computed value.
std::wstring text(const Hd_Spread& g, int col, int row, int view = 0) {
  Hd_String t;
  g.getCellText(col, row, t, view);
  return t.str();
}

// Runs its dialogs modally against the scripted user.
class HdSpreadTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // English is the work language, so prompt texts such as "Title of the new row:" come out in
    // English.
    gSettings.workLanguage = L"EN";
  }
  // Runs the dialog: `inside` with the live dialog, then Cancel.
  void run(SheetDialog& dlg, std::function<void(HWND)> inside) {
    // The script is queued for the dialog's own template before DoModal, so inside runs while the
    // dialog is live, and Cancel then ends the modal loop.
    user().expectDialog(static_cast<int>(dlg.GetTemplateId())).then(std::move(inside)).click(IDCANCEL);
    dlg.DoModal();
  }
};

// ---- creation and look ------------------------------------------------------------------------

TEST_F(HdSpreadTest, AGridAttachedOverAPlaceholderLandsOnItsClientRectangle) {
  struct Case {
    int templateId;
    bool exact;
    int dx, dy;  // of the grid against the placeholder
  };
  // Each case runs its own dialog; dx and dy are zero when the grid covers the placeholder
  // exactly.
  const Case cases[] = {
      {IDD_SHEET, false, 0, 0},  // captioned dialog with the frame correction: exact
      {IDD_PAGE, true, 0, 0},    // no frame: exact without the correction
      {IDD_SHEET, true, 5, 20},  // the frame left uncorrected
  };
  for (const Case& c : cases) {
    SheetDialog dlg(nullptr, c.templateId, c.exact);
    RECT gridRect{};
    int gridIndex = -2;
    std::wstring cls;
    DWORD style = 0;
    run(dlg, [&](HWND d) {
      const HWND g = GetDlgItem(d, IDC_PLACEHOLDER);
      cls = ui::className(g);
      style = static_cast<DWORD>(GetWindowLongPtrW(g, GWL_STYLE));
      GetWindowRect(g, &gridRect);
      // Converted to the dialog's client coordinates, to compare with placeholderRect.
      MapWindowPoints(nullptr, d, reinterpret_cast<LPPOINT>(&gridRect), 2);
      const std::vector<HWND> children = ui::childWindows(d);
      for (std::size_t k = 0; k < children.size(); ++k)
        if (children[k] == g) gridIndex = static_cast<int>(k);
      // A freshly attached grid has no columns and no rows; a grid that is not created reports -1
      // instead.
      EXPECT_EQ(dlg.grid.maxCols(), 0);
      EXPECT_EQ(dlg.grid.maxRows(), 0);
    });
    ASSERT_TRUE(dlg.attached);
    EXPECT_EQ(cls, L"fpUSpread70");
    // The grid window is visible and a tab stop.
    EXPECT_EQ(style & (WS_VISIBLE | WS_TABSTOP), WS_VISIBLE | WS_TABSTOP);
    EXPECT_EQ(gridIndex, dlg.placeholderIndex) << "the grid takes the placeholder's place among its siblings";
    EXPECT_EQ(gridRect.left, dlg.placeholderRect.left + c.dx) << c.templateId << " exact " << c.exact;
    EXPECT_EQ(gridRect.top, dlg.placeholderRect.top + c.dy);
    // Width and height match the placeholder in every case; only the offset differs.
    EXPECT_EQ(gridRect.right - gridRect.left, dlg.placeholderRect.right - dlg.placeholderRect.left);
    EXPECT_EQ(gridRect.bottom - gridRect.top, dlg.placeholderRect.bottom - dlg.placeholderRect.top);
    EXPECT_EQ(dlg.grid.controlId, IDC_PLACEHOLDER);
    EXPECT_FALSE(dlg.grid.created) << "the grid went with its dialog";
  }
}

// A created grid refuses a second placeholder, and an id with no control fails without creating
// anything.
TEST_F(HdSpreadTest, AttachingTwiceOrWithoutAPlaceholderFails) {
  SheetDialog dlg(nullptr);
  run(dlg, [&](HWND) {
    EXPECT_TRUE(dlg.grid.created);
    EXPECT_FALSE(dlg.grid.attachToDlgItem(&dlg, IDCANCEL, false)) << "a grid has one window";
    Hd_Spread other;
    // The dialog has no control with id 4242.
    EXPECT_FALSE(other.attachToDlgItem(&dlg, 4242, false));
    EXPECT_FALSE(other.created);
    // The failed attach leaves the Cancel button where it was.
    EXPECT_NE(GetDlgItem(dlg.m_hWnd, IDCANCEL), nullptr);
  });
}

// Before attaching, every call reports failure and changes nothing.
TEST(HdSpreadNotCreated, EveryOperationIsHarmless) {
  Hd_Spread g;
  Hd_String t = L"x";
  int col = 0, row = 0, n = 0;
  double d = 0;
  Hd_StringArray texts;
  texts.append(L"a");
  g.applyStandardLook(0);
  EXPECT_FALSE(g.created);
  // -1, not 0, marks a grid with no window; an attached empty grid reports 0.
  EXPECT_EQ(g.maxRows(), -1);
  EXPECT_EQ(g.maxCols(), -1);
  EXPECT_FALSE(g.setMaxRows(3));
  EXPECT_FALSE(g.setMaxCols(3, true));
  EXPECT_FALSE(g.getCellText(1, 1, t));
  // The output text is cleared even though the read fails.
  EXPECT_EQ(t, L"");
  EXPECT_FALSE(g.setCellText(1, 1, L"a"));
  EXPECT_FALSE(g.getCellInt(1, 1, n));
  EXPECT_FALSE(g.getCellDouble(1, 1, d));
  EXPECT_FALSE(g.readColumn(1, texts));
  EXPECT_FALSE(g.writeColumn(1, texts));
  EXPECT_FALSE(g.setTextCell(1, 1, 1, 1));
  EXPECT_FALSE(g.setCheckBoxColumn(1, false, false));
  EXPECT_FALSE(g.mergeEqualTexts(1));
  EXPECT_FALSE(g.findText(L"a", true, 1, 1, col, row));
  // -1 tells failure apart from a successful call that replaced nothing, which returns 0.
  EXPECT_EQ(g.replaceInCell(1, 1, L"a", L"b"), -1);
  EXPECT_FALSE(g.setSizeMode(1));
  EXPECT_FALSE(g.linkCheckColumns(1, 2));
  EXPECT_FALSE(g.setAllChecks(true));
  EXPECT_FALSE(g.insertRowAt(1, false, false));
  EXPECT_FALSE(g.appendRow(true));
  EXPECT_FALSE(g.deleteRow(1));
  EXPECT_FALSE(g.moveRowDown());
  EXPECT_FALSE(g.loadFile(L"x.wks"));
  EXPECT_FALSE(g.saveFile(L"x.wks", false));
  EXPECT_FALSE(g.runMenuAction(Hd_Spread::kCheckAll));
}

// Both modes set the same switches and colours; only switches 13 and 10 and the edit mode style
// differ.
TEST_F(HdSpreadTest, TheStandardLookSetsTheSwitchesColoursAndEditStyleOfItsMode) {
  struct Case {
    int mode;
    bool on13, on10;
    int style;
  };
  for (const Case& c : {Case{1, true, false, 0}, Case{0, false, true, 5}}) {
    SheetDialog dlg([&](Hd_Spread& g) {
      // Switch 12 is turned on first, to show that the look switches it off again.
      g.SetSwitch(12, true);
      g.applyStandardLook(c.mode);
    });
    run(dlg, [&](HWND) {
      const Hd_Spread& g = dlg.grid;
      // Switches that the look turns on in either mode.
      for (int index : {3, 4, 8, 11, 18, 21, 22, 32, 34}) EXPECT_TRUE(g.GetSwitch(index)) << index;
      for (int index : {7, 12, 26}) EXPECT_FALSE(g.GetSwitch(index)) << index;
      EXPECT_EQ(g.GetSwitch(13), c.on13);
      EXPECT_EQ(g.GetSwitch(10), c.on10);
      EXPECT_EQ(g.GetEditModeStyle(), c.style);
      EXPECT_EQ(g.GetSelectionBackColor(), RGB(10, 36, 106));
      EXPECT_EQ(g.GetSelectionForeColor(), RGB(255, 255, 255));
      EXPECT_EQ(g.GetGridLineColor(), RGB(230, 230, 230));
      EXPECT_EQ(g.GetAreaBackColor(), grid::systemColor(COLOR_BTNFACE));
    });
  }
}

// ---- sizes ------------------------------------------------------------------------------------

TEST_F(HdSpreadTest, GrowingASheetCopiesTheOldLastRowsLookButNotItsContents) {
  // Row 2 gets a check box in column 1, a number cell in column 2, and colours and a lock in
  // column 3, and then the sheet grows from 2 to 4 rows.
  SheetDialog dlg([](Hd_Spread& g) {
    fill(g, 3, 2);
    g.SetCellType(Block{1, 2, 1, 2}, CellType::checkBox());
    g.setNumberCell(2, 2, 2, 2, 2);
    g.SetColors(Block{3, 2, 3, 2}, RGB(1, 2, 3), RGB(4, 5, 6));
    g.SetLocked(Block{3, 2, 3, 2}, true);
    g.setCellText(1, 2, L"1");
    g.setMaxRows(4);
  });
  run(dlg, [&](HWND) {
    const Hd_Spread& g = dlg.grid;
    ASSERT_EQ(g.maxRows(), 4);
    for (int r = 3; r <= 4; ++r) {
      // Rows 3 and 4 carry the check box and number types of row 2.
      EXPECT_EQ(g.GetCellTypeCode(1, r), 3) << r;
      EXPECT_EQ(g.GetCellTypeCode(2, r), 14) << r;
      EXPECT_EQ(g.GetBackColor(3, r), RGB(1, 2, 3)) << r;
      EXPECT_TRUE(g.IsLocked(3, r)) << r;
      // Texts are not copied, so the fill's row 2 texts never reach the new rows.
      for (int c = 1; c <= 3; ++c) EXPECT_FALSE(g.HasContent(c, r)) << "new rows are empty: " << c << "," << r;
      EXPECT_EQ(g.GetFont(2, r), (grid::Font{L"Tahoma", 15, 400})) << r;
      // Column 0 is the row header; its font is bold at weight 700, while normal cells use 400.
      EXPECT_EQ(g.GetFont(0, r), (grid::Font{L"Tahoma", 15, 700})) << "row headers are bold";
    }
    EXPECT_EQ(text(g, 1, 2), L"1") << "the old last row keeps what it had";
    EXPECT_EQ(text(g, 2, 1), L"B1");
  });
}

// With no rows, header row 0 is the model for new rows; new columns copy the old last column only
// when the flag is true.
TEST_F(HdSpreadTest, AnEmptySheetGrowsWithTheHeaderLookAndColumnsCopyOnlyWhenAsked) {
  SheetDialog dlg([](Hd_Spread& g) {
    g.setMaxCols(2, false);
    g.SetColors(Block{1, 0, 2, 0}, RGB(9, 9, 9), RGB(0, 0, 0));
    g.setCellText(1, grid::kAll, L"Name");
    g.setMaxRows(2);
    // Column 2's cells get the number type with 0 decimals before the columns grow.
    g.setNumberCell(2, 1, 2, 2, 0);
    // Column 3 copies column 2's type; column 4 is then added with false and copies nothing.
    g.setMaxCols(3, true);
    g.setMaxCols(4, false);
  });
  run(dlg, [&](HWND) {
    const Hd_Spread& g = dlg.grid;
    EXPECT_EQ(g.GetBackColor(1, 1), RGB(9, 9, 9)) << "the first rows look like the header row";
    EXPECT_EQ(text(g, 1, 1), L"") << "but do not take its texts";
    EXPECT_EQ(g.GetCellTypeCode(3, 2), 10) << "copied from the old last column";
    EXPECT_EQ(g.GetCellTypeCode(4, 2), 0) << "not copied";
    EXPECT_EQ(g.GetFont(4, 0), (grid::Font{L"Tahoma", 15, 700}));
    EXPECT_EQ(g.GetFont(4, 1), (grid::Font{L"Tahoma", 15, 400}));
  });
}

// ---- text and bulk ----------------------------------------------------------------------------

TEST_F(HdSpreadTest, CellsReadInFourViewsAndBulkWritesStopAtTheSheetsSize) {
  // Three by three and empty, so the bulk writes meet the row and column limits.
  SheetDialog dlg([](Hd_Spread& g) {
    g.setMaxCols(3, false);
    g.setMaxRows(3);
  });
  run(dlg, [&](HWND) {
    Hd_Spread& g = dlg.grid;
    Hd_StringArray words;
    // Four words against three rows: the fourth is dropped and the sheet does not grow.
    for (const wchar_t* w : {L"a", L"b", L"c", L"dropped"}) words.append(w);
    EXPECT_TRUE(g.writeColumn(1, words));
    // Numbers show with two decimals: 1.005 reads back as "1.01" and -3.456 as "-3.46".
    EXPECT_TRUE(g.writeColumn(2, Hd_Array<double>{1.005, 2, -3.456, 9}));
    // true is written as "1"; the fourth flag is dropped like the fourth word.
    EXPECT_TRUE(g.writeColumnBools(3, {true, false, true, true}));
    EXPECT_EQ(g.maxRows(), 3);
    Hd_Array<Hd_StringArray> rows;
    ASSERT_TRUE(g.readAllRows(rows));
    ASSERT_EQ(rows.length(), 3);
    EXPECT_EQ(rows[0].items(), (std::vector<Hd_String>{L"a", L"1.01", L"1"}));
    EXPECT_EQ(rows[2].items(), (std::vector<Hd_String>{L"c", L"-3.46", L"1"}));
    std::vector<bool> flags;
    ASSERT_TRUE(g.readColumnBools(3, flags));
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
    Hd_Array<int> ints;
    ASSERT_TRUE(g.readColumn(2, ints));
    // Integer reads of the two-decimal texts give 1, 2 and -3.
    EXPECT_EQ(ints.items(), (std::vector<int>{1, 2, -3}));

    // The same words go across columns 1 to 3 of row 2; "dropped" would fall past the last column.
    EXPECT_TRUE(g.writeRow(2, words));
    Hd_StringArray row;
    ASSERT_TRUE(g.readRow(2, row));
    EXPECT_EQ(row.items(), (std::vector<Hd_String>{L"a", L"b", L"c"}));
    EXPECT_TRUE(g.clearRow(2));
    ASSERT_TRUE(g.readRow(2, row));
    EXPECT_EQ(row.items(), (std::vector<Hd_String>{L"", L"", L""}));

    // B1 holds 1.01, so the formula computes 2.02.
    ASSERT_TRUE(g.setCellFormula(1, 3, L"2*B1", true));
    EXPECT_EQ(text(g, 1, 3, 1), L"2*B1");
    EXPECT_EQ(text(g, 1, 3, 3), L"2.02");
    int n = 0;
    double d = 0;
    EXPECT_TRUE(g.getCellInt(1, 3, n));
    // The computed 2.02 reads as the int 2.
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(g.getCellDouble(1, 3, d));
    EXPECT_DOUBLE_EQ(d, 2.02);
    EXPECT_TRUE(g.setCellDouble(2, 3, 0.125));
    // 0.125 shows with two decimals as "0.13".
    EXPECT_EQ(text(g, 2, 3), L"0.13");
    Hd_String t = L"x";
    // Column 4 is outside the 3-column sheet.
    EXPECT_FALSE(g.getCellText(4, 1, t));
    EXPECT_EQ(t, L"") << "outside the sheet: false and empty";
  });
}

// ---- cell types and spans ---------------------------------------------------------------------

TEST_F(HdSpreadTest, CellTypeHelpersAndPictureRowsAndButtonColumns) {
  // A red bitmap 2 pixels wide and 40 high, and a file that only starts like one.
  wktest::TempDir dir;
  dir.write("logo.bmp", ui::encodeBitmapFile(ui::Image::filled(2, 40, RGB(200, 0, 0))));
  dir.write("broken.bmp", "BM nothing");
  SheetDialog dlg([](Hd_Spread& g) { fill(g, 3, 3); });
  run(dlg, [&](HWND) {
    Hd_Spread& g = dlg.grid;
    CellType t;
    // A plain text cell gets a maximum length of 200.
    ASSERT_TRUE(g.setTextCell(1, 1, 1, 1));
    g.GetCellType(1, 1, t);
    EXPECT_EQ(t.kind, grid::CellKind::Edit);
    EXPECT_EQ(t.maxLength, 200);
    // kAll as the last row makes the number type reach every row of column 2, with 3 decimals and
    // the range shown below.
    ASSERT_TRUE(g.setNumberCell(2, 1, 2, grid::kAll, 3));
    g.GetCellType(2, 3, t);
    EXPECT_EQ(t.kind, grid::CellKind::Number);
    EXPECT_EQ(t.decimals, 3);
    EXPECT_EQ(t.minimum, -99999999999999.0);
    EXPECT_EQ(t.maximum, 99999999999999.0);
    ASSERT_TRUE(g.setEditCell(3, 1, 3, 1, 12));
    g.GetCellType(3, 1, t);
    EXPECT_EQ(t.maxLength, 12);
    // Button cells show "..." as their caption.
    ASSERT_TRUE(g.setButtonColumn(3, true));
    g.GetCellType(3, 2, t);
    EXPECT_EQ(t.kind, grid::CellKind::Button);
    EXPECT_EQ(t.caption, L"...");
    // A number given for the picture names a bitmap by that id.
    ASSERT_TRUE(g.setPictureCell(1, 2, 251, false));
    g.GetCellType(1, 2, t);
    EXPECT_EQ(t.picture, grid::PictureRef::bitmap(251));

    // The row takes the picture's height of 40, and its three cells become one span: from column
    // 1, row 3, three columns wide and one row high. GetSpan finds it from any cell inside, here
    // column 2.
    ASSERT_TRUE(g.setPictureRow(3, dir.win(L"logo.bmp"), 36));
    EXPECT_EQ(g.GetRowHeight(3), 40);
    grid::Span span;
    ASSERT_TRUE(g.GetSpan(2, 3, span));
    EXPECT_EQ(span, (grid::Span{1, 3, 3, 1}));
    g.GetCellType(1, 3, t);
    EXPECT_EQ(t.picture, grid::PictureRef::file(dir.win(L"logo.bmp")));
    EXPECT_EQ(t.pictureStyle, 36);
    // A file that does not read as a bitmap fails and leaves row 2 without a span.
    EXPECT_FALSE(g.setPictureRow(2, dir.win(L"broken.bmp")));
    EXPECT_FALSE(g.GetSpan(2, 2, span));
  });
}

// Only runs of two or more equal, non-empty texts become spans. A span is given as column, row,
// width in columns and height in rows.
TEST_F(HdSpreadTest, EqualConsecutiveTextsMergeIntoSpansAndSpansGo) {
  SheetDialog dlg([](Hd_Spread& g) {
    g.setMaxCols(1, false);
    g.setMaxRows(7);
    const wchar_t* names[] = {L"gen_a", L"gen_a", L"gen_b", L"", L"", L"gen_a", L"gen_a"};
    for (int r = 1; r <= 7; ++r) g.setCellText(1, r, names[r - 1]);
  });
  run(dlg, [&](HWND) {
    Hd_Spread& g = dlg.grid;
    ASSERT_TRUE(g.mergeEqualTexts(1));
    const std::vector<grid::Span> merged = g.GetSheet()->spans();
    // The two "gen_a" pairs at rows 1 to 2 and 6 to 7 merge; the lone "gen_b" and the two empty
    // rows do not.
    EXPECT_EQ(merged, (std::vector<grid::Span>{{1, 1, 1, 2}, {1, 6, 1, 2}})) << "empty texts are not merged";
    EXPECT_EQ(text(g, 1, 2), L"gen_a") << "the rows keep their texts";
    // removeSpans drops every span again.
    ASSERT_TRUE(g.removeSpans());
    EXPECT_TRUE(g.GetSheet()->spans().empty());
  });
}

// ---- search -----------------------------------------------------------------------------------

TEST_F(HdSpreadTest, FindTextSearchesRowByRowFromTheStartCell) {
  struct Case {
    const wchar_t* text;
    bool whole;
    int startCol, startRow;
    bool found;
    int col, row;
  };
  const Case cases[] = {
      {L"b2", true, 1, 1, true, 2, 2},    // ignoring case
      {L"B", false, 1, 1, true, 2, 1},
      {L"B", false, 3, 1, true, 2, 2},    // the start row from the start column, later rows from 1
      {L"B", false, 2, 2, true, 2, 2},    // the start cell itself counts
      {L"A", false, 0, 0, true, 1, 1},    // start column and row at least 1
      {L"A", false, 2, 3, false, 0, 0},
      {L"B", true, 1, 1, false, 0, 0},    // whole: no cell is just "B"
      {L"C3", true, 3, 3, true, 3, 3},
  };
  SheetDialog dlg([](Hd_Spread& g) { fill(g, 3, 3); });
  run(dlg, [&](HWND) {
    for (const Case& c : cases) {
      int col = 0, row = 0;
      EXPECT_EQ(dlg.grid.findText(c.text, c.whole, c.startCol, c.startRow, col, row), c.found)
          << win::toUtf8(c.text) << " from " << c.startCol << "," << c.startRow;
      if (c.found) {
        EXPECT_EQ(std::make_pair(col, row), std::make_pair(c.col, c.row)) << win::toUtf8(c.text);
      }
    }
  });
}

// findInCell searches from a character offset and ignores case. From offset 1 the "Plate" at 0 is
// passed over, and the hit is "plate" at 6.
TEST_F(HdSpreadTest, FindInACellSelectTheHitAndReplace) {
  SheetDialog dlg([](Hd_Spread& g) {
    g.setMaxCols(2, false);
    g.setMaxRows(2);
    g.setCellText(1, 2, L"Plate plate PLATE");
  });
  run(dlg, [&](HWND) {
    Hd_Spread& g = dlg.grid;
    int at = -1;
    ASSERT_TRUE(g.findInCell(1, 2, L"plate", 1, at));
    EXPECT_EQ(at, 6);
    // Selecting the 5 characters at 6 makes (1, 2) active and puts it in edit mode with that
    // selection.
    ASSERT_TRUE(g.selectFound(1, 2, at, 5));
    int col = 0, row = 0, start = 0, length = 0;
    g.GetActiveCell(col, row);
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(1, 2));
    ASSERT_TRUE(g.GetEditorSelection(start, length));
    EXPECT_EQ(std::make_pair(start, length), std::make_pair(6, 5));
    // The cell's editor now holds "Plate X PLATE".
    ASSERT_TRUE(g.ReplaceEditorSelection(L"X"));
    ASSERT_TRUE(g.findInCell(1, 2, L"plate", 7, at)) << "the cell being edited is searched in its editor";
    // From offset 7, the next "plate" ignoring case is "PLATE" at 8.
    EXPECT_EQ(at, 8);
    // Commits the edit before the changes flag is cleared, so the next check sees only the
    // replace.
    g.EndEdit(true);
    g.SetChangesMade(false);
    // Returns the number of occurrences replaced: "Plate" and "PLATE" both match, giving "bolt X
    // bolt".
    EXPECT_EQ(g.replaceInCell(1, 2, L"PLATE", L"bolt"), 2);
    EXPECT_EQ(text(g, 1, 2), L"bolt X bolt");
    EXPECT_TRUE(g.GetChangesMade());
    // Nothing replaced returns 0, not -1.
    EXPECT_EQ(g.replaceInCell(1, 2, L"nut", L"x"), 0);
    EXPECT_FALSE(g.findInCell(1, 2, L"nut", 0, at));
  });
}

// ---- sizing -----------------------------------------------------------------------------------

TEST_F(HdSpreadTest, SizeModesShareTheVisibleWidthAndFollowEveryResize) {
  // Width in characters of the columns for a grid of `pixels` client width.
  auto avail = [](const Hd_Spread& g, int pixels) {
    // Pixels per character of the default font. The width left for columns is the client width
    // less column 0, whose width in characters is converted to whole pixels, and the result is
    // given back in characters.
    const double ch = grid::characterPixels(g.GetDefaultFont());
    return (pixels - std::lround(g.GetColumnWidth(0) * ch)) / ch;
  };
  struct Case {
    int mode, p1, p2;
    std::vector<double> share;  // of the available width per column; < 0: that many characters
  };
  // Mode 3 gives column p1 p2 percent and splits the rest equally: 1 and 40 give column 1 40% and
  // the others 20% each. -3 and 53 give the last three columns 53% between them and column 1 the
  // remaining 47%. Mode 1 divides the width equally.
  const Case cases[] = {
      {3, -3, 53, {0.47, 0.53 / 3, 0.53 / 3, 0.53 / 3}},  // a negative n counts from the right
      {3, 1, 40, {0.40, 0.20, 0.20, 0.20}},
      {1, 0, 0, {0.25, 0.25, 0.25, 0.25}},
  };
  for (const Case& c : cases) {
    SheetDialog dlg([&](Hd_Spread& g) {
      g.setMaxCols(4, false);
      g.setMaxRows(2);
      // Mode and parameters are set before the dialog is shown and sized.
      g.setSizeMode(c.mode, c.p1, c.p2);
    });
    std::vector<double> before, after, expectBefore, expectAfter;
    int widthBefore = 0, widthAfter = 0;
    // Records the grid's client width and the actual and expected column widths at that moment.
    auto look = [&](HWND d, int& width, std::vector<double>& widths, std::vector<double>& expected) {
      RECT rc;
      GetClientRect(GetDlgItem(d, IDC_PLACEHOLDER), &rc);
      width = rc.right;
      for (int col = 1; col <= 4; ++col) {
        widths.push_back(dlg.grid.GetColumnWidth(col));
        expected.push_back(avail(dlg.grid, width) * c.share[static_cast<std::size_t>(col - 1)]);
      }
    };
    // Widths are checked once as the dialog opens and again after a resize that makes the grid 120
    // pixels wider, so the mode must follow size changes.
    user().expectDialog(IDD_SHEET)
        .then([&](HWND d) { look(d, widthBefore, before, expectBefore); })
        .resize(370 + 120, 269)
        .then([&](HWND d) { look(d, widthAfter, after, expectAfter); })
        .click(IDCANCEL);
    dlg.DoModal();
    // The anchor layout passes the dialog's added width to the grid one for one.
    ASSERT_EQ(widthAfter, widthBefore + 120) << "the dialog stretches the grid";
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(before[k], expectBefore[k], 1e-6) << "mode " << c.mode << " column " << k + 1;
      EXPECT_NEAR(after[k], expectAfter[k], 1e-6) << "after the resize, mode " << c.mode << " column " << k + 1;
    }
  }
}

// Modes 4 and 5 fix some columns and split what is left equally among the rest; mode 2 sizes a
// column to its text.
TEST_F(HdSpreadTest, SizeModesFourAndFiveFixSomeColumnsAndModeTwoFitsTheTexts) {
  SheetDialog dlg([](Hd_Spread& g) {
    g.setMaxCols(4, false);
    g.setMaxRows(2);
  });
  run(dlg, [&](HWND d) {
    Hd_Spread& g = dlg.grid;
    RECT rc;
    GetClientRect(GetDlgItem(d, IDC_PLACEHOLDER), &rc);
    const double ch = grid::characterPixels(g.GetDefaultFont());
    const double avail = (rc.right - std::lround(g.GetColumnWidth(0) * ch)) / ch;
    // Mode 4 with 4 and 16 fixes column 4 at 16 characters; the other three columns share the
    // rest.
    ASSERT_TRUE(g.setSizeMode(4, 4, 16));
    EXPECT_DOUBLE_EQ(g.GetColumnWidth(4), 16);
    EXPECT_NEAR(g.GetColumnWidth(1), (avail - 16) / 3, 1e-9);
    // Mode 5 takes the fixed columns and widths from these two arrays, here columns 1 and 3 at 10
    // and 20, so the other two columns get (avail - 30) / 2 each.
    g.sizeColumns = Hd_Array<int>{1, 3};
    g.sizeWidths = Hd_Array<int>{10, 20};
    ASSERT_TRUE(g.setSizeMode(5));
    EXPECT_DOUBLE_EQ(g.GetColumnWidth(1), 10);
    EXPECT_DOUBLE_EQ(g.GetColumnWidth(3), 20);
    EXPECT_NEAR(g.GetColumnWidth(2), (avail - 30) / 2, 1e-9);
    g.SetSwitch(8, false);  // a caller's set-up bracket stays as it was
    ASSERT_TRUE(g.setSizeMode(1));
    // Switch 8 was off before the size mode ran and is still off after it.
    EXPECT_FALSE(g.GetSwitch(8));
    g.SetSwitch(8, true);
    g.setCellText(2, 1, L"a rather long text in one cell");
    ASSERT_TRUE(g.setSizeMode(2));
    // Mode 2 gives column 2 its ideal width for the long text.
    EXPECT_DOUBLE_EQ(g.GetColumnWidth(2), g.GetColumnIdealWidth(2));
  });
}

// ---- check columns ----------------------------------------------------------------------------

TEST_F(HdSpreadTest, LinkedCheckColumnsStayOppositeAfterAUserTick) {
  // Columns 1 and 2 become check boxes; column 1 starts with 1, 0 and empty, and (3, 3) holds
  // text.
  SheetDialog dlg([](Hd_Spread& g) {
    g.setMaxCols(3, false);
    g.setMaxRows(3);
    g.setCheckBoxColumn(1, false, false);
    g.setCheckBoxColumn(2, false, true);
    g.setCellText(1, 1, L"1");
    g.setCellText(1, 2, L"0");
    g.setCellText(3, 3, L"x");
  });
  std::vector<std::wstring> afterLink, afterTicks;
  std::pair<int, int> activeAfterTick;
  int cellChanges = 0;
  user().expectDialog(IDD_SHEET)
      .then([&](HWND d) {
        Hd_Spread& g = dlg.grid;
        // Column 2 is a check box in every row, including row 3.
        EXPECT_EQ(g.GetCellTypeCode(2, 3), 3);
        ASSERT_NE(g.checkPicture, nullptr) << "the module's pictures are loaded on first use";
        EXPECT_EQ(g.checkPicture->GetSize(), CSize(13, 13));
        // Column 4 is outside the 3-column sheet, so the link fails.
        ASSERT_FALSE(g.linkCheckColumns(1, 4));
        // Linking writes column 2 as the opposite of column 1: 1, 0 and empty give 0, 1 and 1, so
        // an empty cell counts as unchecked.
        ASSERT_TRUE(g.linkCheckColumns(1, 2));
        for (int r = 1; r <= 3; ++r) afterLink.push_back(text(g, 2, r, 3));
        const HWND grid = GetDlgItem(d, IDC_PLACEHOLDER);
        // Ticking (1, 2) makes it 1 and its partner (2, 2) 0, and moves the active cell to (2, 2).
        gt::tickCheckCell(user(), grid, 1, 2, true);
        g.GetActiveCell(activeAfterTick.first, activeAfterTick.second);
        gt::tickCheckCell(user(), grid, 2, 1, true);  // the other column answers as well
        // Each row reads column 1 then column 2: row 1 is "01" after the second tick, row 2 is
        // "10", and row 3 keeps "01".
        for (int r = 1; r <= 3; ++r) afterTicks.push_back(text(g, 1, r, 3) + text(g, 2, r, 3));
        grid::NMSPREAD n;
        // Counts only if the grid's last notification was a cell change.
        if (g.GetLastNotify(n) && n.kind == grid::Notify::CellChanged) ++cellChanges;
      })
      .click(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(afterLink, (std::vector<std::wstring>{L"0", L"1", L"1"})) << "an empty check cell shows 0";
  EXPECT_EQ(activeAfterTick, std::make_pair(2, 2)) << "the active cell moves to the other column";
  EXPECT_EQ(afterTicks, (std::vector<std::wstring>{L"01", L"10", L"01"}));
  EXPECT_EQ(cellChanges, 1) << "the host still hears of the change";
}

// With a selection, only its check cells change; with none, every check cell in the sheet changes.
// Cells that are not check boxes are never touched.
TEST_F(HdSpreadTest, SetAllChecksActsOnTheSelectionOrTheWholeSheet) {
  SheetDialog dlg([](Hd_Spread& g) {
    g.setMaxCols(3, false);
    g.setMaxRows(3);
    g.setCheckBoxColumn(1, false, false);
    g.setCheckBoxColumn(3, false, false);
    g.setCellText(2, 2, L"0");
  });
  std::wstring selected, all;
  auto state = [&] {
    std::wstring s;
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) s += text(dlg.grid, c, r).empty() ? L"." : text(dlg.grid, c, r);
    return s;
  };
  user().expectDialog(IDD_SHEET)
      .then([&](HWND d) {
        // Selects columns 2 to 3, rows 2 to 3; only (3, 2) and (3, 3) are check boxes there.
        gt::dragSelect(user(), GetDlgItem(d, IDC_PLACEHOLDER), 2, 2, 3, 3);
        dlg.grid.setAllChecks(true);
        selected = state();
        // A single click leaves no range selected, so the next call covers the whole sheet.
        gt::clickCell(user(), GetDlgItem(d, IDC_PLACEHOLDER), 2, 1);  // no selection now
        dlg.grid.setAllChecks(false);
        all = state();
      })
      .click(IDCANCEL);
  dlg.DoModal();
  // Rows 1-3 of columns 1-3; columns 1 and 3 are check boxes, (2, 2) holds the text "0".
  EXPECT_EQ(selected, L"..." L".01" L"..1");
  // All six check cells of columns 1 and 3 read 0; (2, 2) keeps its text "0", and the other cells
  // of column 2 stay empty.
  EXPECT_EQ(all, L"0.0" L"000" L"0.0");
}

// ---- rows and columns -------------------------------------------------------------------------

TEST_F(HdSpreadTest, InsertRowAtAsksForTheTitleAndCancelInsertsNothing) {
  // Two columns by three rows. The first Row press is cancelled at the prompt; the second gets a
  // title.
  SheetDialog dlg([](Hd_Spread& g) { fill(g, 2, 3); });
  std::wstring prompt;
  std::vector<std::wstring> column1, header;
  int rowsAfterCancel = 0;
  // Clicking (2, 2) makes row 2 the place where the new row goes.
  user().expectDialog(IDD_SHEET)
      .act(gt::clickCell(IDC_PLACEHOLDER, 2, 2))
      .click(IDC_INSERT_ROW)
      .then([&](HWND) { rowsAfterCancel = dlg.grid.maxRows(); })
      .click(IDC_INSERT_ROW)
      .then([&](HWND) {
        for (int r = 1; r <= dlg.grid.maxRows(); ++r) {
          column1.push_back(text(dlg.grid, 1, r));
          header.push_back(text(dlg.grid, grid::kAll, r));
        }
      })
      .click(IDOK);
  // The two prompt scripts are used in order: Escape on the first, the title on the second.
  user().expectDialog(Hd_DlgPromptString::IDD).key(VK_ESCAPE);
  user().expectDialog(Hd_DlgPromptString::IDD)
      .then([&](HWND p) {
        prompt = ui::dumpWindowTree(p);
        prompt = prompt.substr(prompt.find(L'\n') + 1);  // without the dialog's position
      })
      .type(Hd_DlgPromptString::kEditId, L"Row A")
      .click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(rowsAfterCancel, 3) << "a cancelled prompt inserts nothing";
  // false for the cancelled prompt, true for the insert.
  EXPECT_EQ(dlg.results, (std::vector<bool>{false, true}));
  // The prompt offers "New", preselected in its edit field.
  EXPECT_EQ(prompt,
            L"  Static 8600 \"Title of the new row:\" (11,11 309x26)\n"
            L"  Edit 8003 \"New\" (11,42 309x20) focus sel=0..3\n"
            L"  Button 1 \"Ok\" (164,73 75x23) default\n"
            L"  Button 2 \"Cancel\" (245,73 75x23)\n");
  // The new row 2 is empty, since copyOnInsert is off, and the old rows move down.
  EXPECT_EQ(column1, (std::vector<std::wstring>{L"A1", L"", L"A2", L"A3"}));
  // The typed title becomes row 2's header.
  EXPECT_EQ(header, (std::vector<std::wstring>{L"", L"Row A", L"", L""}));
}

// The same prompt asks for a column title; the new column goes in at the active column and takes
// the title as its header.
TEST_F(HdSpreadTest, InsertColumnAtAsksWithTheColumnWordAndEndsWithSwitchThirty) {
  SheetDialog dlg([](Hd_Spread& g) { fill(g, 2, 2); });
  std::wstring label;
  std::vector<std::wstring> row1;
  user().expectDialog(IDD_SHEET)
      .act(gt::clickCell(IDC_PLACEHOLDER, 1, 1))
      .click(IDC_INSERT_COLUMN)
      .then([&](HWND) {
        for (int c = 1; c <= dlg.grid.maxCols(); ++c) row1.push_back(text(dlg.grid, c, 1));
        EXPECT_EQ(text(dlg.grid, 1, grid::kAll), L"Col");
        // Switch 30 is on after the column is inserted.
        EXPECT_TRUE(dlg.grid.GetSwitch(30));
        EXPECT_EQ(dlg.grid.GetFont(1, 0), (grid::Font{L"Tahoma", 15, 700}));
      })
      .click(IDOK);
  user().expectDialog(Hd_DlgPromptString::IDD)
      .then([&](HWND p) {
        std::wstring t;
        CWnd::FromHandle(p)->GetDlgItemText(Hd_DlgPromptString::kPromptId, t);
        label = t;
      })
      .type(Hd_DlgPromptString::kEditId, L"Col")
      .key(VK_RETURN);
  // Return on the prompt accepts it, and OK then closes the sheet dialog.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(label, L"Title of the new column:");
  // The new column 1 is empty, and the old columns move right.
  EXPECT_EQ(row1, (std::vector<std::wstring>{L"", L"A1", L"B1"}));
}

TEST_F(HdSpreadTest, InsertedRowsCopyTheRowBelowAndAppendedRowsThePreviousOne) {
  SheetDialog dlg([](Hd_Spread& g) {
    fill(g, 2, 2);
    // Gives (2, 2) a number type with 2 decimals, so the copy can be seen in the type code.
    g.setNumberCell(2, 2, 2, 2, 1);
  });
  run(dlg, [&](HWND) {
    Hd_Spread& g = dlg.grid;
    // With copy on, the new row 2 takes the old row 2's text and type, and the old row moves to 3.
    ASSERT_TRUE(g.insertRowAt(2, false, true));
    EXPECT_EQ(text(g, 1, 2), L"A2") << "the row below is copied into the new one";
    EXPECT_EQ(g.GetCellTypeCode(2, 2), 14);
    EXPECT_EQ(text(g, 1, 3), L"A2");
    // There are 3 rows now, so 4 is one past the end: there is nothing below to copy, and the new
    // row is empty.
    ASSERT_TRUE(g.insertRowAt(4, false, true)) << "one past the last row";
    EXPECT_EQ(text(g, 1, 4), L"");
    // 6 is two past the 4 rows, so nothing is inserted.
    EXPECT_FALSE(g.insertRowAt(6, false, false));
    // appendRow with true copies the previous row into the new last one.
    ASSERT_TRUE(g.appendRow(true));
    EXPECT_EQ(g.maxRows(), 5);
    EXPECT_EQ(text(g, 1, 5), text(g, 1, 4));
    // After row 1 is deleted, the copied "A2" comes first.
    ASSERT_TRUE(g.deleteRow(1));
    EXPECT_EQ(g.maxRows(), 4);
    EXPECT_EQ(text(g, 1, 1), L"A2");
    // Deleting column 1 leaves column B's texts in column 1.
    ASSERT_TRUE(g.deleteColumn(1));
    EXPECT_EQ(g.maxCols(), 1);
    EXPECT_EQ(text(g, 1, 2), L"B2");
    // There is no column 2 left.
    EXPECT_FALSE(g.deleteColumn(2));
  });
}

// Down swaps the active row with the one below, moving its header and rewriting formulas that
// refer to the moved cells.
TEST_F(HdSpreadTest, MoveRowDownKeepsTheMovedRowSelected) {
  SheetDialog dlg([](Hd_Spread& g) {
    fill(g, 3, 3);
    g.setCellText(grid::kAll, 2, L"second");
    // C1 refers to B2.
    g.setCellFormula(3, 1, L"B2&\"!\"", true);
  });
  std::vector<std::wstring> column2;
  std::pair<int, int> active;
  Block selection{};
  user().expectDialog(IDD_SHEET)
      .act(gt::clickCell(IDC_PLACEHOLDER, 2, 2))
      .click(IDC_DOWN)
      .then([&](HWND) {
        // Column 2 reads B1, B3, B2 after rows 2 and 3 swap.
        for (int r = 1; r <= 3; ++r) column2.push_back(text(dlg.grid, 2, r));
        dlg.grid.GetActiveCell(active.first, active.second);
        dlg.grid.GetSelection(selection);
        EXPECT_EQ(text(dlg.grid, grid::kAll, 3), L"second") << "the row's title moves along";
        EXPECT_EQ(text(dlg.grid, 3, 1, 3), L"B2!") << "formulas follow the moved cells";
        // The formula now refers to B3, where B2's content went, so its value stays "B2!".
        EXPECT_EQ(text(dlg.grid, 3, 1, 1), L"B3&\"!\"");
      })
      .click(IDC_DOWN)  // on the last row: nothing moves
      .click(IDC_UP)
      .click(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(column2, (std::vector<std::wstring>{L"B1", L"B3", L"B2"}));
  // The active cell follows the moved row to (2, 3), and the whole of row 3 is selected.
  EXPECT_EQ(active, std::make_pair(2, 3));
  EXPECT_EQ(selection, (Block{1, 3, 3, 3}));
  // Down succeeds, Down on the last row fails, and Up succeeds.
  EXPECT_EQ(dlg.results, (std::vector<bool>{true, false, true}));
}

// ---- keys, files and the menu's table ---------------------------------------------------------

TEST_F(HdSpreadTest, F8SwitchesTheEditModeWhenAllowed) {
  // F8 turns editing on and off while f8Toggle is true; with it false, the key changes nothing.
  SheetDialog dlg([](Hd_Spread& g) { fill(g, 2, 2); });
  std::vector<bool> editing;
  user().expectDialog(IDD_SHEET)
      .act(gt::clickCell(IDC_PLACEHOLDER, 1, 1))
      .key(VK_F8)
      .then([&](HWND) { editing.push_back(dlg.grid.IsEditing()); })
      .key(VK_F8)
      .then([&](HWND) {
        editing.push_back(dlg.grid.IsEditing());
        // Cleared while the cell is not being edited, so the third F8 must leave it that way.
        dlg.grid.f8Toggle = false;
      })
      .key(VK_F8)
      .then([&](HWND) { editing.push_back(dlg.grid.IsEditing()); })
      .click(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(editing, (std::vector<bool>{true, false, false}));
}

// Saves the whole sheet and a data-only copy, empties the grid, and loads each file back.
TEST_F(HdSpreadTest, SheetsSaveAndLoad) {
  wktest::TempDir dir;
  SheetDialog dlg([](Hd_Spread& g) {
    fill(g, 2, 2);
    g.setNumberCell(2, 2, 2, 2, 2);
  });
  run(dlg, [&](HWND) {
    Hd_Spread& g = dlg.grid;
    ASSERT_TRUE(g.saveFile(dir.win(L"full.wks"), false));
    // true saves the data only, so this file holds no cell types.
    ASSERT_TRUE(g.saveFile(dir.win(L"data.wks"), true));
    // Emptying the sheet first shows that the load brings the rows back.
    g.setMaxRows(0);
    ASSERT_TRUE(g.loadFile(dir.win(L"full.wks")));
    EXPECT_EQ(g.maxRows(), 2);
    EXPECT_EQ(text(g, 2, 2), L"B2");
    EXPECT_EQ(g.GetCellTypeCode(2, 2), 14);
    ASSERT_TRUE(g.loadFile(dir.win(L"data.wks")));
    EXPECT_EQ(g.GetCellTypeCode(2, 2), 0) << "data only: no types";
    // A missing file makes the load fail.
    EXPECT_FALSE(g.loadFile(dir.win(L"missing.wks")));
  });
}

// Files of other spreadsheet programs open in any grid; what they cannot bring is said, and a
// file that does not read leaves the grid as it was.
TEST_F(HdSpreadTest, OtherProgramsFilesAreImported) {
  wktest::TempDir dir;
  // A comma-separated file with a header line: its three lines become three rows.
  dir.write("bolts.csv", "Size,Hole\nM16,18\nM20,22\n");
  SheetDialog dlg([](Hd_Spread& g) { fill(g, 2, 2); });
  run(dlg, [&](HWND) {
    Hd_Spread& g = dlg.grid;
    // Cleared, so the check below sees only this load's message.
    cad::clearCommandLine();
    // The name's extension is given in capitals.
    ASSERT_TRUE(g.loadFile(dir.win(L"bolts.CSV")));
    EXPECT_EQ(g.maxRows(), 3);
    EXPECT_EQ(text(g, 1, 2), L"M16");
    EXPECT_EQ(text(g, 2, 3), L"22");
    EXPECT_FALSE(g.loadFile(dir.win(L"missing.xlsx")));
    EXPECT_EQ(text(g, 1, 2), L"M16") << "the grid as it was";
    // The failure is reported on the command line, beginning with the file name.
    EXPECT_NE(cad::commandLineText().find(L"missing.xlsx: "), std::wstring::npos) << cad::commandLineText();
  });
}

TEST_F(HdSpreadTest, MenuEntriesMapToCommandIdsTextsAndActions) {
  // The menu's id table has ten entries: index 0 is 32811, 5 is 32800, 9 is 32804, and index 10
  // has no id. menuEntry maps an id back and gives -1 for an id not in the table.
  EXPECT_EQ(Hd_Spread::menuCommand(0), 32811);
  EXPECT_EQ(Hd_Spread::menuCommand(5), 32800);
  EXPECT_EQ(Hd_Spread::menuCommand(10), 0);
  EXPECT_EQ(Hd_Spread::menuEntry(32804), 9);
  EXPECT_EQ(Hd_Spread::menuEntry(32813), -1);
  EXPECT_EQ(Hd_Spread::menuText(Hd_Spread::kInsertRow), L"Insert row");
  EXPECT_EQ(Hd_Spread::menuText(Hd_Spread::kUncheckAll), L"Uncheck all");
  EXPECT_EQ(Hd_Spread::menuText(Hd_Spread::kSeparator), L"");

  SheetDialog dlg([](Hd_Spread& g) {
    fill(g, 2, 3);
    g.setCheckBoxColumn(2, false, false);
    // Separators take no entry, so the three commands become entries 0, 1 and 2.
    g.menuItems = Hd_Array<int>{Hd_Spread::kInsertRow, Hd_Spread::kSeparator, Hd_Spread::kDeleteRow,
                                Hd_Spread::kCheckAll};
  });
  run(dlg, [&](HWND d) {
    Hd_Spread& g = dlg.grid;
    EXPECT_EQ(g.menuCodeOfEntry(0), Hd_Spread::kInsertRow);
    EXPECT_EQ(g.menuCodeOfEntry(1), Hd_Spread::kDeleteRow) << "separators take no entry";
    EXPECT_EQ(g.menuCodeOfEntry(2), Hd_Spread::kCheckAll);
    // Past the last command there is no code.
    EXPECT_EQ(g.menuCodeOfEntry(3), 0);
    // Makes row 2 the active row for the insert.
    gt::clickCell(user(), GetDlgItem(d, IDC_PLACEHOLDER), 1, 2);
    // Insert row at row 2 copies the row below, giving four rows, with row 2 reading A2.
    ASSERT_TRUE(g.runMenuAction(g.menuCodeOfEntry(0)));
    EXPECT_EQ(g.maxRows(), 4);
    EXPECT_EQ(text(g, 1, 2), L"A2") << "inserted at the active row with the row below copied";
    ASSERT_TRUE(g.runMenuAction(g.menuCodeOfEntry(2)));
    // Check all sets check column 2 to 1, and the new row 4 is included.
    EXPECT_EQ(text(g, 2, 4), L"1");
    // A separator is no action.
    EXPECT_FALSE(g.runMenuAction(Hd_Spread::kSeparator));
  });
}

}  // namespace
