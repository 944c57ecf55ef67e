/*
 * Writes a sheet as line-based UTF-8 text and reads such text back into it. writeSheetFile emits a
 * version line and a "size" line, then layout lines only for settings that differ from a default
 * Layout, one "cell" line per stored cell in row-major order, and "end". readSheetFile splits the
 * bytes into lines and checks the version line. It hands every other line to a Loader, which
 * tokenizes it with LineReader into a keyword and key=value or positional Val items, then converts
 * these with the to* helpers into a fresh Sheet::Impl. The new store, types, styles and layout
 * replace the sheet's own only after every line has succeeded and "end" was seen, so a failed load
 * leaves the sheet unchanged and reports the message and line number in LoadError.
 */
#include "platform/grid/sheet_file.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <unordered_set>

#include "platform/grid/formula/parser.h"
#include "platform/grid/formula/render.h"
#include "platform/grid/number.h"
#include "platform/grid/sheet_impl.h"
#include "platform/win/files.h"
#include "platform/win/text.h"

namespace grid {

namespace {

// ---- Writing --------------------------------------------------------------------------------

bool plainWord(const std::wstring& s) {
  // Letters, digits and + - . _ : may be written bare. Anything else, including empty text, is
  // quoted, because the reader ends a word at a space, tab, parenthesis, comma, equals sign or
  // quote.
  if (s.empty()) return false;
  for (wchar_t c : s) {
    const bool ok = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'+' ||
                    c == L'-' || c == L'.' || c == L'_' || c == L':';
    if (!ok) return false;
  }
  return true;
}

std::wstring quote(const std::wstring& s) {
  std::wstring out = L"\"";
  for (wchar_t c : s) {
    switch (c) {
      case L'\\': out += L"\\\\"; break;
      case L'"': out += L"\\\""; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\t': out += L"\\t"; break;
      default: {
        const auto u = static_cast<std::uint32_t>(c);
        if (u < 0x20 || u == 0x7F || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) {
          wchar_t buf[24];
          std::swprintf(buf, 24, L"\\u{%X}", u);
          out += buf;
        } else {
          out += c;
        }
      }
    }
  }
  return out + L"\"";
}

std::wstring word(const std::wstring& s) { return plainWord(s) ? s : quote(s); }
std::wstring num(double x) { return formatGeneral(x); }
std::wstring color(COLORREF c) {
  wchar_t buf[16];
  // Always 8 hex digits, for example 255 becomes 0x000000FF, which toInt reads back through its
  // hex path.
  std::swprintf(buf, 16, L"0x%08X", static_cast<unsigned>(c));
  return buf;
}

std::wstring address(int col, int row) {
  // Column 0 (the row headers) is written as "@" and the row number, for example "@5". Other
  // columns use their letters, as in "B12".
  if (col == 0) return L"@" + std::to_wstring(row);
  return columnLetters(col) + std::to_wstring(row);
}

std::wstring fontValue(const Font& f) {
  // The form is (face,height,weight) with optional italic and underline flags, matching the 3 to 5
  // items that toFont accepts.
  std::wstring s = L"(" + quote(f.face) + L"," + std::to_wstring(f.height) + L"," + std::to_wstring(f.weight);
  if (f.italic) s += L",italic";
  if (f.underline) s += L",underline";
  return s + L")";
}

std::wstring pictureValue(const PictureRef& p) {
  switch (p.kind) {
    case PictureRef::Kind::None: return L"none";
    case PictureRef::Kind::Bitmap: return L"bitmap(" + std::to_wstring(p.resource) + L")";
    case PictureRef::Kind::Icon: return L"icon(" + std::to_wstring(p.resource) + L")";
    case PictureRef::Kind::File: return L"file(" + quote(p.path) + L")";
    // The bytes are embedded as a quoted base64 string, which toPicture decodes and refuses when
    // empty.
    case PictureRef::Kind::Data: return L"data(\"" + encodeBase64(p.bytes) + L"\")";
  }
  return L"none";
}

std::wstring typeValue(const CellType& t) {
  switch (t.kind) {
    case CellKind::General: return L"general";
    case CellKind::StaticText: return L"static";
    // Each form written here is parsed back by toType with the same item count and order.
    case CellKind::Edit: return L"edit(" + std::to_wstring(t.maxLength) + L"," + color(t.editStyle) + L")";
    case CellKind::Number:
      return L"number(" + std::to_wstring(t.decimals) + L"," + num(t.minimum) + L"," + num(t.maximum) + L")";
    case CellKind::CheckBox: return L"check(" + pictureValue(t.checkedPicture) + L"," + pictureValue(t.uncheckedPicture) + L")";
    case CellKind::Picture: return L"picture(" + pictureValue(t.picture) + L"," + std::to_wstring(t.pictureStyle) + L")";
    case CellKind::Combo: {
      std::wstring s = t.editable ? L"combo(editable" : L"combo(list";
      for (const auto& item : t.items) s += L"," + quote(item);
      return s + L")";
    }
    case CellKind::Button: return L"button(" + quote(t.caption) + L")";
  }
  return L"general";
}

// Would reading `text` as data for type `t` give a number (x)?
bool readsAsNumber(const CellType& t, bool header, const std::wstring& text, double& x) {
  // Header cells never read as numbers, and only General and Number cells do.
  return !header && (t.kind == CellKind::General || t.kind == CellKind::Number) && parseNumber(text, x);
}

bool readsAsNumber(const CellType& t, bool header, const std::wstring& text) {
  double x = 0;
  return readsAsNumber(t, header, text, x);
}

}  // namespace

std::string writeSheetFile(const Sheet& sheet, bool dataOnly) {
  const Sheet::Impl& s = sheet.impl();
  // Defaults are compared against so that untouched settings produce no line.
  const Layout def;
  std::wstring out = L"wksheet " + std::to_wstring(kSheetFormatVersion) + L"\n";
  out += L"size " + std::to_wstring(s.maxCols) + L" " + std::to_wstring(s.maxRows) + L"\n";
  if (!dataOnly) {
    const Layout& l = s.layout;
    if (l.defaultFont != def.defaultFont) out += L"font " + fontValue(l.defaultFont) + L"\n";
    if (l.defaultColumnWidth != def.defaultColumnWidth) out += L"width * " + num(l.defaultColumnWidth) + L"\n";
    // Column 0's width is written under "@", which Loader::width maps back to columnWidths[0].
    for (const auto& [c, w] : l.columnWidths) out += L"width " + (c == 0 ? std::wstring(L"@") : columnLetters(c)) + L" " + num(w) + L"\n";
    if (l.defaultRowHeight != def.defaultRowHeight) out += L"height * " + std::to_wstring(l.defaultRowHeight) + L"\n";
    for (const auto& [r, h] : l.rowHeights) out += L"height " + std::to_wstring(r) + L" " + std::to_wstring(h) + L"\n";
    if (l.rowHeadersVisible != def.rowHeadersVisible || l.columnHeadersVisible != def.columnHeadersVisible)
      out += L"headers rows=" + std::to_wstring(l.rowHeadersVisible) + L" columns=" + std::to_wstring(l.columnHeadersVisible) + L"\n";
    if (l.gridColor != def.gridColor || l.gridType != def.gridType)
      out += L"grid color=" + color(l.gridColor) + L" type=" + std::to_wstring(l.gridType) + L"\n";
    if (l.selectionBack != def.selectionBack || l.selectionFore != def.selectionFore)
      out += L"selection back=" + color(l.selectionBack) + L" fore=" + color(l.selectionFore) + L"\n";
    if (l.backgroundStyle != def.backgroundStyle || l.appearance != def.appearance ||
        l.scrollBarWidth != def.scrollBarWidth || l.scrollBarHeight != def.scrollBarHeight ||
        l.noteIndicator != def.noteIndicator)
      out += L"look background=" + std::to_wstring(l.backgroundStyle) + L" appearance=" + std::to_wstring(l.appearance) +
             L" scrollbars=(" + std::to_wstring(l.scrollBarWidth) + L"," + std::to_wstring(l.scrollBarHeight) +
             L") notes=" + std::to_wstring(l.noteIndicator) + L"\n";
    if (!(l.tips == def.tips))
      out += L"tips mode=" + std::to_wstring(l.tips.mode) + L" delay=" + std::to_wstring(l.tips.delay) + L" font=" +
             fontValue(l.tips.font) + L" back=" + color(l.tips.backColor) + L" fore=" + color(l.tips.foreColor) + L"\n";
    for (const Span& sp : l.spans)
      out += L"span " + address(sp.col, sp.row) + L" " + std::to_wstring(sp.cols) + L" " + std::to_wstring(sp.rows) + L"\n";
  }
  // The layout part is converted once; each cell line is converted and appended as it is produced.
  std::string bytes = win::toUtf8(out);
  out.clear();
  s.store.forEachRowMajor(s.maxCols, s.maxRows, [&](int c, int r, const Cell& cell) {
    // In a data-only file the corner cell is left out unless it has extra data such as a tag.
    if (c == 0 && r == 0 && !cell.extra && dataOnly) return;
    std::wstring line;
    const bool header = c == 0 || r == 0;
    const CellType& type = s.types[cell.type];
    if (cell.formula) {
      // Formulas are rendered in A1 style relative to their own cell, and a formula cell writes no
      // data item.
      line += L" formula=" + quote(formula::render(*cell.formula.program(), formula::RefStyle::A1, c, r));
    } else if (cell.hasContent()) {
      const std::wstring data = s.dataText(c, r, &cell);
      line += L" " + word(data);
      // Text that would read back as a number gets the positional "text" marker. For example, the
      // text "12" in a general cell becomes "cell B2 12 text", and the loader keeps it as text.
      if (cell.value.kind == ValueKind::Text && readsAsNumber(type, header, data)) line += L" text";
    }
    if (cell.extra && !cell.extra->tag.empty()) line += L" tag=" + quote(cell.extra->tag);
    if (!dataOnly) {
      // Type index 0 is the general type, which needs no attribute.
      if (cell.type != 0) line += L" type=" + typeValue(type);
      const CellStyle& st = s.styles[cell.style];
      const CellStyle d;
      if (st.hasFont) line += L" font=" + fontValue(st.font);
      if (st.back != d.back) line += L" back=" + color(st.back);
      if (st.fore != d.fore) line += L" fore=" + color(st.fore);
      if (!(st.border == d.border))
        line += L" border=(" + std::to_wstring(st.border.type) + L"," + std::to_wstring(st.border.style) + L"," +
                color(st.border.color) + L")";
      if (st.locked) line += L" locked";
    }
    // A cell with nothing to write gets no line at all.
    if (line.empty()) return;
    bytes += win::toUtf8(L"cell " + address(c, r) + line + L"\n");
  });
  // The reader treats a file without this line as truncated and refuses any content after it.
  bytes += "end\n";
  return bytes;
}

// ---- Reading --------------------------------------------------------------------------------

namespace {

struct Val {
  // A bare word, a quoted string or a parenthesized tuple. A word immediately followed by "(" has
  // call set and its arguments in items.
  enum class Kind { Word, String, Tuple } kind = Kind::Word;
  std::wstring text;     // Word, String; a Word with items is a call such as number(2,0,9)
  std::vector<Val> items;
  bool call = false;
  // Back to a fresh value, keeping the text's storage.
  void reset() {
    kind = Kind::Word;
    text.clear();
    items.clear();
    call = false;
  }
};

struct Item {
  // A positional item has an empty key, which the "cell" and "size" lines use for addresses, data
  // and counts.
  std::wstring key;  // empty for a positional value
  Val value;
};

using Items = std::span<const Item>;

// Walks one line once, keeping its position in i_; every token reader advances i_ past what it
// consumed.
class LineReader {
 public:
  explicit LineReader(std::wstring_view line) : s_(line) {}

