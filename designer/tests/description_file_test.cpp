// Dialog descriptions and their files: keys, round trips, the packed comboList texts, the names
// below the root folder and the refusals that keep a description as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "designer/hd_dlg_designer_data.h"
#include "designer/tests/designer_fixture.h"
#include "platform/hdcore/properties_list.h"
#include "platform/win/files.h"

namespace designertest {
namespace {

// Builds a control from corner fractions and contents. The packed text goes through
// setSplitExtComboList, so for flex and calc types it lands in the split fields, not in comboList
// directly.
Hd_DesignerControl control(Hd_ControlType type, double l, double t, double r, double b, const wchar_t* contents,
                           const wchar_t* comboList = L"") {
  Hd_DesignerControl c;
  c.type = type;
  c.topLeftX = l;
  c.topLeftY = t;
  c.bottomRightX = r;
  c.bottomRightY = b;
  c.contents = contents;
  c.setSplitExtComboList(comboList);
  return c;
}

using DescriptionFileTest = DesignerTest;

// writeToFile also renames the description to its path below the root without ".txt". The three
// types cover a plain edit, a flex button with a packed text and a combo with an item file.
TEST_F(DescriptionFileTest, ThreeControlsReadBackWithTheirFieldsInOrderAndTheLiveFieldsAtDefault) {
  Hd_DlgDesignerData written;
  written.append(control(ctVarEdit, 0.25, 0.5, 0.5, 0.625, L"width"));
  written.append(control(ctFlexButton, 0.1, 0.2, 1.0 / 3.0, 0.3, L"EdgeA", L"PlateEdges;B;;"));
  written.append(control(ctVarCombo, 0.7, 0.8, 0.9, 0.95, L"grade", L"Lists\\grades.txt"));
  ASSERT_TRUE(written.writeToFile(pathOf(L"Plates\\Base")));
  EXPECT_EQ(written.getName(), L"Plates\\Base");

  Hd_DlgDesignerData read;
  ASSERT_TRUE(read.readFromFile(pathOf(L"Plates\\Base"), false));
  EXPECT_EQ(read.getName(), L"Plates\\Base");
  ASSERT_EQ(read.getNrControls(), 3);
  for (int i = 0; i < 3; ++i) {
    const Hd_DesignerControl& a = *written.getControl(i);
    const Hd_DesignerControl& b = *read.getControl(i);
    EXPECT_EQ(b.type, a.type) << i;
    // The 1.0 / 3.0 of the second control is the case that a shortened decimal text would not
    // bring back bit for bit.
    EXPECT_EQ(b.topLeftX, a.topLeftX) << i;  // doubles come back exactly
    EXPECT_EQ(b.topLeftY, a.topLeftY) << i;
    EXPECT_EQ(b.bottomRightX, a.bottomRightX) << i;
    EXPECT_EQ(b.bottomRightY, a.bottomRightY) << i;
    EXPECT_EQ(b.contents, a.contents) << i;
    EXPECT_EQ(b.getMergedExtComboList(), a.getMergedExtComboList()) << i;
    // readOnly, tabOrder and items are never written, so a read always leaves them at their
    // defaults.
    EXPECT_FALSE(b.readOnly);
    EXPECT_EQ(b.tabOrder, 0);
    EXPECT_TRUE(b.items.isEmpty());
  }

  // The file holds the count first, then the seven keys of each control in order.
  const std::string text = library().read(rootRelative() + "Plates/Base.txt");
  // A find result of 0 means the text starts with this prefix: the header line, the count, then
  // type, the four corners, contents and comboList of control 0, and then control 1. ctVarEdit is
  // stored as 2 and ctFlexButton as 30, and an empty comboList is still written as a key with
  // nothing after "=".
  EXPECT_EQ(text.find("WK properties 1\ni nrOfControls=3\ni type0=2\nd topLeftX0=0.25\nd topLeftY0=0.5\n"
                      "d bottomRightX0=0.5\nd bottomRightY0=0.625\ns contents0=width\ns comboList0=\ni type1=30\n"),
            0u)
      << text;
  // The flex control's split fields are joined back into one comboList value when written.
  EXPECT_NE(text.find("s comboList1=PlateEdges;B;;\n"), std::string::npos) << text;
}

// The range given to initialize is 33000 to 33003 inclusive, four ids. Append hands out the lowest
// id not held by a control.
TEST_F(DescriptionFileTest, AppendGivesTheSmallestFreeIdOfTheRangeAndZeroWhenItIsFull) {
  Hd_DlgDesignerData data;
  writeDescription("ids", "");
  // Attach to a window so that the range applies.
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // Zero from the host window or the range would not test the range, so both are given.
  ASSERT_TRUE(data.initialize(&host, 33000, 33003, 0, 0, 0, 0, 0, false));
  Hd_DesignerControl c;
  c.resourceId = 0;
  EXPECT_EQ(data.append(c), 33000);
  EXPECT_EQ(data.append(c), 33001);
  EXPECT_EQ(data.append(c), 33002);
  // Index 1 holds 33001, so that id becomes free while 33000 and 33002 stay taken.
  data.removeControl(1);  // first and third id in use
  EXPECT_EQ(data.append(c), 33001);
  // 33001 is taken again, so the next free id is 33003, the last of the range.
  EXPECT_EQ(data.append(c), 33003);
  EXPECT_EQ(data.append(c), 0);  // the range is used up
  // A control is still added when no id is left: three appends, minus one removal, plus three more
  // appends gives 5, and the last one keeps id 0.
  EXPECT_EQ(data.getNrControls(), 5);
  EXPECT_EQ(data.getControl(4)->resourceId, 0);
  EXPECT_EQ(data.getControl(5), nullptr);
  EXPECT_EQ(data.getControl(-1), nullptr);
  // The window is destroyed before host goes out of scope.
  host.DestroyWindow();
}

// A flex button has four fields; missing ones are padded with empty fields and extra ones are
// dropped. For example, "G;2;3;4;5" loses the "5" and is joined back as "G;2;3;4". Calc split and
// calc rest buttons have five fields, the last being comboList. All other types keep the whole
// text, semicolons included, in comboList.
TEST_F(DescriptionFileTest, PackedComboListTextsSplitIntoTheirFieldsAndJoinBackUnchanged) {
  struct Case {
    Hd_ControlType type;
    const wchar_t* stored;
    const wchar_t* writtenBack;
    std::vector<std::wstring> fields;  // flex: group, 2, 3, 4; calc: base, A, B, factor, comboList; other: comboList
  };
  const Case cases[] = {
      {ctFlexButton, L"A;B", L"A;B;;", {L"A", L"B", L"", L""}},
      {ctFlexButton, L"G;2;3;4;5", L"G;2;3;4", {L"G", L"2", L"3", L"4"}},
      {ctFlexButton, L"", L";;;", {L"", L"", L"", L""}},
      {ctCalcSplitButton,
       L"base;-B;C;2.5;items.txt",
       L"base;-B;C;2.5;items.txt",
       {L"base", L"-B", L"C", L"2.5", L"items.txt"}},
      {ctCalcRestButton, L"base;A", L"base;A;;;", {L"base", L"A", L"", L"", L""}},
      {ctVarCombo, L"a;b", L"a;b", {L"a;b"}},
      {ctLabel, L"x;;y", L"x;;y", {L"x;;y"}},
  };
  for (const Case& k : cases) {
    Hd_DesignerControl c;
    c.type = k.type;
    // The split is accepted even when fields are missing or left over.
    EXPECT_TRUE(c.setSplitExtComboList(k.stored));
    std::vector<std::wstring> got;
    if (k.type == ctFlexButton) {
      got = {c.flexGroup.str(), c.flexPart2.str(), c.flexPart3.str(), c.flexPart4.str()};
    } else if (k.type == ctCalcSplitButton || k.type == ctCalcRestButton) {
      got = {c.calcBaseVar.str(), c.calcVarA.str(), c.calcVarB.str(), c.calcFactor.str(), c.comboList.str()};
    } else {
      got = {c.comboList.str()};
    }
    EXPECT_EQ(got, k.fields) << k.stored;
    EXPECT_EQ(c.getMergedExtComboList(), k.writtenBack) << k.stored;
  }
}

// The file claims 5 controls but stores only two. nan, inf and -inf are refused and leave 0.0. A
// key stored with the wrong type letter, such as "s type1" or "i contents1", is skipped, but the
// other keys of the same control are still read.
TEST_F(DescriptionFileTest, KeysThatAreMissingOfAnotherTypeOrNotFiniteReadAsDefaults) {
  writeDescription("odd",
                   "i nrOfControls=5\n"
                   "i type0=2\nd topLeftX0=nan\nd topLeftY0=inf\nd bottomRightX0=-inf\nd bottomRightY0=0.5\n"
                   "s contents0=w\n"
                   "s type1=3\ni contents1=4\nd topLeftX1=0.75\n");
  Hd_DlgDesignerData data;
  ASSERT_TRUE(data.readFromFile(pathOf(L"odd"), false));
  ASSERT_EQ(data.getNrControls(), 5);  // three beyond the stored ones, all default
  const Hd_DesignerControl& first = *data.getControl(0);
  // type0 is read as 2 and comes back as ctVarEdit, while its finite bottomRightY0 of 0.5 is kept.
  EXPECT_EQ(first.type, ctVarEdit);
  EXPECT_EQ(first.topLeftX, 0.0);
  EXPECT_EQ(first.topLeftY, 0.0);
  EXPECT_EQ(first.bottomRightX, 0.0);
  EXPECT_EQ(first.bottomRightY, 0.5);
  const Hd_DesignerControl& second = *data.getControl(1);
  // type1 was stored as a string, so the default ctLabel stays.
  EXPECT_EQ(second.type, ctLabel);
  EXPECT_EQ(second.contents, L"");
  EXPECT_EQ(second.topLeftX, 0.75);
  for (int i = 2; i < 5; ++i) {
    const Hd_DesignerControl& c = *data.getControl(i);
    EXPECT_EQ(c.type, ctLabel);
    EXPECT_EQ(c.bottomRightY, 0.0);
    EXPECT_TRUE(c.contents.isEmpty());
  }
}

// Each refused read must leave the description read from "good" in place: its one control, its
// contents and its name. So a read is checked in full before anything replaces the current
// controls.
TEST_F(DescriptionFileTest, ARefusedReadKeepsControlsAndName) {
  writeDescription("good", "i nrOfControls=1\ni type0=2\ns contents0=keep\n");
  writeDescription("malformed", "i nrOfControls=1\nthis is no property line\n");
  // A count of two billion refuses the whole file rather than reading defaults the way the short
  // file above does.
  writeDescription("huge", "i nrOfControls=2000000000\n");
  library().write("outside.txt", "WK properties 1\ni nrOfControls=0\n");
  // root + "..\\other.txt" resolves to this existing file. So those two refusals come from where
  // the path points, not from a missing file.
  library().write("Dialog Templates/other.txt", "WK properties 1\ni nrOfControls=0\n");
  // The file has no "WK properties 1" header line, so it is not read as a description.
  library().write(rootRelative() + "plain.txt", "width=12\n");
  const std::wstring lib = library().win();
  const std::wstring refused[] = {
      lib + L"outside.txt",
      root() + L"..\\other.txt",           // climbs out of the root
      root() + L"Sub\\..\\..\\other.txt",  // the same through a sub-folder
      root() + L"missing.txt",
      pathOf(L"malformed"),
      pathOf(L"huge"),
      pathOf(L"plain"),
  };
  Hd_DlgDesignerData data;
  ASSERT_TRUE(data.readFromFile(pathOf(L"good"), false));
  for (const std::wstring& path : refused) {
    EXPECT_FALSE(data.readFromFile(path, false)) << path;
    ASSERT_EQ(data.getNrControls(), 1) << path;
    EXPECT_EQ(data.getControl(0)->contents, L"keep") << path;
    EXPECT_EQ(data.getName(), L"good") << path;
  }
}

// A negative count is not refused like the huge one. It gives zero controls, and the type0 key
// after it is ignored.
TEST_F(DescriptionFileTest, ANegativeCountReadsAsAnEmptyDescription) {
  writeDescription("negative", "i nrOfControls=-4\ni type0=2\n");
  Hd_DlgDesignerData data;
  ASSERT_TRUE(data.readFromFile(pathOf(L"negative"), false));
  EXPECT_EQ(data.getNrControls(), 0);
}

// nameOfPath returns true and sets the name only for a path that resolves to a file below the
// root. On false the out parameter keeps its old value.
TEST_F(DescriptionFileTest, NamesAreThePathBelowTheRootWithoutExtensionAndNeverClimbOut) {
  struct Case {
    std::wstring path;
    bool ok;
    const wchar_t* name;
  };
  Hd_String upperRoot = getDesignerRootFolder().upper();
  Hd_String slashed = getDesignerRootFolder();
  slashed.replace(L"\\", L"/");
  // The cases show the rules: the root's case is ignored, "/" counts as a separator, "." and ".."
  // are resolved before the check, and a dot in a folder name is not an extension ("a.b\\c"). A
  // path that leaves the root and comes back, as "..\\Dialog Design\\in.txt" does, is accepted.
  // The root itself names nothing.
  const Case cases[] = {
      {root() + L"Plates\\Base.txt", true, L"Plates\\Base"},
      {upperRoot.str() + L"Plates\\Base.txt", true, L"Plates\\Base"},  // the root's case is ignored
      {slashed.str() + L"Plates/Base.txt", true, L"Plates\\Base"},
      {root() + L".\\Plates\\.\\Base.txt", true, L"Plates\\Base"},
      {root() + L"Plates\\x\\..\\Base.txt", true, L"Plates\\Base"},
      {root() + L"a.b\\c", true, L"a.b\\c"},
      {root() + L"..\\Dialog Design\\in.txt", true, L"in"},
      {root() + L"..\\x.txt", false, L""},
      {root() + L"..\\..\\..\\x.txt", false, L""},
      {root(), false, L""},
      {library().win(L"x.txt"), false, L""},
  };
  for (const Case& k : cases) {
    // The "unchanged" seed shows whether a refused path wrote to name.
    Hd_String name = L"unchanged";
    EXPECT_EQ(Hd_DlgDesignerData::nameOfPath(k.path, name), k.ok) << k.path;
    EXPECT_EQ(name, k.ok ? k.name : L"unchanged") << k.path;
  }
}

TEST_F(DescriptionFileTest, SavingUnderANewNameCarriesThePictureAndRefusesPathsOutsideTheRoot) {
  writeDescription("Plates/Base", "i nrOfControls=1\ni type0=2\ns contents0=width\n");
  // The picture is 40 x 20 with a frame and a band, so copying it can be checked byte for byte.
  writePicture(L"Plates\\Base", 40, 20);
  Hd_DlgDesignerData data;
  ASSERT_TRUE(data.readFromFile(pathOf(L"Plates\\Base"), false));

  // Saving under a new name also copies Base.bmp to Copy.bmp beside the new text file.
  ASSERT_TRUE(data.writeToFile(pathOf(L"Plates\\Copy")));
  EXPECT_EQ(data.getName(), L"Plates\\Copy");
  Hd_DlgDesignerData copy;
  ASSERT_TRUE(copy.readFromFile(pathOf(L"Plates\\Copy"), false));
  ASSERT_EQ(copy.getNrControls(), 1);
  EXPECT_EQ(copy.getControl(0)->contents, L"width");
  EXPECT_EQ(library().read(rootRelative() + "Plates/Copy.bmp"), library().read(rootRelative() + "Plates/Base.bmp"));

  // Outside the root nothing is written and the name stays.
  EXPECT_FALSE(data.writeToFile(library().win(L"stray.txt")));
  // This path would resolve to "Dialog Templates\\stray.txt", which is checked below along with
  // the library-level file and picture.
  EXPECT_FALSE(data.writeToFile(root() + L"..\\stray.txt"));
  EXPECT_FALSE(win::fileExists(library().win(L"stray.txt")));
  EXPECT_FALSE(win::fileExists(library().win(L"Dialog Templates\\stray.txt")));
  EXPECT_FALSE(win::fileExists(library().win(L"stray.bmp")));
  EXPECT_EQ(data.getName(), L"Plates\\Copy");

  // A new sub-folder is made; without an old picture nothing else appears.
  Hd_DlgDesignerData fresh;
  fresh.append(control(ctLabel, 0, 0, 0.1, 0.1, L"L"));
  // Both missing sub-folders are made. fresh has no picture, so no .bmp is written.
  ASSERT_TRUE(fresh.writeToFile(pathOf(L"New\\Deep\\One")));
  EXPECT_TRUE(win::fileExists(pathOf(L"New\\Deep\\One")));
  EXPECT_FALSE(win::fileExists(pathOf(L"New\\Deep\\One", L".bmp")));
}

// getModuleImages first drops "stale", then lists the .txt files below the root by their
// description names; picture.bmp is left out. "a2" comes before "a10" because the digit runs are
// compared as numbers. "a2" also comes before "Bolts\\Row" although 'B' has a lower character code
// than 'a', so letters are compared without case.
TEST_F(DescriptionFileTest, ModuleImagesListsEveryDescriptionNameInNaturalOrder) {
  for (const char* name : {"Plates/Base", "a10", "a2", "Bolts/Row", "Plates/Sub/Deep"}) writeDescription(name, "");
  library().write(rootRelative() + "picture.bmp", "x");
  Hd_StringArray names;
  names.append(L"stale");
  getModuleImages(names);
  const Hd_StringArray expected{L"a2", L"a10", L"Bolts\\Row", L"Plates\\Base", L"Plates\\Sub\\Deep"};
  EXPECT_EQ(names, expected);
}

// Only type 2 controls give names: the type 3 and type 0 controls are left out, and file order is
// kept.
TEST_F(DescriptionFileTest, ControlNamesAreTheVariablesOfTheEditsOnly) {
  writeDescription("vars",
                   "i nrOfControls=4\ni type0=2\ns contents0=width\ni type1=3\ns contents1=grade\n"
                   "i type2=0\ns contents2=Label\ni type3=2\ns contents3=height\n");
  Hd_StringArray names;
  GetImageDlgCtrlNames(pathOf(L"vars"), names);
  EXPECT_EQ(names, (Hd_StringArray{L"width", L"height"}));
  library().write("outside.txt", "WK properties 1\ni nrOfControls=1\ni type0=2\ns contents0=x\n");
  // A refused path empties names, which still held width and height from the call above.
  GetImageDlgCtrlNames(library().win(L"outside.txt"), names);
  EXPECT_TRUE(names.isEmpty());
}

}  // namespace
}  // namespace designertest

