// The macro properties filter: which drawings are offered, how ticks narrow them, the merged
// rows a picker shows, and the properties file's failures.
#include "platform/hdcore/macro_props_filter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/hdcore/settings.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// Modules Plate (properties Bolts, Welds) and Stiffener (property Chamfer); EndPlate has a
// plate with bolts, FinPlate a plate with bolts and welds and a stiffener, Haunch nothing listed.
constexpr const char* kProperties =
    "module\tPLATE\tPlate\n"
    "property\tPlate\tBOLTS\tBolts\n"
    "property\tPlate\tWELDS\tWelds\n"
    "\n"
    "module\tSTIFF\tStiffener\n"
    "property\tSTIFF\tCHAMFER\tChamfer\n"
    "module\tUNUSED\tNobody has it\n"
    "macro\tEndPlate\tPLATE\tBOLTS\n"
    "macro\tFinPlate\tplate\tbolts\twelds\n"
    "macro\tFinPlate\tSTIFF\n";

// Uses the temporary folder as the library. It holds four drawings in Macros and the properties
// file from kProperties, in which Haunch and Splice list nothing.
class MacroPropsFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gSettings;
    gSettings.setLibDir(Hd_String(dir_.win()));
    for (const char* name : {"EndPlate", "FinPlate", "Haunch", "Splice"}) dir_.write(std::string("Macros/") + name + ".dwg", "{}");
    dir_.write("Macros/MacroProps.dat", kProperties);
  }
  void TearDown() override { gSettings = saved_; }

  Hd_String drawing(const wchar_t* name) const { return Hd_String(dir_.win(L"Macros\\" + std::wstring(name) + L".dwg")); }
  Hd_StringArray drawings(std::initializer_list<const wchar_t*> names) const {
    Hd_StringArray out;
    for (const wchar_t* n : names) out.append(drawing(n));
    return out;
  }
  // Builds the per-name offer flags. An empty array offers every name.
  static AcArray<bool> flags(std::initializer_list<bool> values) {
    AcArray<bool> out;
    for (bool v : values) out.append(v);
    return out;
  }
  Hd_StringArray filtered(const Hd_MacroPropsFilter& f) const {
    Hd_StringArray out;
    f.getFilteredMacros(out);
    return out;
  }

  wktest::TempDir dir_;
  Hd_Settings saved_;
};

TEST_F(MacroPropsFilterTest, OffersTheFlaggedNamesWhoseDrawingsExistInTheNamesOrder) {
  Hd_MacroPropsFilter f;
  // The flags run by position: Missing is flagged but has no drawing, FinPlate is not flagged, and
  // Splice is past the four flags.
  ASSERT_TRUE(f.initialize({L"Haunch", L"Missing", L"EndPlate", L"FinPlate", L"Splice"},
                           flags({true, true, true, false}), 96, 72));
  EXPECT_EQ(f.width(), 96);
  EXPECT_EQ(f.height(), 72);
  Hd_StringArray all;
  f.getAllDwgFiles(all);
  EXPECT_EQ(all, drawings({L"Haunch", L"EndPlate", L"Splice"})) << "a name past the flags is offered";
  // Every module and property starts ticked, so nothing is filtered out yet.
  EXPECT_EQ(filtered(f), all) << "everything is ticked at first";
}

TEST_F(MacroPropsFilterTest, ClearedModulesAndPropertiesDropTheMacrosThatHaveThem) {
  struct Case {
    const wchar_t* module;
    const wchar_t* property;  // null: the module itself
    std::initializer_list<const wchar_t*> passing;
  };
  // Module and property names match regardless of case. Clearing a module drops each macro that
  // uses it. Clearing a property drops only the macros that list that property.
  const Case cases[] = {
      {L"plate", nullptr, {L"Haunch", L"Splice"}},
      {L"PLATE", L"Welds", {L"EndPlate", L"Haunch", L"Splice"}},
      {L"PLATE", L"BOLTS", {L"Haunch", L"Splice"}},
      {L"STIFF", nullptr, {L"EndPlate", L"Haunch", L"Splice"}},
      {L"STIFF", L"CHAMFER", {L"EndPlate", L"FinPlate", L"Haunch", L"Splice"}},  // FinPlate lists no chamfer
  };
  for (const Case& c : cases) {
    Hd_MacroPropsFilter f;
    // An empty flag array offers all four drawings.
    ASSERT_TRUE(f.initialize({L"EndPlate", L"FinPlate", L"Haunch", L"Splice"}, AcArray<bool>(), 64, 64));
    EXPECT_TRUE(c.property == nullptr ? f.setModuleStatus(c.module, false)
                                      : f.setModulePropStatus(c.module, c.property, false));
    EXPECT_EQ(filtered(f), drawings(c.passing)) << c.module << " " << (c.property ? c.property : L"");
    // Ticked again, everything passes again.
    EXPECT_TRUE(c.property == nullptr ? f.setModuleStatus(c.module, true) : f.setModulePropStatus(c.module, c.property, true));
    // Ticking again restores all four, so clearing is not permanent.
    EXPECT_EQ(filtered(f).length(), 4);
  }
  Hd_MacroPropsFilter f;
  f.initialize({L"EndPlate"}, AcArray<bool>(), 64, 64);
  // Unknown module or property names return false and change nothing.
  EXPECT_FALSE(f.setModuleStatus(L"NOSUCH", false));
  EXPECT_FALSE(f.setModulePropStatus(L"PLATE", L"NOSUCH", false));
  EXPECT_FALSE(f.setModulePropStatus(L"NOSUCH", L"BOLTS", false));
  EXPECT_EQ(filtered(f), drawings({L"EndPlate"}));
}

