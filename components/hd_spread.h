// Hd_Spread: the grid wrapper every grid of the module uses (calculation sheets, property grids,
// library editors, bills, the sheet tool).
//
// It wraps one grid window (TSpread, window class "fpUSpread70") and adds what the dialogs have
// in common: placement over a placeholder control, a standard look, text access to cells in four
// views (0 data, 1 formula, 2 tag, 3 value), bulk reads and writes of columns and rows, cell
// types for variables, spans, searching, automatic column sizing, check-box columns, row and
// column operations with the prompt dialog, and the F8 edit-mode key.
//
// Contracts:
// - Cells are (column, row), 1-based; 0 is the header; kAll (-32767) means every column or row
//   in block operations and the header in single-cell text access.
// - Every operation is harmless while `created` is false: false, or -1 for counts.
// - Bulk writes start at row (column) 1 and stop at the sheet's size.
// - Growing a sheet (setMaxRows, setMaxCols with copy) gives each new row (column) the look and
//   cell types of the old last one, but not its contents; new rows (columns) are empty.
// - The row and column operations end with switch 30 on; the set-up operations bracket their
//   changes with switch 8 off and on.
// - Size modes (sizeMode) are applied by distributeWidths and again on every resize of the
//   window; widths are in the grid's characters.
// - The context menu: a right click on a cell of a grid whose menuItems is not empty shows one
//   entry per item code (dynMenu, made on first use) and runs the chosen entry's action on the
//   active cell. A click outside the selection makes the clicked cell active first, as a person
//   expects the action where they clicked; a click inside it keeps the selection (Copy).
// - F3 and F5 on the grid open the find/replace window (CDlgFindReplace) when it is not open;
//   when it is, F3 runs its find next and F5 its replace. The window is owned by the grid, which
//   deletes it when the window asks to close (kMsgCloseFindDialog) and when the grid goes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/grid/window/tspread.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/ui/gdi.h"

class dynMenu;
class CDlgFindReplace;

class Hd_Spread : public TSpread {
 public:
  // Bitmap resources of the check-box pictures (module "Wk").
  static constexpr int kCheckedBitmap = 8134;
  static constexpr int kUncheckedBitmap = 8136;
  // Menu command ids of the context menu's entries 0-9.
  static constexpr int kMenuCommands[10] = {32811, 32812, 32816, 32817, 32818, 32800, 32801, 32802, 32803, 32804};
  // Posted by the find/replace window to the grid when it closes.
  static constexpr UINT kMsgCloseFindDialog = WM_APP + 0x2f3;
  // Menu item codes: 1 separator; 2-9 entries with an action.
  enum MenuCode { kSeparator = 1, kCopy, kPaste, kInsertRow, kDeleteRow, kInsertColumn, kDeleteColumn, kCheckAll, kUncheckAll };

  Hd_Spread();
  ~Hd_Spread() override;

  bool created = false;
  HWND parentWindow = nullptr;
  int controlId = 0;
  Hd_String fontName = L"Tahoma";
  int fontSize = 15;
  int sizeMode = 0;
  CBitmap* checkPicture = nullptr;    // owned; loaded on first use
  CBitmap* uncheckPicture = nullptr;  // owned
  dynMenu* menu = nullptr;            // the context menu, owned; made on the first right click
  Hd_Array<int> menuItems;
  CDlgFindReplace* findDialog = nullptr;  // the open find/replace window, owned
  bool f8Toggle = true;
  int sizeParam1 = 0;
  std::intptr_t sizeParam2 = 0;  // pointer-sized: a percentage (mode 3) or a width (mode 4)
  Hd_Array<int> sizeColumns;
  Hd_Array<int> sizeWidths;
  int selectionLimit = -1;
  int linkedColumn1 = -1;
  int linkedColumn2 = -1;

  // ---- Creation and look ----------------------------------------------------------------------
  // Replaces the placeholder control `id` of `parent` by the grid window (same id, visible tab
  // stop, same place in the z-order). Its rectangle: the placeholder's screen rectangle minus the
  // parent's window origin, moved by (-5, -20) when `exact` is false (the parent's frame and
  // caption). Counts become 0, action keys 0-2 are cleared. False when the placeholder is
  // missing, the grid exists already, or the window cannot be made.
  bool attachToDlgItem(CWnd* parent, int id, bool exact);
  // The standard look; mode 1 the read-only list look (edit-mode style 0), mode 0 the editable
  // one (style 5).
  void applyStandardLook(int mode);

