// Sheets to and from other spreadsheet programs' files. The .xlsx files are read back and written
// by the system's Python with openpyxl (python3-openpyxl), the .ods file is written by Python's
// zip module, so both sides are checked by a reader that is not ours.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/grid/exchange/sheet_export.h"
#include "platform/grid/exchange/sheet_import.h"
#include "platform/grid/sheet.h"
#include "platform/ui/bitmap_file.h"
#include "platform/win/files.h"
#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace {

using grid::Sheet;

// Runs a Python program (system interpreter, where python3-openpyxl lives) and gives its output.
std::string python(const wktest::TempDir& dir, const std::string& program) {
  // The program is written into the temporary directory first, because the command below changes
  // into that directory before it starts the interpreter and runs the program by its file name.
  dir.write("program.py", program);
  std::string out;
  // The shell merges stderr into stdout with 2>&1, so a Python traceback or a missing openpyxl
  // module shows up in the returned text and fails the tests' string comparisons with a readable
  // message.
  FILE* pipe = ::popen(("cd '" + dir.host().string() + "' && /usr/bin/python3 program.py 2>&1").c_str(), "r");
  // This marker matches no expected output, so a test that cannot start Python fails instead of
  // passing.
  if (pipe == nullptr) return "(no python)";
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  ::pclose(pipe);
  return out;
}

// Turns a file-style reference into the grid's column and row, with column letters in base 26 and
// A=1. For example, "B3" gives col 2 and row atoi("3") = 3, and "AA10" gives col 27, so the digits
// are read after two letters.
std::string valueOf(const Sheet& s, const char* cell) {
  int col = 0, row = 0;
  for (const char* p = cell; *p >= 'A' && *p <= 'Z'; ++p) col = col * 26 + (*p - 'A' + 1);
  row = std::atoi(cell + (col > 26 ? 2 : 1));
  std::wstring v;
  // kViewValue asks for the text of the cell's value as shown, not the formula that produced it.
  s.getText(col, row, grid::kViewValue, v);
  return win::toUtf8(v);
}

std::string formulaOf(const Sheet& s, int col, int row) {
  std::wstring f;
  // kViewFormula gives the formula text without a leading "=", and it is empty for a cell that
  // holds no formula.
  s.getText(col, row, grid::kViewFormula, f);
  return win::toUtf8(f);
}

// A small bill: column headers, numbers with decimals, a text that reads like a number, formulas
// (one calling a custom function), a coloured bold subtotal, a span and a picture kept in a cell.
void fillBill(Sheet& s) {
  s.setMaxCols(4);
  s.setMaxRows(5);
  // Row 0 holds the header texts. The exporters write it as the file's first row, so grid row r
  // becomes file row r+1 (A1 is 'Pos' and A2 is 1).
  for (int c = 1; c <= 4; ++c) s.setData(c, 0, std::vector<std::wstring>{L"Pos", L"Qty", L"Profile", L"Mass"}[c - 1]);
  s.setColumnWidth(3, 16);
  // Column D shows two decimals, which explains "12.50" in the CSV and the 0.00 number format in
  // the .xlsx.
  s.setCellType({4, 1, 4, 5}, grid::CellType::number(2));
  s.setData(1, 1, L"1");
  s.setData(2, 1, L"2");
  // The comma and the double quotes make the CSV writer quote this field and double the quotes.
  s.setData(3, 1, L"HEA 200, \"S355\"");
  s.setData(4, 1, L"12.5");
  // B2 gets an edit type so that "12 pcs" stays text.
  s.setCellType({2, 2, 2, 2}, grid::CellType::edit(200));
  s.setData(1, 2, L"2");
  s.setData(2, 2, L"12 pcs");
  // An embedded line break must also be quoted in the CSV, and it is kept as a bare LF inside that
  // field.
  s.setData(3, 2, L"Plate\n10");
  s.setData(4, 2, L"7.25");
  // The .xlsx reads this height back as 30.0.
  s.setRowHeight(3, 40);
  // The span covers 3 columns and 1 row from col 2, row 3, which is file range B4:D4.
  s.addSpan(2, 3, 3, 1);
  ui::Image picture = ui::Image::filled(8, 8, RGB(200, 0, 0));
  // The picture sits in the span's first cell. The .xlsx carries it as one image, and re-import
  // names it in notCarried.
  s.setCellType({2, 3, 2, 3}, grid::CellType::pictureCell(grid::PictureRef::data(ui::encodeBitmapFile(picture)), 36));
  // Evaluates to (12.5 + 7.25) * 2 = 39.5. On export the references shift by the header row,
  // giving SUM(D2:D3)*B2.
  ASSERT_TRUE(s.setFormula(4, 4, L"SUM(D1:D2)*B1", true));
  s.setData(3, 4, L"Total");
  // Size 16 reads back as 12.0 in the file, and weight 700 comes back as bold.
  s.setFont({3, 4, 4, 4}, grid::Font{L"Tahoma", 16, 700});
  // The .xlsx shows the first colour as the fill (FFA4D1FF) and the second as the font colour
  // (FF000080).
  s.setColors({3, 4, 4, 4}, RGB(164, 209, 255), RGB(0, 0, 128));
  // Only D5 gets a left border. C5, expected with border style None, is the control.
  s.setBorder({4, 4, 4, 4}, grid::Border{31, 1, RGB(0, 0, 0)});
  // WEIGHT is a function only this sheet knows, and it always returns 78.5. It makes D5's formula
  // non-portable.
  ASSERT_TRUE(s.registerFunction(
      L"WEIGHT", 1, 1,
      [](const grid::CallContext&, grid::FunctionRecord& result, grid::FunctionRecord*, int) {
        result.setReal(78.5);
        return true;
      },
      0));
  ASSERT_TRUE(s.setFormula(4, 5, L"WEIGHT(D4)", true));
}

