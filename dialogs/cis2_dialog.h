// CDlgCis2 (template 254): the options of a CIS/2 exchange, edited on a copy of a GvDlgCis2Data.
// Its launcher StartDlgCis2Info copies the record in and, after OK, back.
//
// - Radios 1420 / 1421 choose the first or the second mode. The options under the second mode
//   (check boxes 1424, 1427, the hidden 1425, radios 1426 / 1428) are enabled only while 1421 is
//   selected; disabled, they keep and return the states they show.
// - Button 1423 edits the profile-name translation table "CIS2ProfNames.dat" of the library folder
//   in the core's editor (platform/hdcore/section_translation.h), in either mode, without
//   touching the record. A file that exists but cannot be read is reported (text 1742 and the
//   path) and neither opened in the editor nor replaced.
#pragma once

#include "module/export.h"
#include "module/record_dialog.h"

class WK_API GvDlgCis2Data {
 public:
  GvDlgCis2Data() = default;
  virtual ~GvDlgCis2Data();
  GvDlgCis2Data(const GvDlgCis2Data&) = default;
  GvDlgCis2Data& operator=(const GvDlgCis2Data&) = default;
  bool operator==(const GvDlgCis2Data&) const = default;

  bool firstMode = true;     // radio 1420 (else 1421)
  bool firstCheck = true;    // check box 1424
  bool option = false;       // radio 1428 (else 1426)
  bool secondCheck = false;  // check box 1425 (never shown)
  bool thirdCheck = false;   // check box 1427
};

class CDlgCis2 : public CRecordDialog<GvDlgCis2Data, 254> {
 public:
  static constexpr int kFirstMode = 1420, kSecondMode = 1421;
  static constexpr int kFirstCheck = 1424, kSecondCheck = 1425, kThirdCheck = 1427;
  static constexpr int kOptionOff = 1426, kOptionOn = 1428;
  static constexpr int kTranslations = 1423;
  static constexpr int kHeading = 1422;
  static constexpr const wchar_t* kTranslationFile = L"CIS2ProfNames.dat";

  using CRecordDialog::CRecordDialog;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void applyEnabling();
  void editTranslations();
};

WK_API bool StartDlgCis2Info(GvDlgCis2Data& data);
