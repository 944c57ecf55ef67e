/*
 * Reads the first worksheet of an .xlsx, .ods or .csv file into a Sheet through the orcus import
 * interfaces. Factory hands the reader the Styles, the SharedStrings and one SheetReader per
 * worksheet; each SheetReader, with its Properties and Formula, fills an InSheet of 0-based cells,
 * formats, sizes and merges. Where the reader falls short, the package is opened again here. Parts
 * named from the root are rewritten into a stored temporary zip, and inline strings and .ods
 * merged areas and column positions are taken straight from the XML. importSheet then builds a
 * fresh Sheet, lists what was not carried over, and loads the result into the caller's sheet
 * through its text form.
 */
#include "platform/grid/exchange/sheet_import.h"

#include <orcus/orcus_csv.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <optional>

#include "platform/grid/cell_ref.h"
#include "platform/grid/number.h"
#include "platform/grid/sheet.h"
#include "platform/grid/text_metric.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace grid::exchange {
namespace {

namespace ss = orcus::spreadsheet;
namespace iface = orcus::spreadsheet::iface;

// A font as the reader committed it. Zero points or an empty name mean the file gave none, and the
// grid's default is then kept.
struct FontStyle {
  std::string name;
  double points = 0;
  bool bold = false, italic = false, underline = false;
  std::optional<COLORREF> color;
};

// Indices into Styles::fonts and Styles::fills, or 0 when the format names none.
struct CellFormat {
  std::size_t font = 0, fill = 0;
};

// Only a solid fill's colour is used on import.
struct Fill {
  bool solid = false;
  std::optional<COLORREF> color;
};

// Fonts, fills and cell formats: what the grid can show of a file's styles.
class Styles : public iface::import_styles {
 public:
  // Filled in commit order, so the index each commit returns is the position that later indices
  // refer to.
  std::vector<FontStyle> fonts;
  std::vector<Fill> fills;
  std::vector<CellFormat> formats;

  void set_font_count(size_t) override {}
  void set_font_bold(bool b) override { font_.bold = b; }
  void set_font_italic(bool b) override { font_.italic = b; }
  void set_font_name(std::string_view s) override { font_.name = std::string(s); }
  void set_font_size(double point) override { font_.points = point; }
  void set_font_underline(ss::underline_t e) override { font_.underline = e != ss::underline_t::none; }
  void set_font_underline_width(ss::underline_width_t) override {}
  void set_font_underline_mode(ss::underline_mode_t) override {}
  void set_font_underline_type(ss::underline_type_t) override {}
  void set_font_underline_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  // The first colour element is ignored; the other three make the RGB value.
  void set_font_color(ss::color_elem_t, ss::color_elem_t r, ss::color_elem_t g, ss::color_elem_t b) override {
    font_.color = RGB(r, g, b);
  }
  void set_strikethrough_style(ss::strikethrough_style_t) override {}
  void set_strikethrough_type(ss::strikethrough_type_t) override {}
  void set_strikethrough_width(ss::strikethrough_width_t) override {}
  void set_strikethrough_text(ss::strikethrough_text_t) override {}
  // Stores the font built by the set_ calls since the last commit and starts a fresh one; the
  // returned index is its position in `fonts`.
  size_t commit_font() override {
    fonts.push_back(font_);
    font_ = {};
    return fonts.size() - 1;
  }
  void set_fill_count(size_t) override {}
  // Any pattern other than solid leaves this fill unused on import.
  void set_fill_pattern_type(ss::fill_pattern_t fp) override { fill_.solid = fp == ss::fill_pattern_t::solid; }
  void set_fill_fg_color(ss::color_elem_t, ss::color_elem_t r, ss::color_elem_t g, ss::color_elem_t b) override {
    fill_.color = RGB(r, g, b);
  }
  // The background colour is taken only while no foreground colour is set. The foreground
  // therefore wins in either order: it overwrites an earlier background, and a later background
  // leaves it alone.
  void set_fill_bg_color(ss::color_elem_t, ss::color_elem_t r, ss::color_elem_t g, ss::color_elem_t b) override {
    if (!fill_.color) fill_.color = RGB(r, g, b);
  }
  size_t commit_fill() override {
    fills.push_back(fill_);
    fill_ = {};
    return fills.size() - 1;
  }
  void set_border_count(size_t) override {}
  void set_border_style(ss::border_direction_t, ss::border_style_t) override {}
  void set_border_color(ss::border_direction_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void set_border_width(ss::border_direction_t, double, orcus::length_unit_t) override {}
  // Borders, protections, number formats, style formats, dxfs and cell styles are not kept, but
  // counters still give each commit its own index.
  size_t commit_border() override { return borders_++; }
  void set_cell_hidden(bool) override {}
  void set_cell_locked(bool) override {}
  void set_cell_print_content(bool) override {}
  void set_cell_formula_hidden(bool) override {}
  size_t commit_cell_protection() override { return protections_++; }
  void set_number_format_count(size_t) override {}
  void set_number_format_identifier(size_t) override {}
  void set_number_format_code(std::string_view) override {}
  size_t commit_number_format() override { return numberFormats_++; }
  void set_cell_xf_count(size_t) override {}
  void set_cell_style_xf_count(size_t) override {}
  void set_dxf_count(size_t) override {}
  void set_xf_font(size_t index) override { format_.font = index; }
  void set_xf_fill(size_t index) override { format_.fill = index; }
  void set_xf_border(size_t) override {}
  void set_xf_protection(size_t) override {}
  void set_xf_number_format(size_t) override {}
  void set_xf_style_xf(size_t) override {}
  void set_xf_apply_alignment(bool) override {}
  void set_xf_horizontal_alignment(ss::hor_alignment_t) override {}
  void set_xf_vertical_alignment(ss::ver_alignment_t) override {}
  // Only cell formats are stored, because those are what set_format indices point at. Style
  // formats and dxfs below just reset the pending format.
  size_t commit_cell_xf() override {
    formats.push_back(format_);
    format_ = {};
    return formats.size() - 1;
  }
  size_t commit_cell_style_xf() override {
    format_ = {};
    return styleFormats_++;
  }
  size_t commit_dxf() override {
    format_ = {};
    return dxfs_++;
  }
  void set_cell_style_count(size_t) override {}
  void set_cell_style_name(std::string_view) override {}
  void set_cell_style_xf(size_t) override {}
  void set_cell_style_builtin(size_t) override {}
  void set_cell_style_parent_name(std::string_view) override {}
  size_t commit_cell_style() override { return cellStyles_++; }

 private:
  FontStyle font_;
  Fill fill_;
  CellFormat format_;
  std::size_t borders_ = 0, protections_ = 0, numberFormats_ = 0, styleFormats_ = 0, dxfs_ = 0, cellStyles_ = 0;
};

class SharedStrings : public iface::import_shared_strings {
 public:
  std::vector<std::string> strings;
  // Always adds a new entry, even for a repeated text, and returns its index.
  size_t append(std::string_view s) override {
    strings.emplace_back(s);
    return strings.size() - 1;
  }
  // Finds duplicates through index_, which holds only texts passed to add. A text first stored by
  // append is therefore stored again by add.
  size_t add(std::string_view s) override {
    const auto found = index_.find(std::string(s));
    if (found != index_.end()) return found->second;
    index_.emplace(std::string(s), strings.size());
    return append(s);
  }
  void set_segment_font(size_t) override {}
  void set_segment_bold(bool) override {}
  void set_segment_italic(bool) override {}
  void set_segment_font_name(std::string_view) override {}
  void set_segment_font_size(double) override {}
  void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void append_segment(std::string_view s) override { segments_ += s; }
  // Rich-text runs are joined into one plain text and their formatting calls are ignored. The
  // buffer is cleared after the move so that the next cell starts empty.
  size_t commit_segments() override {
    const std::string text = std::move(segments_);
    segments_.clear();
    return append(text);
  }

