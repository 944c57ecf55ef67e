/*
 * Tests the core's drawing model and what reads it. The model tests open macros in transactions,
 * use the module accessors that refuse bad values, merge member names and click flex-fix groups.
 * The file tests write and read drawings as JSON text and check the exact error each malformed
 * file gives, and they choose macros by name or handle. The section-table tests load tables from
 * the example library and from files in a temporary folder. The fixtures point the global settings
 * at the example library with English as work language, and SectionTables reloads gSectionTables
 * on both SetUp and TearDown so a language switch or an added table does not reach the next test.
 */
#include <gtest/gtest.h>

#include "platform/hdcore/tests/printers.h"

#include <string>

#include "platform/cad/transaction.h"
#include "platform/hdcore/drawing.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/tests/test_drawing.h"
#include "platform/win/files.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// Each test gets a fresh drawing with one macro built from the test macro and its record. The
// ASSERT stops the test when the macro could not be added.
class DrawingModel : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings.setLibDir(wktest::exampleLibrary());
    gSettings.workLanguage = L"EN";
    macro_ = drawing_.addMacro(wktest::testMacro(), wktest::testRecord());
    ASSERT_NE(macro_, nullptr);
  }
  // A file in the test's own temporary folder, as a Windows path.
  Hd_String path(const wchar_t* name) const { return Hd_String(dir_.win(name)); }

  wktest::TempDir dir_;
  Hd_Drawing drawing_;
  Hd_DbMacro* macro_ = nullptr;
};

TEST_F(DrawingModel, OpeningNeedsAnActiveTransactionAndAbortRestoresTheMacro) {
  Hd_Macro* m = nullptr;
  // Without a transaction a macro cannot be opened, not even for reading.
  EXPECT_EQ(macro_->open(nullptr, AcDb::kForRead, m), Acad::eInvalidInput);
  {
    AcTransaction tr;
    ASSERT_EQ(macro_->open(&tr, AcDb::kForWrite, m), Acad::eOk);
    // Written as "GEN_WIDTH" and read further down as "gen_width".
    ASSERT_EQ(m->setGenVarValue(L"GEN_WIDTH", 250), Acad::eOk);  // names ignore case
    MacroData* record = nullptr;
    ASSERT_EQ(macro_->openRecord(&tr, AcDb::kForWrite, record), Acad::eOk);
    record->busy = true;
    EXPECT_TRUE(tr.isOpenedForWrite(macro_->objectId()));
    // The abort must undo both the variable write and the record change, as the checks after the
    // block show.
    EXPECT_EQ(tr.abort(), Acad::eOk);
    EXPECT_EQ(macro_->open(&tr, AcDb::kForRead, m), Acad::eInvalidInput);  // ended
  }
  double v = 0;
  EXPECT_EQ(macro_->content().getGenVarValue(L"gen_width", v), Acad::eOk);
  // 200 is the value from before the aborted write of 250.
  EXPECT_EQ(v, 200);
  EXPECT_FALSE(macro_->record().busy);
  {
    AcTransaction tr;
    ASSERT_EQ(macro_->open(&tr, AcDb::kForWrite, m), Acad::eOk);
    m->setGenVarValue(L"gen_width", 260);
  }  // a transaction that goes out of scope keeps its changes
  EXPECT_EQ(macro_->content().getGenVarValue(L"gen_width", v), Acad::eOk);
  EXPECT_EQ(v, 260);
}

