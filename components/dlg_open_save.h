// CDlgOpenSave: chooses the name of a properties file in one folder (template 231, resizable).
//
// The caller sets saveMode (0 open, 1 save), the two lists of names (without folder and
// extension), the folder (ending in its separator) and the extension (with its dot); the path of
// a name is folder + name + extension. The list box shows firstList, or secondList while check
// box 1382 is ticked; line n of the box is entry n of the list shown (the box does not sort). A
// selection copies the name into edit 1043, which is disabled in open mode; a double click acts
// as OK. Button 1087 deletes the selected name's file after a Yes: the name leaves both lists
// (and the edit, when it holds it); a failed delete changes nothing.
//
// OK: the edit's name becomes chosenName; an empty name keeps the dialog open. In save mode an
// invalid file name keeps it open (the core warns), and over an existing file the user is asked
// to replace it (with an extra line when the name is not in firstList); only Yes closes. The
// caller reads or writes the file of chosenName after IDOK. The size is kept under
// "DLG_OPENSAVEFILTERED". The class is exported so that its callers outside the module (the
// host's `wkhost dialog open-save`) can run it; it has no launcher of its own.
#pragma once

#include "module/export.h"
#include "module/size_keeping_dialog.h"
#include "platform/hdcore/button_st.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/hdcore/resizer.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

class WK_API CDlgOpenSave : public CSizeKeepingDialog<> {
 public:
  static constexpr UINT IDD = 231;
  static constexpr int kNames = 1317;
  static constexpr int kDelete = 1087;
  static constexpr int kName = 1043;
  static constexpr int kSecondList = 1382;

  explicit CDlgOpenSave(CWnd* parent = nullptr) : CSizeKeepingDialog(IDD, parent) {}

  int saveMode = 0;
  Hd_StringArray firstList;
  Hd_StringArray secondList;
  Hd_String folder;
  Hd_String extension;
  Hd_String chosenName;

  Hd_String pathOf(const Hd_String& name) const { return folder + name + extension; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  const Hd_StringArray& shownList() const;
  void fillList();
  void selectionChanged();
  void deleteSelected();
  bool confirmOverwrite();

  CListBox names_;
  CButtonST delete_;
  CResizer resizer_;
};
