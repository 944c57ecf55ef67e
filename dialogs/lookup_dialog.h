// CDlgLookup (template 244): the criteria of a look-up in the drawing, edited on a copy of a
// GvLookUpDlgData. Its launcher StartDlgLookUp copies the record in and, after OK, back.
//
// - Five editable combo boxes (1384, 1386, 1387, 1389, 1391) show the record's texts in their edit
//   parts and its proposals in their lists; what the user typed or chose comes back as the text,
//   the proposals come back as they went in.
// - Two choice lists (1398, 1393) offer fixed texts of the language tables; the record holds the
//   position of the chosen text, -1 for none. Both lists keep the order of their texts (they are
//   not sorted), so a stored position names the same choice in every language.
// - Radios 1396 / 1397 give option 0 / 1; check box 1394 is enabled only while 1396 is selected
//   and keeps (and returns) its state while disabled.
// - OK stores everything with action 0; the show-all button (3) stores everything with action 2
//   and also ends with IDOK; Cancel stores nothing.
#pragma once

#include "module/export.h"
#include "module/record_dialog.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

class WK_API GvLookUpDlgData {
 public:
  enum Action { kClosedWithOk = 0, kShowAll = 2 };

  GvLookUpDlgData() = default;
  virtual ~GvLookUpDlgData();
  GvLookUpDlgData(const GvLookUpDlgData&) = default;
  GvLookUpDlgData& operator=(const GvLookUpDlgData&) = default;
  bool operator==(const GvLookUpDlgData&) const = default;

  Hd_String firstText;
  Hd_StringArray firstProposals;
  Hd_String secondText;
  Hd_StringArray secondProposals;
  Hd_String thirdText;
  Hd_StringArray thirdProposals;
  Hd_String fourthText;
  Hd_StringArray fourthProposals;
  int firstChoice = 2;  // position in list 1398, -1 none
  Hd_String fifthText;
  Hd_StringArray fifthProposals;
  int secondChoice = 0;  // position in list 1393, -1 none
  int option = 0;        // 0 radio 1396, 1 radio 1397
  bool check = false;    // check box 1394
  int action = kClosedWithOk;
};

class CDlgLookup : public CRecordDialog<GvLookUpDlgData, 244> {
 public:
  // Controls.
  static constexpr int kFirst = 1384, kSecond = 1386, kThird = 1387, kFourth = 1389, kFifth = 1391;
  static constexpr int kFirstChoice = 1398, kSecondChoice = 1393;
  static constexpr int kOptionFirst = 1396, kOptionSecond = 1397, kCheck = 1394;
  static constexpr int kShowAll = 3;

  using CRecordDialog::CRecordDialog;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void applyEnabling();
  void store();
};

WK_API bool StartDlgLookUp(GvLookUpDlgData& data);
