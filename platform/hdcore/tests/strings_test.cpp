/*
 * Tests for the core's string class, the free string and array helpers, and the index checks of
 * Hd_Array. Each test pins exact results on small inputs, with edge cases such as empty strings,
 * out-of-range positions and letters beyond ASCII. The array test clears the CAD command line
 * first, because invalid indexes report there and the whole text is compared.
 */
#include <gtest/gtest.h>

#include "platform/hdcore/tests/printers.h"

#include "platform/cad/command_line.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/string_helpers.h"

namespace {

using SA = Hd_StringArray;

TEST(HdString, ComparisonAndSearchTakeTheCaseFlag) {
  const Hd_String s(L"Double width");
  EXPECT_TRUE(s.equal(L"DOUBLE WIDTH", false));
  EXPECT_FALSE(s.equal(L"DOUBLE WIDTH", true));
  // Search is case-sensitive unless the flag is false; WIDTH is found at index 7 of "Double width"
  // only when case is ignored.
  EXPECT_EQ(s.find(L"WIDTH"), -1);
  EXPECT_EQ(s.find(L"WIDTH", 0, false), 7);
  // The start position skips earlier matches: the only capital D is at 0, so a search from 1 finds
  // nothing.
  EXPECT_EQ(s.find(L"D", 1), -1);
  // An empty needle is found at the start position, and a start past the end gives -1 instead of
  // failing.
  EXPECT_EQ(s.find(L"", 3), 3);
  EXPECT_EQ(s.find(L"x", 99), -1);
  EXPECT_TRUE(s.startsWith(L"double", false));
  // Without the flag, startsWith matches case exactly.
  EXPECT_FALSE(s.startsWith(L"double"));
  EXPECT_TRUE(s.endsWith(L"th"));
  EXPECT_TRUE(s.hasSubString(L"BLE", false));
}

TEST(HdString, PiecesSplittingAndStripping) {
  Hd_String l, r;
  // Only the first '=' splits, and both sides keep their surrounding spaces.
  EXPECT_TRUE(Hd_String(L"a = b = c").splitAtSymbol(L'=', l, r));
  EXPECT_EQ(l, L"a ");
  EXPECT_EQ(r, L" b = c");
  // Without the symbol, the whole text goes to the left part and the right part is emptied, so the
  // earlier contents of l and r do not survive.
  EXPECT_FALSE(Hd_String(L"abc").splitAtSymbol(L'=', l, r));
  EXPECT_EQ(l, L"abc");
  EXPECT_EQ(r, L"");
  Hd_String padded(L"   Double  w  ");
  EXPECT_EQ(padded.stripLeading(), L"Double  w  ");  // the end stays as it stands
  EXPECT_EQ(Hd_String(L"abcdef").substr(2, 3), L"cde");
  // Out-of-range positions clamp instead of failing: substr past the end is empty, right(9) of
  // three letters is the whole string, and at(9) gives a null character.
  EXPECT_EQ(Hd_String(L"abc").substr(5), L"");
  EXPECT_EQ(Hd_String(L"abcdef").right(2), L"ef");
  EXPECT_EQ(Hd_String(L"abc").right(9), L"abc");
  EXPECT_EQ(Hd_String(L"abc").at(9), L'\0');
}

TEST(HdString, ReplaceCaseAndPaths) {
  Hd_String s(L"aXbxc");
  // replace returns the number of replacements; with the flag false, both X and x are replaced.
  EXPECT_EQ(s.replace(L"x", L"--", false), 2);
  EXPECT_EQ(s, L"a--b--c");
  // An empty search text replaces nothing and returns 0.
  EXPECT_EQ(s.replace(L"", L"z"), 0);
  EXPECT_EQ(Hd_String(L"Ab\u00e9").upper(), L"AB\u00c9");
  const Hd_String path(L"c:\\lib\\Connection Standards\\Base.gvs");
  EXPECT_EQ(path.fileName(), L"Base.gvs");
  EXPECT_EQ(path.fileNameWithoutExtension(), L"Base");
  // folder keeps the trailing backslash, and extension comes back without its dot.
  EXPECT_EQ(path.folder(), L"c:\\lib\\Connection Standards\\");
  EXPECT_EQ(path.extension(), L"gvs");
  EXPECT_EQ(path.changeExtension(L"map"), L"c:\\lib\\Connection Standards\\Base.map");
  // changeExtension accepts the new extension with or without a leading dot.
  EXPECT_EQ(path.changeExtension(L".map"), L"c:\\lib\\Connection Standards\\Base.map");
  // The dot in the folder name a.b is not taken for an extension, so the new extension is appended
  // to the file name.
  EXPECT_EQ(Hd_String(L"c:\\a.b\\noext").changeExtension(L"map"), L"c:\\a.b\\noext.map");
  EXPECT_EQ(Hd_String(42).str(), L"42");
  EXPECT_EQ(Hd_String::format(L"%s:%d", L"x", 5), L"x:5");
}

TEST(HdString, CaseConversionFoldsBeyondAscii) {
  struct Case {
    const wchar_t* text;
    const wchar_t* lower;
    const wchar_t* upper;
  };
  const Case cases[] = {
      {L"Base Plate 12", L"base plate 12", L"BASE PLATE 12"},
      {L"\u00c4\u00d6\u00dc \u00e4\u00f6\u00fc", L"\u00e4\u00f6\u00fc \u00e4\u00f6\u00fc",
       L"\u00c4\u00d6\u00dc \u00c4\u00d6\u00dc"},
      {L"\u0141\u00f3d\u017a", L"\u0142\u00f3d\u017a", L"\u0141\u00d3D\u0179"},  // Latin Extended-A
      {L"\u03a3\u03c4\u03b1", L"\u03c3\u03c4\u03b1", L"\u03a3\u03a4\u0391"},     // Greek
      {L"\u0411\u0430\u043b\u043a\u0430", L"\u0431\u0430\u043b\u043a\u0430", L"\u0411\u0410\u041b\u041a\u0410"},
      {L"", L"", L""},
      {L"1-2_3 %", L"1-2_3 %", L"1-2_3 %"},
  };
  for (const Case& c : cases) {
    // The index into cases names the failing entry in the test output.
    SCOPED_TRACE(testing::Message() << "text #" << (&c - cases));
    Hd_String s(c.text);
    // MakeLower converts in place and returns a reference to the same string, while lower returns
    // a converted copy.
    Hd_String& same = s.MakeLower();
    EXPECT_EQ(&same, &s);  // in place, chainable
    EXPECT_EQ(s, c.lower);
    EXPECT_EQ(Hd_String(c.text).lower(), c.lower);
    // MakeUpper runs on the already lowered text, so each upper column must be reachable from its
    // lowercase form.
    EXPECT_EQ(s.MakeUpper(), c.upper);
  }
}

TEST(Helpers, SplitJoinAndRows) {
  SA parts;
  // Empty pieces between adjacent separators are kept, but an empty input gives no pieces at all.
  strToArr(L"a;;b", L";", parts);
  EXPECT_EQ(parts, (SA{L"a", L"", L"b"}));
  strToArr(L"", L";", parts);
  EXPECT_TRUE(parts.isEmpty());
  // A separator of several characters is matched as a whole.
  strToArr(L"one::two", L"::", parts);
  EXPECT_EQ(arrToStr(parts, L"|"), L"one|two");
  // splitString treats each character of the second argument as a separator and drops empty
  // pieces, unlike strToArr.
  splitString(L"  a b\t c ", L" \t", parts);
  EXPECT_EQ(parts, (SA{L"a", L"b", L"c"}));
  Hd_String l, r;
  EXPECT_TRUE(splitStringAtSymbol(L"key=v=w", L'=', l, r));
  EXPECT_EQ(r, L"v=w");
  Hd_Array<SA> rows{SA{L"a", L"b"}, SA{L""}, SA{}};
  SA lines;
  // Each row is joined with U+00BF; a row holding one empty string and a row with no strings both
  // become an empty line.
  arrArrToArr(rows, lines);
  EXPECT_EQ(lines, (SA{L"a\u00bfb", L"", L""}));
  Hd_Array<SA> back;
  // Both kinds of empty row give the same empty line, so only the first row is compared after
  // splitting back.
  arrToArrArr(lines, back);
  EXPECT_EQ(back[0], (SA{L"a", L"b"}));
  // stringArr leaves out empty arguments.
  EXPECT_EQ(stringArr(L"x", L"", L"y"), (SA{L"x", L"y"}));
}

TEST(Helpers, DuplicatesReportLaterOccurrencesAscending) {
  struct Case {
    SA items;
    bool caseSensitive;
    Hd_Array<int> expected;
  };
  // Each later copy of an earlier item is reported by index. Ignoring case, A at 2 repeats a, b at
  // 4 repeats b, and a at 5 repeats a; with case, A is distinct, so only 4 and 5 remain.
  const Case cases[] = {
      {SA{L"a", L"b", L"A", L"c", L"b", L"a"}, false, {2, 4, 5}},
      {SA{L"a", L"b", L"A", L"c", L"b", L"a"}, true, {4, 5}},
      {SA{L"x", L"y"}, false, {}},
      {SA{}, false, {}},
  };
  for (const auto& c : cases) {
    // found starts with a stray 99 to show that getDuplicates replaces the output instead of
    // appending to it.
    Hd_Array<int> found{99};
    getDuplicates(c.items, c.caseSensitive, found);
    EXPECT_EQ(found, c.expected);
    EXPECT_EQ(hasDuplicates(c.items, c.caseSensitive), !c.expected.isEmpty());
  }
}

TEST(Helpers, ColumnLetters) {
  const std::pair<int, const wchar_t*> cases[] = {{1, L"A"},    {2, L"B"},     {26, L"Z"},  {27, L"AA"},
                                                  {52, L"AZ"},  {53, L"BA"},   {702, L"ZZ"}, {703, L"AAA"},
                                                  {16384, L"XFD"}, {0, L""},  {-4, L""}};
  // Column letters are bijective base 26: 27 is AA, 703 is AAA, and zero or negative gives an
  // empty string.
  for (const auto& [n, letters] : cases) EXPECT_EQ(getAlfabet(n), letters) << n;
}

TEST(Helpers, NumbersInNamesAndNewNames) {
  int pos = -1;
  EXPECT_TRUE(findFirstNumbers(L"HEA100", pos));
  // pos receives the index of the first digit, 3 in HEA100.
  EXPECT_EQ(pos, 3);
  EXPECT_FALSE(findFirstNumbers(L"plate", pos));
  EXPECT_EQ(stripNumbersAtEnd(L"BasePlate12"), L"BasePlate");
  // Only trailing digits are removed: a name ending in a letter comes back as it is, and an
  // all-digit name becomes empty.
  EXPECT_EQ(stripNumbersAtEnd(L"M16x40b"), L"M16x40b");
  EXPECT_EQ(stripNumbersAtEnd(L"123"), L"");
  const SA names{L"Table", L"table1", L"Table2"};
  // The names are compared without case, so TABLE collides with Table, table1 and Table2, and the
  // suffix 3 is added.
  EXPECT_EQ(findNonExistingString(names, L"TABLE"), L"TABLE3");
  EXPECT_EQ(findNonExistingString(names, L"Other"), L"Other");
}

TEST(Helpers, NaturalOrderSortAndInsert) {
  SA names{L"HEA1000", L"hea120", L"HEA100", L"B", L"a", L"HEA0100"};
  sortArray(names);
  // Natural order compares letters without case and digit runs by value, so hea120 sorts before
  // HEA1000, and HEA100 comes before HEA0100, which has the same value.
  EXPECT_EQ(names, (SA{L"a", L"B", L"HEA100", L"HEA0100", L"hea120", L"HEA1000"}));
  // ObjectExportAddToSorted inserts in natural order and returns the place: HEA110 lands after
  // HEA0100, at index 4.
  EXPECT_EQ(ObjectExportAddToSorted(names, L"HEA110"), 4);
  EXPECT_EQ(names[4], L"HEA110");
  const int lastPlace = names.length();
  // A name after all the others goes at the end, and an empty name goes at the front.
  EXPECT_EQ(ObjectExportAddToSorted(names, L"zz"), lastPlace);
  EXPECT_EQ(ObjectExportAddToSorted(names, L""), 0);
  EXPECT_LT(naturalCompare(L"x9", L"x10"), 0);
  // naturalCompare ignores case, giving 0 for X10 against x10.
  EXPECT_EQ(naturalCompare(L"X10", L"x10"), 0);
}

TEST(Arrays, InvalidIndexesPrintAndChangeNothing) {
  // Invalid indexes print to the command line, so it is cleared here for its text to be compared
  // exactly below.
  cad::clearCommandLine();
  Hd_Array<int> a{1, 2, 3};
  // insertAt accepts positions 0 to the length inclusive, so 4 on three items and -1 are refused,
  // as is removeAt at the length; each refusal prints one line.
  EXPECT_FALSE(a.insertAt(4, 9));
  EXPECT_FALSE(a.insertAt(-1, 9));
  EXPECT_FALSE(a.removeAt(3));
  EXPECT_EQ(a, (Hd_Array<int>{1, 2, 3}));
  EXPECT_EQ(cad::commandLineText(),
            L"*Error* Invalid index passed to insert.\n*Error* Invalid index passed to insert.\n"
            L"*Error* Invalid index passed to remove.\n");
  EXPECT_TRUE(a.insertAt(3, 4));
  EXPECT_TRUE(a.removeAt(0));
  EXPECT_EQ(a, (Hd_Array<int>{2, 3, 4}));
  // removeAll drops every element equal to the value.
  removeAll(a, 3);
  EXPECT_EQ(a, (Hd_Array<int>{2, 4}));
  SA s{L"Alpha", L"beta"};
  // Array find takes the same case flag as Hd_String, where false ignores case.
  EXPECT_EQ(s.find(L"BETA", false), 1);
  EXPECT_EQ(s.find(L"BETA", true), -1);
  // The euro sign becomes byte 0x80, so the conversion does not simply keep the low 8 bits, while
  // U+00A4 stays 0xA4.
  EXPECT_EQ(GvW2A(L"a\u00a4\u20ac"), "a\xA4\x80");
}

}  // namespace
