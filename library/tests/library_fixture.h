// The library's test fixture: the module's fixture with a "prof\" folder of tables of the test's
// own, the published section tables forgotten before and after, and a modeless host window with a
// grid and a combo box for the exchange tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "components/hd_spread.h"
#include "library/prof_values_table.h"
#include "module/testing/module_test.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/ui.h"

namespace libtest {

using Rows = Hd_Array<Hd_StringArray>;

inline constexpr int kHostTemplate = 9700;
inline constexpr int kHostGrid = 1196;
inline constexpr int kHostCombo = 1000;

// The column names of a table with five languages and the given value names.
inline Hd_StringArray columns(std::initializer_list<const wchar_t*> values) {
  Hd_StringArray out{L"SysName", L"I/O", L"English", L"Dutch", L"German", L"French", L"Korean"};
  for (const wchar_t* v : values) out.append(v);
  return out;
}

// A row with the same display name in every language.
inline Hd_StringArray row(const wchar_t* sys, const wchar_t* flag, const wchar_t* shown,
                          std::initializer_list<const wchar_t*> values) {
  Hd_StringArray out{sys, flag, shown, shown, shown, shown, shown};
  for (const wchar_t* v : values) out.append(v);
  return out;
}

// HEA with three profiles, the middle one switched off.
inline Hd_ProfValuesTable heaTable() {
  Hd_ProfValuesTable t;
  t.name = L"HEA";
  t.sectionTemplate = L"1";
  t.columnNames = columns({L"Height", L"Width"});
  t.rows = Rows{row(L"HEA100", L"1", L"HEA 100", {L"96", L"100"}), row(L"HEA120", L"0", L"HEA 120", {L"114", L"120"}),
                row(L"HEA140", L"1", L"HEA 140", {L"133", L"140"})};
  return t;
}

class LibraryTest : public wktest::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    gSectionTables.reload();
  }
  void TearDown() override {
    gSectionTables.reload();
    ModuleTest::TearDown();
  }

  // Writes a table file into the test's library as text.
  void writeTableText(const std::string& name, const std::string& text) const {
    library().write("prof/" + name + ".pr", text);
  }
  std::string tableText(const std::string& name) const { return library().read("prof/" + name + ".pr"); }
};

// A modeless window holding an Hd_Spread over a placeholder and a drop-down list combo box.
class HostWindow : public CDialog {
 public:
  HostWindow() : CDialog(kHostTemplate) { Create(kHostTemplate); }
  ~HostWindow() override {
    if (m_hWnd != nullptr) DestroyWindow();
  }
  Hd_Spread grid;
  CComboBox combo;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    grid.attachToDlgItem(this, kHostGrid, false);
    combo.SubclassDlgItem(kHostCombo, this);
    return TRUE;
  }
};

}  // namespace libtest
