// TSpread: the window object of a grid window (class "fpUSpread70", grid_window.h).
//
// It adds the grid's operations as thin one-call wrappers on its window: each calls the one
// operation of the window's grid::Sheet and returns its result; without a window (not created,
// or destroyed) it does nothing and returns false (-1 for counts and codes, 0 for colours and
// widths). The sheet's contracts (sheet.h) hold for every wrapper.
//
// Events: the grid window sends itself kGridEventMessage for every event of its sheet; TSpread
// turns it into OnGridEvent, whose default handling (Default) delivers the notification to the
// parent by the window's route table. A derived class reacts to its own grid's events by
// overriding OnGridEvent and calling the base to pass them on.
#pragma once

#include <string>
#include <string_view>

#include "platform/grid/export.h"
#include "platform/grid/sheet.h"
#include "platform/grid/window/grid_window.h"
#include "platform/ui/window.h"

// Every wrapper fetches the sheet from m_hWnd on each call and caches nothing. The same object
// therefore fails before SubclassDlgItem or Create, works after, and fails again once the window
// is gone.
class PLATGRID_API TSpread : public CWnd {
 public:
  // The constructor calls grid::registerGridWindowClass and creates no window.
  TSpread();
  ~TSpread() override;

  // Creates the grid window as a child of `parent`.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The window's sheet; null without a window.
  grid::Sheet* GetSheet() const { return grid::sheetOf(m_hWnd); }

  // ---- Notifications ---------------------------------------------------------------------------
  bool SetNotifyRoute(grid::Notify kind, grid::NotifyRoute route) { return grid::setNotifyRoute(m_hWnd, kind, route); }
  // Routes and the last notification go straight to free functions on m_hWnd rather than through
  // call or value, so their no-window result is whatever those functions give for a null handle.
  grid::NotifyRoute GetNotifyRoute(grid::Notify kind) const { return grid::notifyRoute(m_hWnd, kind); }
  // This is how a WM_COMMAND handler learns the cell and state, since the message itself carries
  // only the id and the code; GridHost::OnCommand uses it that way.
  bool GetLastNotify(grid::NMSPREAD& out) const { return grid::lastNotify(m_hWnd, out); }

  // ---- Sheet ----------------------------------------------------------------------------------
  bool Reset() { return call([](grid::Sheet& s) { return s.reset(); }); }
  int GetMaxCols() const { return value(-1, [](grid::Sheet& s) { return s.maxCols(); }); }
  int GetMaxRows() const { return value(-1, [](grid::Sheet& s) { return s.maxRows(); }); }
  bool SetMaxCols(int cols) { return call([&](grid::Sheet& s) { return s.setMaxCols(cols); }); }
  bool SetMaxRows(int rows) { return call([&](grid::Sheet& s) { return s.setMaxRows(rows); }); }
  bool LoadFile(std::wstring_view path) { return call([&](grid::Sheet& s) { return s.load(path); }); }
  bool SaveFile(std::wstring_view path, bool dataOnly) const {
    return call([&](grid::Sheet& s) { return s.save(path, dataOnly); });
  }
  // The result is empty without a window and also when the load error's text is empty, so an empty
  // string alone does not show whether a sheet exists.
  std::wstring GetLoadError() const {
    grid::Sheet* s = GetSheet();
    return s != nullptr ? s->lastLoadError().text() : std::wstring();
  }

  // ---- Cell text ------------------------------------------------------------------------------
  int GetTextLength(int col, int row, int view) const {
    return value(-1, [&](grid::Sheet& s) { return s.textLength(col, row, view); });
  }
  bool GetText(int col, int row, int view, std::wstring& out) const {
    // Cleared first, so out is empty after any failure, including the no-window case that
    // TSpreadWithoutWindow checks.
    out.clear();
    return call([&](grid::Sheet& s) { return s.getText(col, row, view, out); });
  }
  // SetData, SetValue and SetFormula each pass the text to their own sheet operation; the tests
  // place plain text with SetData.
  bool SetData(int col, int row, std::wstring_view text) { return call([&](grid::Sheet& s) { return s.setData(col, row, text); }); }
  bool SetValue(int col, int row, std::wstring_view text) {
    return call([&](grid::Sheet& s) { return s.setValue(col, row, text); });
  }
  bool SetFormula(int col, int row, std::wstring_view text, bool rebuild) {
    return call([&](grid::Sheet& s) { return s.setFormula(col, row, text, rebuild); });
  }
  bool SetTag(int col, int row, std::wstring_view text) { return call([&](grid::Sheet& s) { return s.setTag(col, row, text); }); }
  bool GetNumber(int col, int row, double& out) const {
    return call([&](grid::Sheet& s) { return s.getNumber(col, row, out); });
  }
  bool HasContent(int col, int row) const { return call([&](grid::Sheet& s) { return s.hasContent(col, row); }); }
  bool ClearBlock(const grid::Block& block) { return call([&](grid::Sheet& s) { return s.clearBlock(block); }); }