// In these accessors, the bool argument set to false writes the value and set to true reads it
// back, as the paired calls below show.
TEST_F(DrawingModel, ModuleAccessorsChangeTheModelAndRefuseBadValues) {
  AcTransaction tr;
  Hd_Macro* m = nullptr;
  ASSERT_EQ(macro_->open(&tr, AcDb::kForWrite, m), Acad::eOk);
  Hd_StringArray names;
  // Groups are found whatever the case of the group name.
  ASSERT_EQ(m->getModuleNamesOfGroup(L"stiffeners", names), Acad::eOk);
  EXPECT_EQ(names, (Hd_StringArray{L"StiffTop", L"StiffBottom"}));
  ASSERT_EQ(m->getModuleNamesOfGroup(L"Plate", names), Acad::eOk);
  EXPECT_EQ(names, (Hd_StringArray{L"Plate"}));
  Hd_Module* plate = nullptr;
  ASSERT_EQ(m->openModule(L"Plate", 0, plate), Acad::eOk);
  // There is one "Plate" module, so index 1 is not found.
  EXPECT_EQ(m->openModule(L"Plate", 1, plate), Acad::eKeyNotFound);

  Hd_String value = L"17.25";
  EXPECT_EQ(plate->getSetConstrVarValue(L"t", value, false), Acad::eOk);
  value = L"";
  EXPECT_EQ(plate->getSetConstrVarValue(L"t", value, true), Acad::eOk);
  EXPECT_EQ(value, L"17.25");
  // Empty text, letters and a lone minus sign are refused. The value stays at 17.25, as the check
  // after the loop shows.
  for (const wchar_t* bad : {L"", L"abc", L"-"}) {
    value = bad;
    EXPECT_EQ(plate->getSetConstrVarValue(L"t", value, false), Acad::eInvalidInput) << bad;
  }
  EXPECT_EQ(plate->variables[0].value, 17.25);

  Hd_StringArray dialogVars;
  Hd_Array<int> shown;
  Hd_Array<int> input;
  // Three parallel arrays, one entry per variable: the name, whether it is shown, and whether it
  // is input.
  plate->getDialogVariables(dialogVars, shown, input);
  EXPECT_EQ(dialogVars, (Hd_StringArray{L"t", L"height", L"edge", L"hidden"}));
  EXPECT_EQ(shown, (Hd_Array<int>{1, 1, 0, 0}));
  EXPECT_EQ(input, (Hd_Array<int>{1, 0, 1, 0}));

  Hd_CutConstraint* cut = plate->getCutConstraint(L"beamcut");
  ASSERT_NE(cut, nullptr);
  // The fifth entry is removed from both parallel arrays. Index 4 is refused afterwards while
  // index 8 still works.
  cut->kinds.removeAt(4);
  cut->values.removeAt(4);
  double d = 1.5;
  EXPECT_EQ(cut->getSetCutValue(4, d, false), Acad::eInvalidInput);  // not supported any more
  EXPECT_EQ(cut->getSetCutValue(8, d, false), Acad::eOk);
  // `d` is set to 0 before the read, so getting 1.5 back shows the value was read and not left
  // over.
  EXPECT_EQ(cut->getSetCutValue(8, d = 0, true), Acad::eOk);
  EXPECT_EQ(d, 1.5);

  Hd_Module* bolts = nullptr;
  ASSERT_EQ(m->openModule(L"Bolts", 0, bolts), Acad::eOk);
  value = L"4";
  // The count goes to the second of the pattern's two directions. The pattern is found by name in
  // any case.
  EXPECT_EQ(bolts->getSetNrBolts(L"Main", value, false, false), Acad::eOk);
  EXPECT_EQ(bolts->findPattern(L"main")->nrBolts[1], 4);
  // Zero, a fraction and text are refused as bolt counts.
  for (const wchar_t* bad : {L"0", L"2.5", L"x"}) {
    value = bad;
    EXPECT_EQ(bolts->getSetNrBolts(L"Main", value, false, true), Acad::eInvalidInput) << bad;
  }
  EXPECT_EQ(bolts->getSetNrBolts(L"Extra", value = L"2", false, false), Acad::eInvalidInput);  // one direction
  bool reverse = false;
  // The reverse flag reads as true for the "Main" pattern.
  EXPECT_EQ(bolts->getSetBoltPatternReverses(*bolts->findPattern(L"Main"), reverse, true, false), Acad::eOk);
  EXPECT_TRUE(reverse);
}