 private:
  std::map<std::string, std::size_t> index_;
  std::string segments_;
};

// One cell as the file gave it (0-based row and column).
struct InCell {
  // Empty also covers a formula whose result the file gives as empty.
  enum class Kind { Empty, Number, Text, Bool } kind = Kind::Empty;
  double number = 0;
  std::string text;
  std::string formula;
  ss::formula_grammar_t grammar = ss::formula_grammar_t::unknown;
  // Set on the cells of a shared formula group; a member with an empty formula takes its text from
  // the group's cell that carries one.
  std::optional<std::size_t> sharedIndex;
  // Index into Styles::formats, when the file gave one.
  std::optional<std::size_t> format;
};

struct InSheet {
  std::string name;
  // Keyed by (row, col), so iteration goes row by row and left to right within a row.
  std::map<std::pair<int, int>, InCell> cells;  // (row, col)
  std::map<int, double> widthsChars;            // column -> characters
  std::map<int, int> heightsPx;                 // row -> pixels
  std::vector<ss::range_t> merges;
};

class Properties : public iface::import_sheet_properties {
 public:
  explicit Properties(InSheet& s) : sheet_(s) {}
  // Widths in xlsx column digits are already characters and are stored as given. Other units go
  // through pixels and are divided by the pixel width of one character of the default font; units
  // that pixels() does not know give 0 and are dropped.
  void set_column_width(ss::col_t col, double width, orcus::length_unit_t unit) override {
    const double px = pixels(width, unit);
    if (unit == orcus::length_unit_t::xlsx_column_digit) sheet_.widthsChars[col] = width;
    else if (px > 0) sheet_.widthsChars[col] = px / characterPixels(Font{});
  }
  void set_column_hidden(ss::col_t, bool) override {}
  // Heights are kept in whole pixels, so 15 pt becomes 20 px.
  void set_row_height(ss::row_t row, double height, orcus::length_unit_t unit) override {
    const double px = pixels(height, unit);
    if (px > 0) sheet_.heightsPx[row] = static_cast<int>(std::lround(px));
  }
  void set_row_hidden(ss::row_t, bool) override {}
  void set_merge_cell_range(const ss::range_t& range) override { sheet_.merges.push_back(range); }

 private:
  // Assumes 96 pixels per inch: 1 cm is about 37.8 px, 1 pt is 1.333 px and 1 twip is 1/15 px.
  static double pixels(double v, orcus::length_unit_t unit) {
    switch (unit) {
      case orcus::length_unit_t::centimeter: return v * 96.0 / 2.54;
      case orcus::length_unit_t::millimeter: return v * 96.0 / 25.4;
      case orcus::length_unit_t::inch: return v * 96.0;
      case orcus::length_unit_t::point: return v / 0.75;
      case orcus::length_unit_t::twip: return v / 15.0;
      case orcus::length_unit_t::pixel: return v;
      default: return 0;
    }
  }
  InSheet& sheet_;
};

// Collects one formula cell between set_position and commit, then writes it into the sheet's cell
// map.
class Formula : public iface::import_formula {
 public:
  explicit Formula(InSheet& s) : sheet_(s) {}
  // Starting a new cell clears the previous formula text, shared index and result.
  void set_position(ss::row_t row, ss::col_t col) override {
    row_ = row;
    col_ = col;
    formula_.clear();
    shared_.reset();
    result_ = InCell{};
  }
  void set_formula(ss::formula_grammar_t grammar, std::string_view formula) override {
    grammar_ = grammar;
    formula_ = std::string(formula);
  }
  void set_shared_formula_index(size_t index) override { shared_ = index; }
  void set_result_string(std::string_view value) override {
    result_.kind = InCell::Kind::Text;
    result_.text = std::string(value);
  }
  void set_result_value(double value) override {
    result_.kind = InCell::Kind::Number;
    result_.number = value;
  }
  void set_result_bool(bool value) override {
    result_.kind = InCell::Kind::Bool;
    result_.number = value ? 1 : 0;
  }
  void set_result_empty() override { result_.kind = InCell::Kind::Empty; }
  // Replaces the cell's value with the formula's result but keeps any format that set_format
  // already gave the cell.
  void commit() override {
    InCell& cell = sheet_.cells[{row_, col_}];
    const std::optional<std::size_t> format = cell.format;
    cell = result_;
    cell.format = format;
    cell.formula = formula_;
    cell.grammar = grammar_;
    cell.sharedIndex = shared_;
  }

