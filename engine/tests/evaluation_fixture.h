// The fixture of the evaluation tests: the module started as the host starts it, a library folder
// of the test's own (the example profile tables loaded), the engine tests' drawing with an open
// transaction and a standards record for its macro, message boxes recorded and answered with
// their default button, and the evaluation reports collected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/evaluation_chain.h"
#include "engine/standards_data.h"
#include "engine/dialog_pool.h"
#include "module/testing/module_test.h"
#include "platform/cad/extension_loader.h"
#include "platform/cad/main_window.h"
#include "platform/cad/transaction.h"
#include "platform/hdcore/drawing.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/hdcore/tests/test_drawing.h"
#include "platform/ui/driver.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"
#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace wktest {

// Collects what evaluations report.
class Reports : public Hd_EvaluationObserver {
 public:
  void equation(const Hd_EquationReport& r) override { equations.push_back(r); }
  void scanned(int depth, const Hd_String&, const Hd_Array<Hd_EvaluationCell>& cells) override {
    if (depth == 0) scannedCells = cells;
  }
  void failure(int depth, const Hd_String& file, const Hd_String& reason) override {
    failures.push_back({depth, file, reason});
  }
  void finished(int depth, const Hd_String&, const Hd_Array<Hd_EvaluationCell>& cells, bool) override {
    if (depth == 0) lastCells = cells;
  }

  struct Failure {
    int depth;
    Hd_String file;
    Hd_String reason;
  };
  std::vector<Hd_EquationReport> equations;
  std::vector<Failure> failures;
  Hd_Array<Hd_EvaluationCell> scannedCells;
  Hd_Array<Hd_EvaluationCell> lastCells;
};

class EvaluationTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    user_.emplace([this](const std::wstring& line) { messages_.push_back(line); });
    previous_ = hd::setEvaluationObserver(&reports_);
    win::createFolder(dir_.win(L"Connection Standards"));
    gSectionTables.loadFromFolder(exampleLibrary() + L"prof\\");
    tr_ = std::make_unique<AcTransaction>();
    macro_ = drawing_.addMacro(testMacro(), testRecord());
    ASSERT_EQ(macro_->openRecord(tr_.get(), AcDb::kForWrite, record_), Acad::eOk);
  }
  void TearDown() override {
    hd::setEvaluationObserver(previous_);
    gWkDlgsMgr.destroyAll();
    user_.reset();
    ModuleTest::TearDown();
  }

  // A macro-mode record for the drawing's macro under `macroName`.
  GvDlgStandardsData macroRecord(const Hd_String& file, const Hd_String& macroName) {
    GvDlgStandardsData data;
    EXPECT_EQ(data.initialize(macro_, file, macroName, record_), Acad::eOk);
    data.transaction = tr_.get();
    return data;
  }
  const Hd_Module* module(const Hd_String& name) const {
    for (const Hd_Module& m : macro_->content().modules) {
      if (m.name.equal(name, false)) return &m;
    }
    return nullptr;
  }

  const TempDir& dir_ = library();
  Hd_Drawing& drawing_ = drawing();
  std::unique_ptr<AcTransaction> tr_;
  Hd_DbMacro* macro_ = nullptr;
  MacroData* record_ = nullptr;
  Reports reports_;
  std::vector<std::wstring> messages_;  // "[icon] caption: text"

 private:
  // Message boxes of the evaluation are answered with their default button and recorded.
  std::optional<ui::UnattendedUser> user_;
  Hd_EvaluationObserver* previous_ = nullptr;
};

}  // namespace wktest