TEST(SheetExport, XlsxReadsBackWithTheSameCellsAndLook) {
  Sheet s;
  fillBill(s);
  wktest::TempDir dir;
  std::wstring error;
  ASSERT_TRUE(grid::exchange::exportXlsx(s, dir.win(L"bill.xlsx"), error)) << win::toUtf8(error);
  const std::string out = python(dir, R"py(
import openpyxl
wb = openpyxl.load_workbook('bill.xlsx')
ws = wb.active
for row in ws.iter_rows(min_row=1, max_row=ws.max_row):
    for c in row:
        if c.value is not None:
            print(c.coordinate, repr(c.value))
print('bold', ws['C5'].font.b, ws['A1'].font.b, 'fill', ws['C5'].fill.fgColor.rgb, 'font', ws['C5'].font.color.rgb)
print('size', ws['C5'].font.sz, 'format', ws['D2'].number_format, 'border', ws['D5'].border.left.style, ws['C5'].border.left.style)
print('merged', [str(m) for m in ws.merged_cells.ranges], 'freeze', ws.freeze_panes)
print('width', round(ws.column_dimensions['C'].width, 2), 'height', ws.row_dimensions[4].height)
print('images', len(ws._images))
)py");
  // D6 holds the plain value 78.5 rather than the formula, because the custom function cannot
  // travel. The freeze at A2 keeps the header row in view, and column width 16 comes back as
  // 16.71.
  const char* expected =
      "A1 'Pos'\nB1 'Qty'\nC1 'Profile'\nD1 'Mass'\n"
      "A2 1\nB2 2\nC2 'HEA 200, \"S355\"'\nD2 12.5\n"
      "A3 2\nB3 '12 pcs'\nC3 'Plate\\n10'\nD3 7.25\n"
      "C5 'Total'\nD5 '=SUM(D2:D3)*B2'\nD6 78.5\n"
      "bold True True fill FFA4D1FF font FF000080\n"
      "size 12.0 format 0.00 border thin None\n"
      "merged ['B4:D4'] freeze A2\n"
      "width 16.71 height 30.0\n"
      "images 1\n";
  EXPECT_EQ(out, expected);
}