 private:
  InSheet& sheet_;
  ss::row_t row_ = 0;
  ss::col_t col_ = 0;
  std::string formula_;
  ss::formula_grammar_t grammar_ = ss::formula_grammar_t::unknown;
  std::optional<std::size_t> shared_;
  InCell result_;
};

class SheetReader : public iface::import_sheet {
 public:
  // Writes plain values into the InSheet. Sizes, merges and formulas go through the Properties and
  // Formula objects it owns for the same InSheet.
  SheetReader(InSheet& s, const SharedStrings& strings) : sheet_(s), strings_(strings), properties_(s), formula_(s) {}
  iface::import_sheet_properties* get_sheet_properties() override { return &properties_; }
  iface::import_formula* get_formula() override { return &formula_; }
  // A text whose type is left to the importer: it becomes a number when parseNumber reads it, and
  // otherwise stays text exactly as given.
  void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);  // a line ended by CR LF
    InCell& cell = sheet_.cells[{row, col}];
    double x = 0;
    const std::wstring text = win::fromUtf8(std::string(s));
    if (parseNumber(text, x)) {
      cell.kind = InCell::Kind::Number;
      cell.number = x;
    } else {
      cell.kind = InCell::Kind::Text;
      cell.text = std::string(s);
    }
  }
  // An index outside the shared strings gives an empty text instead of a failure.
  void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override {
    InCell& cell = sheet_.cells[{row, col}];
    cell.kind = InCell::Kind::Text;
    cell.text = sindex < strings_.strings.size() ? strings_.strings[sindex] : std::string();
  }
  void set_value(ss::row_t row, ss::col_t col, double value) override {
    InCell& cell = sheet_.cells[{row, col}];
    cell.kind = InCell::Kind::Number;
    cell.number = value;
  }
  void set_bool(ss::row_t row, ss::col_t col, bool value) override {
    InCell& cell = sheet_.cells[{row, col}];
    cell.kind = InCell::Kind::Bool;
    cell.number = value ? 1 : 0;
  }
  void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute, double second) override {
    // The serial number of the date (days since 30 December 1899), as the other programs count.
    const int a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
    // Julian day number by the March-based formula, where a, y and m move January and February to
    // the end of the previous year. For 1900-01-01 12:00 julian is 2415021, so the serial is 2 +
    // 43200/86400 = 2.5.
    const long julian = day + (153 * m + 2) / 5 + 365L * y + y / 4 - y / 100 + y / 400 - 32045;
    InCell& cell = sheet_.cells[{row, col}];
    cell.kind = InCell::Kind::Number;
    cell.number = static_cast<double>(julian - 2415019) + (hour * 3600 + minute * 60 + second) / 86400.0;
  }
  // Creates the cell entry if it is missing, so a styled empty cell is kept as Empty with a
  // format.
  void set_format(ss::row_t row, ss::col_t col, size_t xf_index) override { sheet_.cells[{row, col}].format = xf_index; }
  void set_format(ss::row_t row_start, ss::col_t col_start, ss::row_t row_end, ss::col_t col_end, size_t xf_index) override {
    // Formats of whole ranges (a styled column) reach only cells that hold something.
    for (auto& [at, cell] : sheet_.cells)
      if (at.first >= row_start && at.first <= row_end && at.second >= col_start && at.second <= col_end) cell.format = xf_index;
  }
  // Copies the source cell, format and all, into the next range_size rows of its column. A missing
  // source is first created empty.
  void fill_down_cells(ss::row_t src_row, ss::col_t src_col, ss::row_t range_size) override {
    const InCell source = sheet_.cells[{src_row, src_col}];
    for (ss::row_t k = 1; k <= range_size; ++k) sheet_.cells[{src_row + k, src_col}] = source;
  }
  // Reports the grid's limits as the sheet size.
  ss::range_size_t get_sheet_size() const override { return {kMaxRows, kMaxCols}; }

 private:
  InSheet& sheet_;
  const SharedStrings& strings_;
  Properties properties_;
  Formula formula_;
};

// "A1", "$B$12", "Sheet1!C3" or ".C3" as a 0-based address on sheet 0.
bool parseAddress(std::string_view text, ss::src_address_t& out) {
  // Anything up to the last "!" or "." is a sheet name and is dropped.
  const std::size_t bang = text.find_last_of("!.");
  if (bang != std::string_view::npos) text.remove_prefix(bang + 1);
  int col = 0, row = 0;
  std::size_t k = 0;
  if (k < text.size() && text[k] == '$') ++k;
  const std::size_t letters = k;
  // Letters give the column in base 26 with A=1, so "AB" is 1*26 + 2 = 28.
  while (k < text.size() && std::isalpha(static_cast<unsigned char>(text[k])) != 0)
    col = col * 26 + (std::toupper(static_cast<unsigned char>(text[k++])) - 'A' + 1);
  if (k == letters || col > kMaxCols) return false;
  if (k < text.size() && text[k] == '$') ++k;
  // Digits stop being added once row exceeds kMaxRows. A long number then leaves k short of the
  // end, and the check below fails instead of overflowing.
  const std::size_t digits = k;
  while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])) != 0 && row <= kMaxRows) row = row * 10 + (text[k++] - '0');
  if (k == digits || k != text.size() || row < 1 || row > kMaxRows) return false;
  // Example: "$B$12" gives sheet 0, row 11 and column 1.
  out = ss::src_address_t{0, row - 1, col - 1};
  return true;
}

class Resolver : public iface::import_reference_resolver {
 public:
  // A text that is not an address throws std::invalid_argument instead of returning some cell.
  ss::src_address_t resolve_address(std::string_view address) override {
    ss::src_address_t a{};
    if (!parseAddress(address, a)) throw std::invalid_argument("not a cell address: " + std::string(address));
    return a;
  }
  // "A1:B2" splits at the first colon; a single address gives a one-cell range.
  ss::src_range_t resolve_range(std::string_view range) override {
    const std::size_t colon = range.find(':');
    ss::src_range_t r{};
    if (colon == std::string_view::npos) {
      r.first = r.last = resolve_address(range);
    } else {
      r.first = resolve_address(range.substr(0, colon));
      r.last = resolve_address(range.substr(colon + 1));
    }
    return r;
  }
};

