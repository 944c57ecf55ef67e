// CDlgFindReplace: the modeless, topmost find-and-replace window of a grid (template 218). The
// grid wrapper opens it on F3 or F5 (Hd_Spread::openFindDialog), owns it, and destroys it when
// the window asks to be closed.
//
// While it is open the grid's switch 13 is on and switch 20 off; closing puts switch 13 back as
// it was. Its position and size are kept under "DLG_FINDREPLACE".
//
// Searching compares texts ignoring case, row by row from the active cell (cell 1,1 when there is
// none); a hit becomes the active cell, edited with the found text selected. Enter and F3 run
// findNext, F5 replaceCurrent; Escape, Cancel and the close button close the window.
//
// Contracts:
// - An empty search text finds and replaces nothing and asks nothing.
// - replaceCurrent replaces only a selection that is the search text (ignoring case), found by
//   the findNext it runs first; a selection of the user's own is never replaced.
// - replaceAll visits every cell once, so a replacement holding the search text cannot loop.
// - Closing never destroys the window from inside its own handler: the grid is told by a posted
//   message and deletes it from its own message loop.
#pragma once

#include "platform/hdcore/hd_string.h"
#include "platform/ui/dialog.h"

class Hd_Spread;

class CDlgFindReplace : public CDialog {
 public:
  static constexpr UINT IDD = 218;
  static constexpr int kFindLabel = 1206, kFindText = 1207, kReplaceLabel = 1208, kReplaceText = 1209;
  static constexpr int kReplace = 1204, kReplaceAll = 1205;
  static constexpr const wchar_t* kSizeKey = L"DLG_FINDREPLACE";

  explicit CDlgFindReplace(Hd_Spread* grid);
  ~CDlgFindReplace() override;

  // Creates the window over the grid's top-level window; false when it cannot be made.
  bool open();

  Hd_String searchText() const;
  Hd_String replacementText() const;
  // The next cell holding the search text; with askWrap the user is asked whether to go on from
  // the start when nothing is left below. True on a hit.
  bool findNext(bool askWrap);
  bool replaceCurrent();
  // The number of cells changed (-1 for an empty search text, when nothing is done).
  int replaceAll();

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void close();
  bool selectHit(int col, int row);

  Hd_Spread* grid_;
  bool switch13WasOn_ = false;
  bool closing_ = false;
};