TEST(SheetExport, CsvQuotesWhatNeedsQuotes) {
  Sheet s;
  fillBill(s);
  // csvText ends every row with CRLF and writes the number column with its two decimals. The empty
  // grid row 3 still appears as ",,,".
  const std::string csv = grid::exchange::csvText(s);
  EXPECT_EQ(csv,
            "Pos,Qty,Profile,Mass\r\n"
            "1,2,\"HEA 200, \"\"S355\"\"\",12.50\r\n"
            "2,12 pcs,\"Plate\n10\",7.25\r\n"
            ",,,\r\n"
            ",,Total,39.50\r\n"
            ",,,78.50\r\n");
  // Without header texts the rows start at once; an empty sheet is an empty file.
  Sheet plain;
  plain.setMaxCols(3);
  plain.setMaxRows(3);
  plain.setData(2, 2, L"x");
  // The output stops at the last filled cell (B2), so this 3 by 3 sheet yields two lines of two
  // fields and no header line.
  EXPECT_EQ(grid::exchange::csvText(plain), ",\r\n,x\r\n");
  Sheet empty;
  EXPECT_EQ(grid::exchange::csvText(empty), "");
  wktest::TempDir dir;
  std::wstring error;
  ASSERT_TRUE(grid::exchange::exportCsv(plain, dir.win(L"a.csv"), error));
  EXPECT_EQ(dir.read("a.csv"), ",\r\n,x\r\n");
  // The backslash path points into a directory that does not exist, so both exporters must fail.
  EXPECT_FALSE(grid::exchange::exportCsv(plain, dir.win(L"missing\\a.csv"), error));
  EXPECT_FALSE(grid::exchange::exportXlsx(plain, dir.win(L"missing\\a.xlsx"), error));
  // Only the message of the last failure, from exportXlsx, is checked here.
  EXPECT_NE(error.find(L"cannot write"), std::wstring::npos);
}

TEST(SheetExport, PortableFormulas) {
  struct Case {
    const wchar_t* formula;
    bool portable;
  };
  // A function name inside a string literal does not count, and a lower-case built-in is accepted.
  // A custom function or a dotted call makes a formula non-portable.
  for (const Case& c : {Case{L"A1*2", true}, Case{L"SUM(A1:A3)+round(B1,2)", true}, Case{L"IF(A1>0,\"WEIGHT(x)\",0)", true},
                        Case{L"WEIGHT(A1)", false}, Case{L"SUM(A1,Hd.Mass(2))", false}, Case{L"(A1+2)*3", true}})
    EXPECT_EQ(grid::exchange::formulaIsPortable(c.formula), c.portable) << win::toUtf8(c.formula);
}

TEST(SheetImport, XlsxFromAnotherProgramEvaluatesToTheSameValues) {
  wktest::TempDir dir;
  const std::string made = python(dir, R"py(
import openpyxl
from openpyxl.styles import Font, PatternFill
wb = openpyxl.Workbook()
ws = wb.active
ws['A1'] = 'Length'; ws['B1'] = 2.5; ws['C1'] = 4
ws['A2'] = 'Area'; ws['B2'] = '=B1*C1'
ws['A3'] = 'Rounded'; ws['B3'] = '=ROUND(B2/3,2)&" m2"'
ws['A4'] = 'Unknown'; ws['B4'] = '=NPV(0.1,B1:C1)'
ws['A5'] = 'Merged'; ws.merge_cells('A5:C5')
ws['A1'].font = Font(name='Arial', size=15, bold=True, color='FF0000FF')
ws['B1'].fill = PatternFill('solid', fgColor='FFFFD1A4')
ws.column_dimensions['A'].width = 20
wb.create_sheet('Second')['A1'] = 1
wb.save('in.xlsx')
print('ok')
)py");
  ASSERT_EQ(made, "ok\n");
  Sheet s;
  std::vector<std::wstring> lost;
  std::wstring error;
  ASSERT_TRUE(grid::exchange::importSheet(dir.win(L"in.xlsx"), s, lost, error)) << win::toUtf8(error);
  // The used range A1:C5 sets the size: 3 columns and 5 rows.
  EXPECT_EQ(s.maxCols(), 3);
  EXPECT_EQ(s.maxRows(), 5);
  // 2.5 * 4 = 10.
  EXPECT_EQ(valueOf(s, "B2"), "10");
  EXPECT_EQ(formulaOf(s, 2, 2), "B1*C1");
  // ROUND(10/3, 2) = 3.33, joined with " m2".
  EXPECT_EQ(valueOf(s, "B3"), "3.33 m2");
  EXPECT_EQ(valueOf(s, "A1"), "Length");
  EXPECT_EQ(valueOf(s, "A4"), "Unknown");
  EXPECT_EQ(valueOf(s, "A5"), "Merged");
  grid::Span span;
  // Asking at B5, a covered cell, returns the span that starts at A5: col 1, row 5, 3 wide, 1
  // high.
  ASSERT_TRUE(s.spanAt(2, 5, span));
  EXPECT_EQ(span, (grid::Span{1, 5, 3, 1}));
  // Size 15 in the file comes back as 20 in the grid font.
  EXPECT_EQ(s.font(1, 1), (grid::Font{L"Arial", 20, 700}));
  // The ARGB colour FF0000FF becomes RGB(0, 0, 255).
  EXPECT_EQ(s.foreColor(1, 1), RGB(0, 0, 255));
  EXPECT_EQ(s.backColor(2, 1), RGB(255, 209, 164));
  EXPECT_DOUBLE_EQ(s.columnWidth(1), 20);
  // What could not come along is named: the unknown function (its cell keeps the value the file
  // stored for it) and the second worksheet.
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_NE(lost[0].find(L"worksheet \"Second\""), std::wstring::npos) << win::toUtf8(lost[0]);
  // rfind(..., 0) == 0 checks that the message starts with this text.
  EXPECT_EQ(lost[1].rfind(L"B4: formula =NPV(0.1,B1:C1) (unknown function NPV); its value", 0), 0u) << win::toUtf8(lost[1]);
  // The untranslatable formula is not stored in the cell.
  EXPECT_TRUE(formulaOf(s, 2, 4).empty());
}

