// The engine tests' fixture: the module fixture (a library folder of its own, settings restored
// afterwards) with the example profile tables loaded, a drawing built in code, an open
// transaction and a standards record for its macro.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/standards_data.h"
#include "module/testing/module_test.h"
#include "platform/cad/transaction.h"
#include "platform/hdcore/drawing.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/hdcore/tests/test_drawing.h"
#include "platform/win/files.h"
#include "platform/win/tests/temp_dir.h"

namespace wktest {

class EngineTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    win::createFolder(dir_.win(L"Connection Standards"));
    gSectionTables.loadFromFolder(exampleLibrary() + L"prof\\");
    reset();
  }

  // A fresh drawing, transaction and record.
  void reset() {
    tr_ = std::make_unique<AcTransaction>();
    drawing_.clear();
    macro_ = drawing_.addMacro(testMacro(), testRecord());
    ASSERT_EQ(macro_->openRecord(tr_.get(), AcDb::kForWrite, record_), Acad::eOk);
    data_ = GvDlgStandardsData();
    ASSERT_EQ(data_.initialize(macro_, L"EndPlate.gvs", L"EndPlate", record_), Acad::eOk);
    data_.transaction = tr_.get();
  }

  // Module-group mode for `group`.
  void useGroup(const Hd_String& group) {
    ASSERT_EQ(data_.initialize(macro_, L"EndPlate.gvs", Hd_String(L"Module.") + group, record_), Acad::eOk);
    data_.transaction = tr_.get();
  }

  const Hd_Module& module(const wchar_t* name) const {
    for (const Hd_Module& m : macro_->content().modules) {
      if (m.name == name) return m;
    }
    throw std::runtime_error("no such module");
  }
  MacroTabData& tab(const wchar_t* name) { return *record_->getTab(name); }
  std::string mapPath() const { return "Connection Standards/EndPlate.map"; }

  const TempDir& dir_ = library();
  Hd_Drawing& drawing_ = drawing();
  std::unique_ptr<AcTransaction> tr_;
  Hd_DbMacro* macro_ = nullptr;
  MacroData* record_ = nullptr;
  GvDlgStandardsData data_;
};

}  // namespace wktest