class Settings : public iface::import_global_settings {
 public:
  void set_origin_date(int, int, int) override {}
  void set_default_formula_grammar(ss::formula_grammar_t grammar) override { grammar_ = grammar; }
  ss::formula_grammar_t get_default_formula_grammar() const override { return grammar_; }
  void set_character_set(orcus::character_set_t) override {}

 private:
  // xlsx is the grammar until the reader sets another.
  ss::formula_grammar_t grammar_ = ss::formula_grammar_t::xlsx;
};

// Owns the parsed sheets and, at the same index, the SheetReader writing into each one; get_sheet,
// by name or by index, returns that reader.
class Factory : public iface::import_factory {
 public:
  iface::import_global_settings* get_global_settings() override { return &settings_; }
  iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override { return &resolver_; }
  std::vector<std::unique_ptr<InSheet>> sheets;
  Styles styles;
  SharedStrings strings;

  iface::import_shared_strings* get_shared_strings() override { return &strings; }
  iface::import_styles* get_styles() override { return &styles; }
  // Each new sheet gets its own reader, bound to it and to the shared string table. The unique_ptr
  // keeps the InSheet at a stable address while the vector grows, so the reader's reference stays
  // valid.
  iface::import_sheet* append_sheet(ss::sheet_t, std::string_view name) override {
    sheets.push_back(std::make_unique<InSheet>());
    sheets.back()->name = std::string(name);
    readers_.push_back(std::make_unique<SheetReader>(*sheets.back(), strings));
    return readers_.back().get();
  }
  iface::import_sheet* get_sheet(std::string_view name) override {
    for (std::size_t k = 0; k < sheets.size(); ++k)
      if (sheets[k]->name == name) return readers_[k].get();
    return nullptr;
  }
  iface::import_sheet* get_sheet(ss::sheet_t index) override {
    // Negative or out-of-range indices give null.
    return index >= 0 && static_cast<std::size_t>(index) < readers_.size() ? readers_[static_cast<std::size_t>(index)].get() : nullptr;
  }
  void finalize() override {}

 private:
  std::vector<std::unique_ptr<SheetReader>> readers_;
  Settings settings_;
  Resolver resolver_;
};

// Gives the lower-cased extension with its dot, so "Book.XLSX" gives ".xlsx". A dot that appears
// only in a folder name, as in "a.b/c", gives an empty text.
std::wstring extensionOf(const std::wstring& path) {
  const std::size_t dot = path.find_last_of(L'.');
  const std::size_t slash = path.find_last_of(L"\\/");
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L"";
  return win::toLower(path.substr(dot));
}

// Parts of a zipped file that the grid has no place for.
void listPackageParts(const std::string& hostPath, bool xlsx, std::vector<std::wstring>& notCarried) {
  try {
    orcus::zip_archive_stream_fd stream(hostPath.c_str());
    orcus::zip_archive zip(&stream);
    zip.load();
    // For .xlsx, counts chart parts, pictures placed in drawing parts and comment parts by their
    // names. For .ods, counts embedded objects and stored pictures.
    int charts = 0, pictures = 0, comments = 0;
    for (std::size_t k = 0; k < zip.get_file_entry_count(); ++k) {
      const std::string name(zip.get_file_entry_name(k));
      if (xlsx) {
        if (name.rfind("xl/charts/chart", 0) == 0) ++charts;
        else if (name.rfind("xl/drawings/drawing", 0) == 0 && name.find(".xml") != std::string::npos) {
          // Each picture placed on a sheet, also when several show one stored image.
          std::vector<unsigned char> buffer;
          if (zip.read_file_entry(name, buffer)) {
            const std::string xml(buffer.begin(), buffer.end());
            for (std::size_t at = xml.find("<xdr:pic>"); at != std::string::npos; at = xml.find("<xdr:pic>", at + 1)) ++pictures;
          }
        }
        else if (name.rfind("xl/comments", 0) == 0) ++comments;
      } else {
        if (name.rfind("Object ", 0) == 0 && name.find("/content.xml") != std::string::npos) ++charts;
        else if (name.rfind("Pictures/", 0) == 0) ++pictures;
      }
    }
    // Comments are reported without a count.
    if (charts > 0) notCarried.push_back(std::to_wstring(charts) + L" chart(s): the grid has no charts");
    if (pictures > 0) notCarried.push_back(std::to_wstring(pictures) + L" picture(s) placed over the cells");
    if (comments > 0) notCarried.push_back(L"cell comments");
  } catch (const std::exception&) {
    // The reader itself reports a malformed package.
  }
}

// ---- Packages whose parts are named by absolute paths -------------------------------------------
// Some writers name a package's parts from the package root ("/xl/worksheets/sheet1.xml") where
// most write them relative to the naming part ("worksheets/sheet1.xml"); the reader follows only
// the second form. Such a package is copied with relative names (stored, uncompressed) and read.

