// The dialog script reader: text to items, or the line and the reason of the first mistake.
#include "host/dialog_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/defs.h"

namespace {

using host::ItemKind;
using host::ScriptItem;
using host::StepKind;

// One script that reads without error, and the text writeScript gives back for it.
struct Good {
  const char* script;
  const char* canonical;  // writeScript of what was read
};

TEST(DialogScript, ReadsEveryLineKindIntoItems) {
  // Writing normalises the text: comments and blank lines vanish, indentation becomes two blanks,
  // key names lose "VK_" and go to upper case, shift is written before ctrl, snapshot paths are
  // quoted, a bare messagebox becomes "ok", open with two files becomes files, and a bare cancel
  // becomes "cancel open"; CRLF, tabs, a byte order mark, a missing final break and multibyte
  // UTF-8 text are all accepted.
  const Good cases[] = {
      {"", ""},
      {"# only a comment\n\n   \n\t# indented comment\n", ""},
      {"dialog 208            # expect modal dialog 208; the indented lines below are its steps\n"
       "  type 1000 \"Row A\"   # quoted texts\n"
       "  choose 1001 \"Output\"\n"
       "  choose 1001 #2\n"
       "  tick 1002\n"
       "  untick 1002\n"
       "  click 1\n"
       "  doubleclick 1317\n"
       "  rightclick 5\n",
       "dialog 208\n  type 1000 \"Row A\"\n  choose 1001 \"Output\"\n  choose 1001 #2\n  tick 1002\n  untick 1002\n"
       "  click 1\n  doubleclick 1317\n  rightclick 5\n"},
      {"dialog 1\n  type 1000 \"say \\\"hi\\\" \\\\ now\\n\\tend\"\n  type 1000 \"\"\n  type 1000 \"# not a "
       "comment\"\n",
       "dialog 1\n  type 1000 \"say \\\"hi\\\" \\\\ now\\n\\tend\"\n  type 1000 \"\"\n  type 1000 \"# not a "
       "comment\"\n"},
      {"dialog 1\n  key VK_RETURN\n  key return shift\n  key F5 ctrl shift\n  key a\n  key 7 ctrl\n  key vk_f12\n"
       "  key BACK\n  key space\n",
       "dialog 1\n  key RETURN\n  key RETURN shift\n  key F5 shift ctrl\n  key A\n  key 7 ctrl\n  key F12\n"
       "  key BACK\n  key SPACE\n"},
      {"dialog 1\n  drag 1196 10,10 40,30\n  drag 7 -5,0 3,-2 shift\n  mousedown 7 1,2 right ctrl\n"
       "  mousemove 7 3,4 shift\n  mouseup 7 5,6 right\n",
       "dialog 1\n  drag 1196 10,10 40,30\n  drag 7 -5,0 3,-2 shift\n  mousedown 7 1,2 ctrl right\n"
       "  mousemove 7 3,4 shift\n  mouseup 7 5,6 right\n"},
      {"dialog 1\n  mousedownat 150,120 ctrl\n  mousemoveat 160,130\n  mouseupat 230,160 shift right\n",
       "dialog 1\n  mousedownat 150,120 ctrl\n  mousemoveat 160,130\n  mouseupat 230,160 shift right\n"},
      {"dialog 1\n  cell 1196 2 3 click\n  cell 1196 2 3 type \"12.5\\n\"\n  cell 9 1 1 tick\n  cell 9 1 2 untick\n"
       "  cell 9 1 3 choose \"Bolt\"\n  cell 9 0 4 doubleclick\n  cell 9 4 0 rightclick\n",
       "dialog 1\n  cell 1196 2 3 click\n  cell 1196 2 3 type \"12.5\\n\"\n  cell 9 1 1 tick\n  cell 9 1 2 untick\n"
       "  cell 9 1 3 choose \"Bolt\"\n  cell 9 0 4 doubleclick\n  cell 9 4 0 rightclick\n"},
      {"dialog 8719\n  doubleclick 9091 \"FinPlate\"\n  doubleclick 9091 #2\n  doubleclick 9091\n",
       "dialog 8719\n  doubleclick 9091 \"FinPlate\"\n  doubleclick 9091 #2\n  doubleclick 9091\n"},
      {"dialog 1\n  page 8137\n  resize 400 300\n  wait 50\n  close\n  dump\n  snapshot out/first.png\n"
       "  snapshot \"with blank.png\"\n  page 0\n",
       "dialog 1\n  page 8137\n  resize 400 300\n  wait 50\n  close\n  dump\n  snapshot \"out/first.png\"\n"
       "  snapshot \"with blank.png\"\n  page 0\n"},
      {"messagebox yes\nmessagebox\nmessagebox abort\npopup \"Entry\"\npopup \"More\" \"Delete row\"\npopup #3\n"
       "popup cancel\n",
       "messagebox yes\nmessagebox ok\nmessagebox abort\npopup \"Entry\"\npopup \"More\" \"Delete row\"\npopup #3\n"
       "popup cancel\n"},
      {"open \"a.txt\"\nopen \"a\" \"b\"\nfiles \"one\"\nsave \"c:\\\\out.gvs\"\ncancel\ncancel save\ncancel files\n"
       "cancel open\n",
       "open \"a.txt\"\nfiles \"a\" \"b\"\nfiles \"one\"\nsave \"c:\\\\out.gvs\"\ncancel open\ncancel save\n"
       "cancel files\ncancel open\n"},
      // Nested dialogs are written in the order they open; each takes the steps below it.
      {"dialog 100\n  click 5\n  click 1\ndialog 200\n  click 2\nmessagebox no\n",
       "dialog 100\n  click 5\n  click 1\ndialog 200\n  click 2\nmessagebox no\n"},
      // Line ends of either kind, tabs for indenting, a byte order mark, no line break at the end.
      {"\xEF\xBB\xBF"
       "dialog 3\r\n\tclick 1\r\n\r\n\t  close",
       "dialog 3\n  click 1\n  close\n"},
      {"dialog 9\n  type 1 \"\xC3\xA9t\xC3\xA9\"\n", "dialog 9\n  type 1 \"\xC3\xA9t\xC3\xA9\"\n"},
  };
  // Each case goes through a round trip: read, write, compare the text, read again, and compare
  // item by item.
  for (const Good& c : cases) {
    std::vector<ScriptItem> items;
    host::ScriptError error;
    ASSERT_TRUE(host::readScript(c.script, items, error))
        << c.script << "\nline " << error.line << ": " << error.message;
    const std::string written = host::writeScript(items);
    // A match shows that writing produces the canonical text, not that the written text is the
    // input it came from.
    EXPECT_EQ(written, c.canonical) << c.script;
    // What is written reads back to the same items.
    std::vector<ScriptItem> again;
    // The canonical text must read back without error and give the same number of items.
    ASSERT_TRUE(host::readScript(written, again, error)) << written;
    ASSERT_EQ(again.size(), items.size());
    // sameAs compares items by their content, so two readings of the same script match even though
    // line numbers can differ.
    for (size_t i = 0; i < items.size(); ++i) EXPECT_TRUE(again[i].sameAs(items[i])) << written;
  }
}

TEST(DialogScript, ItemsCarryTheirValuesAndLines) {
  const char* script =
      "# the example dialog\n"
      "dialog 9001\n"
      "  type 1000 \"a\\\"b\\n\"\n"
      "  choose 1001 #2\n"
      "  key TAB shift\n"
      "\n"
      "  page 8137\n"
      "  cell 1196 2 3 type \"12.5\"\n"
      "messagebox no\n"
      "popup \"More\" \"Delete row\"\n"
      "open \"x\" \"y\"\n";
  std::vector<ScriptItem> items;
  host::ScriptError error;
  ASSERT_TRUE(host::readScript(script, items, error)) << error.message;
  // Four items: the comment and blank lines make none, and the five indented steps sit inside the
  // dialog item.
  ASSERT_EQ(items.size(), 4u);

  const ScriptItem& dialog = items[0];
  EXPECT_EQ(dialog.kind, ItemKind::Dialog);
  EXPECT_EQ(dialog.templateId, 9001);
  EXPECT_EQ(dialog.line, 2);
  ASSERT_EQ(dialog.steps.size(), 5u);
  EXPECT_EQ(dialog.steps[0].kind, StepKind::Type);
  EXPECT_EQ(dialog.steps[0].id, 1000);
  // The escapes \" and \n are decoded into the text that will be typed.
  EXPECT_EQ(dialog.steps[0].text, L"a\"b\n");
  EXPECT_EQ(dialog.steps[0].line, 3);
  EXPECT_EQ(dialog.steps[1].kind, StepKind::Choose);
  // "#2" sets the index and leaves the text empty; a quoted item would fill the text instead.
  EXPECT_EQ(dialog.steps[1].index, 2);
  EXPECT_EQ(dialog.steps[1].text, L"");
  EXPECT_EQ(dialog.steps[2].vk, VK_TAB);
  EXPECT_EQ(dialog.steps[2].modifiers, host::kScriptShift);
  EXPECT_EQ(dialog.steps[3].kind, StepKind::Page);
  EXPECT_EQ(dialog.steps[3].id, 8137);
  EXPECT_EQ(dialog.steps[3].line, 7);
  EXPECT_EQ(dialog.steps[4].kind, StepKind::Cell);
  EXPECT_EQ(dialog.steps[4].cellAction, host::CellAction::Type);
  EXPECT_EQ(dialog.steps[4].col, 2);
  EXPECT_EQ(dialog.steps[4].row, 3);
  EXPECT_EQ(dialog.steps[4].text, L"12.5");

  EXPECT_EQ(items[1].kind, ItemKind::MessageBox);
  // Answers are stored as the dialog result ids that MessageBox returns, IDNO here.
  EXPECT_EQ(items[1].answer, IDNO);
  EXPECT_EQ(items[1].line, 9);
  EXPECT_EQ(items[2].kind, ItemKind::PopupMenu);
  EXPECT_EQ(items[2].texts, (std::vector<std::wstring>{L"More", L"Delete row"}));
  // -1 when the entry is chosen by its texts and not by #position.
  EXPECT_EQ(items[2].position, -1);
  EXPECT_EQ(items[3].kind, ItemKind::OpenFiles);
  // open with two paths is read as OpenFiles, which is also why writeScript writes it as "files".
  EXPECT_EQ(items[3].texts, (std::vector<std::wstring>{L"x", L"y"}));
}

// A script that must fail, the line reported and the exact message.
struct Bad {
  const char* script;
  int line;
  const char* message;
};

TEST(DialogScript, AMistakeNamesItsLineAndChangesNothing) {
  const Bad cases[] = {
      {"dialog 208\n  clik 1\n", 2, "unknown step \"clik\""},
      {"click 1\n", 1, "step \"click\" outside a dialog: indent it under its \"dialog\" line"},
      {"messagebox ok\n  click 1\n", 2, "step \"click\" outside a dialog: indented steps follow a \"dialog\" line"},
      {"  click 1\n", 1, "step \"click\" outside a dialog: indented steps follow a \"dialog\" line"},
      {"dialog 1\n  messagebox ok\n", 2, "\"messagebox\" is not a step of a dialog: write it unindented"},
      {"frobnicate 3\n", 1, "unknown word \"frobnicate\""},
      {"# comment\n\ndialog abc\n", 3, "bad dialog template \"abc\" (a whole number from 0 to 65535)"},
      {"dialog 70000\n", 1, "bad dialog template \"70000\" (a whole number from 0 to 65535)"},
      {"dialog\n", 1, "missing dialog template after \"dialog\""},
      {"dialog 1\n  click +1\n", 2, "bad control id \"+1\" (a whole number from 0 to 65535)"},
      {"dialog 1\n  click 1 2\n", 2, "unexpected \"2\" after \"click\""},
      {"dialog 1\n  close now\n", 2, "unexpected \"now\" after \"close\""},
      {"dialog 1\n\n  type 1000 \"Row A\n", 3, "missing closing quote"},
      {"dialog 1\n  type 1000 \"Row A\\\"\n", 2, "missing closing quote"},
      {"dialog 1\n  type 1000 \"a\\qb\"\n", 2, "unknown escape \"\\q\" (the escapes are \\\" \\\\ \\n \\t)"},
      {"dialog 1\n  type 1000\n", 2, "missing the text to type after \"type\""},
      {"dialog 1\n  type 1000 Row\n", 2, "expected the text to type in quotes after \"type\""},
      {"dialog 1\n  type 1000 \"a\"b\n", 2, "a blank must follow the closing quote"},
      {"dialog 1\n  type 1000 a\"b\"\n", 2, "a quote inside \"a\"b\"\" (texts are written \"...\" with blanks around)"},
      {"dialog 1\n  type 1 \"\xC3\"\n", 2, "the text is not valid UTF-8"},
      {"dialog 1\n  choose 5 #2x\n", 2, "bad index \"#2x\""},
      {"dialog 1\n  choose 5 #x\n", 2, "missing the item's text (or #index) after \"choose\""},
      {"dialog 1\n  key FOO\n", 2, "unknown key \"FOO\""},
      {"dialog 1\n  key F13\n", 2, "unknown key \"F13\""},
      {"dialog 1\n  key TAB shift shift\n", 2, "unexpected \"shift\" after \"key\""},
      {"dialog 1\n  drag 5 10;10 4,4\n", 2, "bad point \"10;10\" (write x,y in the control's pixels, as 10,20)"},
      {"dialog 1\n  drag 5 10,10\n", 2, "missing point x,y after \"drag\""},
      {"dialog 1\n  mousemove 5 1,1 right\n", 2, "unexpected \"right\" after \"mousemove\""},
      {"dialog 1\n  cell 5 1 1 poke\n", 2,
       "unknown cell action \"poke\" (click, doubleclick, rightclick, type, tick, untick, choose)"},
      {"dialog 1\n  cell 5 1 click\n", 2, "bad row \"click\" (a whole number from 0 to 1000000)"},
      {"dialog 1\n  wait -5\n", 2, "bad time in ms \"-5\" (a whole number from 0 to 86400000)"},
      {"dialog 1\n  resize 0 10\n", 2, "bad width \"0\" (a whole number from 1 to 32767)"},
      {"dialog 1\n  snapshot\n", 2, "missing the picture's file after \"snapshot\""},
      {"dialog 1\n  snapshot \"\"\n", 2, "the picture's file name is empty"},
      {"\"text\" first\n", 1, "a line starts with a word, not a text or an index"},
      {"messagebox maybe\n", 1, "unknown answer \"maybe\" (ok, cancel, yes, no, retry, ignore, abort)"},
      {"popup\n", 1, "missing the entry's text (or #position, or cancel) after \"popup\""},
      {"popup \"a\" #2\n", 1, "unexpected index after \"popup\""},
      {"save \"a\" \"b\"\n", 1, "unexpected text after \"save\""},
      {"open\n", 1, "missing the file's path after \"open\""},
      {"cancel later\n", 1, "cancel takes open, files or save, not \"later\""},
  };
  for (const Bad& c : cases) {
    // A prefilled item with the marker template 4711 shows whether a failed read touched the list.
    std::vector<ScriptItem> items(1);
    items[0].templateId = 4711;
    host::ScriptError error;
    EXPECT_FALSE(host::readScript(c.script, items, error)) << c.script;
    EXPECT_EQ(error.line, c.line) << c.script;
    EXPECT_EQ(error.message, c.message) << c.script;
    // After a failure the list keeps its single item and its template, so a caller's items survive
    // a bad script.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].templateId, 4711);
  }
}

TEST(DialogScript, KeyNamesReadBackFromTheirCodes) {
  for (const char* name : {"RETURN", "ESCAPE", "TAB", "DELETE", "F1", "F12", "UP", "DOWN", "LEFT", "RIGHT", "HOME",
                           "END", "INSERT", "BACK", "SPACE", "A", "Z", "0", "9"}) {
    // A name must map to a nonzero code, and that code must give back the same canonical name.
    const unsigned vk = host::keyCode(name);
    EXPECT_NE(vk, 0u) << name;
    EXPECT_EQ(host::keyName(vk), name);
  }
  // keyCode also accepts the "VK_" prefix and lower case, as the round-trip test's scripts rely
  // on.
  EXPECT_EQ(host::keyCode("VK_ESCAPE"), VK_ESCAPE);
  EXPECT_EQ(host::keyCode("escape"), VK_ESCAPE);
  // An empty name, a bare "VK_", F0 and F13 outside F1 to F12, a longer word, a non-ASCII letter
  // and two letters all give 0, which marks an unknown key.
  for (const char* unknown : {"", "VK_", "F0", "F13", "RETURNS", "\xC3\xA4", "AB"}) {
    EXPECT_EQ(host::keyCode(unknown), 0u) << unknown;
  }
}

}  // namespace