TEST_F(MacroPropsFilterTest, MergedRowsShowWhatTheOfferedMacrosUseWithTheirTicks) {
  Hd_MacroPropsFilter f;
  ASSERT_TRUE(f.initialize({L"EndPlate", L"FinPlate"}, AcArray<bool>(), 64, 64));
  // The unticked welds show as false in the states below.
  f.setModulePropStatus(L"PLATE", L"WELDS", false);
  Hd_Array<Hd_StringArray> keys, texts;
  Hd_Array<AcArray<bool>> states;
  ASSERT_TRUE(f.getMergedProperties(keys, texts, states));
  // Each row starts with a module key followed by its property keys. texts and states run parallel
  // to keys.
  EXPECT_EQ(keys, (Hd_Array<Hd_StringArray>{{L"PLATE", L"BOLTS", L"WELDS"}, {L"STIFF"}}))
      << "no chamfer and no unused module: no offered macro has them";
  EXPECT_EQ(texts, (Hd_Array<Hd_StringArray>{{L"Plate", L"Bolts", L"Welds"}, {L"Stiffener"}}));
  ASSERT_EQ(states.length(), 2);
  EXPECT_EQ(states[0], flags({true, true, false}));
  EXPECT_EQ(states[1], flags({true}));

  // Only EndPlate offered: its plate with bolts alone.
  ASSERT_TRUE(f.initialize({L"EndPlate", L"FinPlate"}, flags({true, false}), 64, 64));
  ASSERT_TRUE(f.getMergedProperties(keys, texts, states));
  EXPECT_EQ(keys, (Hd_Array<Hd_StringArray>{{L"PLATE", L"BOLTS"}}));
  EXPECT_EQ(states[0], flags({true, true})) << "initialize ticks everything again";

  // Haunch lists no modules. The call returns false and leaves all three arrays empty.
  ASSERT_TRUE(f.initialize({L"Haunch"}, AcArray<bool>(), 64, 64));
  EXPECT_FALSE(f.getMergedProperties(keys, texts, states)) << "nothing to show";
  EXPECT_TRUE(keys.isEmpty());
  EXPECT_TRUE(texts.isEmpty());
  EXPECT_TRUE(states.isEmpty());
}

TEST_F(MacroPropsFilterTest, AMalformedOrMissingPropertiesFileLeavesNoFilterAndEveryMacroPasses) {
  // Each text breaks the file in its own way, and each failure is checked separately.
  const char* malformed[] = {
      "module\tPLATE\n",                                      // too short
      "shape\tPLATE\tPlate\n",                                // unknown kind
      "property\tPLATE\tBOLTS\tBolts\n",                      // a property before its module
      "module\tPLATE\tPlate\nmacro\tEndPlate\tPLATE\tNUTS\n",  // an undeclared property
      "module\tPLATE\tPlate\nmodule\tplate\tTwice\n",         // a module declared twice
      "module\tPLATE\tPl\\qate\n",                            // a bad escape
  };
  for (const char* text : malformed) {
    dir_.write("Macros/MacroProps.dat", text);
    Hd_MacroPropsFilter f;
    // A failed initialize leaves no filter: the merged rows and status changes fail, and every
    // offered macro passes.
    EXPECT_FALSE(f.initialize({L"EndPlate", L"FinPlate"}, AcArray<bool>(), 64, 64)) << text;
    Hd_Array<Hd_StringArray> keys, texts;
    Hd_Array<AcArray<bool>> states;
    EXPECT_FALSE(f.getMergedProperties(keys, texts, states)) << text;
    EXPECT_FALSE(f.setModuleStatus(L"PLATE", false)) << text;
    EXPECT_EQ(filtered(f), drawings({L"EndPlate", L"FinPlate"})) << text;
  }
  std::filesystem::remove(dir_.host() / "Macros/MacroProps.dat");
  Hd_MacroPropsFilter f;
  // A missing properties file is not an error. It means no filter at all.
  EXPECT_TRUE(f.initialize({L"EndPlate"}, AcArray<bool>(), 64, 64)) << "no file: no filter, not a failure";
  EXPECT_EQ(filtered(f), drawings({L"EndPlate"}));
}

}  // namespace