TEST_F(DrawingModel, MemberGroupsMergeTheirNames) {
  // A copy of module 4, so the changes below never reach the macro itself.
  Hd_Module haunch = macro_->content().modules[4];
  Hd_ProfPlacement second = haunch.placements[0];
  // The appended copy of the first placement lies in the same group, so the group first has one
  // name, "Haunch flange".
  haunch.placements.append(second);
  Hd_MemberProps props;
  ASSERT_EQ(haunch.getMergedPropsOfGroup(L"Flange", props), Acad::eOk);
  EXPECT_EQ(props.name, L"Haunch flange");
  haunch.placements.last().memberName = L"Other";
  ASSERT_EQ(haunch.getMergedPropsOfGroup(L"flange", props), Acad::eOk);
  // Once the names in the group differ, the merged name is the language text 695.
  EXPECT_EQ(props.name, dialString(695));
  // Writing the mixed text back changes nothing; a real name goes to every placement.
  ASSERT_EQ(haunch.setMergedPropsOfGroup(L"Flange", props), Acad::eOk);
  EXPECT_EQ(haunch.placements.last().memberName, L"Other");
  props.name = L"Rib";
  ASSERT_EQ(haunch.setMergedPropsOfGroup(L"Flange", props), Acad::eOk);
  EXPECT_EQ(haunch.placements[0].memberName, L"Rib");
  EXPECT_EQ(haunch.placements.last().memberName, L"Rib");
  EXPECT_EQ(haunch.placements[1].memberName, L"");  // the unnamed placement is in no group
  // An empty group name matches no group.
  EXPECT_EQ(haunch.getMergedPropsOfGroup(L"", props), Acad::eKeyNotFound);
  Hd_String section;
  Hd_String material;
  // The named section and material of the group's placements.
  ASSERT_EQ(haunch.getNamedPrpl(L"Flange", section, material), Acad::eOk);
  EXPECT_EQ(section, L"HEA-HEA200");
  EXPECT_EQ(material, L"S355");
}

// Runs on a copy of the first tab, so the shared test record stays as it is.
TEST(MacroRecords, FlexFixClickFixesTheVariableAndKeepsOneFree) {
  MacroTabData tab = wktest::testRecord().tabs[0];
  Hd_String group;
  bool fixed = false;
  bool mixed = true;
  ASSERT_TRUE(tab.getFlexFixBtn(L"EDGE", group, fixed, mixed));
  EXPECT_EQ(group, L"Edges");
  EXPECT_FALSE(fixed);
  EXPECT_FALSE(mixed);
  // Fixing the only free entry frees the next one (wrapping round).
  ASSERT_TRUE(tab.flexFixBtnClicked(L"Edges", L"edge", false));
  // Fixing "edge" (entry 0) left entry 1 fixed, not entry 0.
  EXPECT_TRUE(tab.flexGroups[0].entries[1].fixed);
  EXPECT_FALSE(tab.flexGroups[0].entries[0].fixed);
  ASSERT_TRUE(tab.flexFixBtnClicked(L"Edges", L"edge", true));
  EXPECT_FALSE(tab.flexGroups[0].entries[1].fixed);
  // A variable outside the group, or an unknown group, is refused.
  EXPECT_FALSE(tab.flexFixBtnClicked(L"Edges", L"width", false));
  EXPECT_FALSE(tab.flexFixBtnClicked(L"Other", L"edge", false));
  EXPECT_FALSE(tab.getFlexFixBtn(L"width", group, fixed, mixed));
}

// Builds a drawing with two macros, a record with an id list, a cell and a cut, and a flag set. It
// writes the drawing to a file, reads it back, and expects an equal model and equal text.
TEST_F(DrawingModel, WrittenDrawingReadsBackEqual) {
  Hd_DbMacro* second = drawing_.addMacro(wktest::testMacro(), {}, AcDbObjectId(0x40));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(drawing_.addMacro(wktest::testMacro(), {}, AcDbObjectId(0x40)), nullptr);  // id in use
  drawing_.sheetDiagnostics = true;
  MacroData* record = nullptr;
  AcTransaction tr;
  ASSERT_EQ(macro_->openRecord(&tr, AcDb::kForWrite, record), Acad::eOk);
  record->objectIds.append(macro_->objectId());
  record->tabs[0].cells.append(MacroCell{});
  // Non-ASCII characters, quotes and a newline, so the writer has to escape them and the reader
  // has to undo it.
  record->tabs[0].cells[0].name = L"t \u00bf\u0192\u2022 \"q\"\n";
  record->tabs[0].cuts.append(MacroCutData{});
  record->tabs[0].cuts[0].name = L"BeamCut";
  record->tabs[0].cuts[0].index = 2;
  // The transaction ends before writing, so the changes above are part of the drawing that is
  // written.
  tr.end();
  Hd_String error;
  ASSERT_TRUE(drawing_.writeToFile(path(L"d.json"), error)) << error.toUtf8();
  Hd_Drawing back;
  ASSERT_TRUE(back.readFromFile(path(L"d.json"), error)) << error.toUtf8();
  EXPECT_TRUE(back.isEqual(drawing_));
  EXPECT_EQ(back.toText(), drawing_.toText());
  // A new macro after reading takes a handle above the ones read.
  EXPECT_EQ(back.addMacro(wktest::testMacro())->objectId().handle(), 0x41u);
}

