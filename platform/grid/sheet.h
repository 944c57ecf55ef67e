// The grid control's model: one sheet of cells with its look, its state and its formula engine.
//
// Addressing: cells are (col, row), 1-based; row 0 holds the column headers, column 0 the row
// headers, (0, 0) is the corner. In single-cell text access kAll addresses the header: (c,
// kAll) is the header of column c, (kAll, r) that of row r. In block operations kAll in
// col1/col2 or row1/row2 means every column 1..maxCols or every row 1..maxRows.
//
// Views of a cell (getText): 0 data as entered (a formula cell: its value in the general
// format), 1 formula text without "=" in the current reference style ("" for a plain cell),
// 2 tag, 3 value as shown (number cells with their decimals, errors as their text, an unset
// header as its letter or number). Reads outside the sheet return false with an empty text.
//
// Writes outside the sheet fail. setData stores text as entered (a general or number cell
// reads numbers in it; a data write never makes a formula). setValue is typed by the cell
// type: a number cell takes a number (or "" for blank) within its range, a check box "1", "0"
// or "". setFormula compiles the formula in the current reference style; a formula that does
// not parse, names an unknown identifier or function, or calls one with a wrong argument count
// fails and the cell keeps what it had.
//
// Calculation: writing a formula with `rebuild` computes that cell at once (its stale
// precedents first), even with automatic recalculation (switch 7) off. With switch 7 on every
// change recomputes its dependents. Otherwise changed cells make their dependents stale until
// recalcCell or recalcSheet. Cells on a reference cycle get #CIRC!. Evaluation never recurses
// per dependency.
//
// While the sheet is evaluating (a custom function callback runs), writes into cells holding a
// formula and operations that restructure the sheet (sizes, insert, delete, copy, move, paste,
// load, reset, recalculation) fail; other writes are taken and their dependents recomputed
// after the current evaluation.
//
// Switches (setSwitch): 64 booleans, all stored. 7 = automatic recalculation (on by default),
// 8 = drawing (on by default; changes while it is off reach the repaint sink once, when it is
// switched on again). All others are off by default and have no behaviour here.
//
// Failures are results: nothing throws.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/cell_ref.h"
#include "platform/grid/cell_type.h"
#include "platform/grid/custom_function.h"
#include "platform/grid/events.h"
#include "platform/grid/export.h"
#include "platform/grid/look.h"
#include "platform/grid/value.h"

namespace grid {

enum View { kViewData = 0, kViewFormula = 1, kViewTag = 2, kViewValue = 3 };

constexpr int kSwitchCount = 64;
constexpr int kSwitchAutoCalc = 7;
constexpr int kSwitchDrawing = 8;

struct Span {
  int col = 0, row = 0, cols = 1, rows = 1;
  bool operator==(const Span& o) const { return col == o.col && row == o.row && cols == o.cols && rows == o.rows; }
};

// Why the last load failed: the 1-based line (0 when the file could not be read) and what.
struct LoadError {
  int line = 0;
  std::wstring message;
  PLATGRID_API std::wstring text() const;  // "line 12: unknown keyword \"colour\""
};

class PLATGRID_API Sheet {
 public:
  Sheet();
  ~Sheet();
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  // ---- Sheet --------------------------------------------------------------------------------
  // Empties the sheet and resets everything (look, state, switches, registrations) to defaults.
  bool reset();
  int maxCols() const;
  int maxRows() const;
  // Grow keeps contents; shrink drops cells, spans and sizes beyond. Limits kMaxCols/kMaxRows.
  bool setMaxCols(int cols);
  bool setMaxRows(int rows);