TEST(SheetImport, OdsFormulasAreTranslated) {
  wktest::TempDir dir;
  // Writes a minimal .ods by hand: a mimetype entry, a manifest and content.xml with .ods
  // formulas, a two-column span and one unknown function.
  const std::string made = python(dir, R"py(
import zipfile
content = '''<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2">
<office:body><office:spreadsheet><table:table table:name="Plates">
<table:table-row>
 <table:table-cell office:value-type="string"><text:p>t</text:p></table:table-cell>
 <table:table-cell office:value-type="float" office:value="12"><text:p>12</text:p></table:table-cell>
 <table:table-cell office:value-type="float" office:value="0.5"><text:p>0.5</text:p></table:table-cell>
</table:table-row>
<table:table-row>
 <table:table-cell office:value-type="string"><text:p>Mass</text:p></table:table-cell>
 <table:table-cell table:formula="of:=SUM([.B1:.C1];1)*[.B1]" office:value-type="float" office:value="162"><text:p>162</text:p></table:table-cell>
 <table:table-cell table:formula="of:=IF([.B1]&gt;10;&quot;thick;er&quot;;&quot;thin&quot;)" office:value-type="string" office:string-value="thick;er"><text:p>thick;er</text:p></table:table-cell>
</table:table-row>
<table:table-row>
 <table:table-cell table:number-columns-spanned="2" table:number-rows-spanned="1" office:value-type="string"><text:p>Note</text:p></table:table-cell>
 <table:covered-table-cell/>
 <table:table-cell table:formula="of:=ZZTOP([.B1])" office:value-type="float" office:value="7"><text:p>7</text:p></table:table-cell>
</table:table-row>
</table:table></office:spreadsheet></office:body></office:document-content>'''
with zipfile.ZipFile('in.ods', 'w') as z:
    z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')
    z.writestr('META-INF/manifest.xml', '''<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>''')
    z.writestr('content.xml', content)
print('ok')
)py");
  ASSERT_EQ(made, "ok\n");
  Sheet s;
  std::vector<std::wstring> lost;
  std::wstring error;
  ASSERT_TRUE(grid::exchange::importSheet(dir.win(L"in.ods"), s, lost, error)) << win::toUtf8(error);
  // The [.B1:.C1] references lose their brackets and dots, and ';' becomes ','. The value is (12 +
  // 0.5 + 1) * 12 = 162.
  EXPECT_EQ(formulaOf(s, 2, 2), "SUM(B1:C1,1)*B1");
  EXPECT_EQ(valueOf(s, "B2"), "162");
  // The ';' inside the string literal stays as it is, and only the argument separators change.
  EXPECT_EQ(formulaOf(s, 3, 2), "IF(B1>10,\"thick;er\",\"thin\")");
  EXPECT_EQ(valueOf(s, "C2"), "thick;er");
  EXPECT_EQ(valueOf(s, "A3"), "Note");
  grid::Span span;
  // B3 is the covered cell of the two-column span that starts at A3.
  EXPECT_TRUE(s.spanAt(2, 3, span));
  // The unknown function keeps the value the file stored.
  EXPECT_EQ(valueOf(s, "C3"), "7");
  ASSERT_EQ(lost.size(), 1u);
  // The message quotes the translated formula (B1, not [.B1]).
  EXPECT_EQ(lost[0].rfind(L"C3: formula =ZZTOP(B1)", 0), 0u) << win::toUtf8(lost[0]);
  EXPECT_NE(lost[0].find(L"its value 7 is kept"), std::wstring::npos) << win::toUtf8(lost[0]);
}

