// Object maps, mapping files and the two access modes against a drawing built in code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object_map.h"
#include "engine/tests/engine_fixture.h"
#include "engine/var_cell.h"
#include "engine/wk_mapping.h"
#include "platform/hdcore/language_texts.h"

namespace {

using wktest::EngineTest;

// Sets only the four fields that the tests vary; `usage` and `label` keep their defaults.
GvObjectMap makeMap(const wchar_t* sheetVar, const wchar_t* group, int type, const wchar_t* objectName) {
  GvObjectMap m;
  m.sheetVar = sheetVar;
  m.group = group;
  m.objectType = type;
  m.objectName = objectName;
  return m;
}

TEST(MappingStrings, ParseByPrefixInRecognitionOrder) {
  struct Case {
    const wchar_t* text;
    bool ok;
    const wchar_t* group;
    int type;
    const wchar_t* objectName;
  };
  // Cases use the form "group•Type name". Leading spaces before the type are allowed, e.g. "
  // CutRadius" gives type 11. A type with nothing after it gives an empty name, and the name runs
  // to the end of the text, spaces included. Type names are case sensitive ("distance" fails). A
  // missing bullet, or nothing after it, fails. A row with type 0 is expected to fail even though
  // its `ok` is true.
  const Case cases[] = {
      {L"Module\u2022Distance d1", true, L"Module", 1, L"d1"},
      {L"Module\u2022  CutRadius r", true, L"Module", 11, L"r"},
      {L"Module\u2022Distance", true, L"Module", 1, L""},
      {L"\u2022GenVar gen_a", true, L"", 2, L"gen_a"},
      {L"G\u2022CutOffsetX a b", true, L"G", 3, L"a b"},  // a type is a prefix; the name runs to the end
      {L"G\u2022PatternNrBolts2 Main", true, L"G", 17, L"Main"},
      {L"G\u2022MemberSectionSize 0;3", true, L"G", 15, L"0;3"},
      {L"G\u2022BoltsHoleOffset", true, L"G", 21, L""},
      {L"A\u2022B\u2022Distance x", true, L"A", 0, L""},  // the rest after the first bullet must name a type
      {L"Module Distance d1", false, L"", 0, L""},
      {L"G\u2022distance d", false, L"", 0, L""},
      {L"G\u2022", false, L"", 0, L""},
  };
  for (const Case& c : cases) {
    // Starts from a filled map so that a failed parse can be seen to leave the old values in
    // place.
    GvObjectMap m = makeMap(L"old", L"oldGroup", 5, L"oldName");
    const Acad::ErrorStatus es = m.getMappingFromStrs(L"w", c.text);
    // A case with type 0 counts as a failure whatever `es` says.
    const bool ok = es == Acad::eOk && c.type != 0;
    if (c.type == 0) {
      EXPECT_NE(es, Acad::eOk) << Hd_String(c.text).toUtf8();
    }
    if (!c.ok || c.type == 0) {
      // A failed parse keeps the map as it was.
      EXPECT_EQ(m.sheetVar, L"old");
      EXPECT_EQ(m.group, L"oldGroup");
      EXPECT_EQ(m.objectType, 5);
      continue;
    }
    // Every case marked ok with a nonzero type must parse.
    ASSERT_TRUE(ok) << Hd_String(c.text).toUtf8();
    // The sheet variable is taken from the first argument, not from the text.
    EXPECT_EQ(m.sheetVar, L"w");
    EXPECT_EQ(m.group, c.group);
    EXPECT_EQ(m.objectType, c.type);
    EXPECT_EQ(m.objectName, c.objectName);
  }
}

TEST(MappingStrings, EveryTypeWritesAndParsesBack) {
  for (int type = 1; type <= wk::kNrObjectTypes; ++type) {
    // Even types get an empty object name and odd types a name containing a space, so both survive
    // the round trip.
    const GvObjectMap m = makeMap(L"v", L"Grp", type, type % 2 == 0 ? L"" : L"obj name");
    Hd_String text;
    Hd_String sheetVar;
    ASSERT_EQ(m.setMappingToStrs(text, sheetVar), Acad::eOk);
    EXPECT_EQ(sheetVar, L"v");
    GvObjectMap back;
    ASSERT_EQ(back.getMappingFromStrs(sheetVar, text), Acad::eOk) << text.toUtf8();
    EXPECT_EQ(back.objectType, type) << text.toUtf8();
    EXPECT_EQ(back.objectName, m.objectName);
    EXPECT_EQ(back.isCompatible(m), Acad::eOk);
  }
  Hd_String text;
  Hd_String sheetVar;
  // Types 0 and 22 lie outside the range that can be written.
  EXPECT_EQ(makeMap(L"v", L"G", 0, L"x").setMappingToStrs(text, sheetVar), Acad::eInvalidInput);
  EXPECT_EQ(makeMap(L"v", L"G", 22, L"x").setMappingToStrs(text, sheetVar), Acad::eInvalidInput);
}

TEST(MappingStrings, MapFromArraysFindsTheCellsName) {
  GvVarCell cell;
  cell.name = L"b";
  GvObjectMap m;
  // The two arrays are parallel. "b" is at index 1, so "H•GenVar gen_y" is parsed and its group is
  // H.
  EXPECT_EQ(m.mapFromArrays({L"a", L"b"}, {L"G\u2022Distance x", L"H\u2022GenVar gen_y"}, cell), Acad::eOk);
  EXPECT_EQ(m.group, L"H");
  EXPECT_EQ(m.sheetVar, L"b");
  // The name's index has no string at that position.
  EXPECT_EQ(m.mapFromArrays({L"a", L"b"}, {L"G\u2022Distance x"}, cell), Acad::eInvalidInput);
  cell.name = L"c";
  // "c" is not among the names.
  EXPECT_EQ(m.mapFromArrays({L"a", L"b"}, {L"G\u2022Distance x", L"G\u2022Distance y"}, cell), Acad::eInvalidInput);
}

TEST(MappingCompare, CompatibilityAndOneWayEquality) {
  GvWkMapping a;
  a.mappedObjectsWrite().append(makeMap(L"w", L"Plate", 1, L"t"));
  a.mappedObjectsWrite().append(makeMap(L"n", L"Bolts", 16, L"Main"));
  GvWkMapping b;
  // These differ from a's maps only in letter case and order.
  b.mappedObjectsWrite().append(makeMap(L"n", L"BOLTS", 16, L"main"));  // compatibility ignores case
  b.mappedObjectsWrite().append(makeMap(L"w", L"plate", 1, L"T"));
  b.mappedObjectsWrite().append(makeMap(L"extra", L"Plate", 2, L"gen_a"));
  // `isEqual` looks for each of the receiver's maps in the argument. All of a's maps are in b, but
  // b's "extra" map is not in a.
  EXPECT_TRUE(a.isEqual(b));
  EXPECT_FALSE(b.isEqual(a));  // only own maps are looked for
  int count = -1;
  EXPECT_EQ(b.isCompatible(a, count), Acad::eOk);
  // This pair reports a count of 1.
  EXPECT_EQ(count, 1);
  int index = -1;
  // The sheet variable is left empty and the case differs, yet b's map at index 1 is still found.
  EXPECT_EQ(b.findCompatible(makeMap(L"", L"plate", 1, L"t"), index), Acad::eOk);
  EXPECT_EQ(index, 1);
  // The sheet variable is found only with its type's value type.
  EXPECT_EQ(a.findWkVar(L"w", GvDouble, index), Acad::eOk);
  EXPECT_EQ(a.findWkVar(L"w", GvString, index), Acad::eInvalidInput);
  // Type 16 is read as a string, not a double. "n" is a's map at index 1.
  EXPECT_EQ(a.findWkVar(L"n", GvString, index), Acad::eOk);
  EXPECT_EQ(index, 1);
  // With its type changed, b's "w" map no longer matches a's type-1 map.
  b.mappedObjectsWrite()[1].objectType = 3;
  EXPECT_FALSE(a.isEqual(b));
  GvWkMapping typeless;
  typeless.mappedObjectsWrite().append(makeMap(L"w", L"Plate", 0, L"t"));
  EXPECT_FALSE(typeless.isEqual(b));
}

class MappingFile : public EngineTest {
 protected:
  // Builds a mapping from the listed maps in order.
  GvWkMapping mapping(std::initializer_list<GvObjectMap> maps) {
    GvWkMapping m;
    for (const GvObjectMap& map : maps) m.mappedObjectsWrite().append(map);
    return m;
  }
  // Raw bytes of the map file, so encodings and separators can be compared exactly.
  std::string file() const { return dir_.read(mapPath()); }
};

TEST_F(MappingFile, HeaderAndOneMacroLineGiveOneMap) {
  // The line reads key "=" sheet variable, "ƒ", then the "group•Type name" text from the string
  // tests. The bytes are UTF-8, with \xe2\x80\xa2 being the bullet U+2022.
  dir_.write(mapPath(), "Mapping version 1.0\nM=w\xc6\x92G\xe2\x80\xa2" "Distance d\n");
  GvWkMapping m;
  ASSERT_EQ(m.getMappingFromFile(L"EndPlate.gvs", L"M"), Acad::eOk);
  ASSERT_EQ(m.mappedObjects().length(), 1);
  const GvObjectMap& map = m.mappedObjects()[0];
  EXPECT_EQ(map.sheetVar, L"w");
  EXPECT_EQ(map.group, L"G");
  EXPECT_EQ(map.objectType, 1);
  EXPECT_EQ(map.objectName, L"d");
  // The key lookup is case sensitive.
  EXPECT_EQ(m.getMappingFromFile(L"EndPlate.gvs", L"m"), Acad::eInvalidInput);  // keys match exactly
  // There is no map file for "Other".
  EXPECT_EQ(m.getMappingFromFile(L"Other.gvs", L"M"), Acad::eInvalidInput);    // no file
}

TEST_F(MappingFile, LinesAreReadEntryByEntry) {
  // Without a header; an entry without "ƒ" and one that does not parse are skipped.
  dir_.write(mapPath(),
             "A=x\xc6\x92G\xe2\x80\xa2GenVar gen_x\n"
             "M=a\xc6\x92P\xe2\x80\xa2" "Distance t\xc2\xbfno separator\xc2\xbf"
             "b\xc6\x92no bullet\xc2\xbf" "c\xc6\x92\xe2\x80\xa2GenVar gen_c=1\n");
  GvWkMapping m;
  // A sheet name without its extension still finds the file.
  ASSERT_EQ(m.getMappingFromFile(L"EndPlate", L"M"), Acad::eOk);
  // Line A is ignored. Of line M's four entries, which are split on \xc2\xbf (U+00BF), the ones
  // with no "ƒ" and with no bullet are dropped, leaving 2.
  ASSERT_EQ(m.mappedObjects().length(), 2);
  EXPECT_EQ(m.mappedObjects()[0].sheetVar, L"a");
  // Only the first '=' splits off the key, so "gen_c=1" keeps its "=1".
  EXPECT_EQ(m.mappedObjects()[1].objectName, L"gen_c=1");
  // A line with no '=' fails, and the maps read earlier are cleared too.
  EXPECT_EQ(m.initMappingFromLine(L"no key"), Acad::eInvalidInput);
  EXPECT_EQ(m.mappedObjects().length(), 0);
  dir_.write(mapPath(), "");
  m.mappedObjectsWrite().append(makeMap(L"w", L"G", 1, L"x"));
  ASSERT_EQ(m.getMappingFromFile(L"EndPlate.gvs", L"M"), Acad::eOk);  // a file without lines
  EXPECT_EQ(m.mappedObjects().length(), 0);
}

TEST_F(MappingFile, WritingAnEqualMappingLeavesTheFileUntouched) {
  const GvWkMapping m = mapping({makeMap(L"w", L"Plate", 1, L"t"), makeMap(L"n", L"Bolts", 16, L"Main")});
  ASSERT_EQ(m.setMappingToFile(L"EndPlate.gvs", L"EndPlate"), Acad::eOk);
  // Written as a version header plus one keyed line; entries are joined by U+00BF, and type 16 is
  // spelt "PatternNrBolts1".
  EXPECT_EQ(file(),
            "Mapping version 1.0\n"
            "EndPlate=w\xc6\x92Plate\xe2\x80\xa2" "Distance t\xc2\xbfn\xc6\x92" "Bolts\xe2\x80\xa2PatternNrBolts1 Main\n");
  const std::wstring path = dir_.win(L"Connection Standards\\EndPlate.map");
  // An old time is set first, so an untouched file shows up in its modification time as well as
  // its content.
  const win::FileTime old = 1'000'000'000'000'000'000;
  ASSERT_TRUE(win::setModificationTime(path, old));
  const std::string before = file();
  // Equal means: every own map is in the file's line; letter case of names does not count.
  const GvWkMapping same = mapping({makeMap(L"n", L"bolts", 16, L"main")});
  ASSERT_EQ(same.setMappingToFile(L"EndPlate.gvs", L"EndPlate"), Acad::eOk);
  EXPECT_EQ(file(), before);
  EXPECT_EQ(win::modificationTime(path), old);
}

TEST_F(MappingFile, AChangedMappingMovesTheMacrosLineToTheEnd) {
  dir_.write(mapPath(),
             "Mapping version 1.0\n"
             "EndPlate=w\xc6\x92Plate\xe2\x80\xa2" "Distance t\n"
             "Splice=s\xc6\x92" "A\xe2\x80\xa2" "Distance s\n"
             "EndPlate=stale\xc6\x92Plate\xe2\x80\xa2" "Distance t\n");
  const GvWkMapping m = mapping({makeMap(L"w", L"Plate", 1, L"height")});
  ASSERT_EQ(m.setMappingToFile(L"EndPlate.gvs", L"EndPlate"), Acad::eOk);
  // Both old EndPlate lines are dropped, including the stale duplicate. The Splice line keeps its
  // place, and the new EndPlate line is appended last.
  EXPECT_EQ(file(),
            "Mapping version 1.0\n"
            "Splice=s\xc6\x92" "A\xe2\x80\xa2" "Distance s\n"
            "EndPlate=w\xc6\x92Plate\xe2\x80\xa2" "Distance height\n");
  GvWkMapping back;
  ASSERT_EQ(back.getMappingFromFile(L"EndPlate.gvs", L"EndPlate"), Acad::eOk);
  EXPECT_TRUE(back.isEqual(m));
  // Equal both ways: the file now holds exactly m's single map.
  EXPECT_TRUE(m.isEqual(back));
  Hd_String found;
  // Finds the key whose line matches the mapping and returns it in `found`.
  EXPECT_TRUE(m.hasSameMapping(L"EndPlate.gvs", found));
  EXPECT_EQ(found, L"EndPlate");
  // A different group is not matched, and a missing sheet file matches nothing.
  EXPECT_FALSE(mapping({makeMap(L"w", L"Other", 1, L"height")}).hasSameMapping(L"EndPlate.gvs", found));
  EXPECT_FALSE(m.hasSameMapping(L"Missing.gvs", found));
}

TEST_F(MappingFile, DuplicatesKeepTheFirstEntryAndUnfitNamesAreLeftOut) {
  const GvWkMapping m = mapping({makeMap(L"a", L"G", 1, L"first"), makeMap(L"b", L"G", 1, L"b"),
                                 makeMap(L"a", L"G", 1, L"second"), makeMap(L"a", L"G", 1, L"third"),
                                 makeMap(L"c", L"G", 1, L"c"), makeMap(L"d/e", L"G", 1, L"d"),
                                 makeMap(L"f\u00bfg", L"G", 1, L"f"), makeMap(L"none", L"G", 0, L"x")});
  ASSERT_EQ(m.setMappingToFile(L"EndPlate.gvs", L"M"), Acad::eOk);
  GvWkMapping back;
  ASSERT_EQ(back.getMappingFromFile(L"EndPlate.gvs", L"M"), Acad::eOk);
  // Trace: "a" keeps "first" and drops "second" and "third". "b" and "c" stay. "d/e" (slash) and
  // "f¿g" (the entry separator) are left out, and so is the type-0 map. That leaves 3.
  ASSERT_EQ(back.mappedObjects().length(), 3);
  EXPECT_EQ(back.mappedObjects()[0].objectName, L"first");
  EXPECT_EQ(back.mappedObjects()[1].sheetVar, L"b");
  EXPECT_EQ(back.mappedObjects()[2].sheetVar, L"c");
}

TEST_F(MappingFile, FailedWritesLeaveNoFile) {
  const GvWkMapping m = mapping({makeMap(L"w", L"Plate", 1, L"t")});
  // A key containing '=' or an empty key is refused before the file is created.
  EXPECT_EQ(m.setMappingToFile(L"EndPlate.gvs", L"A=B"), Acad::eInvalidInput);
  EXPECT_EQ(m.setMappingToFile(L"EndPlate.gvs", L""), Acad::eInvalidInput);
  EXPECT_FALSE(win::fileExists(dir_.win(L"Connection Standards\\EndPlate.map")));
  // A relative sheet path with a folder part is refused.
  EXPECT_EQ(m.setMappingToFile(L"No folder\\EndPlate.gvs", L"M"), Acad::eInvalidInput);
  // A sheet given with its full path keeps its folder.
  EXPECT_EQ(m.setMappingToFile(dir_.win(L"x.gvs"), L"M"), Acad::eOk);
  EXPECT_TRUE(win::fileExists(dir_.win(L"x.map")));
}

// Every object type, read and written through the mapping file and through module-group mode.
struct AccessCase {
  // Object type as used in the mapping strings.
  int type;
  const wchar_t* group;
  const wchar_t* objectName;
  // Also chooses which cases the module-group test runs.
  const wchar_t* groupName;  // the sheet variable in module-group mode; null: no such form
  int valueType;
  const wchar_t* fileRead;  // value read in file mode
  // May be formatted differently from `fileRead`, e.g. "200.0000" against "200.00000000".
  const wchar_t* groupRead;
  const wchar_t* write;  // null: read only
  // Reads the drawing data back after the write, formatted so it can be compared as text.
  std::function<std::wstring(wktest::EngineTest&)> stored;
  const wchar_t* expectStored;
};

class ObjectAccess : public EngineTest {
 public:
  // These helpers take `EngineTest&` because the case lambdas get only that. The downcast holds
  // because the lambdas are only ever called with an `ObjectAccess` fixture.
  static const Hd_Module& mod(EngineTest& t, const wchar_t* name) { return static_cast<ObjectAccess&>(t).module(name); }
  static MacroTabData& tabOf(EngineTest& t, const wchar_t* name) { return static_cast<ObjectAccess&>(t).tab(name); }
  static std::wstring genVar(EngineTest& t, const wchar_t* name) {
    double v = 0;
    // The lookup result is ignored, so a missing variable reads as 0.
    static_cast<ObjectAccess&>(t).macro_->content().getGenVarValue(name, v);
    return Hd_String(v, 2).str();
  }
  static std::wstring cut(EngineTest& t, int kind) {
    const Hd_CutConstraint* c = mod(t, L"Plate").getCutConstraint(L"BeamCut");
    // `kinds` and `values` are parallel; the kind's position in `kinds` picks its value.
    return Hd_String(c->values[c->kinds.find(kind)], 2).str();
  }
};

std::vector<AccessCase> accessCases() {
  using T = wktest::EngineTest;
  // Trace for type 1: "t" reads 15 in both modes, and writing 16.5 is stored as 16.50 at two
  // decimals. Types 12, 13 and 15 are read-only and have no module-group form.
  std::vector<AccessCase> cases = {
      {1, L"Plate", L"t", L"t", GvDouble, L"15", L"15", L"16.5",
       [](T& t) { return Hd_String(ObjectAccess::mod(t, L"Plate").variables[0].value, 2).str(); }, L"16.50"},
      {2, L"", L"gen_width", L"gen.width", GvDouble, L"200.00000000", L"200.0000", L"210",
       [](T& t) { return ObjectAccess::genVar(t, L"gen_width"); }, L"210.00"},
      {12, L"", L"Prof0", nullptr, GvString, L"HEA-HEA200", nullptr, nullptr, nullptr, nullptr},
      {13, L"", L"Prof1", nullptr, GvString, L"S235", nullptr, nullptr, nullptr, nullptr},
      {14, L"Haunch", L"Flange", L"Flange.MemberName", GvString, L"Haunch flange", L"Haunch flange", L"Rib",
       [](T& t) { return ObjectAccess::mod(t, L"Haunch").placements[0].memberName.str(); }, L"Rib"},
      {15, L"", L"0;1", nullptr, GvDouble, L"200", nullptr, nullptr, nullptr, nullptr},
      {16, L"Bolts", L"Main", L"Main.NrBolts1", GvString, L"2", L"2", L"5",
       [](T& t) { return ObjectAccess::tabOf(t, L"Bolts").patterns[0].props.first.nrBolts.str(); }, L"5"},
      {17, L"Bolts", L"Main", L"Main.NrBolts2", GvString, L"3", L"3", L"6",
       [](T& t) { return ObjectAccess::tabOf(t, L"Bolts").patterns[0].props.second.nrBolts.str(); }, L"6"},
      {18, L"Bolts", L"Main", L"Main.ReverseStart1", GvInt, L"1", L"1", L"0",
       [](T& t) { return std::wstring(ObjectAccess::mod(t, L"Bolts").patterns[0].reverseStart[0] ? L"rev" : L"-"); },
       L"rev"},
      {19, L"Bolts", L"Main", L"Main.ReverseStart2", GvInt, L"0", L"0", L"1",
       [](T& t) { return std::wstring(ObjectAccess::mod(t, L"Bolts").patterns[0].reverseStart[1] ? L"rev" : L"-"); },
       L"-"},
      {20, L"Bolts", L"", L"x.Diameter", GvDouble, L"20", L"20", L"24",
       [](T& t) { return ObjectAccess::tabOf(t, L"Bolts").boltData.diameter.str(); }, L"24"},
      {21, L"Bolts", L"", L"x.HoleOffset", GvDouble, L"2", L"2", L"3",
       [](T& t) { return ObjectAccess::tabOf(t, L"Bolts").boltData.holeOffset.str(); }, L"3"},
  };
  // Cut kinds 0 to 8 map to object types 3 to 11.
  const wchar_t* cutNames[] = {L"BeamCut.Cut",        L"BeamCut.CutPoly",    L"BeamCut.CutLength",
                               L"BeamCut.CutCenter",  L"BeamCut.CutInside",  L"BeamCut.CutOutside",
                               L"BeamCut.Chamfer1",   L"BeamCut.Chamfer2",   L"BeamCut.CutRadius"};
  // Static so the `c_str` pointers stored in the cases stay valid after this function returns.
  static const std::wstring cutReads[] = {L"10.0000000", L"11.0000000", L"12.0000000", L"13.0000000", L"14.0000000",
                                          L"15.0000000", L"16.0000000", L"17.0000000", L"18.0000000"};
  for (int kind = 0; kind < 9; ++kind) {
    // `kind` is captured by value so each lambda reads its own cut kind.
    cases.push_back({3 + kind, L"Plate", L"BeamCut", cutNames[kind], GvDouble, cutReads[kind].c_str(),
                     cutReads[kind].c_str(), L"1.25", [kind](T& t) { return ObjectAccess::cut(t, kind); }, L"1.25"});
  }
  return cases;
}

TEST_F(ObjectAccess, EveryTypeThroughTheMappingFile) {
  for (const AccessCase& c : accessCases()) {
    SCOPED_TRACE(c.type);
    // Rebuilds the drawing so no case sees an earlier case's writes.
    reset();
    GvWkMapping written;
    written.mappedObjectsWrite().append(makeMap(L"v", c.group, c.type, c.objectName));
    // A one-map file under the key EndPlate, which `initFromMacro` below picks up in file mode.
    ASSERT_EQ(written.setMappingToFile(L"EndPlate.gvs", L"EndPlate"), Acad::eOk);
    GvWkMapping m;
    ASSERT_EQ(m.initFromMacro(data_), Acad::eOk);
    EXPECT_EQ(m.kind(), GvWkMapping::kFromFile);
    // Preset so that a read which leaves the value alone would show up.
    Hd_String value = L"untouched";
    ASSERT_EQ(m.getMacroVarValue(L"v", c.valueType, value, data_), Acad::eOk);
    EXPECT_EQ(value, c.fileRead);
    const std::string before = drawing_.toText();
    // Read-only types refuse the write and leave the drawing's text unchanged.
    if (c.write == nullptr) {
      EXPECT_EQ(m.setMacroVarValue(L"v", c.valueType, L"1", data_), Acad::eInvalidInput);
      EXPECT_EQ(drawing_.toText(), before);
      continue;
    }
    ASSERT_EQ(m.setMacroVarValue(L"v", c.valueType, c.write, data_), Acad::eOk);
    EXPECT_EQ(c.stored(*this), c.expectStored);
    // A different value type does not find the map.
    EXPECT_EQ(m.getMacroVarValue(L"v", c.valueType == GvString ? GvDouble : GvString, value, data_),
              Acad::eInvalidInput);
  }
}

TEST_F(ObjectAccess, EveryTypeInModuleGroupMode) {
  for (const AccessCase& c : accessCases()) {
    // Types 12, 13 and 15 have no module-group form.
    if (c.groupName == nullptr) continue;
    SCOPED_TRACE(Hd_String(c.groupName).toUtf8());
    reset();
    // General variables have no group, so they are reached through the Plate group.
    useGroup(c.group[0] != 0 ? c.group : L"Plate");
    GvWkMapping m;
    ASSERT_EQ(m.initFromModuleGroup(data_.moduleGroup), Acad::eOk);
    Hd_String value;
    ASSERT_EQ(m.getMacroVarValue(c.groupName, c.valueType, value, data_), Acad::eOk);
    EXPECT_EQ(value, c.groupRead);
    ASSERT_EQ(m.setMacroVarValue(c.groupName, c.valueType, c.write, data_), Acad::eOk);
    EXPECT_EQ(c.stored(*this), c.expectStored);
  }
}

TEST_F(ObjectAccess, ModuleGroupNamesByTheirSuffixes) {
  useGroup(L"Haunch");
  GvWkMapping m;
  ASSERT_EQ(m.initFromModuleGroup(L"Haunch"), Acad::eOk);
  Hd_String value;
  ASSERT_EQ(m.getMacroVarValue(L"Flange.Name", GvString, value, data_), Acad::eOk);
  EXPECT_EQ(value, L"HEA-HEA200");
  ASSERT_EQ(m.getMacroVarValue(L"Flange.Material", GvString, value, data_), Acad::eOk);
  EXPECT_EQ(value, L"S355");
  EXPECT_EQ(m.setMacroVarValue(L"Flange.Name", GvString, L"IPE-IPE200", data_), Acad::eInvalidInput);
  EXPECT_EQ(m.getMacroVarValue(L"gen.nosuch", GvDouble, value, data_), Acad::eInvalidInput);
  EXPECT_EQ(m.getMacroVarValue(L"plain", GvString, value, data_), Acad::eInvalidInput);  // text: no variable
  useGroup(L"Stiffeners");
  // A write goes to every module of the group; a read takes the first that has the variable.
  ASSERT_EQ(m.setMacroVarValue(L"t", GvInt, L"14", data_), Acad::eOk);
  EXPECT_EQ(module(L"StiffTop").variables[0].value, 14);
  EXPECT_EQ(module(L"StiffBottom").variables[0].value, 14);
  ASSERT_EQ(m.getMacroVarValue(L"t", GvInt, value, data_), Acad::eOk);
  EXPECT_EQ(value, L"14");
  // The pattern of a module that is no bolt module has no reverse start.
  EXPECT_EQ(m.getMacroVarValue(L"Main.ReverseStart1", GvInt, value, data_), Acad::eInvalidInput);
  // An empty group name is refused.
  EXPECT_EQ(m.initFromModuleGroup(L""), Acad::eInvalidInput);
}

TEST_F(ObjectAccess, ReverseFlagSetReadsAsZero) {
  GvObjectMap map = makeMap(L"r", L"Bolts", 18, L"Main");
  Hd_String value;
  // The flag starts cleared, which reads as "1".
  ASSERT_EQ(map.getMacroVarValue(macro_, record_, value, tr_.get()), Acad::eOk);
  EXPECT_EQ(value, L"1");
  Hd_Macro* m = nullptr;
  ASSERT_EQ(macro_->open(tr_.get(), AcDb::kForWrite, m), Acad::eOk);
  // Sets the flag directly through the macro opened for write.
  m->modules[3].patterns[0].reverseStart[0] = true;
  ASSERT_EQ(map.getMacroVarValue(macro_, record_, value, tr_.get()), Acad::eOk);
  EXPECT_EQ(value, L"0");
  // What was read writes back unchanged.
  ASSERT_EQ(map.setMacroVarValue(macro_, record_, value, tr_.get()), Acad::eOk);
  EXPECT_TRUE(module(L"Bolts").patterns[0].reverseStart[0]);
}

TEST_F(ObjectAccess, MissingObjectsAreSilentAtModuleLevel) {
  // A variable no module has: the macro-level access still succeeds and the value is untouched.
  Hd_String value = L"keep";
  // No module of Plate has a variable "nosuch".
  EXPECT_EQ(makeMap(L"v", L"Plate", 1, L"nosuch").getMacroVarValue(macro_, record_, value, tr_.get()), Acad::eOk);
  EXPECT_EQ(value, L"keep");
  // There is no group named NoGroup.
  EXPECT_EQ(makeMap(L"v", L"NoGroup", 1, L"t").getMacroVarValue(macro_, record_, value, tr_.get()), Acad::eOk);
  EXPECT_EQ(value, L"keep");
  // Bolt types in a module that is no bolt module are refused there.
  EXPECT_EQ(makeMap(L"v", L"Plate", 16, L"Main").getMacroVarValue(macro_, record_, value, tr_.get()), Acad::eOk);
  EXPECT_EQ(value, L"keep");
  // A module without a tab in the record is refused.
  record_->tabs.removeAt(0);
  EXPECT_EQ(makeMap(L"v", L"Plate", 1, L"t").setMacroVarValue(macro_, record_, L"99", tr_.get()), Acad::eOk);
  // The refused write leaves the value at 15.
  EXPECT_EQ(module(L"Plate").variables[0].value, 15);
  // Numbers are refused when the text has none; macro-level failures are failures.
  EXPECT_EQ(makeMap(L"v", L"", 2, L"gen_width").setMacroVarValue(macro_, record_, L"wide", tr_.get()),
            Acad::eInvalidInput);
  EXPECT_EQ(makeMap(L"v", L"", 2, L"gen_nosuch").getMacroVarValue(macro_, record_, value, tr_.get()),
            Acad::eInvalidInput);
  // "Prof9" names no profile, and "Profile0" does not use the Prof form.
  EXPECT_EQ(makeMap(L"v", L"", 12, L"Prof9").getMacroVarValue(macro_, record_, value, tr_.get()), Acad::eInvalidInput);
  EXPECT_EQ(makeMap(L"v", L"", 12, L"Profile0").getMacroVarValue(macro_, record_, value, tr_.get()),
            Acad::eInvalidInput);
  EXPECT_EQ(makeMap(L"v", L"", 15, L"0;9").getMacroVarValue(macro_, record_, value, tr_.get()), Acad::eInvalidInput);
  EXPECT_EQ(makeMap(L"v", L"", 15, L"0").getMacroVarValue(macro_, record_, value, tr_.get()), Acad::eInvalidInput);
  EXPECT_EQ(value, L"keep");
  // A null macro or a null transaction is refused.
  EXPECT_EQ(makeMap(L"v", L"Plate", 1, L"t").getMacroVarValue(nullptr, record_, value, tr_.get()), Acad::eInvalidInput);
  EXPECT_EQ(makeMap(L"v", L"Plate", 1, L"t").getMacroVarValue(macro_, record_, value, nullptr), Acad::eInvalidInput);
}

TEST_F(ObjectAccess, WritingAFlexVariableFixesIt) {
  const GvObjectMap map = makeMap(L"v", L"Plate", 1, L"edge");
  ASSERT_EQ(map.setMacroVarValue(macro_, record_, L"45", tr_.get()), Acad::eOk);
  // "edge" is variable index 2 of Plate; its flex entry is entries[1].
  EXPECT_EQ(module(L"Plate").variables[2].value, 45);
  const Hd_Array<MacroFlexFixEntry>& entries = tab(L"Plate").flexGroups[0].entries;
  EXPECT_TRUE(entries[1].fixed);
  EXPECT_FALSE(entries[0].fixed);  // the group keeps one free variable
  // Writing a fixed variable leaves the group as it is.
  ASSERT_EQ(makeMap(L"v", L"Plate", 1, L"edge").setMacroVarValue(macro_, record_, L"46", tr_.get()), Acad::eOk);
  EXPECT_TRUE(entries[1].fixed);
  EXPECT_FALSE(entries[0].fixed);
}

TEST_F(ObjectAccess, AnAbortedTransactionUndoesTheWrites) {
  ASSERT_EQ(makeMap(L"v", L"Plate", 1, L"t").setMacroVarValue(macro_, record_, L"30", tr_.get()), Acad::eOk);
  ASSERT_EQ(makeMap(L"v", L"Bolts", 20, L"").setMacroVarValue(macro_, record_, L"30", tr_.get()), Acad::eOk);
  tr_->abort();
  EXPECT_EQ(module(L"Plate").variables[0].value, 15);
  // The bolt diameter is kept as text, so it is compared as "20".
  EXPECT_EQ(macro_->record().getTab(L"Bolts")->boltData.diameter, L"20");
}

TEST_F(ObjectAccess, AllPossibleMapsOfTheMacro) {
  GvWkMapping m;
  m.mappedObjectsWrite().append(makeMap(L"kept", L"G", 1, L"x"));
  // The map appended beforehand stays first; the macro's maps follow it.
  ASSERT_EQ(m.initAllVarsFromMacro(macro_, tr_.get()), Acad::eOk);
  struct Expected {
    const wchar_t* group;
    const wchar_t* name;
    int type;
    int usage;
    const wchar_t* label;
  };
  // The kept map comes back with usage 3. Plate's variables follow in order with usages 0 to 3,
  // then its nine cut kinds.
  std::vector<Expected> expected = {
      {L"G", L"x", 1, 3, L""},
      {L"Plate", L"t", 1, 0, L""},       {L"Plate", L"height", 1, 1, L""},
      {L"Plate", L"edge", 1, 2, L""},    {L"Plate", L"hidden", 1, 3, L""},
  };
  for (int kind = 0; kind < 9; ++kind) expected.push_back({L"Plate", L"BeamCut", 3 + kind, 0, L""});
  const std::vector<Expected> rest = {
      {L"Stiffeners", L"t", 1, 0, L""},  {L"Stiffeners", L"t", 1, 0, L""},
      {L"Bolts", L"gauge", 1, 0, L""},   {L"Bolts", L"", 20, 0, L""},
      {L"Bolts", L"", 21, 0, L""},       {L"Bolts", L"Main", 16, 0, L""},
      {L"Bolts", L"Main", 18, 0, L""},   {L"Bolts", L"Main", 17, 0, L""},
      {L"Bolts", L"Main", 19, 0, L""},   {L"Bolts", L"Extra", 16, 0, L""},
      {L"Bolts", L"Extra", 18, 0, L""},  {L"Haunch", L"Flange", 14, 0, L""},
      {L"", L"Prof0", 12, 0, L""},       {L"", L"Prof0", 13, 0, L""},
      {L"", L"Prof0;0", 15, 0, L"Height"}, {L"", L"Prof0;1", 15, 0, L"Width"},
      {L"", L"Prof0;2", 15, 0, L"WebThickness"}, {L"", L"Prof0;3", 15, 0, L"FlangeThickness"},
      {L"", L"Prof0;4", 15, 0, L"Radius"}, {L"", L"Prof0;5", 15, 0, L"Mass"},
      {L"", L"Prof1", 12, 0, L""},       {L"", L"Prof1", 13, 0, L""},
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  for (int k = 0; k < 6; ++k) {
    static const wchar_t* names[] = {L"Prof1;0", L"Prof1;1", L"Prof1;2", L"Prof1;3", L"Prof1;4", L"Prof1;5"};
    static const wchar_t* labels[] = {L"Height", L"Width", L"WebThickness", L"FlangeThickness", L"Radius", L"Mass"};
    expected.push_back({L"", names[k], 15, 0, labels[k]});
  }
  expected.push_back({L"", L"gen_width", 2, 0, L""});
  expected.push_back({L"", L"gen_gap", 2, 0, L""});
  const Hd_Array<GvObjectMap>& maps = m.mappedObjects();
  ASSERT_EQ(maps.length(), static_cast<int>(expected.size()));
  for (int i = 0; i < maps.length(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(maps[i].group, expected[static_cast<size_t>(i)].group);
    EXPECT_EQ(maps[i].objectName, expected[static_cast<size_t>(i)].name);
    EXPECT_EQ(maps[i].objectType, expected[static_cast<size_t>(i)].type);
    EXPECT_EQ(maps[i].usage, expected[static_cast<size_t>(i)].usage);
    EXPECT_EQ(maps[i].label, expected[static_cast<size_t>(i)].label);
  }
  // A null macro is refused.
  EXPECT_EQ(m.initAllVarsFromMacro(nullptr, tr_.get()), Acad::eInvalidInput);
}

TEST_F(ObjectAccess, ValidVarsAndTheirOrderByUsage) {
  GvWkMapping m;
  // Pairs of (type, usage); the type-0 map at index 6 is never returned as valid.
  for (const auto& [type, usage] : std::vector<std::pair<int, int>>{{1, 2}, {12, 0}, {1, 0}, {18, 7}, {16, 1}, {1, 1}, {0, 0}}) {
    GvObjectMap map = makeMap(L"v", L"G", type, L"x");
    map.usage = usage;
    m.mappedObjectsWrite().append(map);
  }
  Hd_Array<int> indexes{99};
  // The earlier contents {99} are replaced. GvInt selects indexes 0, 2, 3 and 5 (types 1, 1, 18,
  // 1).
  ASSERT_EQ(m.getValidVars(true, GvInt, indexes), Acad::eOk);
  EXPECT_EQ(indexes, (Hd_Array<int>{0, 2, 3, 5}));
  ASSERT_EQ(m.getValidVars(false, GvString, indexes), Acad::eOk);
  // GvString selects the type-12 and type-16 maps.
  EXPECT_EQ(indexes, (Hd_Array<int>{1, 4}));
  indexes = {0, 1, 2, 3, 4, 5, 42};
  ASSERT_EQ(m.sortValidVars(indexes, Hd_Array<int>{0, 1, 2}), Acad::eOk);
  // Usage 7 and the unknown index 42 go to the last bucket.
  EXPECT_EQ(indexes, (Hd_Array<int>{-1, 1, 2, -1, 4, 5, -1, 0, 3, 42}));
  // An empty usage list is refused.
  EXPECT_EQ(m.sortValidVars(indexes, Hd_Array<int>{}), Acad::eInvalidInput);
}

TEST_F(ObjectAccess, MappingNeedsAMacroAndNoModuleGroup) {
  GvWkMapping m;
  GvDlgStandardsData noMacro = data_;
  noMacro.macroObject = nullptr;
  EXPECT_EQ(m.initFromMacro(noMacro), Acad::eInvalidInput);
  Hd_String value;
  // The failed init leaves no mapping kind, so reads fail.
  EXPECT_EQ(m.getMacroVarValue(L"v", GvDouble, value, data_), Acad::eInvalidInput);  // kind 0
  useGroup(L"Plate");
  // A mapping from the macro is refused while a module group is set, and the kind stays `kNone`.
  EXPECT_EQ(m.initFromMacro(data_), Acad::eInvalidInput);
  EXPECT_EQ(m.kind(), GvWkMapping::kNone);
}

TEST(DrawingFromFile, MappingReadsTheExampleDrawing) {
  wktest::TempDir dir;
  // The map file is written below this temporary library folder.
  gSettings.setLibDir(dir.win());
  gSectionTables.loadFromFolder(wktest::exampleLibrary() + L"prof\\");
  // This is the folder the .map file is written into.
  win::createFolder(dir.win(L"Connection Standards"));
  Hd_Drawing drawing;
  Hd_String error;
  ASSERT_TRUE(drawing.readFromFile(L"examples/drawing.json", error)) << error.toUtf8();
  Hd_DbMacro* macro = drawing.findMacro(L"EndPlate");
  ASSERT_NE(macro, nullptr);
  AcTransaction tr;
  MacroData* record = nullptr;
  ASSERT_EQ(macro->openRecord(&tr, AcDb::kForWrite, record), Acad::eOk);
  GvDlgStandardsData data;
  // "Module.Bolts" is the module group used by the group-mode reads below.
  ASSERT_EQ(data.initialize(macro, L"EndPlate.gvs", L"Module.Bolts", record), Acad::eOk);
  data.transaction = &tr;
  GvWkMapping group;
  ASSERT_EQ(group.initFromModuleGroup(data.moduleGroup), Acad::eOk);
  Hd_String value;
  ASSERT_EQ(group.getMacroVarValue(L"gen.width", GvDouble, value, data), Acad::eOk);
  EXPECT_EQ(value, L"200.0000");
  ASSERT_EQ(group.getMacroVarValue(L"Main.NrBolts2", GvString, value, data), Acad::eOk);
  EXPECT_EQ(value, L"3");
  ASSERT_EQ(group.getMacroVarValue(L"Main.ReverseStart2", GvInt, value, data), Acad::eOk);
  EXPECT_EQ(value, L"0");
  // Every generated map of the example macro writes to a file and reads back equal.
  GvWkMapping all;
  ASSERT_EQ(all.initAllVarsFromMacro(macro, &tr), Acad::eOk);
  for (int i = 0; i < all.mappedObjects().length(); ++i) {
    all.mappedObjectsWrite()[i].sheetVar = Hd_String(L"v") + Hd_String(i);
  }
  ASSERT_EQ(all.setMappingToFile(L"EndPlate.gvs", L"EndPlate"), Acad::eOk);
  GvDlgStandardsData fileData;
  ASSERT_EQ(fileData.initialize(macro, L"EndPlate.gvs", L"EndPlate", record), Acad::eOk);
  fileData.transaction = &tr;
  GvWkMapping back;
  ASSERT_EQ(back.initFromMacro(fileData), Acad::eOk);
  EXPECT_TRUE(back.isEqual(all));
  EXPECT_TRUE(all.isEqual(back));
  int chamfer = -1;
  ASSERT_EQ(all.findCompatible(makeMap(L"", L"Plate", 9, L"Notch"), chamfer), Acad::eOk);
  const Hd_String sheetVar = all.mappedObjects()[chamfer].sheetVar;
  ASSERT_EQ(back.getMacroVarValue(sheetVar, GvDouble, value, fileData), Acad::eOk);
  // File mode reads the cut value with seven decimals.
  EXPECT_EQ(value, L"10.0000000");
  ASSERT_EQ(back.setMacroVarValue(sheetVar, GvDouble, L"12.5", fileData), Acad::eOk);
  const Hd_CutConstraint* notch = macro->content().modules[0].getCutConstraint(L"Notch");
  EXPECT_EQ(notch->values[notch->kinds.find(6)], 12.5);
}

}  // namespace
