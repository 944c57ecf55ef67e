// Hd_DesignerControl: one control of a dialog description (a picture with controls laid over it),
// and Hd_ControlType, what the control is.
//
// A control's rectangle is stored as fractions of the picture: x values are multiples of the
// picture's width, y values of its height (0 = left or top edge, 1 = right or bottom edge).
// Seven fields go to the description file under the keys of the control's index i (the key word
// followed by i in decimal): "type" (int), "topLeftX", "topLeftY", "bottomRightX", "bottomRightY"
// (double), "contents" and "comboList" (string). `resourceId`, `tabOrder`, `readOnly` and `items`
// live only while the description is in use.
//
// Contracts:
// - The "comboList" key holds getMergedExtComboList(): for a flex button (30) the four flex parts
//   joined by ";", for a calculator button (25, 26) the four calc parts and `comboList` joined by
//   ";" (five parts), for any other type `comboList` unchanged. setSplitExtComboList is its
//   inverse: the packed fields are cleared and filled from the parts in order (missing parts stay
//   empty, extra parts are ignored); other types take the whole text unsplit.
// - getFromPropList: a key that is missing, or stored with another value type, leaves its field
//   at the default; a coordinate that is not a finite number reads as 0.
// - getComboItemsFromFile reads the item file named by `comboList` (an absolute path as given, a
//   relative one below the library folder) one item a line; a missing file leaves `items` as
//   they were.
// - The window kind of a type (controlKind): 0 static text; 2, 4, 5, 8-11 and 18-23 edits; 3, 7,
//   13, 15, 16, 27 and 28 combo boxes; 1, 6, 12, 14, 17 and 24-30 buttons; anything else static.
// - The window lookups find the live window with the control's `resourceId` on a dialog: the
//   combo of types 3, 13, 15 and 16, the button or edit of a button- or edit-kind control; null
//   otherwise, for a null dialog or an id of 0.
#pragma once

#include "module/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/hdcore/properties_list.h"
#include "platform/ui/window.h"

enum Hd_ControlType : int {
  ctLabel = 0,
  ctGroupBox = 1,
  ctVarEdit = 2,
  ctVarCombo = 3,
  ctPatternValue = 4,
  ctPatternCount = 5,
  ctPatternButton = 6,
  ctBoltCombo = 7,
  ctBoltEdit2 = 8,
  ctBoltEdit3 = 9,
  ctBoltEdit4 = 10,
  ctBoltEdit5 = 11,
  ctBoltButton = 12,
  ctProfileCombo = 13,
  ctProfileButton = 14,
  ctOffsetCombo = 15,
  ctRotationCombo = 16,
  ctProfileAdvButton = 17,
  ctArrayEdit1 = 18,
  ctArrayEdit2 = 19,
  ctArrayEdit3 = 20,
  ctArrayEdit4 = 21,
  ctArrayEdit5 = 22,
  ctArrayEntry = 23,
  ctArrayButton = 24,
  ctCalcSplitButton = 25,
  ctCalcRestButton = 26,
  ctFileCombo = 27,
  ctCutCombo = 28,
  ctVarCheck = 29,
  ctFlexButton = 30,
};

inline constexpr int kNrControlTypes = 31;

enum class Hd_ControlKind { kStatic, kEdit, kCombo, kButton };

WK_API Hd_ControlKind controlKind(int type);
// "ctVarEdit" for 2 …; "?" for a value outside the list.
WK_API const wchar_t* controlTypeName(int type);

class WK_API Hd_DesignerControl {
 public:
  Hd_DesignerControl() = default;
  virtual ~Hd_DesignerControl() = default;
  Hd_DesignerControl(const Hd_DesignerControl&) = default;
  Hd_DesignerControl& operator=(const Hd_DesignerControl&) = default;

  Hd_ControlType type = ctLabel;
  bool readOnly = false;
  int resourceId = 0;
  int tabOrder = 0;
  double topLeftX = 0.0;
  double topLeftY = 0.0;
  double bottomRightX = 0.0;
  double bottomRightY = 0.0;
  Hd_String contents;
  Hd_String comboList;
  Hd_String flexGroup;
  Hd_String flexPart2;
  Hd_String flexPart3;
  Hd_String flexPart4;
  Hd_String calcBaseVar;
  Hd_String calcVarA;
  Hd_String calcVarB;
  Hd_String calcFactor;
  Hd_StringArray items;

  Hd_String getMergedExtComboList() const;
  bool setSplitExtComboList(const Hd_String& text);
  void getComboItemsFromFile(Hd_StringArray& out) const;

  void getFromPropList(const Hd_PropertiesList& list, int index);
  void setToPropList(Hd_PropertiesList& list, int index) const;

  bool getCtrlPtr(CWnd* dlg, CWnd*& wnd) const;
  CWnd* getComboPtr(CWnd* dlg) const;
  CWnd* getButtonPtr(CWnd* dlg) const;
  CWnd* getEditPtr(CWnd* dlg) const;
};