  // ---- Cell types -----------------------------------------------------------------------------
  bool SetCellType(const grid::Block& block, const grid::CellType& type) {
    return call([&](grid::Sheet& s) { return s.setCellType(block, type); });
  }
  bool GetCellType(int col, int row, grid::CellType& out) const {
    return call([&](grid::Sheet& s) { return s.getCellType(col, row, out); });
  }
  int GetCellTypeCode(int col, int row) const {
    return value(-1, [&](grid::Sheet& s) { return s.cellTypeCode(col, row); });
  }

  // ---- Calculation ----------------------------------------------------------------------------
  bool RecalcSheet() { return call([](grid::Sheet& s) { return s.recalcSheet(); }); }
  bool RecalcCell(int col, int row) { return call([&](grid::Sheet& s) { return s.recalcCell(col, row); }); }
  bool SetReferenceStyle(int style) { return call([&](grid::Sheet& s) { return s.setReferenceStyle(style); }); }
  int GetReferenceStyle() const { return value(-1, [](grid::Sheet& s) { return s.referenceStyle(); }); }
  bool RegisterFunction(std::wstring_view name, int minArgs, int maxArgs, grid::CustomFunction callback, unsigned flags) {
    // The callback is moved only when a sheet exists, and call runs the lambda at most once, so
    // the callback is never moved twice.
    return call([&](grid::Sheet& s) { return s.registerFunction(name, minArgs, maxArgs, std::move(callback), flags); });
  }

  // ---- Switches -------------------------------------------------------------------------------
  bool SetSwitch(int index, bool on) { return call([&](grid::Sheet& s) { return s.setSwitch(index, on); }); }
  // false means either a switch that is off or no window; call does not tell the two apart.
  bool GetSwitch(int index) const { return call([&](grid::Sheet& s) { return s.switchOn(index); }); }

  // ---- Rows, columns and blocks ---------------------------------------------------------------
  bool InsertRow(int row) { return call([&](grid::Sheet& s) { return s.insertRow(row); }); }
  bool DeleteRow(int row) { return call([&](grid::Sheet& s) { return s.deleteRow(row); }); }
  bool InsertColumn(int col) { return call([&](grid::Sheet& s) { return s.insertColumn(col); }); }
  bool DeleteColumn(int col) { return call([&](grid::Sheet& s) { return s.deleteColumn(col); }); }
  bool CopyBlock(const grid::Block& source, int col, int row) {
    return call([&](grid::Sheet& s) { return s.copyBlock(source, col, row); });
  }
  bool MoveBlock(const grid::Block& source, int col, int row) {
    return call([&](grid::Sheet& s) { return s.moveBlock(source, col, row); });
  }
  bool ClipboardCopy() { return call([](grid::Sheet& s) { return s.clipboardCopy(); }); }
  bool ClipboardPaste() { return call([](grid::Sheet& s) { return s.clipboardPaste(); }); }

  // ---- Spans and locks ------------------------------------------------------------------------
  bool AddSpan(int col, int row, int cols, int rows) {
    // Takes the anchor cell, then a width and a height in cells: AddSpan(2, 1, 2, 1) covers (2, 1)
    // and (3, 1), which the tests treat as one Tab stop.
    return call([&](grid::Sheet& s) { return s.addSpan(col, row, cols, rows); });
  }
  bool RemoveSpan(int col, int row) { return call([&](grid::Sheet& s) { return s.removeSpan(col, row); }); }
  // removeAllSpans has no result, so run reports true whenever a sheet exists.
  bool RemoveAllSpans() { return run([](grid::Sheet& s) { s.removeAllSpans(); }); }
  bool GetSpan(int col, int row, grid::Span& out) const {
    return call([&](grid::Sheet& s) { return s.spanAt(col, row, out); });
  }
  bool SetLocked(const grid::Block& block, bool locked) {
    return call([&](grid::Sheet& s) { return s.setLocked(block, locked); });
  }
  bool IsLocked(int col, int row) const { return call([&](grid::Sheet& s) { return s.isLocked(col, row); }); }

