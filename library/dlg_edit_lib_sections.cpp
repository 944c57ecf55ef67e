/*
 * Builds a three-page section library editor over one copy of the library record. OnInitDialog
 * binds the group, type and values pages to that record and creates them inside the tab control.
 * OnNotify and showPage switch between the pages. OnSize and placePages keep the pages fitted
 * below the tab row. Opening the type page first stores the group page's edits, so the type page
 * sees current groups. OnOK runs the values page's confirmation before storing groups and types.
 */
#include "library/dlg_edit_lib_sections.h"

#include "module/launcher.h"
#include "platform/hdcore/language_texts.h"

namespace {

constexpr int kTabTexts[3] = {755, 756, 757};
constexpr wchar_t kSizeKey[] = L"DLG_EDIT_SECTIONLIB";

}  // namespace

void CDlgEditLibSections::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, kTabs, tabs_); }

BOOL CDlgEditLibSections::OnInitDialog() {
  CDialog::OnInitDialog();
  record_.GetAvailableFiles();
  for (int i = 0; i < 3; ++i) tabs_.InsertItem(i, dialString(kTabTexts[i]).c_str());
  groups_.bind(&record_);
  types_.bind(&record_);
  // Binding comes before Create, so each page already holds the record (and the values page the
  // profile) when its window is made.
  values_.bind(&record_, profile_);
  groups_.Create(CTabEditLibGroups::IDD, &tabs_);
  types_.Create(CTabEditLibTypes::IDD, &tabs_);
  values_.Create(CTabEditLibValues::IDD, &tabs_);

  layout_.registerParent(this);
  layout_.setAnchors(kTabs, AnchorLayout::kStretch, AnchorLayout::kStretch);
  for (int id : {IDOK, IDCANCEL}) layout_.setAnchors(id, AnchorLayout::kMove, AnchorLayout::kMove);
  placePages();
  keepSize(kSizeKey);

  // A given profile opens the values page (tab 2); with no profile the editor opens on the group
  // page (tab 0).
  const int first = profile_.isEmpty() ? 0 : 2;
  tabs_.SetCurSel(first);
  showPage(first);
  return TRUE;
}

void CDlgEditLibSections::placePages() {
  // OnSize can arrive before the tab control or the pages have windows; the checks here and in the
  // loop skip placing until they exist.
  if (tabs_.m_hWnd == nullptr) return;
  // Below the tab row, 2 units below the tabs and 3 short of the right edge.
  CRect item, client;
  tabs_.GetItemRect(0, &item);
  tabs_.GetClientRect(&client);
  const int x = item.left;
  const int y = item.bottom + 2;
  for (CDialog* page : {static_cast<CDialog*>(&groups_), static_cast<CDialog*>(&types_), static_cast<CDialog*>(&values_)}) {
    if (page->m_hWnd != nullptr) page->MoveWindow(x, y, client.Width() - x - 3, client.Height() - y - 2);
  }
}

void CDlgEditLibSections::OnSize(UINT type, int cx, int cy) {
  CSizeKeepingDialog::OnSize(type, cx, cy);
  layout_.apply();
  placePages();
}

void CDlgEditLibSections::showPage(int tab) {
  groups_.ShowWindow(SW_HIDE);
  types_.ShowWindow(SW_HIDE);
  values_.ShowWindow(SW_HIDE);
  switch (tab) {
    case 0:
      groups_.ShowWindow(SW_SHOW);
      break;
    case 1:
      // Groups are stored before the type page refreshes, so its group combo lists the groups as
      // they were just edited.
      groups_.store();
      types_.refreshGroups();
      types_.refreshTables(values_.tables());
      types_.ShowWindow(SW_SHOW);
      break;
    case 2:
      values_.ShowWindow(SW_SHOW);
      break;
    default:
      break;
  }
}

BOOL CDlgEditLibSections::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header != nullptr && header->idFrom == static_cast<UINT_PTR>(kTabs) && header->code == TCN_SELCHANGE) {
    showPage(tabs_.GetCurSel());
    return TRUE;
  }
  return CSizeKeepingDialog::OnNotify(wParam, lParam, result);
}

void CDlgEditLibSections::OnOK() {
  // When the values page declines, the dialog stays open and nothing is stored.
  if (!values_.confirmPendingChanges()) return;
  groups_.store();
  types_.store();
  EndDialog(IDOK);
}

bool StartDlgEditLibSections(DlgEditLibData& data, const Hd_String& profile) {
  return runRecordDialog<CDlgEditLibSections>(data, kSwitch, profile);
}