// Several macros may share a name (connections of one kind); a user then names one by handle.
TEST(DrawingFile, ChoosingAMacroByNameOrHandleNeverPicksOneOfSeveralInSilence) {
  // Two macros share the name "EndPlate", with handles 0x2A and 0x30. A name therefore picks only
  // "Cleat", and handles pick any macro.
  Hd_Drawing drawing;
  Hd_Macro a;
  a.name = L"EndPlate";
  Hd_Macro b;
  b.name = L"Cleat";
  drawing.addMacro(a, {}, AcDbObjectId(0x2A));
  drawing.addMacro(b, {}, AcDbObjectId(0x2B));
  drawing.addMacro(a, {}, AcDbObjectId(0x30));
  struct Case {
    const wchar_t* asked;
    std::uint64_t handle;  // 0: none chosen
    const wchar_t* why;
  };
  // Names match in any case. "#" plus a hexadecimal handle in any case picks that macro. An
  // unknown name or handle, or a name shared by several macros, chooses none and explains why; for
  // a shared name the explanation lists every handle.
  const Case cases[] = {
      {L"cleat", 0x2B, L""},
      {L"#2b", 0x2B, L""},
      {L"#30", 0x30, L""},
      {L"#31", 0, L"no macro has the handle #31"},
      {L"Gusset", 0, L"no macro Gusset"},
      {L"endplate", 0, L"2 macros are named endplate (#2A, #30): name one by its handle, as #2A"},
  };
  for (const Case& c : cases) {
    Hd_String why;
    const Hd_DbMacro* m = drawing.chooseMacro(c.asked, why);
    // A null result is compared as handle 0, the table's "none chosen".
    EXPECT_EQ(m == nullptr ? 0u : m->objectId().handle(), c.handle) << Hd_String(c.asked).toUtf8();
    EXPECT_EQ(why, Hd_String(c.why)) << Hd_String(c.asked).toUtf8();
  }
  // Both read back: a written drawing is always readable.
  Hd_Drawing back;
  Hd_String error;
  // Shared names do not stop a drawing from being read back.
  ASSERT_TRUE(back.readFromText(drawing.toText(), error)) << error.toUtf8();
  EXPECT_TRUE(back.isEqual(drawing));
}

// The path is relative to the working directory. Equal text and bytes mean the example file is
// exactly what toText would write.
TEST(DrawingFile, ExampleDrawingIsInWrittenForm) {
  Hd_Drawing drawing;
  Hd_String error;
  ASSERT_TRUE(drawing.readFromFile(L"examples/drawing.json", error)) << error.toUtf8();
  ASSERT_EQ(drawing.length(), 2);
  EXPECT_EQ(drawing.findMacro(L"endplate")->objectId().handleText(), L"2A");
  std::string bytes;
  ASSERT_TRUE(win::readBytes(L"examples/drawing.json", bytes));
  EXPECT_EQ(drawing.toText(), bytes);
}

// Gives `part` n times in a row; it builds the expected path of the deep-nesting case.
std::string repeated(const std::string& part, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += part;
  return out;
}