  // Reads the line's keyword and items into `out`, reusing the storage of earlier lines: the
  // line's items are out[0, count).
  bool items(std::wstring& keyword, std::vector<Item>& out, std::size_t& count, std::wstring& err) {
    // A line with only a keyword yields count 0. Items already in out beyond count are left as
    // they were and are ignored by the caller.
    count = 0;
    skip();
    if (!wordToken(keyword)) {
      err = L"expected a keyword";
      return false;
    }
    while (true) {
      skip();
      if (i_ >= s_.size()) return true;
      // out grows only when a line has more items than any earlier line.
      if (count == out.size()) out.emplace_back();
      Item& item = out[count];
      item.value.reset();
      // "key=value", or a positional value.
      const std::size_t save = i_;
      while (i_ < s_.size() && wordChar(s_[i_])) ++i_;
      // A run of word characters followed directly by "=" is a key, as in back=0x000000FF.
      // Otherwise the position is rewound and the whole item is read as a value, as with B2.
      if (i_ > save && i_ < s_.size() && s_[i_] == L'=') {
        item.key.assign(s_.substr(save, i_ - save));
        ++i_;
      } else {
        item.key.clear();
        i_ = save;
      }
      if (!value(item.value, err, 0)) return false;
      ++count;
    }
  }

 private:
  static bool wordChar(wchar_t c) {
    // These are the only characters that end a word, so words may hold letters, digits, signs,
    // dots, "@", "*" and most punctuation.
    return c != L' ' && c != L'\t' && c != L'(' && c != L')' && c != L',' && c != L'=' && c != L'"';
  }
  void skip() {
    while (i_ < s_.size() && (s_[i_] == L' ' || s_[i_] == L'\t')) ++i_;
  }
  bool wordToken(std::wstring& out) {
    const std::size_t b = i_;
    while (i_ < s_.size() && wordChar(s_[i_])) ++i_;
    out.assign(s_.substr(b, i_ - b));
    return i_ > b;
  }
  bool stringToken(std::wstring& out, std::wstring& err) {
    ++i_;  // opening quote
    out.clear();
    while (true) {
      // The plain characters up to the next quote or escape, at once.
      std::size_t run = i_;
      while (run < s_.size() && s_[run] != L'"' && s_[run] != L'\\') ++run;
      out.append(s_.substr(i_, run - i_));
      i_ = run;
      if (i_ >= s_.size()) {
        err = L"unterminated text";
        return false;
      }
      const wchar_t c = s_[i_++];
      // An unescaped quote ends the string; reaching the line's end first is an error.
      if (c == L'"') return true;
      if (i_ >= s_.size()) {
        err = L"unterminated text";
        return false;
      }
      const wchar_t e = s_[i_++];
      switch (e) {
        case L'\\': out += L'\\'; break;
        case L'"': out += L'"'; break;
        case L'n': out += L'\n'; break;
        case L'r': out += L'\r'; break;
        case L't': out += L'\t'; break;
        case L'u': {
          if (i_ >= s_.size() || s_[i_] != L'{') {
            err = L"bad \\u escape";
            return false;
          }
          const auto close = s_.find(L'}', i_);
          if (close == std::wstring_view::npos || close - i_ < 2 || close - i_ > 9) {
            err = L"bad \\u escape";
            return false;
          }
          std::uint32_t v = 0;
          for (std::size_t k = i_ + 1; k < close; ++k) {
            const wchar_t h = s_[k];
            int d = (h >= L'0' && h <= L'9') ? h - L'0' : (h >= L'A' && h <= L'F') ? h - L'A' + 10 : (h >= L'a' && h <= L'f') ? h - L'a' + 10 : -1;
            if (d < 0) {
              err = L"bad \\u escape";
              return false;
            }
            v = v * 16 + static_cast<std::uint32_t>(d);
          }
          // The code is narrowed to a single wchar_t.
          out += static_cast<wchar_t>(v);
          i_ = close + 1;
          break;
        }
        default: err = L"unknown escape \\" + std::wstring(1, e); return false;
      }
    }
  }
  bool value(Val& v, std::wstring& err, int depth) {
    // Nesting deeper than 8 levels is refused, which bounds the recursion between value and tuple.
    if (depth > 8) {
      err = L"values nested too deeply";
      return false;
    }
    skip();
    if (i_ >= s_.size()) {
      err = L"missing value";
      return false;
    }
    if (s_[i_] == L'"') {
      v.kind = Val::Kind::String;
      return stringToken(v.text, err);
    }
    if (s_[i_] == L'(') {
      v.kind = Val::Kind::Tuple;
      return tuple(v.items, err, depth);
    }
    v.kind = Val::Kind::Word;
    if (!wordToken(v.text)) {
      err = L"unexpected \"" + std::wstring(1, s_[i_]) + L"\"";
      return false;
    }
    // Only a "(" directly after the word makes a call. With a space between, the tuple is read as
    // a separate positional item.
    if (i_ < s_.size() && s_[i_] == L'(') {
      v.call = true;
      return tuple(v.items, err, depth);
    }
    return true;
  }
  bool tuple(std::vector<Val>& items, std::wstring& err, int depth) {
    ++i_;  // "("
    skip();
    // "()" gives an empty tuple.
    if (i_ < s_.size() && s_[i_] == L')') {
      ++i_;
      return true;
    }
    while (true) {
      // Nested values are built fresh; only the top-level items are reused across lines.
      Val v;
      if (!value(v, err, depth + 1)) return false;
      items.push_back(std::move(v));
      skip();
      if (i_ < s_.size() && s_[i_] == L',') {
        ++i_;
        continue;
      }
      if (i_ < s_.size() && s_[i_] == L')') {
        ++i_;
        return true;
      }
      err = L"expected \",\" or \")\"";
      return false;
    }
  }