std::uint32_t crc32(const std::string& bytes) {
  // The 256-entry table is built once, on the first call. After that each byte updates the
  // checksum with one table lookup, between an all-ones start value and a final inversion.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Little-endian: 0x1234 appends 0x34 and then 0x12.
void put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Each entry gets a local header, then its name and its data unchanged, while a matching directory
// record pointing back to it is collected apart. After the last entry the directory follows, then
// a closing record with the entry count, the directory's size and its offset. Each size is written
// twice, compressed and uncompressed, because the data is not compressed.
std::string storedZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out, directory;
  for (const auto& [name, data] : entries) {
    // `offset` is where this entry's local header starts; the directory record points back to it.
    const std::uint32_t offset = static_cast<std::uint32_t>(out.size()), crc = crc32(data);
    const auto size = static_cast<std::uint32_t>(data.size());
    put32(out, 0x04034b50);
    put16(out, 20), put16(out, 0x0800), put16(out, 0), put16(out, 0), put16(out, 0x21);
    put32(out, crc), put32(out, size), put32(out, size);
    put16(out, static_cast<unsigned>(name.size())), put16(out, 0);
    out += name;
    out += data;
    put32(directory, 0x02014b50);
    put16(directory, 20), put16(directory, 20), put16(directory, 0x0800), put16(directory, 0), put16(directory, 0);
    put16(directory, 0x21);
    put32(directory, crc), put32(directory, size), put32(directory, size);
    put16(directory, static_cast<unsigned>(name.size())), put16(directory, 0), put16(directory, 0), put16(directory, 0);
    put16(directory, 0), put32(directory, 0), put32(directory, offset);
    directory += name;
  }
  const auto directoryAt = static_cast<std::uint32_t>(out.size());
  out += directory;
  put32(out, 0x06054b50);
  put16(out, 0), put16(out, 0), put16(out, static_cast<unsigned>(entries.size())), put16(out, static_cast<unsigned>(entries.size()));
  put32(out, static_cast<std::uint32_t>(directory.size())), put32(out, directoryAt), put16(out, 0);
  return out;
}

// Target="/a/b" in a relationships part of folder `base` ("xl/") as a name relative to it.
std::string relativeTargets(const std::string& rels, const std::string& base, bool& changed) {
  std::string out;
  std::size_t at = 0;
  const std::string key = "Target=\"/";
  // Copies the text between matches unchanged and rewrites each Target="/... value. Under the base
  // folder the prefix is cut, so with base "xl/" the target "/xl/worksheets/sheet1.xml" becomes
  // "worksheets/sheet1.xml". Elsewhere one "../" per folder level of the base is put in front:
  // with base "xl/worksheets/" the target "/xl/media/a.png" becomes "../../xl/media/a.png".
  while (true) {
    const std::size_t found = rels.find(key, at);
    if (found == std::string::npos) break;
    out.append(rels, at, found - at);
    const std::size_t start = found + key.size();
    const std::size_t end = rels.find('"', start);
    std::string target = rels.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (target.rfind(base, 0) == 0) {
      target = target.substr(base.size());
    } else {
      for (std::size_t k = 0; k < base.size(); ++k)
        if (base[k] == '/') target = "../" + target;
    }
    out += "Target=\"" + target;
    // Set for every absolute target found, so a package without any is left alone.
    changed = true;
    at = end == std::string::npos ? rels.size() : end;
  }
  // When no closing quote was found, `at` is already the end of the text and nothing more is
  // appended.
  out.append(rels, std::min(at, rels.size()), std::string::npos);
  return out;
}

