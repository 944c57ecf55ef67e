// CDlgEditLibSections: the section library editor (template 209, resizable, size kept under
// "DLG_EDIT_SECTIONLIB"): three pages in tab control 8097 over one copy of the section library
// record — groups (CTabEditLibGroups), types (CTabEditLibTypes) and the profile values tables
// (CTabEditLibValues).
//
// It opens on the values page when a qualified profile name is given (that table current and
// that row active), else on the group page. Switching to the type page stores the current group
// first and refreshes the type page's group and table combos. OK asks about unsaved table
// changes (Cancel there keeps the dialog open), stores the current group and type and ends with
// IDOK; Cancel leaves the caller's record alone. Table files are written by the values page as
// the user works, whatever the end.
//
// StartDlgEditLibSections(data, profile) runs it with runRecordDialog: true on OK, when `data`
// holds the edited groups and types (and the file lists GetAvailableFiles found).
#pragma once

#include "components/anchor_layout.h"
#include "library/tab_edit_lib_groups.h"
#include "library/tab_edit_lib_types.h"
#include "library/tab_edit_lib_values.h"
#include "module/export.h"
#include "module/record_dialog.h"
#include "module/size_keeping_dialog.h"
#include "platform/hdcore/section_library.h"
#include "platform/ui/controls.h"

class CDlgEditLibSections
    : public CRecordDialog<DlgEditLibData, 209, CSizeKeepingDialog<>> {
 public:
  static constexpr int kTabs = 8097;

  explicit CDlgEditLibSections(const Hd_String& profile = Hd_String(), CWnd* parent = nullptr)
      : CRecordDialog(parent), profile_(profile) {}

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void showPage(int tab);
  void placePages();

  Hd_String profile_;
  CTabCtrl tabs_;
  CTabEditLibGroups groups_;
  CTabEditLibTypes types_;
  CTabEditLibValues values_;
  AnchorLayout layout_;
};

WK_API bool StartDlgEditLibSections(DlgEditLibData& data, const Hd_String& profile);
