// The sheet tool: a modeless window (template 248: OK, Cancel and one grid in the place of 1196)
// under the CAD main window, in which bills are shown, and the set-up of a grid as a new
// printable sheet.
//
// DlgWkAsTool owns the window: open() makes it once (later calls report whether it is there);
// the destructor destroys and deletes it. The window has no handlers of its own: OK, Cancel and
// its close button hide it (the default of a modeless dialog) and its owner decides when it goes.
// The grid stretches with the window. Its context menu offers Copy, Paste, Insert row, Delete
// row, Insert column and Delete column; F3 and F5 open find and replace (Hd_Spread).
//
// newSheetSetUp(grid, name, isNew) prepares a grid for printing: switches 12, 25, 7 and 21 on;
// for a new sheet 6 x 11 edit cells (style 4, at most 100 characters), the print settings of
// `name` (else of the registry's "Default Settings", else the defaults) stored in the corner tag,
// and their font at their height (weight 400, headers 700) when both are given; text tips in
// mode 2 after 10 ms with the grid's tip font and colours; no note indicator. A null grid is left
// alone.
#pragma once

#include "components/anchor_layout.h"
#include "components/hd_spread.h"
#include "module/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/ui/dialog.h"

class CDlgWkAsTool : public CDialog {
 public:
  static constexpr UINT IDD = 248;
  static constexpr int kGrid = 1196;

  explicit CDlgWkAsTool(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  Hd_Spread grid;

 protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  AnchorLayout layout_;
};

class DlgWkAsTool {
 public:
  DlgWkAsTool() = default;
  virtual ~DlgWkAsTool();
  DlgWkAsTool(const DlgWkAsTool&) = delete;
  DlgWkAsTool& operator=(const DlgWkAsTool&) = delete;

  // Makes the window when it is not there yet, under the CAD main window, and gives the
  // keyboard focus back to the main window. False (and closed) when the window cannot be made.
  bool open();
  bool isOpen() const { return open_; }
  // The window's grid; null while not open.
  Hd_Spread* grid() const;
  CDlgWkAsTool* window() const { return window_; }

  // newSheetSetUp on the window's grid for a new sheet, then the grid wrapper takes the print
  // settings' font and height as its own defaults and applies them to the sheet again.
  void setUpSheet(const Hd_String& settingsName);

 private:
  bool open_ = false;
  CDlgWkAsTool* window_ = nullptr;
};

void newSheetSetUp(Hd_Spread* grid, const Hd_String& settingsName, bool isNew);

// What StartDlgWkAsTool shows and gives back.
struct WkSheetToolData {
  Hd_String file;          // the sheet shown; empty: a new sheet set up with settingsName
  Hd_String settingsName;  // print settings of a new sheet
  Hd_String saveAs;        // after OK the sheet is saved here with its header and footer files
  Hd_Array<Hd_StringArray> rows;  // after OK: every row's cells (data view)
};

// The tool window run modally on a sheet (for the host and for callers that wait for the user):
// false without a window when the file cannot be read; after OK the rows are read back and the
// sheet saved when saveAs is given. True on OK when the save (if any) succeeded.
WK_API bool StartDlgWkAsTool(WkSheetToolData& data);