  // ---- Size -----------------------------------------------------------------------------------
  int maxCols() const;
  int maxRows() const;
  bool setMaxRows(int rows);
  bool setMaxCols(int cols, bool copy);

  // ---- Text -----------------------------------------------------------------------------------
  bool getCellText(int col, int row, Hd_String& text, int view = 0) const;
  bool setCellText(int col, int row, const Hd_String& text);
  bool setCellValue(int col, int row, const Hd_String& text);
  bool setCellFormula(int col, int row, const Hd_String& text, bool rebuild);
  // The value view as a number (the core's leading-number reading).
  bool getCellInt(int col, int row, int& value) const;
  bool getCellDouble(int col, int row, double& value) const;
  // Writes the number with 2 decimals as data.
  bool setCellDouble(int col, int row, double value);

  // ---- Bulk -----------------------------------------------------------------------------------
  bool readColumn(int col, Hd_StringArray& texts, int view = 0) const;
  bool readColumn(int col, Hd_Array<int>& values) const;
  bool readColumn(int col, Hd_Array<double>& values) const;
  bool readColumnBools(int col, std::vector<bool>& values) const;  // "1" is true
  bool readRow(int row, Hd_StringArray& texts, int view = 0) const;
  bool readAllRows(Hd_Array<Hd_StringArray>& rows, int view = 0) const;
  bool writeColumn(int col, const Hd_StringArray& texts, bool asValues = false);
  bool writeColumn(int col, const Hd_Array<int>& values);
  bool writeColumn(int col, const Hd_Array<double>& values);  // 2 decimals
  bool writeColumnBools(int col, const std::vector<bool>& values);  // "1" / "0"
  bool writeRow(int row, const Hd_StringArray& texts);
  bool clearRow(int row);

  // ---- Cell types -----------------------------------------------------------------------------
  bool setTextCell(int col1, int row1, int col2, int row2);  // edit, at most 200 characters
  bool setNumberCell(int col1, int row1, int col2, int row2, int decimals);
  bool setEditCell(int col1, int row1, int col2, int row2, int maxLength);
  // The column's cells become check boxes showing bitmaps 8134 / 8136; optionally locked. The
  // header span is accepted and adds nothing (the sheet has one header row).
  bool setCheckBoxColumn(int col, bool lock, bool headerSpan);
  bool setPictureCell(int col, int row, int resource, bool icon);
  // Row `row` shows a bitmap file: its cell in column 1 spans to the last column and the row
  // takes the bitmap's height. False when the file is no readable bitmap.
  bool setPictureRow(int row, const Hd_String& bitmapFile, int style = 0);
  bool setButtonColumn(int col, bool headerSpan);  // buttons showing "..."

  // ---- Spans ----------------------------------------------------------------------------------
  // Runs of equal, non-empty consecutive value texts of the column become spans.
  bool mergeEqualTexts(int col);
  bool removeSpans();

  // ---- Search ---------------------------------------------------------------------------------
  // Row by row from startRow (at least 1); in that row from startCol (at least 1), in later rows
  // from column 1; compares the value view ignoring case, whole text or part.
  bool findText(const Hd_String& text, bool whole, int startCol, int startRow, int& col, int& row) const;
  // The position of `text` in the cell's text from `from` on, ignoring case: the editor's text
  // when the cell is being edited, else the value view. False when absent.
  bool findInCell(int col, int row, const Hd_String& text, int from, int& position) const;
  // The cell becomes active and is edited with characters position .. position+length selected.
  bool selectFound(int col, int row, int position, int length);
  // Replaces every occurrence of `text` (ignoring case) in the cell's data; the number replaced,
  // -1 when not created or outside the sheet. A changed cell marks the grid changed.
  int replaceInCell(int col, int row, const Hd_String& text, const Hd_String& replacement);

  // ---- Sizing ---------------------------------------------------------------------------------
  // Every column and row fitted to its texts.
  bool fitToTexts();
  // Applies sizeMode to the columns (what every resize does).
  bool distributeWidths();
  // Sets the mode and its parameters and applies it. Mode 5 takes its columns and widths from
  // sizeColumns / sizeWidths.
  bool setSizeMode(int mode, int param1 = 0, std::intptr_t param2 = 0);