// The package with relative part names, in a temporary file; empty when it needs none (or is no
// readable package: the reader then says what is wrong).
std::filesystem::path withRelativeParts(const std::string& hostPath) {
  std::vector<std::pair<std::string, std::string>> entries;
  bool changed = false;
  try {
    orcus::zip_archive_stream_fd stream(hostPath.c_str());
    orcus::zip_archive zip(&stream);
    zip.load();
    for (std::size_t k = 0; k < zip.get_file_entry_count(); ++k) {
      const std::string name(zip.get_file_entry_name(k));
      std::vector<unsigned char> buffer;
      // If any entry cannot be read, the rewrite is dropped and the original file is read as it
      // is.
      if (!zip.read_file_entry(name, buffer)) return {};
      std::string data(buffer.begin(), buffer.end());
      // A relationships part sits in a "_rels/" folder, and the text before that folder is the
      // base its targets are relative to; "xl/_rels/workbook.xml.rels" has the base "xl/".
      const std::size_t rels = name.find("_rels/");
      if (rels != std::string::npos && name.size() > 5 && name.compare(name.size() - 5, 5, ".rels") == 0)
        data = relativeTargets(data, name.substr(0, rels), changed);
      entries.emplace_back(name, std::move(data));
    }
  } catch (const std::exception&) {
    return {};
  }
  // Without an absolute target anywhere, no copy is made.
  if (!changed) return {};
  std::error_code ec;
  static int counter = 0;
  const auto temp = std::filesystem::temp_directory_path(ec) /
                    ("wk-import-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".xlsx");
  // Every entry, changed or not, goes into the stored zip; importSheet removes this file once the
  // reader is done.
  std::ofstream(temp, std::ios::binary) << storedZip(entries);
  return temp;
}

// ---- Inline strings -------------------------------------------------------------------------
// Texts written into the cells themselves (t="inlineStr") instead of the shared string table; the
// reader skips them, so they are taken from the first worksheet's part directly.

std::string xmlText(std::string_view s) {
  // Decodes the five named entities and numeric references, decimal or hex. Any other entity, and
  // an "&" with no ";" after it, stays as written. Example: "a &amp; b &#65;" becomes "a & b A".
  std::string out;
  for (std::size_t k = 0; k < s.size(); ++k) {
    if (s[k] != '&') {
      out += s[k];
      continue;
    }
    const std::size_t end = s.find(';', k);
    if (end == std::string_view::npos) {
      out += s.substr(k);
      break;
    }
    const std::string_view e = s.substr(k + 1, end - k - 1);
    if (e == "amp") out += '&';
    else if (e == "lt") out += '<';
    else if (e == "gt") out += '>';
    else if (e == "quot") out += '"';
    else if (e == "apos") out += '\'';
    else if (!e.empty() && e[0] == '#') {
      const unsigned long code = e.size() > 1 && (e[1] == 'x' || e[1] == 'X') ? std::strtoul(std::string(e.substr(2)).c_str(), nullptr, 16)
                                                                               : std::strtoul(std::string(e.substr(1)).c_str(), nullptr, 10);
      // The code becomes one wide character and is then converted to UTF-8.
      out += win::toUtf8(std::wstring(1, static_cast<wchar_t>(code)));
    } else {
      out += s.substr(k, end - k + 1);
    }
    k = end;
  }
  return out;
}

// Finds name="..." preceded by a space in the tag text and returns the value up to the next quote;
// a missing attribute gives an empty text.
std::string attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + key.size(), end = tag.find('"', start);
  return std::string(tag.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// A missing or unreadable entry gives an empty text.
std::string zipEntry(const orcus::zip_archive& zip, const std::string& name) {
  std::vector<unsigned char> buffer;
  if (!zip.read_file_entry(name, buffer)) return {};
  return std::string(buffer.begin(), buffer.end());
}

// The inline strings of the first worksheet of an .xlsx package: (row, col) 0-based -> text.
std::map<std::pair<int, int>, std::string> inlineStrings(const std::string& hostPath) {
  std::map<std::pair<int, int>, std::string> found;
  try {
    orcus::zip_archive_stream_fd stream(hostPath.c_str());
    orcus::zip_archive zip(&stream);
    zip.load();
    const std::string book = zipEntry(zip, "xl/workbook.xml");
    // Only the first <sheet> in the workbook is followed; its r:id is looked up among the
    // workbook's relationships to find the worksheet part.
    const std::size_t sheetTag = book.find("<sheet ");
    if (sheetTag == std::string::npos) return found;
    const std::string id = attribute(book.substr(sheetTag, book.find('>', sheetTag) - sheetTag), "r:id");
    const std::string rels = zipEntry(zip, "xl/_rels/workbook.xml.rels");
    std::string target;
    for (std::size_t at = rels.find("<Relationship "); at != std::string::npos; at = rels.find("<Relationship ", at + 1)) {
      const std::string tag = rels.substr(at, rels.find('>', at) - at);
      if (attribute(tag, "Id") == id) target = attribute(tag, "Target");
    }
    if (target.empty()) return found;
    // A target from the root drops its slash, and a relative one lies under "xl/":
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    target = target[0] == '/' ? target.substr(1) : "xl/" + target;
    const std::string part = zipEntry(zip, target);
    for (std::size_t at = part.find("<c "); at != std::string::npos; at = part.find("<c ", at + 1)) {
      const std::size_t close = part.find('>', at);
      if (close == std::string::npos) break;
      const std::string tag = part.substr(at, close - at);
      // Only cells typed inlineStr that have a body are read; a self-closed cell has no text.
      if (attribute(tag, "t") != "inlineStr" || tag.back() == '/') continue;
      ss::src_address_t address{};
      if (!parseAddress(attribute(tag, "r"), address)) continue;
      const std::size_t end = part.find("</c>", close);
      const std::string body = part.substr(close + 1, end == std::string::npos ? std::string::npos : end - close - 1);
      std::string text;
      // All <t> runs in the cell body are joined, which also takes rich-text runs. Tags such as
      // <tx> that merely start with "<t" are skipped by the check on the following character.
      for (std::size_t t = body.find("<t"); t != std::string::npos; t = body.find("<t", t + 1)) {
        const std::size_t open = body.find('>', t);
        if (open == std::string::npos || (body[t + 2] != '>' && body[t + 2] != ' ')) continue;
        if (body[open - 1] == '/') continue;  // <t/>
        const std::size_t stop = body.find("</t>", open);
        text += xmlText(std::string_view(body).substr(open + 1, stop - open - 1));
      }
      found[{address.row, address.column}] = text;
    }
  } catch (const std::exception&) {
  }
  return found;
}

// ---- Merged areas of .ods files ---------------------------------------------------------------
// The reader neither reports an .ods file's merged areas nor counts the covered cells inside
// them, so the cells after a merged area arrive too far left. The first table of content.xml is
// read here for both: the merged areas, and per row where each reported column really lies.

struct OdsLayout {
  std::vector<ss::range_t> merges;
  std::map<int, std::map<int, int>> columns;  // row -> reported column -> real column (rows with covered cells)
};

// A missing attribute means 1. Values are clamped between 1 and the larger sheet limit, so zero,
// negative or huge counts cannot drive the loops below.
int repeatOf(const std::string& tag, const char* name) {
  const std::string v = attribute(tag, name);
  const long n = v.empty() ? 1 : std::strtol(v.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(n, 1, kMaxCols > kMaxRows ? kMaxCols : kMaxRows));
}

OdsLayout odsLayout(const std::string& hostPath) {
  OdsLayout layout;
  try {
    orcus::zip_archive_stream_fd stream(hostPath.c_str());
    orcus::zip_archive zip(&stream);
    zip.load();
    const std::string xml = zipEntry(zip, "content.xml");
    const std::size_t first = xml.find("<table:table ");
    const std::size_t last = xml.find("</table:table>", first);
    if (first == std::string::npos || last == std::string::npos) return layout;
    // `row` counts table rows, repeats included. Within a row, `reported` counts only the cells
    // the reader sees, while `real` also counts covered cells. Example: a cell spanning 2 columns,
    // then its covered cell, then a plain cell maps the reader's column 1 to real column 2.
    int row = 0, real = 0, reported = 0, rowRepeat = 1;
    std::map<int, int> mapping;
    bool covered = false;
    // Walks the first table's tags in order without an XML parser. A row start resets the per-row
    // state, a row end commits it, and each cell advances the columns.
    for (std::size_t at = xml.find('<', first + 1); at != std::string::npos && at < last; at = xml.find('<', at + 1)) {
      const std::size_t close = xml.find('>', at);
      const std::string tag = xml.substr(at, close - at);
      // Excludes <table:table-rows>, a grouping tag that starts with the same text.
      if (tag.rfind("<table:table-row", 0) == 0 && tag.rfind("<table:table-rows", 0) != 0) {
        real = reported = 0;
        mapping.clear();
        covered = false;
        rowRepeat = repeatOf(tag, "table:number-rows-repeated");
      } else if (tag == "</table:table-row") {
        // Repeated rows with covered cells are mapped a few at a time; a file cannot make this
        // grow beyond a sheet's rows.
        if (covered && layout.columns.size() < 100000)
          for (int k = 0; k < std::min(rowRepeat, 1000) && row + k <= kMaxRows; ++k) layout.columns[row + k] = mapping;
        // `row` stops one past the last sheet row, so rows beyond it add nothing.
        row = std::min(row + rowRepeat, kMaxRows + 1);
      } else if (tag.rfind("<table:table-cell", 0) == 0) {
        const int repeat = repeatOf(tag, "table:number-columns-repeated");
        const int cols = repeatOf(tag, "table:number-columns-spanned"), rows = repeatOf(tag, "table:number-rows-spanned");
        // A spanned cell records a merged area from its real column. At row 2 and real column 1,
        // with 3 columns spanned, it covers (2,1)..(2,3).
        if (cols > 1 || rows > 1) layout.merges.push_back(ss::range_t{{row, real}, {row + rows - 1, real + cols - 1}});
        // Each reported column of this cell maps to its real column; at most 1024 columns of one
        // repeat are mapped.
        for (int k = 0; k < repeat && k < 1024 && reported + k <= kMaxCols; ++k) mapping[reported + k] = real + k;
        reported = std::min(reported + repeat, kMaxCols + 1);
        real = std::min(real + repeat, kMaxCols + 1);
      } else if (tag.rfind("<table:covered-table-cell", 0) == 0) {
        // Covered cells move only the real column, since the reader does not count them.
        real = std::min(real + repeatOf(tag, "table:number-columns-repeated"), kMaxCols + 1);
        covered = true;
      }
    }
  } catch (const std::exception&) {
  }
  return layout;
}

std::wstring cellName(int row0, int col0) { return a1Name(col0 + 1, row0 + 1); }

}  // namespace

// Drops an "of:" prefix and the "=", removes the brackets and sheet dots of same-sheet references,
// and turns ";" separators into ","; quoted text is left untouched. Example:
// "of:=SUM([.A1:.B2];2)" becomes "SUM(A1:B2,2)".
std::wstring translateOdsFormula(const std::wstring& formula) {
  std::wstring f = formula;
  if (f.rfind(L"of:", 0) == 0) f = f.substr(3);
  if (!f.empty() && f[0] == L'=') f = f.substr(1);
  std::wstring out;
  bool inText = false;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const wchar_t ch = f[i];
    if (ch == L'"') inText = !inText;
    if (inText) {
      out += ch;
      continue;
    }
    if (ch == L'[') {
      // [.A1] and [.A1:.B2] are references on the same sheet; others ([$Other.A1]) stay as they are.
      const std::size_t close = f.find(L']', i);
      const std::wstring inner = close == std::wstring::npos ? L"" : f.substr(i + 1, close - i - 1);
      if (!inner.empty() && inner[0] == L'.') {
        std::wstring ref;
        // Removes a dot at the start and a dot right after the colon, so ".A1:.B2" becomes
        // "A1:B2".
        for (std::size_t k = 0; k < inner.size(); ++k)
          if (!(inner[k] == L'.' && (k == 0 || inner[k - 1] == L':'))) ref += inner[k];
        out += ref;
        i = close;
        continue;
      }
    }
    out += ch == L';' ? L',' : ch;
  }
  return out;
}

