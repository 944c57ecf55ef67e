// Hd_DlgDesignerData: a dialog description (a picture with controls laid over it) read from and
// written to its files, and the live controls it becomes on a host dialog.
//
// Files. A description named N (its ".txt" path relative to the designer root folder, without
// extension: "Plates\Base") is root + N + ".txt", a properties list (platform/hdcore/
// properties_list.h: "nrOfControls" and seven keys per control, hd_designer_control.h), and its
// picture root + N + ".bmp". Only paths inside the root count: a path is normalised (separators,
// "." and "..", letter case ignored) before the root is compared, and a name that still climbs
// ("..") is refused.
// - readFromFile(path, withPicture): false, changing nothing, for a missing file, a path outside
//   the root, a file that does not read as a properties list, or "nrOfControls" above
//   kMaxControls; a negative count reads as 0 and missing controls as default ones. On success
//   the controls are replaced (live windows are the caller's to remove first) and get fresh ids.
// - writeToFile(path): false, writing nothing and keeping the name, outside the root or when the
//   write fails. It first reads the live rectangles back, writes the description, and then copies
//   the picture of the former name beside it (saving under a new name carries the picture).
//
// Run mode: the host calls for a picture page built from a description
//     data.initialize(dlg, 33000, 33099, 0, 0, 0, 0, 0, false);
//     data.readFromFile(path, true);
//     data.redrawAllControls();        // sorts the tab order, then creates the windows
// forwards WM_ERASEBKGND (OnEraseBkgnd draws the picture) and reads or sets values by window id:
// getCtrlValue / setCtrlValue (check boxes "0", "1" or the mixed text dialString(695); the cut
// combo its selected index; a drop-down list whose value is no item gets it appended; a list
// without a selection reads as false, leaving the caller's value), setCtrlReadOnly (types 2 and
// 3), the flex buttons of a group (getFlexBtnsInGroup, setFlexBtnStatus, hideAllFlexBtns) and the
// Tab key (handleTabKey: 0 moved, 1 not handled, 2 leave forward, 3 leave backward). Drawing a
// second time destroys the windows of the first drawing. Controls beyond the id range get id 0
// and are not drawn ("*Error* …" on the command line).
//
// Design mode (initialize with the five panel ids and true): the controls are disabled (labels
// excepted), a CControlTracker selects, moves and sizes them, and the properties panel mirrors
// the single selected control (updatePropsOfCurSel / propsOfCurSelUpdated). The layout commands
// work on the tracker's selection.
//
// Positions: fractions times the picture's size, rounded to whole pixels. Every conversion needs
// a picture: with a picture size of 0 the pixel getters give 0 and the setters, addNewControl and
// the layout commands change nothing and give false.
#pragma once

#include <memory>
#include <vector>

#include "designer/control_rect.h"
#include "designer/control_tracker.h"
#include "designer/hd_designer_control.h"
#include "module/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

enum Hd_TabMsgHandle : int { tmhHandled = 0, tmhNotHandled = 1, tmhLeaveForward = 2, tmhLeaveBackward = 3 };

// The designer root folder: the library folder + "Dialog Templates\Dialog Design\".
WK_API Hd_String getDesignerRootFolder();
// Every description name below the root folder, in natural order.
WK_API void getModuleImages(Hd_StringArray& names);
// The variable names of a description file: the contents of its ctVarEdit controls, in order
// (empty for a path outside the root or a file that does not read).
WK_API void GetImageDlgCtrlNames(const Hd_String& path, Hd_StringArray& names);

class WK_API Hd_DlgDesignerData {
 public:
  static constexpr int kMaxControls = 1000;

  Hd_DlgDesignerData();
  virtual ~Hd_DlgDesignerData();
  // A copy starts empty and detached; assignment changes nothing (windows cannot be shared).
  Hd_DlgDesignerData(const Hd_DlgDesignerData&);
  Hd_DlgDesignerData& operator=(const Hd_DlgDesignerData&);