  // ---- Check columns --------------------------------------------------------------------------
  // Column b becomes the opposite of column a in every row ("1" <-> "0", other texts stay); from
  // then on a user change in either column sets the other one's cell opposite and makes it the
  // active cell.
  bool linkCheckColumns(int a, int b);
  // Every check-box cell of the selection (the whole sheet without one) becomes "1" or "0".
  bool setAllChecks(bool on);

  // ---- Rows and columns -----------------------------------------------------------------------
  // Inserts at row 1 .. maxRows + 1. With prompt the user is asked for the row's title first
  // (cancel inserts nothing: false); with copy the row below is copied into the new one.
  bool insertRowAt(int row, bool prompt, bool copy);
  bool insertColumnAt(int col, bool prompt, bool copy);
  bool appendRow(bool copyPrevious);
  bool deleteRow(int row);
  bool deleteColumn(int col);
  // Swap the active row with the one above (below); the moved row stays active and selected.
  bool moveRowUp();
  bool moveRowDown();

  // ---- Files ----------------------------------------------------------------------------------
  bool loadFile(const Hd_String& name);
  bool saveFile(const Hd_String& name, bool dataOnly);

  // ---- Context menu and find/replace ----------------------------------------------------------
  // Shows the context menu at a screen point and runs the chosen action; false when the grid has
  // no item codes or nothing was chosen.
  bool showContextMenu(int screenX, int screenY);
  // Opens the find/replace window (or brings the open one forward); false when it cannot be made.
  bool openFindDialog();
  // Destroys and deletes the find/replace window when open.
  void closeFindDialog();
  // The command id of entry k (0-9), or 0.
  static int menuCommand(int entry);
  // The entry (0-9) of a command id, or -1.
  static int menuEntry(int commandId);
  // The text of item code 2-9 (language texts 1154, 1155, 774, 775, 1156, 1157, 1400, 1401);
  // empty for a separator or an unknown code.
  static Hd_String menuText(int code);
  // The code of entry k: the k-th code of menuItems that is not a separator, or 0.
  int menuCodeOfEntry(int entry) const;
  // Runs the action of an item code; false for no action.
  bool runMenuAction(int code);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnGridEvent(const grid::Event& event) override;

 protected:
  // The window's sheet, null while not created. Finding it is a look-up in the window tables;
  // a pass over many cells pins it once (SheetPin) and every operation in between uses it.
  grid::Sheet* sheet() const { return pinned_ != nullptr ? pinned_ : created ? GetSheet() : nullptr; }
  class SheetPin {
   public:
    explicit SheetPin(const Hd_Spread& grid) : grid_(grid), saved_(grid.pinned_) {
      grid.pinned_ = grid.created ? grid.GetSheet() : nullptr;
    }
    ~SheetPin() { grid_.pinned_ = grid_.created ? saved_ : nullptr; }
    SheetPin(const SheetPin&) = delete;
    SheetPin& operator=(const SheetPin&) = delete;

   private:
    const Hd_Spread& grid_;
    grid::Sheet* saved_;
  };
  // Lifts the pin for a stretch that may run other code (a child sheet) and pins the sheet
  // afresh afterwards.
  class SheetUnpin {
   public:
    explicit SheetUnpin(const Hd_Spread& grid) : grid_(grid), pinned_(grid.pinned_ != nullptr) { grid.pinned_ = nullptr; }
    ~SheetUnpin() { grid_.pinned_ = pinned_ && grid_.created ? grid_.GetSheet() : nullptr; }
    SheetUnpin(const SheetUnpin&) = delete;
    SheetUnpin& operator=(const SheetUnpin&) = delete;

   private:
    const Hd_Spread& grid_;
    bool pinned_;
  };

 private:
  mutable grid::Sheet* pinned_ = nullptr;
  // The number and edit types written last (setNumberCell, setEditCell), kept to be used again.
  grid::CellType numberType_ = grid::CellType::number(0);
  int numberDecimals_ = 0;
  grid::CellType editType_ = grid::CellType::edit(0);
  int editLength_ = 0;
  bool loadCheckPictures();
  void applyFonts(const grid::Block& cells, const grid::Block& header);
  // Asks for a title in the prompt dialog (text key 1152 for a row, 1153 for a column).
  bool askTitle(int nounKey, Hd_String& title);
  bool swapRows(int a, int b);
  void endRowColumnOperation();
};
