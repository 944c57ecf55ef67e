// Print settings: the corner tag of a sheet, print settings files, header and footer paths, saving
// a sheet with its header and footer files, and the registry defaults.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/hdcore/settings.h"
#include "platform/win/files.h"
#include "platform/win/registry.h"
#include "platform/win/text.h"
#include "sheettool/gv_wk_registry_sets.h"
#include "sheettool/gv_wk_settings.h"
#include "sheettool/tests/sheet_fixture.h"

namespace {

const std::wstring S(1, Hd_SimplePropsList::kSeparator);

// One entry of the text form.
std::wstring entry(const std::wstring& key, int type, const std::wstring& value) {
  return key + S + std::to_wstring(type) + S + value + S;
}

void expectDefaults(const GvWkSettings& s) {
  EXPECT_EQ(s.headerFile, L"");
  EXPECT_EQ(s.footerFile, L"");
  EXPECT_EQ(s.defaultFont, L"Tahoma");
  EXPECT_EQ(s.defaultTextHeight, 13);
  EXPECT_EQ(s.marginLeft, 9);
  EXPECT_EQ(s.marginRight, 5);
  EXPECT_EQ(s.marginTop, 5);
  EXPECT_EQ(s.marginBottom, 5);
  EXPECT_TRUE(s.smartPrint && s.colors && s.colHeader && s.rowHeader && s.cellSeperators && s.border);
  EXPECT_EQ(s.varNames.length(), 0);
  EXPECT_EQ(s.varValues.length(), 0);
}

std::wstring cornerTag(const Hd_Spread& g) {
  Hd_String t;
  g.getCellText(0, 0, t, 2);
  return t.str();
}

class PrintSettingsTest : public wktest::SheetToolTest {};

TEST_F(PrintSettingsTest, AnEmptyCornerTagReadsAsDefaultsAndMarksTheSettingsLoaded) {
  Hd_Spread& g = newGrid();
  GvWkSettings s;
  s.marginLeft = 40;
  s.varNames.append(L"old");
  s.readFromSheet(&g);
  EXPECT_TRUE(s.loaded);
  EXPECT_EQ(s.gridHandle, g.m_hWnd);
  expectDefaults(s);

  GvWkSettings none;
  none.marginTop = 1;
  none.readFromSheet(nullptr);
  EXPECT_TRUE(none.loaded);
  EXPECT_EQ(none.marginTop, 5);
  EXPECT_FALSE(none.writeToSheet(nullptr));
  EXPECT_FALSE(GvWkSettings().writeToSheet(&g)) << "settings that were never read are not written";
  EXPECT_EQ(cornerTag(g), L"");
}

TEST_F(PrintSettingsTest, EveryKeyRoundTripsThroughTheCornerTagInItsFixedOrder) {
  Hd_Spread& g = newGrid();
  GvWkSettings s;
  s.loaded = true;
  s.headerFile = L"head.gvs";
  s.footerFile = L"c:\\forms\\foot.gvs";
  s.defaultFont = L"Arial";
  s.defaultTextHeight = 17;
  s.marginLeft = 11;
  s.marginRight = 12;
  s.marginTop = 13;
  s.marginBottom = 14;
  s.smartPrint = false;
  s.colors = false;
  s.colHeader = true;
  s.rowHeader = false;
  s.cellSeperators = false;
  s.border = false;
  s.varNames.append(L"Project");
  s.varNames.append(L"Client");
  s.varValues.append(L"Hall 7");
  s.varValues.append(L"");
  ASSERT_TRUE(s.writeToSheet(&g));
  EXPECT_EQ(cornerTag(g), entry(L"headerFile", 4, L"head.gvs") + entry(L"footerFile", 4, L"c:\\forms\\foot.gvs") +
                              entry(L"defaultFont", 4, L"Arial") + entry(L"defaultTextHeight", 2, L"17") +
                              entry(L"marginLeft", 2, L"11") + entry(L"marginRight", 2, L"12") +
                              entry(L"marginTop", 2, L"13") + entry(L"marginBottom", 2, L"14") +
                              entry(L"smartPrint", 2, L"0") + entry(L"colors", 2, L"0") + entry(L"colHeader", 2, L"1") +
                              entry(L"rowHeader", 2, L"0") + entry(L"cellSeperators", 2, L"0") +
                              entry(L"border", 2, L"0") + entry(L"varNames0", 4, L"Project") +
                              entry(L"varNames1", 4, L"Client") + entry(L"varValues0", 4, L"Hall 7") +
                              entry(L"varValues1", 4, L""));

  GvWkSettings back;
  back.readFromSheet(&g);
  EXPECT_EQ(back.headerFile, L"head.gvs");
  EXPECT_EQ(back.footerFile, L"c:\\forms\\foot.gvs");
  EXPECT_EQ(back.defaultFont, L"Arial");
  EXPECT_EQ(back.defaultTextHeight, 17);
  EXPECT_EQ(back.marginLeft, 11);
  EXPECT_EQ(back.marginRight, 12);
  EXPECT_EQ(back.marginTop, 13);
  EXPECT_EQ(back.marginBottom, 14);
  EXPECT_FALSE(back.smartPrint);
  EXPECT_FALSE(back.colors);
  EXPECT_TRUE(back.colHeader);
  EXPECT_FALSE(back.rowHeader);
  EXPECT_FALSE(back.cellSeperators);
  EXPECT_FALSE(back.border);
  EXPECT_EQ(back.varNames, s.varNames);
  EXPECT_EQ(back.varValues, s.varValues);
}

TEST_F(PrintSettingsTest, BadTagsLeaveDefaultsWhereTheyAreWrong) {
  struct Case {
    const char* what;
    std::wstring tag;
    int marginLeft;
    bool border;
    std::wstring font;
    int variables;
  };
  const Case cases[] = {
      {"wrong types", entry(L"marginLeft", 4, L"20") + entry(L"border", 4, L"0") + entry(L"defaultFont", 2, L"3"), 9, true,
       L"Tahoma", 0},
      {"keys ignore case", entry(L"MARGINLEFT", 2, L"20") + entry(L"Border", 2, L"0"), 20, false, L"Tahoma", 0},
      {"three names, two values",
       entry(L"varNames0", 4, L"a") + entry(L"varNames1", 4, L"b") + entry(L"varNames2", 4, L"c") +
           entry(L"varValues0", 4, L"1") + entry(L"varValues1", 4, L"2"),
       9, true, L"Tahoma", 2},
      {"a list stops at a gap", entry(L"varNames0", 4, L"a") + entry(L"varNames2", 4, L"c") +
                                    entry(L"varValues0", 4, L"1") + entry(L"varValues1", 4, L"2"),
       9, true, L"Tahoma", 1},
      {"a list stops at a number", entry(L"varNames0", 4, L"a") + entry(L"varNames1", 2, L"5") +
                                       entry(L"varValues0", 4, L"1") + entry(L"varValues1", 4, L"2"),
       9, true, L"Tahoma", 1},
      {"a half entry at the end", entry(L"marginLeft", 2, L"30") + L"border" + S + L"2" + S, 30, true, L"Tahoma", 0},
      {"no separator at all", L"marginLeft 30", 9, true, L"Tahoma", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hd_Spread& g = newGrid();
    ASSERT_TRUE(g.SetTag(0, 0, c.tag));
    GvWkSettings s;
    s.readFromSheet(&g);
    EXPECT_TRUE(s.loaded);
    EXPECT_EQ(s.marginLeft, c.marginLeft);
    EXPECT_EQ(s.border, c.border);
    EXPECT_EQ(s.defaultFont, c.font);
    EXPECT_EQ(s.varNames.length(), c.variables);
    EXPECT_EQ(s.varValues.length(), c.variables);
  }
}

TEST_F(PrintSettingsTest, ASeparatorInsideAValueIsWrittenAsAQuestionMarkAndDisturbsNothingAfterIt) {
  Hd_Spread& g = newGrid();
  GvWkSettings s;
  s.loaded = true;
  s.headerFile = L"a" + S + L"b.gvs";
  s.varNames.append(L"Title");
  s.varValues.append(L"50" + S + L"2" + S + L"x");
  s.varNames.append(L"Date");
  s.varValues.append(L"today");
  ASSERT_TRUE(s.writeToSheet(&g));
  GvWkSettings back;
  back.readFromSheet(&g);
  EXPECT_EQ(back.headerFile, L"a?b.gvs");
  EXPECT_EQ(back.marginLeft, 9);
  ASSERT_EQ(back.varValues.length(), 2);
  EXPECT_EQ(back.varValues[0], L"50?2?x");
  EXPECT_EQ(back.varNames[1], L"Date");
  EXPECT_EQ(back.varValues[1], L"today");
}

TEST_F(PrintSettingsTest, APrintSettingsFileIsReadFromTheProductFolderByteWise) {
  gSettings.setHdDir(library().win(L"product"));
  EXPECT_EQ(GvWkSettings::printSettingsFolder(), library().win(L"product\\"));
  EXPECT_EQ(GvWkSettings::settingsFilePath(L"Bill"), library().win(L"product\\Bill.gvd"));
  // "defaultFont¤4¤Arial Nérrow¤marginTop¤2¤20¤varNames0¤4¤Date¤varValues0¤4¤x\r\ny¤" in Windows-1252.
  const std::string bytes = "defaultFont\xA4" "4\xA4" "Arial N\xE9rrow\xA4" "marginTop\xA4" "2\xA4" "20\xA4"
                            "varNames0\xA4" "4\xA4" "Date\xA4" "varValues0\xA4" "4\xA4" "x\r\ny\xA4";
  library().write("product/Bill.gvd", bytes);
  GvWkSettings s;
  ASSERT_TRUE(s.readFromSettingsFile(L"Bill"));
  EXPECT_TRUE(s.loaded);
  EXPECT_EQ(s.defaultFont, L"Arial N\u00e9rrow");
  EXPECT_EQ(s.marginTop, 20);
  EXPECT_EQ(s.marginLeft, 9);
  ASSERT_EQ(s.varValues.length(), 1);
  EXPECT_EQ(s.varValues[0], L"x\r\ny");

  s.marginTop = 1;
  EXPECT_FALSE(s.readFromSettingsFile(L"Missing"));
  EXPECT_TRUE(s.loaded);
  expectDefaults(s);
}

TEST_F(PrintSettingsTest, HeaderPathsResolveBesideTheSheetThenInTheSettingsFolder) {
  // library/bills/hall/  the sheet's folder       library/print/std/  the print settings folder
  gSettings.setHdDir(library().win(L"print\\std"));
  library().write("bills/hall/near.gvs", "x");
  library().write("bills/up.gvs", "x");
  library().write("print/std/far.gvs", "x");
  library().write("print/std/near.gvs", "x");
  library().write("print/upfar.gvs", "x");
  const Hd_String sheet = library().win(L"bills\\hall\\bill.gvs");
  struct Case {
    std::wstring stored, resolved;
  };
  const Case cases[] = {
      {L"near.gvs", library().win(L"bills\\hall\\near.gvs")},  // beside the sheet first
      {L"far.gvs", library().win(L"print\\std\\far.gvs")},
      {L"..\\up.gvs", library().win(L"bills\\up.gvs")},         // one folder above the sheet's
      {L"..\\upfar.gvs", library().win(L"print\\upfar.gvs")},   // one above the settings folder
      {L"missing.gvs", L"missing.gvs"},
      {L"c:\\elsewhere\\near.gvs", L"c:\\elsewhere\\near.gvs"},  // absolute: unchanged
      {L"\\\\server\\near.gvs", L"\\\\server\\near.gvs"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GvWkSettings::resolvePath(c.stored, sheet), c.resolved) << win::toUtf8(c.stored);
  }
}

TEST_F(PrintSettingsTest, StoredPathsAreShortenedBelowTheSheetOrTheSettingsFolder) {
  gSettings.setHdDir(library().win(L"print"));
  library().write("bills/head.gvs", "x");
  library().write("print/sub/foot.gvs", "x");
  library().write("other/x.gvs", "x");
  const Hd_String sheet = library().win(L"bills\\bill.gvs");
  struct Case {
    Hd_String sheetPath;
    std::wstring newPath, stored;
  };
  const Case cases[] = {
      {sheet, library().win(L"bills\\head.gvs"), L"head.gvs"},
      {sheet, library().win(L"BILLS\\head.gvs"), L"head.gvs"},  // compared ignoring case
      {sheet, library().win(L"print\\sub\\foot.gvs"), L"sub\\foot.gvs"},
      {L"", library().win(L"print\\sub\\foot.gvs"), L"sub\\foot.gvs"},
      {sheet, library().win(L"other\\x.gvs"), library().win(L"other\\x.gvs")},
      {sheet, library().win(L"bills\\gone.gvs"), library().win(L"bills\\gone.gvs")},  // missing: as given
  };
  for (const Case& c : cases) {
    GvWkSettings s;
    s.storeHeader(c.sheetPath, c.newPath);
    s.storeFooter(c.sheetPath, c.newPath);
    EXPECT_EQ(s.headerFile, c.stored) << win::toUtf8(c.newPath);
    EXPECT_EQ(s.footerFile, c.stored) << win::toUtf8(c.newPath);
  }
}

TEST_F(PrintSettingsTest, CopyIfNewerCopiesOnlyOverAMissingOrOlderTarget) {
  const win::FileTime older = 1'700'000'000'000'000'000;
  const win::FileTime newer = older + 60'000'000'000;
  struct Case {
    const char* what;
    bool source, target;
    win::FileTime sourceTime, targetTime;
    bool copied;
  };
  const Case cases[] = {
      {"missing target", true, false, older, 0, true},
      {"older target", true, true, newer, older, true},
      {"same age", true, true, older, older, false},
      {"newer target", true, true, older, newer, false},
      {"missing source", false, true, older, older, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wktest::TempDir dir;
    if (c.source) {
      dir.write("src.txt", "source");
      win::setModificationTime(dir.win(L"src.txt"), c.sourceTime);
    }
    if (c.target) {
      dir.write("dst.txt", "target");
      win::setModificationTime(dir.win(L"dst.txt"), c.targetTime);
    }
    EXPECT_EQ(GvWkSettings::copyIfNewer(dir.win(L"src.txt"), dir.win(L"dst.txt")), c.copied);
    EXPECT_EQ(dir.read("dst.txt"), c.copied ? "source" : c.target ? "target" : "");
  }
}

class SaveWithHeaderTest : public wktest::SheetToolTest {
 protected:
  void SetUp() override {
    SheetToolTest::SetUp();
    gSettings.setHdDir(library().win(L"print"));
    library().write("print/head.gvs", "header");
    library().write("print/head.bmp", "logo");
    library().write("print/foot.gvs", "footer");
  }
  Hd_Spread& billGrid() {
    Hd_Spread& g = newGrid(2, 2);
    g.setCellText(1, 1, L"IPE 200");
    GvWkSettings s;
    s.readFromSheet(&g);
    s.headerFile = L"head.gvs";
    s.footerFile = L"foot.gvs";
    s.writeToSheet(&g);
    g.SetChangesMade(true);
    return g;
  }
  // The settings of a saved sheet file, read back through a fresh grid.
  GvWkSettings savedSettings(const Hd_String& path) {
    Hd_Spread& g = newGrid(1, 1);
    EXPECT_TRUE(g.loadFile(path));
    GvWkSettings s;
    s.readFromSheet(&g);
    return s;
  }
};

TEST_F(SaveWithHeaderTest, TheHeaderAndItsBitmapAreCopiedBesideTheSheetAndTheSavedFileNamesTheCopies) {
  Hd_Spread& g = billGrid();
  const Hd_String path = library().win(L"bills\\bill.gvs");
  ASSERT_TRUE(win::createFolder(library().win(L"bills")));
  GvWkSettings s;
  ASSERT_TRUE(s.saveSheetWithHeaderFooter(&g, path));
  EXPECT_EQ(library().read("bills/head.gvs"), "header");
  EXPECT_EQ(library().read("bills/head.bmp"), "logo");
  EXPECT_EQ(library().read("bills/foot.gvs"), "footer");
  EXPECT_FALSE(win::fileExists(library().win(L"bills\\foot.bmp"))) << "a missing bitmap is no failure";
  EXPECT_FALSE(g.GetChangesMade());
  EXPECT_EQ(s.headerFile, L"head.gvs");
  const GvWkSettings saved = savedSettings(path);
  EXPECT_EQ(saved.headerFile, L"head.gvs");
  EXPECT_EQ(saved.footerFile, L"foot.gvs");
  // Seen from the saved sheet, the stored names are the copies beside it.
  EXPECT_EQ(saved.resolveHeader(path), library().win(L"bills\\head.gvs"));
}

TEST_F(SaveWithHeaderTest, AnAbsoluteHeaderPathInTheSavedFileBecomesTheCopyBesideTheSheet) {
  Hd_Spread& g = billGrid();
  GvWkSettings s;
  s.readFromSheet(&g);
  s.headerFile = library().win(L"print\\head.gvs");
  s.writeToSheet(&g);
  ASSERT_TRUE(win::createFolder(library().win(L"bills")));
  const Hd_String path = library().win(L"bills\\bill.gvs");
  ASSERT_TRUE(GvWkSettings().saveSheetWithHeaderFooter(&g, path));
  EXPECT_EQ(savedSettings(path).headerFile, L"head.gvs");
  EXPECT_EQ(cornerTag(g).find(L"print"), std::wstring::npos) << "the grid names the copy too";
}

TEST_F(SaveWithHeaderTest, AnUpToDateCopyBesideTheSheetIsLeftAndThePathsStayAsTheyWere) {
  Hd_Spread& g = billGrid();
  GvWkSettings s;
  s.readFromSheet(&g);
  s.headerFile = library().win(L"print\\head.gvs");
  s.footerFile = L"";
  s.writeToSheet(&g);
  library().write("bills/head.gvs", "header copy");
  const win::FileTime t = *win::modificationTime(library().win(L"print\\head.gvs"));
  win::setModificationTime(library().win(L"bills\\head.gvs"), t + 1'000'000'000);
  const std::wstring tagBefore = cornerTag(g);
  const Hd_String path = library().win(L"bills\\bill.gvs");
  ASSERT_TRUE(GvWkSettings().saveSheetWithHeaderFooter(&g, path));
  EXPECT_EQ(library().read("bills/head.gvs"), "header copy");
  EXPECT_FALSE(win::fileExists(library().win(L"bills\\head.bmp")));
  EXPECT_EQ(cornerTag(g), tagBefore);
  EXPECT_EQ(savedSettings(path).headerFile, library().win(L"print\\head.gvs"));
}

TEST_F(SaveWithHeaderTest, ASheetThatCannotBeWrittenIsAFailureAndStaysChanged) {
  Hd_Spread& g = billGrid();
  GvWkSettings s;
  EXPECT_FALSE(s.saveSheetWithHeaderFooter(&g, library().win(L"no such folder\\bill.gvs")));
  EXPECT_TRUE(g.GetChangesMade());
  EXPECT_FALSE(s.saveSheetWithHeaderFooter(nullptr, library().win(L"bill.gvs")));
}

// ---- registry ---------------------------------------------------------------------------------

void setString(const wchar_t* name, const std::wstring& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, GvWkRegistrySets::kKey, &key), ERROR_SUCCESS);
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

void setNumber(const wchar_t* name, DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, GvWkRegistrySets::kKey, &key), ERROR_SUCCESS);
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

TEST_F(PrintSettingsTest, RegistryDefaultsAreReadOnlyFromStringValues) {
  struct Case {
    const char* what;
    std::function<void()> seed;
    bool ok;
    std::wstring language, settings;
  };
  const Case cases[] = {
      {"no key", [] {}, false, L"EN", L""},
      {"both", [] { setString(L"Language", L"NL"); setString(L"Default Settings", L"Standard"); }, true, L"NL", L"Standard"},
      {"settings as a number", [] { setString(L"Language", L"DE"); setNumber(L"Default Settings", 7); }, false, L"DE", L""},
      {"language missing", [] { setString(L"Default Settings", L"Bill"); }, false, L"EN", L"Bill"},
      {"127 characters fit", [] { setString(L"Language", L"EN"); setString(L"Default Settings", std::wstring(127, L'x')); },
       true, L"EN", std::wstring(127, L'x')},
      {"128 do not", [] { setString(L"Language", L"EN"); setString(L"Default Settings", std::wstring(128, L'x')); }, false,
       L"EN", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    win::useMemoryRegistry();
    c.seed();
    GvWkRegistrySets r;
    EXPECT_EQ(r.read(), c.ok);
    EXPECT_EQ(r.language, c.language);
    EXPECT_EQ(r.defaultSettings, c.settings);
  }
}

}  // namespace