  // ---- Cell text ----------------------------------------------------------------------------
  // Length of getText's result, or -1 outside the sheet.
  int textLength(int col, int row, int view) const;
  bool getText(int col, int row, int view, std::wstring& out) const;
  bool setData(int col, int row, std::wstring_view text);
  bool setValue(int col, int row, std::wstring_view text);
  bool setFormula(int col, int row, std::wstring_view text, bool rebuild);
  bool setTag(int col, int row, std::wstring_view text);
  // The compile error of the last failed setFormula.
  std::wstring lastFormulaError() const;
  // The cell's value (a formula's result); false outside the sheet.
  bool getValue(int col, int row, Value& out) const;
  // The value as a number: numbers, TRUE/FALSE, texts that read as numbers, blank as 0.
  bool getNumber(int col, int row, double& out) const;
  // True when the cell has data or a formula.
  bool hasContent(int col, int row) const;
  // Calls f(col, row) for every cell of the sheet (columns and rows from 1) that has content, row
  // by row. Costs what the sheet holds, not its declared size.
  void forEachCellWithContent(const std::function<void(int col, int row)>& f) const;
  // Moves (col, row) to the next cell with content after it, row by row (start at (0, r) to
  // include row r's first column); false when there is none up to the sheet's size. Rows of the
  // declared size that hold nothing are skipped in blocks.
  bool nextCellWithContent(int& col, int& row) const;
  // Clears data, formulas and tags of a block (types and look stay).
  bool clearBlock(const Block& block);

  // ---- Cell types ---------------------------------------------------------------------------
  bool setCellType(const Block& block, const CellType& type);
  bool getCellType(int col, int row, CellType& out) const;
  // typeCode of the cell's type (see cell_type.h); -1 outside the sheet.
  int cellTypeCode(int col, int row) const;

  // ---- Calculation --------------------------------------------------------------------------
  bool recalcSheet();
  // Recomputes the cell (its stale precedents first); false outside the sheet.
  bool recalcCell(int col, int row);
  // 0 default (A1), 1 A1, 2 R1C1: how formulas are shown and parsed.
  bool setReferenceStyle(int style);
  int referenceStyle() const;
  // See custom_function.h. False for a bad name, a built-in name or bad counts.
  bool registerFunction(std::wstring_view name, int minArgs, int maxArgs, CustomFunction callback, unsigned flags);
  bool isFunctionRegistered(std::wstring_view name) const;
  bool isEvaluating() const;

  // ---- Switches -----------------------------------------------------------------------------
  bool setSwitch(int index, bool on);
  bool switchOn(int index) const;

  // ---- Rows, columns and blocks -------------------------------------------------------------
  // Insert shifts rows at and after `row` down by one within the sheet; the row count stays
  // (the caller grows it first) and the insert fails when the last row is not empty. Delete
  // removes the row, shifts the rest up and leaves an empty last row. Formulas are adjusted;
  // references to a deleted cell become #REF!. Headers, heights and spans move along.
  bool insertRow(int row);
  bool deleteRow(int row);
  bool insertColumn(int col);
  bool deleteColumn(int col);
  // Copies contents, formulas (relative references shifted), tags, types and look of `source`
  // to the block whose top-left is (col, row); the part beyond the sheet is dropped.
  bool copyBlock(const Block& source, int col, int row);
  // Moves a block: the source becomes empty, formulas referring to moved cells follow them,
  // references to overwritten destination cells become #REF!.
  bool moveBlock(const Block& source, int col, int row);
  // Copies the selected block (the active cell without a selection) to the process-wide
  // clipboard / pastes it at the selection's top-left (the active cell). Paste writes data and
  // formulas only (types and look of the target stay).
  bool clipboardCopy();
  bool clipboardPaste();

  // ---- Spans --------------------------------------------------------------------------------
  // Fails for a span outside the sheet, of one cell, or overlapping another span.
  bool addSpan(int col, int row, int cols, int rows);
  // Removes the span that covers (col, row).
  bool removeSpan(int col, int row);
  void removeAllSpans();
  // The span that covers (col, row).
  bool spanAt(int col, int row, Span& out) const;
  std::vector<Span> spans() const;

  // ---- Locks --------------------------------------------------------------------------------
  bool setLocked(const Block& block, bool locked);
  bool isLocked(int col, int row) const;

  // ---- Layout -------------------------------------------------------------------------------
  // Column widths in characters (column 0 is the row-header column; kAll sets all columns).
  double columnWidth(int col) const;
  bool setColumnWidth(int col, double width);
  // Row heights in pixels (row 0 is the column-header row; kAll sets all rows).
  int rowHeight(int row) const;
  bool setRowHeight(int row, int pixels);
  bool rowHeadersVisible() const;
  void setRowHeadersVisible(bool visible);
  bool columnHeadersVisible() const;
  void setColumnHeadersVisible(bool visible);
  // The width in characters that shows `text` in `font` (see text_metric.h).
  double idealWidth(std::wstring_view text, const Font& font) const;
  // The widest value of column `col` (headers included) in the cells' fonts.
  double columnIdealWidth(int col) const;
  // The height in pixels the texts of row `row` need; false when the row has no text.
  bool rowTextHeight(int row, int& pixels) const;