namespace designertest {
namespace {

// Type numbers outside the table (-1, 31, 1000) fall into kStatic.
TEST(ControlKinds, EveryTypeHasTheWindowKindOfItsGroup) {
  struct Group {
    Hd_ControlKind kind;
    std::vector<int> types;
  };
  const Group groups[] = {
      {Hd_ControlKind::kStatic, {0, -1, 31, 1000}},
      {Hd_ControlKind::kEdit, {2, 4, 5, 8, 9, 10, 11, 18, 19, 20, 21, 22, 23}},
      {Hd_ControlKind::kCombo, {3, 7, 13, 15, 16, 27, 28}},
      {Hd_ControlKind::kButton, {1, 6, 12, 14, 17, 24, 25, 26, 29, 30}},
  };
  int covered = 0;
  for (const Group& g : groups) {
    for (int type : g.types) {
      EXPECT_EQ(controlKind(type), g.kind) << type;
      // Only numbers from 0 to kNrControlTypes - 1 are counted. Since each listed number appears
      // once, the equality below means no valid type is missing from the table.
      covered += type >= 0 && type < kNrControlTypes ? 1 : 0;
    }
  }
  EXPECT_EQ(covered, kNrControlTypes);  // the table above names every type once
  EXPECT_STREQ(controlTypeName(ctFlexButton), L"ctFlexButton");
  EXPECT_STREQ(controlTypeName(31), L"?");
}

}  // namespace
}  // namespace designertest
