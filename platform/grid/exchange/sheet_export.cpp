/*
 * Writes a sheet out as .csv text or as an .xlsx workbook built with libxlsxwriter. Both paths
 * start from Outgoing, which takes the used range from the print layout and decides whether a
 * header row goes first. When it does, the data rows sit one row lower in the file, and formulas
 * are read from a copy of the sheet with a row inserted so that their references follow. The .xlsx
 * path writes to a temporary file, reads the bytes back and writes them atomically to the target.
 * Formats caches one workbook format per distinct look, so each style is added only once.
 */
#include "platform/grid/exchange/sheet_export.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "platform/grid/print_layout.h"
#include "platform/grid/sheet.h"
#include "platform/grid/value.h"
#include "platform/win/files.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace grid::exchange {
namespace {

// The grid's built-ins: every one is known to the other programs by the same name.
const std::set<std::wstring>& portableFunctions() {
  // A called name must be one of these after upper-casing; any other name makes formulaIsPortable
  // false.
  static const std::set<std::wstring> names = {
      L"IF",      L"IFERROR", L"CHOOSE",  L"AND",     L"OR",       L"NOT",         L"TRUE",    L"FALSE",     L"ISERROR",
      L"ISNUMBER", L"ISTEXT", L"ISBLANK", L"INDEX",   L"MATCH",    L"VLOOKUP",     L"HLOOKUP", L"ABS",       L"INT",
      L"TRUNC",   L"ROUND",   L"ROUNDUP", L"ROUNDDOWN", L"CEILING", L"FLOOR",      L"MOD",     L"POWER",     L"SQRT",
      L"EXP",     L"LN",      L"LOG",     L"LOG10",   L"PI",       L"SIN",         L"COS",     L"TAN",       L"ASIN",
      L"ACOS",    L"ATAN",    L"ATAN2",   L"DEGREES", L"RADIANS",  L"SIGN",        L"MIN",     L"MAX",       L"SUM",
      L"AVERAGE", L"COUNT",   L"COUNTA",  L"PRODUCT", L"CONCATENATE", L"LEFT",     L"RIGHT",   L"MID",       L"LEN",
      L"UPPER",   L"LOWER",   L"TRIM",    L"FIND",    L"SEARCH",   L"SUBSTITUTE",  L"REPLACE", L"VALUE",     L"TEXT",
      L"FIXED",   L"REPT",    L"EXACT"};
  return names;
}

// Row 0 holds the column headers. Any header text among columns 1..lastCol means a header row is
// written; columns past lastCol are not looked at.
bool hasHeaderTexts(const Sheet& s, int lastCol) {
  for (int c = 1; c <= lastCol; ++c)
    if (s.hasContent(c, 0)) return true;
  return false;
}

// The sheet as it goes out: its used range, and a copy whose formulas are moved one row down
// when the header row is written first.
struct Outgoing {
  // Bounds of the written range, 1-based, taken from layoutPages with default PrintOptions.
  int lastCol = 0, lastRow = 0;
  bool headerRow = false;
  Sheet shifted;  // formulas only

