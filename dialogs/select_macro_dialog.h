// CDlgSelectMacro (template 8717, resizable): picks one macro drawing from a thumbnail list of the
// macros that pass the core's macro properties filter (platform/hdcore/macro_props_filter.h), with
// a collapsible filter grid above the list. Its launcher StartDlgSelectMacro fills it and takes the
// result back.
//
// - The filter grid (in place of 1196) has one row per module and two columns per entry (entry 0
//   the module, then its properties): a check box and a text. Cells of entries a row does not have
//   are grey and locked. Ticking or clearing a box changes the filter and refills grid and list;
//   a click outside the entries, or while the grid is being filled, changes nothing. The grid is
//   as wide as the longest row of keys or texts, whichever is longer, so captions never span past
//   the last column.
// - The list shows, per passing drawing, the picture beside it with the extension "bmp", else a
//   preview with the extension "abm" made when the dialog opens (CreatePreviewBMPs); labels are the
//   names translated through the macro-language table, with their trailing digits dropped unless
//   that makes two labels equal (then every label is the full name).
// - Thumbnails have the filter's size; a side below 1 becomes kDefaultThumbSide and one above
//   CImageListCtrl::kMaxThumbSide that maximum.
// - Button 1409 hides or shows the filter area (the list takes its place); the state is kept under
//   "DLG_SELECT_MACRO" / "LARGE_DLG" (shown the first time), the window size under
//   "DLG_SELECT_MACRO". The window never gets smaller than it opened.
// - OK or a double click on a thumbnail ends with IDOK when a thumbnail is selected: chosenPath is
//   its drawing (extension "dwg"), alternative false. Button 1352 (disabled when alternative came
//   in false) ends with IDOK, alternative true and chosenPath empty. With alternative false and
//   showHint, hint 1353 shows below a list 60 pixels shorter.
#pragma once

#include "components/hd_spread.h"
#include "module/export.h"
#include "platform/cad/ac_array.h"
#include "platform/hdcore/button_st.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/hdcore/image_list_ctrl.h"
#include "platform/hdcore/macro_props_filter.h"
#include "platform/hdcore/resizer.h"
#include "platform/ui/dialog.h"

class CDlgSelectMacro : public CDialog {
 public:
  static constexpr UINT IDD = 8717;
  static constexpr int kFilterGroup = 1175, kFilterButton = 1409, kFilterGrid = 1196, kList = 9091, kHint = 1353;
  static constexpr int kAlternative = 1352;
  static constexpr int kDefaultThumbSide = 64;
  static constexpr int kHintRoom = 60;  // pixels the list gives up for the hint
  // The grid's notification codes of a check box becoming ticked and cleared.
  static constexpr UINT kCheckTicked = 0x3B, kCheckCleared = 0x3C;

  explicit CDlgSelectMacro(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  CImageListCtrl pictureList;
  CButtonST filterButton;
  Hd_String title;
  Hd_MacroPropsFilter filter;
  bool alternative = false;
  bool showHint = false;
  Hd_String chosenPath;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnGetMinMaxInfo(MINMAXINFO* info) override;
  void OnDestroy() override;

 private:
  CSize thumbSize() const;
  void initResizer();
  void fillFilterGrid();
  void fillPictureList();
  void showFilter(bool shown, bool initial);
  void checkClicked(bool on);

  CResizer resizer_;
  Hd_Spread filterGrid_;
  bool filterReady_ = false;
  int minWidth_ = 50;
  int minHeight_ = 50;
  int filterHeight_ = 140;
  bool largeDialog_ = false;
  Hd_Array<Hd_StringArray> filterKeys_;
};

// Runs CDlgSelectMacro on the macros `names` (those with a false flag are not offered), with the
// window title `title` (empty: text 1116) and thumbnails of width x height. `alternative` in says
// whether button 1352 is available. True on IDOK, with `chosen` the drawing's path and
// `alternative` whether 1352 ended the dialog (then `chosen` is empty); false otherwise, with both
// unchanged. The form without flags offers every name.
WK_API bool StartDlgSelectMacro(const Hd_String& title, const Hd_StringArray& names, const int& width, const int& height,
                                Hd_String& chosen, bool& alternative, bool showHint);
WK_API bool StartDlgSelectMacro(const Hd_String& title, const Hd_StringArray& names, const AcArray<bool>& flags,
                                const int& width, const int& height, Hd_String& chosen, bool& alternative,
                                bool showHint);
