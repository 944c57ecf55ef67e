// The DSTV point dialogs: the group dialog CDlgSelectDstvPointsFile (template 234), which lists
// the point groups of the library (DlgDstvPoints, platform/hdcore/dstv_points.h), creates,
// deletes and edits them and takes one into use, and the point editor CDlgEditDstvPoints
// (template 233) for the points of one group. StartDSTVPointsDlg opens the group dialog.
//
// Group dialog:
// - The drop-down check list shows every group; the group in use is the checked one. A click on
//   an item only selects it; "take into use" checks exactly the selected group.
// - "+" asks for a name until it is a valid file name (warnInvalidFileName) or the prompt is
//   cancelled; a name that a group has already, in any letter case, is refused with a message and
//   nothing is written; otherwise the new group is an empty file. "-" deletes the selected group's
//   file at once. After either, the selection stays at its index (the new last one at most).
// - Edit opens the point editor on the selected group's points and writes them back on OK; a group
//   whose file does not read (damaged, or of another version) is refused with a message and never
//   written. Without a selection, edit, delete and take-into-use do nothing.
//
// Point editor:
// - The points are listed by name; the shown point is stored back before another is shown, before
//   adding or removing, and on OK. Numbers are read from their fields (a text that is no number is
//   0) and shown with 3 decimals.
// - Selection: by geometry extent (two sides; 0 and 1 form a pair, 2 and 3 the other: choosing a
//   side of the pair the other list shows moves that list to the first side of the other pair) or
//   by intersecting geometry (start side, middle). The radio shown is "by extent" when the point's
//   extent flag is set, else "by intersection"; both flags are stored from the radios.
// - Enabling: the side lists while "by extent" is checked, start side and middle otherwise; the
//   radius while "full hole" is checked; "radius from thickness" only with "full hole" and "by
//   intersection"; the radius label follows "radius from thickness".
// - "+" asks for a name and inserts a new point with the defaults at the shown point's place (0
//   when none is shown); "-" removes the shown point and shows the one that took its place, or
//   none.
#pragma once

#include "module/export.h"
#include "platform/hdcore/check_combo_box.h"
#include "platform/hdcore/dstv_points.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

class CDlgEditDstvPoints : public CDialog {
 public:
  static constexpr UINT IDD = 233;
  static constexpr int kPoints = 1325;
  static constexpr int kAddPoint = 1327;
  static constexpr int kRemovePoint = 1328;
  static constexpr int kName = 1000;
  static constexpr int kByExtent = 1355;
  static constexpr int kSide1 = 1330;
  static constexpr int kSide2 = 1338;
  static constexpr int kByIntersection = 1356;
  static constexpr int kStartSide = 1332;
  static constexpr int kMiddle = 1333;
  static constexpr int kViewPlate = 1334;
  static constexpr int kMarkPlate = 1340;
  static constexpr int kMinDistance = 1001;
  static constexpr int kFullHole = 1336;
  static constexpr int kRadiusFromThickness = 1337;
  static constexpr int kRadiusLabel = 1125;
  static constexpr int kRadius = 1002;

  explicit CDlgEditDstvPoints(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  Hd_Array<Hd_DstvPointInfo> points;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void listPoints();
  void showPoint(int n);
  void storePoint(int n);
  void applyEnableRules();
  void keepSidesApart(int changed);
  void addPoint();
  void removePoint();
  int selection(int id) const;
  bool checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

  CComboBox combos_[6];
  int shown_ = -1;
};

class CDlgSelectDstvPointsFile : public CDialog {
 public:
  static constexpr UINT IDD = 234;
  static constexpr int kGroups = 1336;
  static constexpr int kTakeIntoUse = 1335;
  static constexpr int kEdit = 1334;
  static constexpr int kNew = 1337;
  static constexpr int kDelete = 1338;

  explicit CDlgSelectDstvPointsFile(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void fill(int select);
  Hd_String selectedGroup() const;
  void newGroup();
  void deleteGroup();
  void editGroup();
  void takeIntoUse();

  CCheckComboBox groups_;
  Hd_StringArray names_;
  DlgDstvPoints store_;
};

WK_API void StartDSTVPointsDlg();
