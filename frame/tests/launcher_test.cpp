/*
 * Tests the record-dialog launcher, the nesting of resource scopes, and the modal macro and editor
 * launchers, with a scripted user answering each dialog.
 */
#include <gtest/gtest.h>

#include "frame/tests/frame_fixture.h"
#include "macrodlg/dlg_macro.h"
#include "module/dialog_templates.h"
#include "module/launcher.h"
#include "module/record_dialog.h"
#include "platform/ui/ui.h"

namespace {

using wktest::FrameTest;

struct NameRecord {
  std::wstring name;
  bool operator==(const NameRecord&) const = default;
};

// A template id and an edit-control id, registered for these tests alone by kNameTemplate.
constexpr int kTemplate = 9700;
constexpr int kNameEdit = 1000;

const ui::TemplateRegistration kNameTemplate(
    L"FrameTests", wk::okCancelTemplate({.id = kTemplate, .cx = 120, .cy = 50, .caption = L"Name"},
                                        {ui::editText(kNameEdit, 5, 5, 110, 12)}));

// A dialog on the record-dialog base that edits a record's name and notes which resources were
// current while it ran.
class CDlgName : public CRecordDialog<NameRecord, kTemplate> {
 public:
  HINSTANCE resourcesAtInit = nullptr;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    resourcesAtInit = AfxGetResourceHandle();
    lastResources = resourcesAtInit;
    SetDlgItemText(kNameEdit, record_.name);
    return TRUE;
  }
  // Only OnOK reads the edit text back into record_, so a cancelled dialog's text is dropped.
  void OnOK() override {
    GetDlgItemText(kNameEdit, record_.name);
    CDialog::OnOK();
  }
  // Static, so the test can read it without a dialog object.
  static inline HINSTANCE lastResources = nullptr;
};

TEST_F(FrameTest, LauncherCopiesBackOnlyOnOkAndSwitchesResourcesForItsDuration) {
  const HINSTANCE before = AfxGetResourceHandle();
  NameRecord rec{L"old"};
  // Queued before the launch: the next dialog of kTemplate gets "new" typed into it and OK
  // clicked.
  user().expectDialog(kTemplate).type(kNameEdit, L"new").click(IDOK);
  EXPECT_TRUE(runRecordDialog<CDlgName>(rec, kSwitch));
  EXPECT_EQ(rec.name, L"new");
  EXPECT_EQ(CDlgName::lastResources, gWkInstance);
  // The resources switched for the dialog are restored once the launcher returns.
  EXPECT_EQ(AfxGetResourceHandle(), before);

  user().expectDialog(kTemplate).type(kNameEdit, L"lost").click(IDCANCEL);
  // With kNoSwitch the dialog runs on the caller's resources, and the cancel keeps the earlier
  // name.
  EXPECT_FALSE(runRecordDialog<CDlgName>(rec, kNoSwitch));
  EXPECT_EQ(rec.name, L"new");
  EXPECT_EQ(CDlgName::lastResources, before);
}

TEST_F(FrameTest, ResourceScopesNestAndRestoreOnce) {
  const HINSTANCE outside = AfxGetResourceHandle();
  // The outside handle must differ from the module's, or the outer scope would have nothing to
  // switch.
  ASSERT_NE(outside, gWkInstance);
  {
    GvTempResourceScope outer;
    EXPECT_TRUE(outer.switched());
    EXPECT_EQ(AfxGetResourceHandle(), gWkInstance);
    {
      GvTempResourceScope inner;
      EXPECT_FALSE(inner.switched());
    }
    EXPECT_EQ(AfxGetResourceHandle(), gWkInstance);  // the inner scope did not restore
  }
  EXPECT_EQ(AfxGetResourceHandle(), outside);
}

TEST_F(FrameTest, ModalLaunchersOfTheMacroDialogAndTheEditor) {
  MacroData d;
  d.title = L"kept";
  user().expectDialog(CDlgMacro::IDD).click(IDCANCEL);
  StartDlgMacro(d);  // copied back whatever the result
  EXPECT_EQ(d.title, L"kept");

  EditConstrData e;
  e.macroName = L"M";
  user().expectDialog(8715).click(IDOK);
  EXPECT_TRUE(StartDlgEditConstrModal(e));
  user().expectDialog(8715).click(IDCANCEL);
  EXPECT_FALSE(StartDlgEditConstrModal(e));
  // Neither the accepted nor the cancelled editor writes into the caller's record.
  EXPECT_EQ(e.macroName, L"M");
}

}  // namespace