// Each case reads bad text into a drawing that already holds a macro. The read must fail, and its
// error must contain the expected text: a line and column for syntax errors, otherwise a JSON
// Pointer path and a reason. The drawing must still be unchanged.
TEST(DrawingFile, MalformedFilesAreRefusedWithPlaceAndReasonAndChangeNothing) {
  // A valid start of a drawing that ends in ", ", so each case only appends its keys and the
  // closing brace.
  const std::string head = R"({"format": "WK drawing", "version": 1, )";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "line 1, column 1: not valid JSON"},
      {"{\"format\": \"WK drawing\",\n  \"version\": 1,,}", "line 2, column 16: not valid JSON"},
      {"[]", "/: expected an object, found array"},
      {R"({"version": 1})", "/format: missing"},
      {R"({"format": "other", "version": 1})", "/format: expected \"WK drawing\""},
      {R"({"format": "WK drawing", "version": 2})", "/version: this program reads version 1"},
      {head + R"("macros": {}})", "/macros: expected a list, found object"},
      {head + R"("colour": 1})", "/colour: unknown key"},
      {head + R"("macros": [{"id": "1"}]})", "/macros/0/name: missing"},
      {head + R"("macros": [{"name": ""}]})", "/macros/0/name: must not be empty"},
      {head + R"("macros": [{"name": "M", "id": "xyz"}]})", "/macros/0/id: expected an object handle"},
      {head + R"("macros": [{"name": "M", "id": "0"}]})", "/macros/0/id: the object handle 0 is the null id"},
      {head + R"("macros": [{"name": "M", "id": "A"}, {"name": "N", "id": "a"}]})",
       "/macros/1/id: the id A is used by an earlier macro"},
      {head + R"("macros": [{"name": "M", "modules": [{"name": "P", "kind": 1.5}]}]})",
       "/macros/0/modules/0/kind: expected a whole number, found number"},
      {head + R"("macros": [{"name": "M", "modules": [{"name": "P", "cuts": [{"name": "C", "offsets": [{"kind": 9, "value": 1}]}]}]}]})",
       "/macros/0/modules/0/cuts/0/offsets/0/kind: must be between 0 and 8, found 9"},
      {head + R"("macros": [{"name": "M", "modules": [{"name": "P", "cuts": [{"name": "C", "offsets": [{"kind": 2, "value": 1}, {"kind": 2, "value": 3}]}]}]}]})",
       "/macros/0/modules/0/cuts/0/offsets/1/kind: offset kind 2 is given twice"},
      {head + R"("macros": [{"name": "M", "modules": [{"name": "P", "patterns": [{"name": "B", "bolts": [2]}]}]}]})",
       "/macros/0/modules/0/patterns/0/bolts: expected a list of 2 values"},
      {head + R"("macros": [{"name": "M", "modules": [{"name": "P", "patterns": [{"name": "B", "kind": 283}]}]}]})",
       "/macros/0/modules/0/patterns/0/kind: must be between 281 and 282, found 283"},
      {head + R"("macros": [{"name": "M", "generalVariables": [{"name": "gen_a", "value": "12"}]}]})",
       "/macros/0/generalVariables/0/value: expected a number, found string"},
      {head + R"("macros": [{"name": "M", "generalVariables": [{"name": "gen_a", "value": 1e999}]}]})",
       "not valid JSON: number overflow parsing '1e999'"},
      {head + R"("macros": [{"name": "M", "record": {"tabs": [{"module": "P", "boltData": {"ids": [1, 2]}}]}}]})",
       "/macros/0/record/tabs/0/boltData/ids: expected a list of 5 values"},
      {head + R"("macros": [{"name": "M", "record": {"tabs": [{"caption": "P"}]}}]})",
       "/macros/0/record/tabs/0/module: missing"},
      {head + R"("macros": [{"name": "M", "record": {"tabs": [{"module": "P", "a/b~": 1}]}}]})",
       "/macros/0/record/tabs/0/a~1b~0: unknown key"},
      {head + "\"macros\": [{\"name\": \"\xff\"}]}", "not valid JSON"},
      // Limits a general JSON parser does not enforce.
      {head + R"("macros": [], "macros": []})", "/macros: the key is given twice"},
      {head + R"("macros": [{"name": "M", "n\u0061me": "N"}]})", "/macros/0/name: the key is given twice"},
      {head + R"("macros": []})" + std::string("\0{}", 3), "line 1, column 53: a NUL byte is not allowed"},
      {head + R"("macros": [{"name": "M", "record": )" + std::string(50000, '[') + std::string(50000, ']') +
           R"(, "x": 1}]})",
       "/macros/0/record" + repeated("/0", 61) + ": nested deeper than 64 levels"},
  };
  Hd_Drawing drawing;
  drawing.addMacro(wktest::testMacro(), wktest::testRecord());
  // The text from before the reads; each failed read must leave the drawing identical to it.
  const std::string before = drawing.toText();
  for (const Case& c : cases) {
    Hd_String error;
    EXPECT_FALSE(drawing.readFromText(c.text, error)) << c.text;
    // Only a substring has to match, so the position and wording around it may vary.
    EXPECT_NE(error.toUtf8().find(c.error), std::string::npos) << c.text.substr(0, 200) << "\n  gave: " << error.toUtf8();
    EXPECT_EQ(drawing.toText(), before) << c.text;
  }
  Hd_String error;
  // A file that cannot be read fails with the path followed by "cannot be read".
  EXPECT_FALSE(drawing.readFromFile(L"no such folder\\drawing.json", error));
  EXPECT_EQ(error, L"no such folder\\drawing.json: cannot be read");
  // Optional keys may be left out; macros without an id get handles above the explicit ones.
  ASSERT_TRUE(drawing.readFromText(head + R"("macros": [{"name": "A"}, {"name": "B", "id": "10"}]})", error))
      << error.toUtf8();
  // "A" has no id. It comes first, yet it gets 0x11, one above the explicit 0x10 given to "B".
  EXPECT_EQ(drawing.macroAt(0)->objectId().handle(), 0x11u);
  EXPECT_EQ(drawing.macroAt(1)->objectId().handle(), 0x10u);
}