TEST(SheetImport, ExportedXlsxAndCsvComeBack) {
  Sheet s;
  fillBill(s);
  wktest::TempDir dir;
  std::wstring error;
  ASSERT_TRUE(grid::exchange::exportXlsx(s, dir.win(L"bill.xlsx"), error));
  ASSERT_TRUE(grid::exchange::exportCsv(s, dir.win(L"bill.csv"), error));
  for (const wchar_t* name : {L"bill.xlsx", L"bill.csv"}) {
    Sheet back;
    std::vector<std::wstring> lost;
    ASSERT_TRUE(grid::exchange::importSheet(dir.win(name), back, lost, error)) << win::toUtf8(error);
    // The header row is the file's first row.
    EXPECT_EQ(valueOf(back, "A1"), "Pos");
    EXPECT_EQ(valueOf(back, "C2"), "HEA 200, \"S355\"");
    EXPECT_EQ(valueOf(back, "B3"), "12 pcs");
    EXPECT_EQ(valueOf(back, "C3"), "Plate\n10");
    // The CSV field "39.50" is read back as the number 39.5.
    EXPECT_EQ(valueOf(back, "D5"), "39.5") << win::toUtf8(name);
    if (std::wstring(name) == L"bill.xlsx") {
      EXPECT_EQ(formulaOf(back, 4, 5), "SUM(D2:D3)*B2");
      // The picture is the only thing the .xlsx round trip loses. D6 came back as a plain value,
      // so no formula is reported.
      ASSERT_EQ(lost.size(), 1u);
      EXPECT_NE(lost[0].find(L"picture"), std::wstring::npos) << win::toUtf8(lost[0]);
    } else {
      // A CSV has no worksheets, pictures or formulas to report.
      EXPECT_TRUE(lost.empty());
    }
  }
}

TEST(SheetImport, FailuresLeaveTheSheetAlone) {
  wktest::TempDir dir;
  // The file starts with the zip signature but is not a valid archive, so it fails at reading and
  // not at the extension check.
  dir.write("broken.xlsx", "PK\x03\x04 not really a zip");
  dir.write("a.txt", "1,2\n");
  struct Case {
    const wchar_t* name;
    const wchar_t* reason;
  };
  for (const Case& c : {Case{L"missing.xlsx", L"cannot read"}, Case{L"broken.xlsx", L"cannot read"},
                        Case{L"a.txt", L"not a file the sheet can be read from"}}) {
    Sheet s;
    s.setMaxCols(1);
    s.setMaxRows(1);
    s.setData(1, 1, L"kept");
    // notCarried is filled in advance so the test can show that a failed import leaves it
    // untouched.
    std::vector<std::wstring> lost = {L"before"};
    std::wstring error;
    EXPECT_FALSE(grid::exchange::importSheet(dir.win(c.name), s, lost, error)) << win::toUtf8(c.name);
    EXPECT_NE(error.find(c.reason), std::wstring::npos) << win::toUtf8(error);
    // The prepared cell must survive each failure unchanged.
    EXPECT_EQ(valueOf(s, "A1"), "kept");
    EXPECT_EQ(lost, std::vector<std::wstring>{L"before"});
  }
}

}  // namespace