  // --- the description and its files ---
  bool readFromFile(const Hd_String& path, bool withPicture);
  bool writeToFile(const Hd_String& path);
  void getAllCtrlNames(Hd_StringArray& names) const;
  int getNrControls() const { return static_cast<int>(controls_.size()); }
  const Hd_DesignerControl* getControl(int index) const;
  Hd_DesignerControl* getControlWrite(int index);
  void removeControl(int index);
  const Hd_String& getName() const { return name_; }
  // The name of a path inside the root; false (name untouched) outside it.
  static bool nameOfPath(const Hd_String& path, Hd_String& name);

  // --- attachment and drawing ---
  bool initialize(CWnd* dlg, int firstResId, int lastResId, int typeComboId, int contentsCaptionId, int contentsEditId,
                  int comboListCaptionId, int comboListEditId, bool designMode);
  CWnd* getDlgPtr() const;
  bool isDesignMode() const { return designMode_; }
  CControlTracker* getTracker() const { return tracker_.get(); }
  int append(const Hd_DesignerControl& control);
  bool addNewControl(Hd_ControlType type);
  void redrawAllControls();
  void removeAllDrawnCtrls();

  // --- the picture ---
  void attachBitmap(const Hd_String& path);
  bool hasPicture() const { return width_ > 0 && height_ > 0; }
  void getImageSize(int& width, int& height) const;
  int OnEraseBkgnd(CDC* dc);
  void OnPaint(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint point);
  int OnSetCursor(UINT hitTest, UINT message);

  // --- finding controls (by window id) ---
  bool findCtrlFromResource(int id, int& index) const;
  Hd_DesignerControl* getControlFromRes(int id);
  bool isADynControl(int id) const;
  bool getDynControlType(int id, Hd_ControlType& type) const;
  bool isTypeBoltCount(int id) const;
  bool findEditCtrlWithContents(const Hd_String& name, int& index) const;
  bool getFocusedDynControl(int& id) const;

  // --- values ---
  bool getCtrlValue(int id, Hd_String& value);
  bool setCtrlValue(int id, const Hd_String& value);
  bool setCtrlReadOnly(int id, bool readOnly);

  // --- flex buttons ---
  bool getFlexBtnsInGroup(const Hd_String& group, Hd_Array<int>& all, Hd_Array<int>& marked) const;
  void getFlexBtnsGroups(Hd_StringArray& groups) const;
  bool findFlexButton(const Hd_String& group, const Hd_String& name, int& index) const;
  bool getAllFlexVarsOfGroup(const Hd_String& group, Hd_StringArray& names) const;
  bool getFlexBtnGroupName(int id, Hd_String& group, Hd_String& name) const;
  bool getSetFlexBtnStatus(bool set, int index, int& status);
  bool getFlexBtnStatus(int index, int& status) { return getSetFlexBtnStatus(false, index, status); }
  bool setFlexBtnStatus(const Hd_String& group, const Hd_String& name, int status);
  bool hideAllFlexBtns(const Hd_String& group);

  // --- the Tab key ---
  bool handleTabKey(UINT key, Hd_TabMsgHandle& result);
  bool setFocusToCtrl(bool first);

  // --- positions (pixels of the picture) ---
  double factorToPixels(bool horizontal, double value) const;
  double pixelsToFactor(bool horizontal, double value) const;
  double getTopLeftX(const Hd_DesignerControl& c) const { return factorToPixels(true, c.topLeftX); }
  double getTopLeftY(const Hd_DesignerControl& c) const { return factorToPixels(false, c.topLeftY); }
  double getBottomRightX(const Hd_DesignerControl& c) const { return factorToPixels(true, c.bottomRightX); }
  double getBottomRightY(const Hd_DesignerControl& c) const { return factorToPixels(false, c.bottomRightY); }
  double getWidth(const Hd_DesignerControl& c) const { return getBottomRightX(c) - getTopLeftX(c); }
  double getHeight(const Hd_DesignerControl& c) const { return getBottomRightY(c) - getTopLeftY(c); }
  bool setTopLeftX(Hd_DesignerControl& c, double px) const;
  bool setTopLeftY(Hd_DesignerControl& c, double px) const;
  bool setBottomRightX(Hd_DesignerControl& c, double px) const;
  bool setBottomRightY(Hd_DesignerControl& c, double px) const;
  // Moves the right edge to left + width.
  bool setWidth(Hd_DesignerControl& c, double px) const;
  // Moves the top edge to bottom - height (the bottom stays).
  bool setHeight(Hd_DesignerControl& c, double px) const;
  // The control's rectangle in client pixels of the dialog.
  CRect pixelRect(const Hd_DesignerControl& c) const;