// Reloads the global section tables from the example library on both sides of each test. Tests
// that switch the language or add tables therefore leave nothing behind.
class SectionTables : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings.setLibDir(wktest::exampleLibrary());
    gSettings.workLanguage = L"EN";
    gSectionTables.reload();
  }
  void TearDown() override {
    gSettings.workLanguage = L"EN";
    gSectionTables.reload();
  }
};

TEST_F(SectionTables, LibraryTablesAnswerNamesAndValues) {
  // The example library has five tables; the message lists them.
  EXPECT_EQ(gSectionTables.length(), 5) << "HEA, HEB, IPE, L, UPN";
  EXPECT_TRUE(gSectionTables.loadErrors().isEmpty());
  Hd_String s;
  ASSERT_EQ(gSectionTables.getUserName(L"HEA-HEA200", s), Acad::eOk);
  EXPECT_EQ(s, L"HEA 200");
  // After the language switch the user name comes from the German column, and no reload is needed.
  gSettings.workLanguage = L"DE";
  ASSERT_EQ(gSectionTables.getUserName(L"HEA-HEA200", s), Acad::eOk);
  EXPECT_EQ(s, L"HE 200 A");
  // Looking up the system name ignores the case of the user name.
  ASSERT_EQ(gSectionTables.getSystemName(L"he 200 a", s), Acad::eOk);
  EXPECT_EQ(s, L"HEA-HEA200");
  EXPECT_EQ(gSectionTables.getSystemName(L"HEM 200", s), Acad::eKeyNotFound);
  // The switched-off IPE100 is published too; the in-use column is not.
  ASSERT_EQ(gSectionTables.getSectionValue(L"IPE-IPE100", 0, s), Acad::eOk);
  EXPECT_EQ(s, L"100");
  ASSERT_EQ(gSectionTables.getSectionValue(L"IPE-IPE240", 3, s), Acad::eOk);
  EXPECT_EQ(s, L"9.8");
  // The table has six value columns (Height to Mass), numbered 0 to 5, so 6 is past the end.
  EXPECT_EQ(gSectionTables.getSectionValue(L"IPE-IPE240", 6, s), Acad::eInvalidIndex);
  EXPECT_EQ(gSectionTables.getSectionValue(L"IPE-IPE999", 0, s), Acad::eKeyNotFound);
  // A section name without its table prefix is not found.
  EXPECT_EQ(gSectionTables.getSectionValue(L"IPE240", 0, s), Acad::eKeyNotFound);
  Hd_StringArray columns;
  ASSERT_EQ(gSectionTables.getSectionColumnNames(L"HEA-HEA100", columns), Acad::eOk);
  EXPECT_EQ(columns, (Hd_StringArray{L"Height", L"Width", L"WebThickness", L"FlangeThickness", L"Radius", L"Mass"}));
  ASSERT_NE(gSectionTables.findTable(1), nullptr);
  EXPECT_EQ(gSectionTables.findTable(5), nullptr);
}

