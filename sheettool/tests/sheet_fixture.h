// Test support of the sheet tool: a modeless window holding one grid over a placeholder, for
// the parts that work on a grid without a dialog of their own (print settings in a sheet).
#pragma once

#include <memory>

#include "components/hd_spread.h"
#include "module/testing/module_test.h"
#include "platform/ui/ui.h"

namespace wktest {

class GridHost : public CDialog {
 public:
  static constexpr int IDD = 9620;
  static constexpr int IDC_GRID = 1196;
  GridHost() : CDialog(IDD) {}
  Hd_Spread grid;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    grid.attachToDlgItem(this, IDC_GRID, true);
    return TRUE;
  }
};

inline const ui::TemplateRegistration gridHostTemplate(L"SheetToolTest", ui::DialogTemplate{
    .id = GridHost::IDD, .style = WS_POPUP | WS_CAPTION, .cx = 200, .cy = 120, .caption = L"Grid",
    .items = {ui::control(GridHost::IDC_GRID, L"", L"Static", WS_CHILD | WS_VISIBLE, 5, 5, 190, 110)}});

class SheetToolTest : public ModuleTest {
 protected:
  // A new host window with a created grid of `cols` x `rows`.
  Hd_Spread& newGrid(int cols = 3, int rows = 3) {
    hosts_.push_back(std::make_unique<GridHost>());
    GridHost& host = *hosts_.back();
    EXPECT_TRUE(host.Create(GridHost::IDD, nullptr));
    EXPECT_TRUE(host.grid.created);
    host.grid.setMaxCols(cols, false);
    host.grid.setMaxRows(rows);
    return host.grid;
  }
  void TearDown() override {
    for (auto& h : hosts_)
      if (::IsWindow(h->m_hWnd)) h->DestroyWindow();
    hosts_.clear();
    ModuleTest::TearDown();
  }

 private:
  std::vector<std::unique_ptr<GridHost>> hosts_;
};

}  // namespace wktest