  // --- layout (tab order and the designer's commands on the selection) ---
  void sortAllControls();
  void copyCurCtrls();
  bool removeCurControls();
  bool outlineCurCtrls();
  bool stickRightCurCtrls();
  // Asks for the width (true) or height through the prompt dialog; false when nothing changed.
  bool changeCtrlSize(bool width);
  // Sets the width (true) or height of one control keeping its top-left corner; false for an
  // index outside the list, a size that is not above 0 or no picture.
  bool changeCtrlSize(int index, bool width, double size);
  void printPositions() const;

  // --- the designer's properties panel ---
  void updatePropsOfCurSel();
  // Reads the panel into the single selected control; true when its record changed.
  bool propsOfCurSelUpdated();
  bool isUpdatingProps() const { return updatingProps_; }
  int getCurSel() const;

 protected:
  bool getNameFromFile(const Hd_String& path, Hd_String& name) const { return nameOfPath(path, name); }
  bool drawControl(Hd_DesignerControl& control);
  void removeDrawnCtrlOnly(int id);
  bool FillDesCombo(CWnd* dlg, Hd_DesignerControl& control);
  bool findDrawnCtrlFromResource(int id, int& index, CControlRect*& rect) const;
  bool getCtrlPtr(int index, CWnd*& wnd) const;
  bool getSetComboValue(CWnd* wnd, bool get, Hd_String& value);
  bool getComboValue(CWnd* wnd, Hd_String& value) { return getSetComboValue(wnd, true, value); }
  bool setComboValue(CWnd* wnd, Hd_String value) { return getSetComboValue(wnd, false, value); }
  bool getSetCheckValue(CWnd* wnd, bool get, Hd_String& value);
  bool getCheckValue(CWnd* wnd, Hd_String& value) { return getSetCheckValue(wnd, true, value); }
  bool setCheckValue(CWnd* wnd, Hd_String value) { return getSetCheckValue(wnd, false, value); }
  bool setBtnIcon(CWnd* wnd, int unused);
  bool setFocusToCtrl(int index);
  bool findCtrlWithTabOrder(int position, int& index) const;
  bool containsEditableCtrls() const;
  void sortNextRow(std::vector<int>& collected, int& nextPosition);
  void selectCtrls(const std::vector<int>& ids);
  bool findMostLeftCtrl(const std::vector<int>& ids, int& index) const;
  bool getSizeFromControl(int index);
  void getSizeFromAllControls();
  void updateProps(int index);
  void readProps(int index);

 private:
  void clearControls();
  void freePicture();
  CWnd* panel(int id) const;

  std::vector<std::unique_ptr<Hd_DesignerControl>> controls_;
  Hd_String name_;
  HBITMAP picture_ = nullptr;  // white turned black, to be ORed over the mask
  HBITMAP mask_ = nullptr;     // white where the picture is white (transparent)
  int width_ = 0;
  int height_ = 0;

  bool attached_ = false;
  bool updatingProps_ = false;
  HWND dialog_ = nullptr;
  HICON flexIcon_ = nullptr;
  std::vector<std::unique_ptr<CControlRect>> drawn_;
  std::unique_ptr<CControlTracker> tracker_;
  int firstResId_ = 0;
  int lastResId_ = 0;
  bool designMode_ = false;
  int typeComboId_ = 0;
  int contentsCaptionId_ = 0;
  int contentsEditId_ = 0;
  int comboListCaptionId_ = 0;
  int comboListEditId_ = 0;
};