  // ---- Layout ---------------------------------------------------------------------------------
  double GetColumnWidth(int col) const { return value(0.0, [&](grid::Sheet& s) { return s.columnWidth(col); }); }
  // Widths are in characters: the layout test turns 12 into pixels as round(12 x the default
  // font's character width). Column 0 is the row header column, and grid::kAll sets every column.
  bool SetColumnWidth(int col, double width) { return call([&](grid::Sheet& s) { return s.setColumnWidth(col, width); }); }
  int GetRowHeight(int row) const { return value(0, [&](grid::Sheet& s) { return s.rowHeight(row); }); }
  // Heights are in pixels. Row 0 is the column header row, which the layout test sets to 24.
  bool SetRowHeight(int row, int pixels) { return call([&](grid::Sheet& s) { return s.setRowHeight(row, pixels); }); }
  bool GetRowHeadersVisible() const { return call([](grid::Sheet& s) { return s.rowHeadersVisible(); }); }
  // Hiding the row header column moves cell (1, 1) to x 0, as the layout test checks.
  bool SetRowHeadersVisible(bool visible) { return run([&](grid::Sheet& s) { s.setRowHeadersVisible(visible); }); }
  bool GetColumnHeadersVisible() const { return call([](grid::Sheet& s) { return s.columnHeadersVisible(); }); }
  bool SetColumnHeadersVisible(bool visible) { return run([&](grid::Sheet& s) { s.setColumnHeadersVisible(visible); }); }
  double GetIdealWidth(std::wstring_view text, const grid::Font& font) const {
    return value(0.0, [&](grid::Sheet& s) { return s.idealWidth(text, font); });
  }
  double GetColumnIdealWidth(int col) const { return value(0.0, [&](grid::Sheet& s) { return s.columnIdealWidth(col); }); }
  bool GetRowTextHeight(int row, int& pixels) const {
    return call([&](grid::Sheet& s) { return s.rowTextHeight(row, pixels); });
  }
  // Scrolls the window so that the cell is shown.
  bool ShowCell(int col, int row) { return grid::showCell(m_hWnd, col, row); }

  // ---- Look -----------------------------------------------------------------------------------
  grid::Font GetDefaultFont() const { return value(grid::Font{}, [](grid::Sheet& s) { return s.defaultFont(); }); }
  bool SetDefaultFont(const grid::Font& font) { return run([&](grid::Sheet& s) { s.setDefaultFont(font); }); }
  bool SetFont(const grid::Block& block, const grid::Font& font) {
    return call([&](grid::Sheet& s) { return s.setFont(block, font); });
  }
  // Without a window, both font getters return a default-constructed Font.
  grid::Font GetFont(int col, int row) const { return value(grid::Font{}, [&](grid::Sheet& s) { return s.font(col, row); }); }
  bool SetColors(const grid::Block& block, COLORREF back, COLORREF fore) {
    return call([&](grid::Sheet& s) { return s.setColors(block, back, fore); });
  }
  // The no-window colour 0 equals RGB(0, 0, 0), so a black result alone does not show whether a
  // window exists.
  COLORREF GetBackColor(int col, int row) const { return value(COLORREF{0}, [&](grid::Sheet& s) { return s.backColor(col, row); }); }
  COLORREF GetForeColor(int col, int row) const { return value(COLORREF{0}, [&](grid::Sheet& s) { return s.foreColor(col, row); }); }
  bool SetBorder(const grid::Block& block, const grid::Border& border) {
    return call([&](grid::Sheet& s) { return s.setBorder(block, border); });
  }
  bool SetGridLines(COLORREF color, int type) { return run([&](grid::Sheet& s) { s.setGridLines(color, type); }); }
  COLORREF GetGridLineColor() const { return value(COLORREF{0}, [](grid::Sheet& s) { return s.gridLineColor(); }); }
  int GetGridLineType() const { return value(-1, [](grid::Sheet& s) { return s.gridLineType(); }); }
  bool SetSelectionColors(COLORREF back, COLORREF fore) {
    return run([&](grid::Sheet& s) { s.setSelectionColors(back, fore); });
  }
  COLORREF GetSelectionBackColor() const {
    return value(COLORREF{0}, [](grid::Sheet& s) { return s.selectionBackColor(); });
  }
  COLORREF GetSelectionForeColor() const {
    return value(COLORREF{0}, [](grid::Sheet& s) { return s.selectionForeColor(); });
  }
  bool SetBackgroundStyle(int style) { return run([&](grid::Sheet& s) { s.setBackgroundStyle(style); }); }
  bool SetAppearance(int appearance) { return run([&](grid::Sheet& s) { s.setAppearance(appearance); }); }
  bool SetScrollBarSize(int width, int height) { return run([&](grid::Sheet& s) { s.setScrollBarSize(width, height); }); }
  bool SetNoteIndicator(int indicator) { return run([&](grid::Sheet& s) { s.setNoteIndicator(indicator); }); }
  bool SetTextTips(const grid::TextTips& tips) { return run([&](grid::Sheet& s) { s.setTextTips(tips); }); }
  bool SetActionKey(int index, int key, int modifiers) {
    return run([&](grid::Sheet& s) { s.setActionKey(index, key, modifiers); });
  }
  bool GetActionKey(int index, int& key, int& modifiers) const {
    return call([&](grid::Sheet& s) { return s.actionKey(index, key, modifiers); });
  }
  // The window area that no cell covers.
  bool SetAreaBackColor(COLORREF color) { return grid::setAreaBackColor(m_hWnd, color); }
  // Goes through grid::areaBackColor on the handle, not through the sheet.
  COLORREF GetAreaBackColor() const { return grid::areaBackColor(m_hWnd); }