  std::wstring_view s_;
  std::size_t i_ = 0;
};

struct ReadError {
  std::wstring message;
};

// Accepts "0x" followed by up to 8 hex digits, such as "0x1F" giving 31, or a decimal that
// parseNumber reads and that is whole. Calls, strings and tuples are refused.
bool toInt(const Val& v, long lo, long hi, long& out) {
  if (v.kind != Val::Kind::Word || v.call) return false;
  const std::wstring& t = v.text;
  if (t.size() > 2 && t[0] == L'0' && (t[1] == L'x' || t[1] == L'X')) {
    if (t.size() > 10) return false;
    unsigned long x = 0;
    for (std::size_t k = 2; k < t.size(); ++k) {
      const wchar_t h = t[k];
      int d = (h >= L'0' && h <= L'9') ? h - L'0' : (h >= L'A' && h <= L'F') ? h - L'A' + 10 : (h >= L'a' && h <= L'f') ? h - L'a' + 10 : -1;
      if (d < 0) return false;
      x = x * 16 + static_cast<unsigned long>(d);
    }
    out = static_cast<long>(x);
  } else {
    double d = 0;
    // The range is checked before the conversion: a double outside long's range cannot convert.
    if (!parseNumber(t, d) || !(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) return false;
    // Fractions are refused, for example "2.5".
    if (d != std::trunc(d)) return false;
    out = static_cast<long>(d);
  }
  // The final range check also covers hex values, which are not checked inside the loop.
  return out >= lo && out <= hi;
}

bool toDouble(const Val& v, double& out) { return v.kind == Val::Kind::Word && !v.call && parseNumber(v.text, out); }

bool toText(const Val& v, std::wstring& out) {
  // Bare words and quoted strings both give their text.
  if (v.kind == Val::Kind::Tuple || v.call) return false;
  out = v.text;
  return true;
}

bool toColor(const Val& v, COLORREF& out) {
  long x = 0;
  if (!toInt(v, 0, 0xFFFFFFFFL, x)) return false;
  out = static_cast<COLORREF>(x);
  return true;
}

bool toFont(const Val& v, Font& f) {
  // The flags may come in any order after face, height and weight. Both are cleared first, so a
  // missing flag means off.
  if (v.kind != Val::Kind::Tuple || v.items.size() < 3 || v.items.size() > 5) return false;
  long h = 0, w = 0;
  if (!toText(v.items[0], f.face) || !toInt(v.items[1], 0, 10000, h) || !toInt(v.items[2], 0, 1000, w)) return false;
  f.height = static_cast<int>(h);
  f.weight = static_cast<int>(w);
  f.italic = f.underline = false;
  for (std::size_t k = 3; k < v.items.size(); ++k) {
    if (v.items[k].text == L"italic") f.italic = true;
    else if (v.items[k].text == L"underline") f.underline = true;
    else return false;
  }
  return true;
}

bool toPicture(const Val& v, PictureRef& p) {
  if (v.kind != Val::Kind::Word) return false;
  // A bare word must be "none". Every other form is a call with exactly one argument.
  if (!v.call) {
    p = {};
    return v.text == L"none";
  }
  if (v.items.size() != 1) return false;
  long id = 0;
  if (v.text == L"bitmap" && toInt(v.items[0], 0, 0x7FFFFFFF, id)) p = PictureRef::bitmap(static_cast<int>(id));
  else if (v.text == L"icon" && toInt(v.items[0], 0, 0x7FFFFFFF, id)) p = PictureRef::icon(static_cast<int>(id));
  else if (v.text == L"file" && v.items[0].kind == Val::Kind::String) p = PictureRef::file(v.items[0].text);
  else if (v.text == L"data" && v.items[0].kind == Val::Kind::String) {
    std::string bytes;
    if (!decodeBase64(v.items[0].text, bytes) || bytes.empty()) return false;
    p = PictureRef::data(std::move(bytes));
  } else return false;
  return true;
}

bool toType(const Val& v, CellType& t) {
  // Unknown names, wrong argument counts and out-of-range values all return false.
  if (v.kind != Val::Kind::Word) return false;
  const auto& a = v.items;
  long n1 = 0, n2 = 0;
  if (v.text == L"general" && !v.call) t = CellType::general();
  else if (v.text == L"static" && !v.call) t = CellType::staticText();
  else if (v.text == L"edit" && a.size() == 2 && toInt(a[0], 0, 0x7FFFFFFF, n1) && toInt(a[1], 0, 0xFFFFFFFFL, n2))
    t = CellType::edit(static_cast<int>(n1), static_cast<std::uint32_t>(n2));
  else if (v.text == L"number" && a.size() == 3) {
    double mn = 0, mx = 0;
    // decimals must lie in 0..15, and the minimum may not exceed the maximum.
    if (!toInt(a[0], 0, 15, n1) || !toDouble(a[1], mn) || !toDouble(a[2], mx) || mn > mx) return false;
    t = CellType::number(static_cast<int>(n1), mn, mx);
  } else if (v.text == L"check" && a.size() == 2) {
    PictureRef on, off;
    if (!toPicture(a[0], on) || !toPicture(a[1], off)) return false;
    t = CellType::checkBox(on, off);
  } else if (v.text == L"picture" && a.size() == 2) {
    PictureRef p;
    if (!toPicture(a[0], p) || !toInt(a[1], -0x7FFFFFFF, 0x7FFFFFFF, n1)) return false;
    t = CellType::pictureCell(p, static_cast<int>(n1));
  } else if (v.text == L"combo" && !a.empty() && (a[0].text == L"list" || a[0].text == L"editable") &&
             a[0].kind == Val::Kind::Word) {
    std::vector<std::wstring> items;
    for (std::size_t k = 1; k < a.size(); ++k) {
      std::wstring s;
      if (!toText(a[k], s)) return false;
      items.push_back(s);
    }
    t = CellType::combo(items, a[0].text == L"editable");
  } else if (v.text == L"button" && a.size() == 1 && toText(a[0], t.caption)) {
    t = CellType::button(a[0].text);
  } else {
    return false;
  }
  return true;
}

// "B12", "B0" (column header), "@5" (row header), "@0" (corner).
bool toAddress(const Val& v, int& col, int& row) {
  // The form is letters followed by up to 7 digits, or "@" and digits for column 0. "B12" gives
  // the column of "B" and row 12, and "@0" is the corner.
  if (v.kind != Val::Kind::Word || v.call) return false;
  const std::wstring& t = v.text;
  std::size_t i = 0;
  if (!t.empty() && t[0] == L'@') {
    col = 0;
    i = 1;
  } else {
    while (i < t.size() && ((t[i] >= L'A' && t[i] <= L'Z') || (t[i] >= L'a' && t[i] <= L'z'))) ++i;
    col = columnFromLetters(std::wstring_view(t).substr(0, i));
    if (col < 1) return false;
  }
  // An address without digits, such as "B", is refused.
  if (i == t.size() || t.size() - i > 7) return false;
  long r = 0;
  for (std::size_t k = i; k < t.size(); ++k) {
    if (t[k] < L'0' || t[k] > L'9') return false;
    r = r * 10 + (t[k] - L'0');
  }
  // Leading zeros are refused ("B012"), but a lone "0" is accepted ("B0").
  if (t.size() - i > 1 && t[i] == L'0') return false;
  row = static_cast<int>(r);
  return true;
}

std::wstring addressText(int col, int row) { return address(col, row); }

// One line's UTF-8 bytes as text into `out` (its storage reused); false when they are not
// valid UTF-8. Lines of ASCII characters, the usual ones, are widened directly.
bool decodeLine(std::string_view raw, std::wstring& out) {
  // Each ASCII byte is widened in place. At the first byte of 0x80 or above, the whole line is
  // handed to win::decodeUtf8.
  out.resize(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const auto b = static_cast<unsigned char>(raw[i]);
    if (b >= 0x80) return win::decodeUtf8(raw, out);
    out[i] = static_cast<wchar_t>(b);
  }
  return true;
}

// Receives the file's lines in order, after the version line, and fills the Impl it was given.
// sized_ and ended_ enforce that "size" precedes everything else and that nothing follows "end".
class Loader {
 public:
  Loader(Sheet::Impl& into) : s_(into) {}

  bool line(int number, std::wstring_view text, std::wstring& err) {
    (void)number;
    std::size_t count = 0;
    LineReader reader(text);
    // The line is tokenized before any keyword check, so a malformed line after "end" reports its
    // parse error.
    if (!reader.items(keyword_, items_, count, err)) return false;
    const Items items(items_.data(), count);
    const std::wstring& keyword = keyword_;
    if (ended_) return fail(err, L"text after \"end\"");
    // Checked first because cell lines make up most of a file.
    if (sized_ && keyword == std::wstring_view(L"cell")) return cell(items, err);  // most lines
    if (keyword == L"end") {
      if (!items.empty()) return fail(err, L"\"end\" takes nothing");
      if (!sized_) return fail(err, L"no \"size\" line");
      ended_ = true;
      return true;
    }
    if (keyword == L"size") {
      long c = 0, r = 0;
      if (sized_) return fail(err, L"\"size\" given twice");
      if (items.size() != 2 || !items[0].key.empty() || !items[1].key.empty() || !toInt(items[0].value, 0, kMaxCols, c) ||
          !toInt(items[1].value, 0, kMaxRows, r))
        return fail(err, L"\"size\" needs a column count (0.." + std::to_wstring(kMaxCols) + L") and a row count (0.." +
                             std::to_wstring(kMaxRows) + L")");
      // Counts of 0 are accepted, giving a sheet without data cells.
      s_.maxCols = static_cast<int>(c);
      s_.maxRows = static_cast<int>(r);
      sized_ = true;
      return true;
    }
    if (!sized_) return fail(err, L"\"" + keyword + L"\" before the \"size\" line");
    if (keyword == L"cell") return cell(items, err);
    if (keyword == L"font") {
      if (items.size() != 1 || !toFont(items[0].value, s_.layout.defaultFont)) return fail(err, L"bad font");
      return true;
    }
    if (keyword == L"width") return width(items, err);
    if (keyword == L"height") return height(items, err);
    if (keyword == L"span") return span(items, err);
    if (keyword == L"headers") {
      for (const Item& it : items) {
        long b = 0;
        // Each of rows and columns takes only 0 or 1, the values writeSheetFile emits.
        if (!toInt(it.value, 0, 1, b)) return fail(err, L"bad value of " + it.key);
        if (it.key == L"rows") s_.layout.rowHeadersVisible = b != 0;
        else if (it.key == L"columns") s_.layout.columnHeadersVisible = b != 0;
        else return fail(err, L"unknown attribute \"" + it.key + L"\"");
      }
      return true;
    }
    if (keyword == L"grid" || keyword == L"selection" || keyword == L"look" || keyword == L"tips")
      return settings(keyword, items, err);
    return fail(err, L"unknown keyword \"" + keyword + L"\"");
  }

  bool ended() const { return ended_; }

 private:
  static bool fail(std::wstring& err, std::wstring what) {
    err = std::move(what);
    return false;
  }

  // A positional value here has an empty key and is reported as an unknown attribute.
  bool settings(const std::wstring& keyword, Items items, std::wstring& err) {
    Layout& l = s_.layout;
    for (const Item& it : items) {
      bool ok = false;
      long n = 0;
      const std::wstring& k = it.key;
      if (keyword == L"grid" && k == L"color") ok = toColor(it.value, l.gridColor);
      else if (keyword == L"grid" && k == L"type") ok = toInt(it.value, -100000, 100000, n), l.gridType = static_cast<int>(n);
      else if (keyword == L"selection" && k == L"back") ok = toColor(it.value, l.selectionBack);
      else if (keyword == L"selection" && k == L"fore") ok = toColor(it.value, l.selectionFore);
      else if (keyword == L"look" && k == L"background") ok = toInt(it.value, -100000, 100000, n), l.backgroundStyle = static_cast<int>(n);
      else if (keyword == L"look" && k == L"appearance") ok = toInt(it.value, -100000, 100000, n), l.appearance = static_cast<int>(n);
      else if (keyword == L"look" && k == L"notes") ok = toInt(it.value, -100000, 100000, n), l.noteIndicator = static_cast<int>(n);
      else if (keyword == L"look" && k == L"scrollbars") {
        long w = 0, h = 0;
        // Scroll bars take a tuple (width,height), each 0..10000.
        ok = it.value.kind == Val::Kind::Tuple && it.value.items.size() == 2 && toInt(it.value.items[0], 0, 10000, w) &&
             toInt(it.value.items[1], 0, 10000, h);
        l.scrollBarWidth = static_cast<int>(w);
        l.scrollBarHeight = static_cast<int>(h);
      } else if (keyword == L"tips" && k == L"mode") ok = toInt(it.value, -100000, 100000, n), l.tips.mode = static_cast<int>(n);
      else if (keyword == L"tips" && k == L"delay") ok = toInt(it.value, 0, 10000000, n), l.tips.delay = static_cast<int>(n);
      else if (keyword == L"tips" && k == L"font") ok = toFont(it.value, l.tips.font);
      else if (keyword == L"tips" && k == L"back") ok = toColor(it.value, l.tips.backColor);
      else if (keyword == L"tips" && k == L"fore") ok = toColor(it.value, l.tips.foreColor);
      else return fail(err, L"unknown attribute \"" + k + L"\" of \"" + keyword + L"\"");
      if (!ok) return fail(err, L"bad value of \"" + k + L"\"");
    }
    return true;
  }

  bool width(Items items, std::wstring& err) {
    double w = 0;
    // The first item is "*" for the default width, "@" for the row-header column, or column
    // letters within 1..maxCols. The width must lie in 0..1000.
    if (items.size() != 2 || !toDouble(items[1].value, w) || w < 0 || w > 1000 || items[0].value.kind != Val::Kind::Word)
      return fail(err, L"\"width\" needs a column and a width (0..1000)");
    const std::wstring& c = items[0].value.text;
    if (c == L"*") s_.layout.defaultColumnWidth = w;
    else if (c == L"@") s_.layout.columnWidths[0] = w;
    else {
      const int col = columnFromLetters(c);
      if (col < 1 || col > s_.maxCols) return fail(err, L"column \"" + c + L"\" outside the sheet");
      s_.layout.columnWidths[col] = w;
    }
    return true;
  }

  bool height(Items items, std::wstring& err) {
    long h = 0, r = 0;
    if (items.size() != 2 || !toInt(items[1].value, 0, 10000, h))
      return fail(err, L"\"height\" needs a row and a height (0..10000)");
    // The first item is "*" for the default height or a row number in 0..maxRows, where 0 is the
    // header row.
    if (items[0].value.text == L"*") s_.layout.defaultRowHeight = static_cast<int>(h);
    else if (toInt(items[0].value, 0, s_.maxRows, r)) s_.layout.rowHeights[static_cast<int>(r)] = static_cast<int>(h);
    else return fail(err, L"row outside the sheet");
    return true;
  }

  bool span(Items items, std::wstring& err) {
    int col = 0, row = 0;
    long nc = 0, nr = 0;
    // For example, "span B2 2 3" covers B2:C4 and needs at least 3 columns and 4 rows in the
    // sheet. A span of a single cell is refused by nc * nr < 2.
    if (items.size() != 3 || !toAddress(items[0].value, col, row) || !toInt(items[1].value, 1, kMaxCols, nc) ||
        !toInt(items[2].value, 1, kMaxRows, nr))
      return fail(err, L"\"span\" needs a cell, a column count and a row count");
    if (col + nc - 1 > s_.maxCols || row + nr - 1 > s_.maxRows || nc * nr < 2)
      return fail(err, L"span at " + addressText(col, row) + L" outside the sheet or of one cell");
    for (const Span& sp : s_.layout.spans) {
      // Two spans are apart when one lies wholly left, right, above or below the other. Any other
      // case is an overlap with a span read earlier.
      const bool apart = col + nc - 1 < sp.col || sp.col + sp.cols - 1 < col || row + nr - 1 < sp.row ||
                         sp.row + sp.rows - 1 < row;
      if (!apart) return fail(err, L"span at " + addressText(col, row) + L" overlaps another span");
    }
    s_.layout.spans.push_back(Span{col, row, static_cast<int>(nc), static_cast<int>(nr)});
    return true;
  }

  bool cell(Items items, std::wstring& err) {
    int col = 0, row = 0;
    // The first item must be a positional address. The rest are positional data, "text" or
    // "locked", or keyed attributes.
    if (items.empty() || !items[0].key.empty() || !toAddress(items[0].value, col, row))
      return fail(err, L"\"cell\" needs a cell address such as B2");
    // Built only for a message.
    const auto where = [&] { return L"cell " + addressText(col, row); };
    if (col > s_.maxCols || row > s_.maxRows) return fail(err, where() + L" outside the sheet");
    // A second line for the same cell is an error rather than an overwrite.
    if (!firstSight(cellKey(col, row))) return fail(err, where() + L" given twice");
    const bool header = col == 0 || row == 0;
    bool asText = false, locked = false;
    const std::wstring* data = nullptr;  // the positional text (a word or a quoted text)
    const std::wstring* formulaText = nullptr;
    const std::wstring* tag = nullptr;
    CellType& type = type_;
    CellStyle& style = style_;
    // type_ is reset only when the previous cell's line wrote to it, so a run of untyped cells
    // does no work here.
    if (type.kind != CellKind::General || typed_) type = CellType{};
    typed_ = false;
    if (styled_) style = kDefaultStyle;  // most cells have the default look: nothing to copy
    styled_ = false;
    for (std::size_t k = 1; k < items.size(); ++k) {
      const Item& it = items[k];
      // "locked" and "text" count as markers only as bare words, and "text" only after the data.
      // The first other word or string becomes the data; a second one is an error.
      if (it.key.empty()) {
        if (it.value.kind == Val::Kind::Word && !it.value.call && it.value.text == L"locked") {
          locked = true;
        } else if (it.value.kind == Val::Kind::Word && !it.value.call && it.value.text == L"text" && data != nullptr) {
          asText = true;
        } else if (data == nullptr && it.value.kind != Val::Kind::Tuple && !it.value.call) {
          data = &it.value.text;
        } else {
          return fail(err, where() + L": unexpected value");
        }
        continue;
      }
      bool ok = true;
      // A formula must be a quoted string, because formulas contain characters that end a word.
      if (it.key == L"formula") ok = it.value.kind == Val::Kind::String && (formulaText = &it.value.text, true);
      else if (it.key == L"tag") ok = it.value.kind != Val::Kind::Tuple && !it.value.call && (tag = &it.value.text, true);
      else if (it.key == L"type") ok = (typed_ = true, toType(it.value, type));
      else if (it.key == L"font") ok = (styled_ = true, toFont(it.value, style.font)), style.hasFont = true;
      else if (it.key == L"back") ok = (styled_ = true, toColor(it.value, style.back));
      else if (it.key == L"fore") ok = (styled_ = true, toColor(it.value, style.fore));
      else if (it.key == L"border") {
        styled_ = true;
        long t = 0, st = 0;
        ok = it.value.kind == Val::Kind::Tuple && it.value.items.size() == 3 && toInt(it.value.items[0], 0, 0xFFFF, t) &&
             toInt(it.value.items[1], 0, 0xFFFF, st) && toColor(it.value.items[2], style.border.color);
        style.border.type = static_cast<int>(t);
        style.border.style = static_cast<int>(st);
      } else {
        return fail(err, where() + L": unknown attribute \"" + it.key + L"\"");
      }
      if (!ok) return fail(err, where() + L": bad value of \"" + it.key + L"\"");
    }
    // Every cell line sets locked, present or not, so it needs no reset with the rest of the
    // style.
    style.locked = locked;
    if (data != nullptr && formulaText != nullptr) return fail(err, where() + L": data and a formula");
    if (formulaText != nullptr && header) return fail(err, where() + L": a header cannot hold a formula");
    Cell& c = s_.store.at(col, row);
    // General cells use type index 0. Other types, like every style, go through the intern tables,
    // so identical ones share one entry.
    c.type = type.kind == CellKind::General ? 0 : s_.internType(type);
    c.style = s_.internStyle(style);
    // An empty tag creates no extra record.
    if (tag != nullptr && !tag->empty()) {
      c.extra = std::make_unique<CellExtra>();
      c.extra->tag = *tag;
    }
    if (formulaText != nullptr) {
      // The formula is compiled against this cell's position in A1 style; a failure carries
      // formulaError into the line's message.
      formula::ProgramPtr program = s_.compileShared(*formulaText, col, row, formula::RefStyle::A1, true);
      if (!program) return fail(err, where() + L": formula: " + s_.formulaError);
      c.formula.install(std::move(program));
    } else if (data != nullptr && !data->empty()) {
      double x = 0;
      // Data that reads as a number for this type is stored as one unless the "text" marker was
      // given.
      if (!asText && readsAsNumber(type, header, *data, x)) {
        c.value = Value::ofNumber(x);
        // Outside Number cells, when formatGeneral(x) would not reproduce the text from the file,
        // that text is kept as entered, so writing the sheet again gives the same data.
        if (type.kind != CellKind::Number && formatGeneral(x) != *data) {
          if (!c.extra) c.extra = std::make_unique<CellExtra>();
          c.extra->entered = *data;
          c.extra->hasEntered = true;
        }
      } else {
        c.value = Value::ofText(*data);
      }
    }
    return true;
  }

  // True the first time a cell is named. Files list their cells in order (row by row, each
  // row left to right), so while every cell comes after the one before it, none can repeat;
  // the first cell out of order starts a set of all the cells seen.
  bool firstSight(CellKey key) {
    // The row goes in the high 32 bits and the column in the low, so key order is row-major: B1
    // (column 2, row 1) sorts before A2 (column 1, row 2).
    const CellKey ordered = (static_cast<CellKey>(static_cast<std::uint32_t>(keyRow(key))) << 32) |
                            static_cast<std::uint32_t>(keyCol(key));
    if (seenSet_.empty()) {
      if (seen_.empty() || ordered > seen_.back()) {
        seen_.push_back(ordered);
        return true;
      }
      // From the first out-of-order cell on, all keys are moved into the hash set, and the vector
      // is released.
      seenSet_.reserve(seen_.size() * 2);
      seenSet_.insert(seen_.begin(), seen_.end());
      seen_.clear();
      seen_.shrink_to_fit();
    }
    return seenSet_.insert(ordered).second;
  }

  // A default style to copy from, so resetting style_ needs no fresh object.
  static inline const CellStyle kDefaultStyle{};

  Sheet::Impl& s_;
  bool sized_ = false;
  bool ended_ = false;
  // Kept sorted while cells arrive in order, so each new key needs only one comparison with the
  // last.
  std::vector<CellKey> seen_;  // in order, while the file lists its cells in order
  std::unordered_set<CellKey> seenSet_;
  // Kept from line to line, so that their storage is reused.
  std::wstring keyword_;
  std::vector<Item> items_;
  CellType type_;
  bool typed_ = false;  // type_ was written (it may hold items even when general)
  CellStyle style_;
  bool styled_ = false;  // style_ was written beyond locked (which every cell sets)
};

}  // namespace

bool readSheetFile(Sheet& sheet, std::string_view bytes, LoadError& error) {
  // The error is cleared first, so a successful load leaves an empty LoadError.
  error = LoadError{};
  Sheet::Impl& target = sheet.impl();
  // A load is refused while a recalculation is running on the target.
  if (target.evaluating > 0) {
    error.message = L"the sheet is being evaluated";
    return false;
  }
  // Lines are loaded into a separate Impl, so the target is untouched until the whole file has
  // been accepted.
  Sheet::Impl fresh(&sheet);
  Loader loader(fresh);
  std::size_t pos = 0;
  int number = 0;
  bool first = true;
  std::wstring line, err;  // reused from line to line
  // A leading UTF-8 byte order mark is skipped.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos < bytes.size()) {
    const auto nl = bytes.find('\n', pos);
    std::string_view raw = bytes.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
    ++number;
    // CRLF line ends are accepted by dropping the carriage return.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (!decodeLine(raw, line)) {
      error = {number, L"not valid UTF-8"};
      return false;
    }
    if (first) {
      first = false;
      while (!line.empty() && line.back() == L' ') line.pop_back();
      // A missing "wksheet " prefix and a different version give separate messages; substr(8) is
      // the text after that prefix.
      if (line.rfind(L"wksheet ", 0) != 0) {
        error = {number, L"not a sheet file (the first line must be \"wksheet " + std::to_wstring(kSheetFormatVersion) + L"\")"};
        return false;
      }
      if (line != L"wksheet " + std::to_wstring(kSheetFormatVersion)) {
        error = {number, L"unsupported version \"" + line.substr(8) + L"\""};
        return false;
      }
      continue;
    }
    std::size_t b = 0;
    while (b < line.size() && (line[b] == L' ' || line[b] == L'\t')) ++b;
    // Blank lines and lines whose first non-blank character is "#" are skipped, apart from the
    // first line, which must be the version line.
    if (b == line.size() || line[b] == L'#') continue;
    if (!loader.line(number, line, err)) {
      error = {number, err};
      return false;
    }
  }
  if (first) {
    error = {0, L"the file is empty"};
    return false;
  }
  if (!loader.ended()) {
    error = {number, L"the file is truncated (no \"end\" line)"};
    return false;
  }
  // Take the new contents; keep the control's state.
  if (target.editing) target.editing = false;
  // The tables are swapped in rather than copied; the old contents leave with fresh when it is
  // destroyed.
  target.store.swap(fresh.store);
  target.types.swap(fresh.types);
  target.styles.swap(fresh.styles);
  target.layout = fresh.layout;
  target.maxCols = fresh.maxCols;
  target.maxRows = fresh.maxRows;
  // Functions, selection and dirty marks belonged to the old contents and are cleared.
  target.functions.clear();
  target.selection.reset();
  target.dirty.clear();
  // The active cell is clamped into 1..max; with maxCols 10, column 30 becomes 10, and with
  // maxCols 0 it becomes 1.
  target.activeCol = std::max(1, std::min(target.activeCol, std::max(1, target.maxCols)));
  target.activeRow = std::max(1, std::min(target.activeRow, std::max(1, target.maxRows)));
  // Formula links are rebuilt before the full recalculation, which reads them.
  target.relinkAll();
  target.recalcAll();
  // A freshly loaded sheet counts as unchanged.
  target.changesMade = false;
  target.lookChanged();
  return true;
}

// ---- Sheet ----------------------------------------------------------------------------------

bool Sheet::load(std::wstring_view path) {
  std::string bytes;
  if (!win::readBytes(path, bytes)) {
    impl_->loadError = {0, L"cannot read " + std::wstring(path)};
    return false;
  }
  return readSheetFile(*this, bytes, impl_->loadError);
}

// The text is converted to UTF-8 and goes through the same reader as a file.
bool Sheet::loadText(std::wstring_view text) { return readSheetFile(*this, win::toUtf8(text), impl_->loadError); }

bool Sheet::save(std::wstring_view path, bool dataOnly) const {
  // The whole text is built in memory first and written through win::writeBytesAtomic.
  return win::writeBytesAtomic(path, writeSheetFile(*this, dataOnly));
}

std::wstring Sheet::saveText(bool dataOnly) const { return win::fromUtf8(writeSheetFile(*this, dataOnly)); }

const LoadError& Sheet::lastLoadError() const { return impl_->loadError; }

}  // namespace grid