// A table added by hand is found by name in any case and by its file name. A second table with the
// same name is refused until the first is removed.
TEST_F(SectionTables, PublishingReplacesOnlyAfterRemoval) {
  const Hd_StringArray columns{L"SysName", L"English", L"Dutch", L"German", L"French", L"Korean", L"Thickness"};
  Hd_Array<Hd_StringArray> rows{Hd_StringArray{L"FL10", L"FL 10", L"", L"", L"", L"", L"10"}};
  // A name differing only in case counts as a duplicate. A column list with only "Name" is refused
  // as input.
  EXPECT_EQ(gSectionTables.addSectionTable(L"FLAT.pr", L"Prof\\flat.dwg", columns, rows), Acad::eOk);
  EXPECT_EQ(gSectionTables.addSectionTable(L"flat.pr", L"3", columns, rows), Acad::eDuplicateKey);
  EXPECT_EQ(gSectionTables.addSectionTable(L"X.pr", L"3", Hd_StringArray{L"Name"}, rows), Acad::eInvalidInput);
  // The lookup by file name matches "Prof\\flat.dwg" although the case differs.
  EXPECT_NE(gSectionTables.findTable(Hd_String(L"FLAT.DWG")), nullptr);
  Hd_String s;
  // The fifth language column counts because it is named "Korean".
  ASSERT_EQ(gSectionTables.getSectionValue(L"FLAT-FL10", 0, s), Acad::eOk);
  EXPECT_EQ(s, L"10");
  // After removal, a second removal of the same name is not found.
  EXPECT_EQ(gSectionTables.removeTable(L"Flat"), Acad::eOk);
  EXPECT_FALSE(gSectionTables.hasTable(L"FLAT"));
  EXPECT_EQ(gSectionTables.removeTable(L"Flat"), Acad::eKeyNotFound);
}

// Writes four table files. Good and NoTemplate load; NoColumns and BadEscape are refused and each
// gives one load error. NoTemplate's empty first line leaves it with an empty template.
TEST(SectionTableFiles, UnreadableTablesAreSkippedAndNamed) {
  wktest::TempDir dir;
  dir.write("prof/Good.pr", "1\nSysName\tI/O\tEnglish\tDutch\tGerman\tFrench\tWidth\nG1\t1\tG 1\t\t\t\t5\n");
  dir.write("prof/NoTemplate.pr", "\nSysName\tI/O\tEnglish\nN1\t0\tN 1\n");
  dir.write("prof/NoColumns.pr", "1\n");
  dir.write("prof/BadEscape.pr", "1\nSysName\tI/O\\q\n");
  // The library folder is saved first and restored at the end, followed by a reload, so the global
  // tables come from the example library again.
  const Hd_String saved = gSettings.libDir;
  gSettings.setLibDir(dir.win());
  gSectionTables.reload();
  EXPECT_EQ(gSectionTables.length(), 2);
  EXPECT_EQ(gSectionTables.loadErrors().length(), 2);
  ASSERT_NE(gSectionTables.findTableByName(L"NoTemplate"), nullptr);
  EXPECT_EQ(gSectionTables.findTableByName(L"NoTemplate")->sectionTemplate, L"");
  Hd_String s;
  // Good has four language columns, so column 0 is Width.
  ASSERT_EQ(gSectionTables.getSectionValue(L"Good-G1", 0, s), Acad::eOk);  // four languages
  EXPECT_EQ(s, L"5");
  gSettings.setLibDir(saved);
  gSectionTables.reload();
}

}  // namespace
