/*
 * Turns a compiled formula's tokens back into text, writing each reference in A1 or R1C1 style as
 * seen from a given cell. It also rewrites the stored reference slots when a formula is copied,
 * lines are inserted or deleted, or a block of cells is moved. render walks the tokens and hands
 * each reference token to renderRef, which writes one corner, or two for a range, through the A1
 * or R1C1 helper. The editing functions change Program::refs in place, skip slots already invalid
 * and return whether any slot changed.
 */
#include "platform/grid/formula/render.h"

namespace grid::formula {

namespace {

std::wstring partA1(int col, int row, bool absCol, bool absRow) {
  std::wstring s;
  if (absCol) s += L'$';
  s += columnLetters(col);
  if (absRow) s += L'$';
  s += std::to_wstring(row);
  return s;
}

// A relative part is an offset from the viewing cell, and a zero offset is left out: row 5 seen
// from row 3 gives "R[2]", the same row gives "R", and an absolute column 4 gives "C4".
std::wstring partR1C1(int col, int row, bool absCol, bool absRow, int atCol, int atRow) {
  std::wstring s = L"R";
  if (absRow) s += std::to_wstring(row);
  else if (row != atRow) s += L"[" + std::to_wstring(row - atRow) + L"]";
  s += L"C";
  if (absCol) s += std::to_wstring(col);
  else if (col != atCol) s += L"[" + std::to_wstring(col - atCol) + L"]";
  return s;
}

bool inSheet(int col, int row) { return col >= 1 && col <= kMaxCols && row >= 1 && row <= kMaxRows; }

}  // namespace

std::wstring renderRef(const RefSlot& r, RefStyle style, int col, int row) {
  if (r.invalid) return L"#REF!";
  // Only R1C1 needs the viewing cell; A1 parts ignore it.
  const auto part = [&](int c, int rw, bool ac, bool ar) {
    return style == RefStyle::A1 ? partA1(c, rw, ac, ar) : partR1C1(c, rw, ac, ar, col, row);
  };
  std::wstring s = part(r.col1, r.row1, r.absCol1, r.absRow1);
  if (r.isRange) s += L":" + part(r.col2, r.row2, r.absCol2, r.absRow2);
  return s;
}

std::wstring render(const Program& p, RefStyle style, int col, int row) {
  std::wstring out;
  out.reserve(p.tokenText.size() + 4 * p.refs.size() + 2);
  for (const Token& t : p.tokens) {
    switch (t.kind) {
      case TokenKind::String:
        // The text keeps its quotes doubled, as written.
        out += L'"';
        out += p.textOf(t);
        out += L'"';
        break;
      case TokenKind::Ref: out += renderRef(p.refs[t.ref], style, col, row); break;
      default: out += p.textOf(t); break;
    }
  }
  return out;
}

bool shiftRelative(Program& p, int dCol, int dRow) {
  bool any = false;
  for (RefSlot& r : p.refs) {
    if (r.invalid) continue;
    // The copy lets an out-of-sheet reference go back to its previous coordinates while it is
    // marked invalid, and it is compared below to detect a change.
    const RefSlot old = r;
    if (!r.absCol1) r.col1 += dCol;
    if (!r.absRow1) r.row1 += dRow;
    if (!r.absCol2) r.col2 += dCol;
    if (!r.absRow2) r.row2 += dRow;
    // For example, a relative reference to row 1 shifted by -1 reaches row 0 and becomes invalid.
    if (!inSheet(r.col1, r.row1) || !inSheet(r.col2, r.row2)) {
      r = old;
      r.invalid = true;
    } else if (r.col1 > r.col2 || r.row1 > r.row2) {
      // A mixed range may turn over; keep it ordered.
      if (r.col1 > r.col2) {
        std::swap(r.col1, r.col2);
        std::swap(r.absCol1, r.absCol2);
      }
      if (r.row1 > r.row2) {
        std::swap(r.row1, r.row2);
        std::swap(r.absRow1, r.absRow2);
      }
    }
    any = any || r.invalid != old.invalid || r.col1 != old.col1 || r.row1 != old.row1 || r.col2 != old.col2 ||
          r.row2 != old.row2;
  }
  return any;
}

bool insertLines(Program& p, bool rows, int at, int count, bool& sizeChanged) {
  bool any = false;
  const int limit = rows ? kMaxRows : kMaxCols;
  for (RefSlot& r : p.refs) {
    if (r.invalid) continue;
    int& a = rows ? r.row1 : r.col1;
    int& b = rows ? r.row2 : r.col2;
    // With at=3 and count=2, rows 4..6 become 6..8. A range 2..5 grows to 2..7 and is counted as a
    // size change.
    if (a >= at) {
      a += count;
      b += count;
      any = true;
    } else if (b >= at) {
      b += count;
      any = true;
      sizeChanged = true;
    }
    // A part pushed past the last line invalidates the reference.
    if (a > limit || b > limit) {
      r.invalid = true;
      sizeChanged = true;
    }
  }
  return any;
}

bool deleteLines(Program& p, bool rows, int at, int count, bool& sizeChanged) {
  bool any = false;
  const int last = at + count - 1;
  for (RefSlot& r : p.refs) {
    if (r.invalid) continue;
    int& a = rows ? r.row1 : r.col1;
    int& b = rows ? r.row2 : r.col2;
    // References wholly before the deleted lines stay as they are.
    if (b < at) continue;
    any = true;
    if (a > last) {
      a -= count;
      b -= count;
    } else if (a >= at && b <= last) {
      r.invalid = true;
      sizeChanged = true;
    } else {
      // Partly deleted range: keep what is left.
      const int newA = a < at ? a : at;
      const int newB = b > last ? b - count : at - 1;
      a = newA;
      b = newB;
      sizeChanged = true;
    }
  }
  return any;
}

bool moveCells(Program& p, const Block& src, int dCol, int dRow, bool& sizeChanged) {
  bool any = false;
  const Block dst{src.col1 + dCol, src.row1 + dRow, src.col2 + dCol, src.row2 + dRow};
  for (RefSlot& r : p.refs) {
    if (r.invalid) continue;
    // A reference follows the move only when both of its corners lie in the source block.
    const bool inSrc = src.contains(r.col1, r.row1) && src.contains(r.col2, r.row2);
    if (inSrc) {
      r.col1 += dCol, r.col2 += dCol, r.row1 += dRow, r.row2 += dRow;
      any = true;
    } else if (!r.isRange && dst.contains(r.col1, r.row1)) {
      r.invalid = true;
      sizeChanged = true;
      any = true;
    }
  }
  return any;
}

}  // namespace grid::formula