  // ---- Look ---------------------------------------------------------------------------------
  const Font& defaultFont() const;
  void setDefaultFont(const Font& font);
  bool setFont(const Block& block, const Font& font);
  Font font(int col, int row) const;
  bool setColors(const Block& block, COLORREF back, COLORREF fore);
  COLORREF backColor(int col, int row) const;
  COLORREF foreColor(int col, int row) const;
  bool setBorder(const Block& block, const Border& border);
  Border border(int col, int row) const;
  void setGridLines(COLORREF color, int type);
  COLORREF gridLineColor() const;
  int gridLineType() const;
  void setSelectionColors(COLORREF back, COLORREF fore);
  COLORREF selectionBackColor() const;
  COLORREF selectionForeColor() const;
  void setBackgroundStyle(int style);
  int backgroundStyle() const;
  void setAppearance(int appearance);
  int appearance() const;
  void setScrollBarSize(int width, int height);
  int scrollBarWidth() const;
  int scrollBarHeight() const;
  void setNoteIndicator(int indicator);
  int noteIndicator() const;
  void setTextTips(const TextTips& tips);
  const TextTips& textTips() const;
  // Action keys: the key (and modifier flags) that triggers action `index`; 0 clears it.
  void setActionKey(int index, int key, int modifiers);
  bool actionKey(int index, int& key, int& modifiers) const;

  // ---- State --------------------------------------------------------------------------------
  void activeCell(int& col, int& row) const;
  // False outside the cells 1..maxCols x 1..maxRows. Ends a pending edit (committing it).
  bool setActiveCell(int col, int row);
  // The selected block; false when nothing is selected.
  bool selection(Block& out) const;
  bool setSelection(const Block& block);
  void clearSelection();
  // Edit mode: on starts editing the active cell (when it can be edited), off ends the edit
  // and commits it.
  bool editMode() const;
  bool setEditMode(bool on);
  int editModeStyle() const;
  void setEditModeStyle(int style);
  bool isEditing() const;
  // The editor of the active cell: its text and selection. False when not editing.
  bool editorText(std::wstring& out) const;
  bool setEditorText(std::wstring_view text);
  bool editorSelection(int& start, int& length) const;
  bool setEditorSelection(int start, int length);
  // Replaces the editor's selected characters.
  bool replaceEditorSelection(std::wstring_view text);
  // Ends a pending edit: with commit the text is written (a text starting with "=" that
  // compiles becomes a formula) and a CellChanged event reports a change. False when not
  // editing.
  bool endEdit(bool commit);
  bool changesMade() const;
  void setChangesMade(bool changed);

  // ---- User actions (the window binding calls these) ----------------------------------------
  void setEventSink(EventSink sink);
  // Called whenever the sheet's look or content changed and drawing is on.
  void setRepaintSink(std::function<void()> sink);
  // A click: row 0 is a header click (Click only). On a cell: LeaveCell when the active cell
  // changes, then Click, then for a button ButtonClicked, for an unlocked check box the toggle
  // with CheckChanged and CellChanged.
  bool clickCell(int col, int row);
  bool rightClickCell(int col, int row);
  // Keyboard move of the active cell: commits a pending edit, then LeaveCell.
  bool moveActiveCell(int col, int row);
  // The user picks item `index` of a combo cell: the cell takes the item's text;
  // ComboSelectionChanged and CellChanged follow. False for a locked or non-combo cell.
  bool selectComboItem(int col, int row, int index);

  // ---- Files (sheet_file.h describes the format) --------------------------------------------
  // Loading replaces content, types and look; drops registrations, selection and a pending
  // edit; keeps switches, the reference style and the active cell (moved into the sheet). On
  // failure nothing changes and lastLoadError says why.
  bool load(std::wstring_view path);
  bool loadText(std::wstring_view text);
  // With dataOnly only sizes, data, formulas and tags are written.
  bool save(std::wstring_view path, bool dataOnly) const;
  std::wstring saveText(bool dataOnly) const;
  const LoadError& lastLoadError() const;

  class Impl;
  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace grid