bool importSheet(const std::wstring& path, Sheet& sheet, std::vector<std::wstring>& notCarried, std::wstring& error) {
  const std::wstring ext = extensionOf(path);
  const std::string host = win::toHost(path).string();
  Factory factory;
  try {
    if (ext == L".xlsx") {
      orcus::orcus_xlsx reader(&factory);
      // When the package names parts from its root, a rewritten copy is read instead. Remove
      // deletes that copy when the branch ends, including when the reader throws.
      const std::filesystem::path relative = withRelativeParts(host);
      if (relative.empty()) {
        reader.read_file(host);
      } else {
        struct Remove {
          std::filesystem::path path;
          ~Remove() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
          }
        } remove{relative};
        reader.read_file(relative.string());
      }
    } else if (ext == L".ods") {
      orcus::orcus_ods reader(&factory);
      reader.read_file(host);
    } else if (ext == L".csv") {
      orcus::orcus_csv reader(&factory);
      reader.read_file(host);
    } else {
      error = L"not a file the sheet can be read from (.xlsx, .ods or .csv): " + path;
      return false;
    }
  } catch (const std::exception& e) {
    error = L"cannot read " + path + L": " + win::fromUtf8(e.what());
    return false;
  } catch (...) {
    error = L"cannot read " + path;
    return false;
  }
  if (factory.sheets.empty()) {
    error = L"no worksheet in " + path;
    return false;
  }
  // `lost` collects the notes and is handed to notCarried only when the whole import succeeds.
  std::vector<std::wstring> lost;
  for (std::size_t k = 1; k < factory.sheets.size(); ++k)
    lost.push_back(L"worksheet \"" + win::fromUtf8(factory.sheets[k]->name) + L"\": only the first worksheet is read");
  // A .csv file is no package, so it has no parts to list.
  if (ext != L".csv") listPackageParts(host, ext == L".xlsx", lost);

  InSheet& in = *factory.sheets.front();
  // For .ods, rows with covered cells have their cells moved from the reader's column to the real
  // one, and the merged areas read from content.xml are added.
  if (ext == L".ods") {
    OdsLayout layout = odsLayout(host);
    std::map<std::pair<int, int>, InCell> placed;
    for (auto& [at, cell] : in.cells) {
      const auto row = layout.columns.find(at.first);
      // When the row has no mapping, a default iterator fills the slot; `moved` is then false and
      // `col` is not used.
      const auto col = row == layout.columns.end() ? std::map<int, int>::const_iterator{} : row->second.find(at.second);
      const bool moved = row != layout.columns.end() && col != row->second.end();
      placed[{at.first, moved ? col->second : at.second}] = std::move(cell);
    }
    in.cells = std::move(placed);
    in.merges.insert(in.merges.end(), layout.merges.begin(), layout.merges.end());
  }
  // Inline strings fill only cells that the reader left empty and without a formula, so a
  // formula's cached result is never replaced.
  if (ext == L".xlsx") {
    for (const auto& [at, text] : inlineStrings(host)) {
      InCell& cell = in.cells[at];
      if (cell.kind != InCell::Kind::Empty || !cell.formula.empty()) continue;
      cell.kind = InCell::Kind::Text;
      cell.text = text;
    }
  }
  int rows = 0, cols = 0;
  for (const auto& [at, cell] : in.cells) {
    // Cells that carry only a format do not count toward the size, but merged areas do.
    if (cell.kind == InCell::Kind::Empty && cell.formula.empty() && !cell.sharedIndex) continue;
    rows = std::max(rows, at.first + 1);
    cols = std::max(cols, at.second + 1);
  }
  for (const ss::range_t& m : in.merges) {
    rows = std::max(rows, m.last.row + 1);
    cols = std::max(cols, m.last.column + 1);
  }
  // An extent beyond the grid's limits fails the whole import instead of cutting the sheet.
  if (rows > kMaxRows || cols > kMaxCols) {
    error = L"the worksheet is larger than a sheet (" + std::to_wstring(cols) + L" columns, " + std::to_wstring(rows) + L" rows)";
    return false;
  }

  Sheet out;
  out.setSwitch(kSwitchAutoCalc, false);
  // The working sheet is sized to the used extent before any cell, width or height is set.
  out.setMaxCols(cols);
  out.setMaxRows(rows);
  // Widths are clamped to 0.5..255 characters.
  for (const auto& [col, chars] : in.widthsChars)
    if (col < cols) out.setColumnWidth(col + 1, std::clamp(chars, 0.5, 255.0));
  // Heights are clamped to 1..545 pixels, which is 409*4/3 in integer arithmetic.
  for (const auto& [row, px] : in.heightsPx)
    if (row < rows) out.setRowHeight(row + 1, std::clamp(px, 1, 409 * 4 / 3));

  const Font defaults = out.defaultFont();
  // Holds the translated formula and the 1-based (col, row) of each shared group's cell that
  // carried the text. Cells are visited in (row, col) order, so a member in an earlier row than
  // that cell finds no entry yet and is reported as lost.
  std::map<std::size_t, std::pair<std::wstring, std::pair<int, int>>> sharedFormulas;  // index -> (grid formula, origin)
  for (const auto& [at, cell] : in.cells) {
    const int row = at.first + 1, col = at.second + 1;
    if (row > rows || col > cols) continue;
    // Look first, so that the value is written into the cell as it will be shown.
    if (cell.format && *cell.format < factory.styles.formats.size()) {
      const CellFormat& f = factory.styles.formats[*cell.format];
      if (f.font < factory.styles.fonts.size()) {
        const FontStyle& fs = factory.styles.fonts[f.font];
        Font font = defaults;
        if (!fs.name.empty()) font.face = win::fromUtf8(fs.name);
        // Points to pixels: 11 pt is 14.67, rounded to 15.
        if (fs.points > 0) font.height = static_cast<int>(std::lround(fs.points / 0.75));
        font.weight = fs.bold ? 700 : 400;
        font.italic = fs.italic;
        font.underline = fs.underline;
        // Only fonts that differ from the sheet default are set.
        if (font != defaults) out.setFont({col, row, col, row}, font);
        // Black text is left to the default; a text colour keeps the cell's current back colour.
        if (fs.color && *fs.color != RGB(0, 0, 0)) out.setColors({col, row, col, row}, out.backColor(col, row), *fs.color);
      }
      if (f.fill < factory.styles.fills.size()) {
        const Fill& fill = factory.styles.fills[f.fill];
        // A solid fill keeps the cell's current fore colour, which the font step above may have
        // just set.
        if (fill.solid && fill.color) out.setColors({col, row, col, row}, *fill.color, out.foreColor(col, row));
      }
    }
    // Numbers and booleans are stored as their general text, and texts as given.
    const std::wstring stored = cell.kind == InCell::Kind::Number || cell.kind == InCell::Kind::Bool
                                    ? formatGeneral(cell.number)
                                    : win::fromUtf8(cell.text);
    std::wstring formula;
    if (!cell.formula.empty()) {
      // Both grammars read through the .ods translation: it leaves the other's formulas as they are.
      formula = translateOdsFormula(win::fromUtf8(cell.formula));
      if (cell.sharedIndex) sharedFormulas[*cell.sharedIndex] = {formula, {col, row}};
    } else if (cell.sharedIndex) {
      const auto shared = sharedFormulas.find(*cell.sharedIndex);
      if (shared != sharedFormulas.end()) {
        // The shared formula of its first cell, moved here as a copy moves it.
        Sheet probe;
        probe.setMaxCols(cols);
        probe.setMaxRows(rows);
        const auto [oc, orow] = shared->second.second;
        // The probe sheet has the same size. The first cell's formula is set there at its origin
        // and copied to this cell, so relative references move as a copy in the grid moves them.
        if (probe.setFormula(oc, orow, shared->second.first, false) && probe.copyBlock({oc, orow, oc, orow}, col, row))
          probe.getText(col, row, kViewFormula, formula);
      }
      if (formula.empty()) lost.push_back(cellName(at.first, at.second) + L": a shared formula the grid cannot place; its value is kept");
    }
    if (!formula.empty()) {
      // A formula the grid accepts replaces the value. One it rejects is noted with the grid's
      // reason, and the value is stored instead.
      if (out.setFormula(col, row, formula, false)) continue;
      lost.push_back(cellName(at.first, at.second) + L": formula =" + formula + L" (" + out.lastFormulaError() +
                     L"); its value " + (stored.empty() ? L"(empty)" : stored) + L" is kept");
    }
    if (!stored.empty()) out.setData(col, row, stored);
  }
  for (const ss::range_t& m : in.merges) {
    const int c1 = m.first.column + 1, r1 = m.first.row + 1, c2 = m.last.column + 1, r2 = m.last.row + 1;
    // One-cell merges are skipped. A merge that addSpan refuses is noted as overlapping another.
    if (c1 == c2 && r1 == r2) continue;
    if (!out.addSpan(c1, r1, c2 - c1 + 1, r2 - r1 + 1))
      lost.push_back(L"merged area " + cellName(m.first.row, m.first.column) + L":" + cellName(m.last.row, m.last.column) +
                     L": overlaps another");
  }
  // Take the result: the whole sheet through its file form, so that the target keeps its own
  // switches and registrations as a load does.
  if (!sheet.loadText(out.saveText(false))) {
    error = L"the worksheet could not be taken: " + sheet.lastLoadError().text();
    return false;
  }
  notCarried = std::move(lost);
  return true;
}

}  // namespace grid::exchange