  // ---- State ----------------------------------------------------------------------------------
  bool GetActiveCell(int& col, int& row) const {
    // run returns true whenever a sheet exists and leaves col and row untouched otherwise;
    // GridHost::record reads the active cell this way at each notification.
    return run([&](grid::Sheet& s) { s.activeCell(col, row); });
  }
  bool SetActiveCell(int col, int row) { return call([&](grid::Sheet& s) { return s.setActiveCell(col, row); }); }
  // Fills a Block stored low corner first as {col1, row1, col2, row2}, and is expected to return
  // false when nothing is selected, as after a plain click.
  bool GetSelection(grid::Block& out) const { return call([&](grid::Sheet& s) { return s.selection(out); }); }
  bool SetSelection(const grid::Block& block) { return call([&](grid::Sheet& s) { return s.setSelection(block); }); }
  bool ClearSelection() { return run([](grid::Sheet& s) { s.clearSelection(); }); }
  bool GetEditMode() const { return call([](grid::Sheet& s) { return s.editMode(); }); }
  bool SetEditMode(bool on) { return call([&](grid::Sheet& s) { return s.setEditMode(on); }); }
  int GetEditModeStyle() const { return value(-1, [](grid::Sheet& s) { return s.editModeStyle(); }); }
  bool SetEditModeStyle(int style) { return run([&](grid::Sheet& s) { s.setEditModeStyle(style); }); }
  // The tests use this to check whether a key or a double click started or ended an edit.
  bool IsEditing() const { return call([](grid::Sheet& s) { return s.isEditing(); }); }
  bool GetEditorText(std::wstring& out) const { return call([&](grid::Sheet& s) { return s.editorText(out); }); }
  bool SetEditorText(std::wstring_view text) { return call([&](grid::Sheet& s) { return s.setEditorText(text); }); }
  bool GetEditorSelection(int& start, int& length) const {
    return call([&](grid::Sheet& s) { return s.editorSelection(start, length); });
  }
  bool SetEditorSelection(int start, int length) {
    return call([&](grid::Sheet& s) { return s.setEditorSelection(start, length); });
  }
  bool ReplaceEditorSelection(std::wstring_view text) {
    return call([&](grid::Sheet& s) { return s.replaceEditorSelection(text); });
  }
  bool EndEdit(bool commit) { return call([&](grid::Sheet& s) { return s.endEdit(commit); }); }
  bool GetChangesMade() const { return call([](grid::Sheet& s) { return s.changesMade(); }); }
  bool SetChangesMade(bool changed) { return run([&](grid::Sheet& s) { s.setChangesMade(changed); }); }

 protected:
  // Handles kGridEventMessage with a non-zero lParam by calling OnGridEvent and returning 0; every
  // other message goes to CWnd::WindowProc.
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // An event of this grid's sheet; the default passes it to the parent as a notification.
  virtual void OnGridEvent(const grid::Event& event);

 private:
  template <typename F>
  bool call(F f) const {
    grid::Sheet* s = GetSheet();
    return s != nullptr && f(*s);
  }
  template <typename F>
  bool run(F f) const {
    grid::Sheet* s = GetSheet();
    if (s == nullptr) return false;
    f(*s);
    return true;
  }
  template <typename T, typename F>
  T value(T none, F f) const {
    grid::Sheet* s = GetSheet();
    return s != nullptr ? f(*s) : none;
  }
};