  explicit Outgoing(const Sheet& s) {
    const PrintLayout l = layoutPages(s, PrintOptions{});
    lastCol = l.lastCol;
    lastRow = l.lastRow;
    headerRow = hasHeaderTexts(s, lastCol);
    // A save and reload of the whole sheet, so the copy is a separate Sheet whose edits never
    // reach `s`.
    shifted.loadText(s.saveText(true));
    // Raising the row limit first makes room for the extra row; insertRow(1) then moves every row
    // down and adjusts references as an insert in the grid does. If the limit cannot be raised, no
    // row is inserted.
    if (headerRow && shifted.setMaxRows(shifted.maxRows() + 1)) shifted.insertRow(1);
  }
  // Example: with a header row, sheet row 1 goes to 0-based file row 1, below the header at row 0;
  // without one it goes to file row 0.
  int fileRow(int row) const { return headerRow ? row : row - 1; }  // 0-based row in the file
  // Reads from the shifted copy, where sheet row r sits at r+1 when a row was inserted, so the
  // text's references already point at the file's rows.
  std::wstring formula(int col, int row) const {
    std::wstring f;
    shifted.getText(col, headerRow ? row + 1 : row, kViewFormula, f);
    return f;
  }
};

// ErrorCode::None ends in the final return and also gives "#VALUE!".
std::wstring errorText(const Value& v) {
  switch (v.error) {
    case ErrorCode::Div0: return L"#DIV/0!";
    case ErrorCode::Value: return L"#VALUE!";
    case ErrorCode::Ref: return L"#REF!";
    case ErrorCode::Name: return L"#NAME?";
    case ErrorCode::NA: return L"#N/A";
    case ErrorCode::Num: return L"#NUM!";
    case ErrorCode::Circular: return L"#CIRC!";
    case ErrorCode::None: break;
  }
  return L"#VALUE!";
}

// Resolves the grid colour first, then packs it as 0xRRGGBB for libxlsxwriter; RGB(255, 128, 0)
// becomes 0xFF8000.
lxw_color_t lxwColor(COLORREF c) {
  const COLORREF rgb = resolveColor(c);
  return (static_cast<lxw_color_t>(GetRValue(rgb)) << 16) | (static_cast<lxw_color_t>(GetGValue(rgb)) << 8) | GetBValue(rgb);
}

// Formats by what they hold, made once per workbook.
class Formats {
 public:
  explicit Formats(lxw_workbook* book) : book_(book) {}
  // Builds a key from everything the format shows: font, number decimals, resolved colours,
  // bordered edges and border colour. An equal key made before returns the cached format;
  // otherwise a new workbook format is added and stored. Header cells ignore the cell's colours
  // and border, and use weight 700.
  lxw_format* get(const Sheet& s, int col, int row, bool header) {
    const Font f = s.font(col, row);
    CellType t;
    s.getCellType(col, row, t);
    // -1 marks a cell that is not a number cell, so no number format is set for it.
    const int decimals = t.kind == CellKind::Number ? t.decimals : -1;
    const COLORREF back = header ? systemColor(15) : s.backColor(col, row);
    const COLORREF fore = header ? systemColor(18) : s.foreColor(col, row);
    const Border b = header ? Border{} : s.border(col, row);
    // Edges as a bit mask, applied below as 1 left, 2 right, 4 top and 8 bottom. Bit 16 in the
    // border type selects all four edges, and a zero style gives none.
    const int edges = b.style == 0 ? 0 : ((b.type & 16) != 0 ? 15 : b.type & 15);
    const Key key{win::toUtf8(f.face), f.height, header ? 700 : f.weight, f.italic, f.underline, decimals,
                  resolveColor(back), resolveColor(fore), edges, resolveColor(b.color)};
    auto found = made_.find(key);
    if (found != made_.end()) return found->second;
    lxw_format* format = workbook_add_format(book_);
    format_set_font_name(format, std::get<0>(key).c_str());
    // The grid's font height is in pixels and 0.75 turns it into points, so 16 becomes 12 pt. The
    // sign is dropped and the height is at least 1.
    format_set_font_size(format, std::max(1, std::abs(f.height)) * 0.75);
    // Weight 600 and above counts as bold.
    if (std::get<2>(key) >= 600) format_set_bold(format);
    if (f.italic) format_set_italic(format);
    if (f.underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (decimals == 0) format_set_num_format(format, "0");
    // Three decimals give the number format "0.000".
    if (decimals > 0) format_set_num_format(format, ("0." + std::string(static_cast<std::size_t>(decimals), '0')).c_str());
    format_set_font_color(format, lxwColor(fore));
    // White backgrounds get no fill pattern at all.
    if (resolveColor(back) != RGB(255, 255, 255)) {
      format_set_pattern(format, LXW_PATTERN_SOLID);
      format_set_bg_color(format, lxwColor(back));
    }
    if (header) format_set_align(format, LXW_ALIGN_CENTER);
    const lxw_color_t edge = lxwColor(b.color);
    if ((edges & 1) != 0) format_set_left(format, LXW_BORDER_THIN), format_set_left_color(format, edge);
    if ((edges & 2) != 0) format_set_right(format, LXW_BORDER_THIN), format_set_right_color(format, edge);
    if ((edges & 4) != 0) format_set_top(format, LXW_BORDER_THIN), format_set_top_color(format, edge);
    if ((edges & 8) != 0) format_set_bottom(format, LXW_BORDER_THIN), format_set_bottom_color(format, edge);
    made_.emplace(key, format);
    return format;
  }

 private:
  using Key = std::tuple<std::string, int, int, bool, bool, int, COLORREF, COLORREF, int, COLORREF>;
  // Borrowed from the caller; every format made here is added to this workbook.
  lxw_workbook* book_;
  // Keys hold resolved colours, so two colour values that resolve alike share one entry.
  std::map<Key, lxw_format*> made_;
};

// Pictures kept in the cell hand over their bytes, and file pictures are read from their path.
// Empty data, a failed read or any other kind gives false, and no image is placed.
bool pictureBytes(const PictureRef& p, std::string& out) {
  if (p.kind == PictureRef::Kind::Data) {
    out = p.bytes;
    return !out.empty();
  }
  return p.kind == PictureRef::Kind::File && win::readBytes(p.path, out) && !out.empty();
}

// Fields without a comma, quote, CR or LF go out bare. Others are quoted with inner quotes
// doubled: say "hi" becomes "say ""hi""".
std::string csvField(const std::wstring& text) {
  const std::string utf8 = win::toUtf8(text);
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string out = "\"";
  for (char ch : utf8) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

// A temporary file beside nothing of the caller's: the writer needs a file name of its own.
std::filesystem::path temporaryFile(const char* suffix) {
  // If the temp directory cannot be found, `dir` stays empty and the name is relative.
  std::error_code ec;
  const auto dir = std::filesystem::temp_directory_path(ec);
  static int counter = 0;
  // The process id plus a counter bumped on each call give each call its own name, for example
  // wk-export-4120-1.xlsx and then wk-export-4120-2.xlsx.
  return dir / ("wk-export-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + suffix);
}

}  // namespace

// Toggles a text flag at each double quote so that brackets inside strings are ignored. At each
// "(" outside text it backs up over letters, digits, "_" and "." to find the called name, then
// upper-cases it; one unknown name makes the result false. Example: "Sum(A1)+MyFn(2)" finds SUM,
// which is known, then MYFN, which is not, and returns false.
bool formulaIsPortable(const std::wstring& formula) {
  bool inText = false;
  for (std::size_t i = 0; i < formula.size(); ++i) {
    const wchar_t ch = formula[i];
    if (ch == L'"') inText = !inText;
    if (inText || ch != L'(') continue;
    std::size_t start = i;
    while (start > 0 && (std::iswalnum(formula[start - 1]) != 0 || formula[start - 1] == L'_' || formula[start - 1] == L'.')) --start;
    if (start == i) continue;  // a bracket of its own
    std::wstring name = formula.substr(start, i - start);
    std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    if (portableFunctions().count(name) == 0) return false;
  }
  return true;
}

// Writes the header line only when Outgoing found header texts, then each row 1..lastRow with
// lastCol fields. Every line therefore has the same number of commas, even when its trailing cells
// are empty.
std::string csvText(const Sheet& s) {
  const Outgoing out(s);
  std::string text;
  auto line = [&](int row) {
    for (int c = 1; c <= out.lastCol; ++c) {
      std::wstring value;
      if (row == 0) s.getText(c, 0, kViewData, value);  // an unnamed column has an empty header
      else s.getText(c, row, kViewValue, value);
      if (c > 1) text += ',';
      text += csvField(value);
    }
    text += "\r\n";
  };
  if (out.headerRow) line(0);
  for (int r = 1; r <= out.lastRow; ++r) line(r);
  return text;
}

// The whole text is made in memory and handed to writeBytesAtomic in one call.
bool exportCsv(const Sheet& sheet, const std::wstring& path, std::wstring& error) {
  if (!win::writeBytesAtomic(path, csvText(sheet))) {
    error = L"cannot write " + path;
    return false;
  }
  return true;
}

// workbook_new needs a file name, so the workbook goes to a temporary file first. The target path
// is written only after the workbook has closed and been read back.
bool exportXlsx(const Sheet& s, const std::wstring& path, std::wstring& error) {
  const Outgoing out(s);
  const std::filesystem::path temp = temporaryFile(".xlsx");
  lxw_workbook* book = workbook_new(temp.string().c_str());
  if (book == nullptr) {
    error = L"cannot make a workbook";
    return false;
  }
  lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
  Formats formats(book);
  // Widths are passed in characters, as the grid keeps them. Columns are 0-based in the file, so
  // grid column c is written as c-1.
  for (int c = 1; c <= out.lastCol; ++c)
    worksheet_set_column(ws, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1), s.columnWidth(c), nullptr);
  if (out.headerRow) {
    // Row heights are grid pixels times 0.75, which gives points.
    worksheet_set_row(ws, 0, s.rowHeight(0) * 0.75, nullptr);
    for (int c = 1; c <= out.lastCol; ++c) {
      std::wstring text;
      s.getText(c, 0, kViewData, text);  // an unnamed column has an empty header
      worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c - 1), win::toUtf8(text).c_str(), formats.get(s, c, 0, true));
    }
    // Freezes the first file row, which is the header.
    worksheet_freeze_panes(ws, 1, 0);
  }
  std::vector<std::string> keep;  // picture bytes live until the workbook is closed
  for (int r = 1; r <= out.lastRow; ++r) {
    // fileRow puts sheet row r at file row r when a header was written, or at r-1 when none was.
    const auto row = static_cast<lxw_row_t>(out.fileRow(r));
    worksheet_set_row(ws, row, s.rowHeight(r) * 0.75, nullptr);
    for (int c = 1; c <= out.lastCol; ++c) {
      const auto col = static_cast<lxw_col_t>(c - 1);
      lxw_format* format = formats.get(s, c, r, false);
      CellType t;
      s.getCellType(c, r, t);
      std::string bytes;
      // A picture cell still has its value written below. The image is anchored at its cell and
      // moves with it without being resized.
      if (t.kind == CellKind::Picture && pictureBytes(t.picture, bytes)) {
        keep.push_back(std::move(bytes));
        lxw_image_options options{};
        options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
        worksheet_insert_image_buffer_opt(ws, row, col, reinterpret_cast<const unsigned char*>(keep.back().data()),
                                          keep.back().size(), &options);
      }
      Value v;
      s.getValue(c, r, v);
      std::wstring formula;
      s.getText(c, r, kViewFormula, formula);
      // A formula is written as a formula only when every call in it is portable and its result is
      // no error; its cached value goes with it, as a number or else as text. Other formulas,
      // including those whose result is an error, fall to the value switch below.
      if (!formula.empty() && formulaIsPortable(formula) && v.kind != ValueKind::Error) {
        // The written text comes from the shifted copy rather than from `formula`, so its
        // references match the file's rows when a header row was added.
        const std::string f = "=" + win::toUtf8(out.formula(c, r));
        if (v.kind == ValueKind::Number) worksheet_write_formula_num(ws, row, col, f.c_str(), format, v.number);
        else worksheet_write_formula_str(ws, row, col, f.c_str(), format, win::toUtf8(v.text).c_str());
        continue;
      }
      switch (v.kind) {
        case ValueKind::Number: worksheet_write_number(ws, row, col, v.number, format); break;
        // Booleans hold 0 or 1 in `number`.
        case ValueKind::Boolean: worksheet_write_boolean(ws, row, col, v.number != 0 ? 1 : 0, format); break;
        case ValueKind::Text: worksheet_write_string(ws, row, col, win::toUtf8(v.text).c_str(), format); break;
        // Errors become plain strings such as "#DIV/0!", not error cells.
        case ValueKind::Error: worksheet_write_string(ws, row, col, win::toUtf8(errorText(v)).c_str(), format); break;
        case ValueKind::Blank: worksheet_write_blank(ws, row, col, format); break;
      }
    }
  }
  // Spans whose first cell lies outside the written range are skipped; the rest become merged
  // ranges in file coordinates. Example: with a header row, a span at column 2, row 3 that is 2
  // columns by 2 rows covers file rows 3..4 and columns 1..2.
  for (const Span& sp : s.spans()) {
    if (sp.col < 1 || sp.row < 1 || sp.col > out.lastCol || sp.row > out.lastRow) continue;
    std::wstring value;
    s.getText(sp.col, sp.row, kViewValue, value);
    CellType t;
    s.getCellType(sp.col, sp.row, t);
    const auto r1 = static_cast<lxw_row_t>(out.fileRow(sp.row)), r2 = static_cast<lxw_row_t>(out.fileRow(sp.row + sp.rows - 1));
    const auto c1 = static_cast<lxw_col_t>(sp.col - 1), c2 = static_cast<lxw_col_t>(sp.col + sp.cols - 2);
    lxw_format* format = formats.get(s, sp.col, sp.row, false);
    worksheet_merge_range(ws, r1, c1, r2, c2, "", format);
    // The merge writes an empty first cell: the value goes back in.
    Value v;
    s.getValue(sp.col, sp.row, v);
    // Numbers go back as numbers; anything else goes back as its shown text, and an empty text
    // leaves the merged cell empty.
    if (v.kind == ValueKind::Number) worksheet_write_number(ws, r1, c1, v.number, format);
    else if (!value.empty()) worksheet_write_string(ws, r1, c1, win::toUtf8(value).c_str(), format);
  }
  // workbook_close writes the file. Its result decides whether the bytes are read back, and it
  // supplies the error message.
  const lxw_error closed = workbook_close(book);
  std::string bytes;
  const bool read = closed == LXW_NO_ERROR && win::readBytes(win::fromHost(temp), bytes);
  std::error_code ec;
  // The temporary file is removed whether or not the read worked, and a failed removal is ignored.
  std::filesystem::remove(temp, ec);
  if (!read) {
    error = L"the workbook could not be written: " + win::fromUtf8(lxw_strerror(closed));
    return false;
  }
  if (!win::writeBytesAtomic(path, bytes)) {
    error = L"cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace grid::exchange
