// How keys of the X keyboard become the layer's key messages and characters, and the pieces of
// the file dialog that need no display.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "platform/ui/screen/builtin_dialogs.h"
#include "platform/ui/screen/keys.h"

namespace ui::screen {
namespace {

// One key press as the X keyboard delivers it (keysym, Shift and Ctrl states, and the UTF-8 text
// the keyboard produced), with the key message and characters it is expected to become.
struct KeyCase {
  const char* what;
  unsigned long keysym;
  bool shift, ctrl;
  std::string text;
  // Zero where no key-down with a virtual key is expected, as for a Caps Lock capital or a shifted
  // punctuation mark.
  UINT vk;
  // Characters expected on their own; empty when the virtual key already stands for the typed
  // character.
  std::wstring chars;
};

// The same keysym can land on either side: XK_A with Shift gives 'A' as a key-down, while XK_A
// without Shift (Caps Lock) gives vk 0 and the character L"A". Ctrl with a non-ASCII key gives
// neither.
TEST(KeyTranslation, KeyDownWhenTheLayerTypesTheSameCharacterElseTheCharactersAlone) {
  const KeyCase cases[] = {
      {"letter", XK_a, false, false, "a", 'A', L""},
      {"capital with Shift", XK_A, true, false, "A", 'A', L""},
      {"capital from Caps Lock", XK_A, false, false, "A", 0, L"A"},
      {"digit", XK_5, false, false, "5", '5', L""},
      {"Shift+1 types !", XK_exclam, true, false, "!", 0, L"!"},
      {"accented letter", XK_eacute, false, false, "\xC3\xA9", 0, L"\u00E9"},
      {"letter beyond Latin-1", 0x1000151 /* o with double acute */, false, false, "\xC5\x91", 0, L"\u0151"},
      {"punctuation", XK_period, false, false, ".", 0, L"."},
      {"space", XK_space, false, false, " ", VK_SPACE, L""},
      {"Enter", XK_Return, false, false, "\r", VK_RETURN, L""},
      {"keypad Enter", XK_KP_Enter, false, false, "\r", VK_RETURN, L""},
      {"Escape", XK_Escape, false, false, "\x1B", VK_ESCAPE, L""},
      {"Tab", XK_Tab, false, false, "\t", VK_TAB, L""},
      {"Shift+Tab", XK_ISO_Left_Tab, true, false, "", VK_TAB, L""},
      {"Backspace", XK_BackSpace, false, false, "\b", VK_BACK, L""},
      {"Delete types nothing", XK_Delete, false, false, "\x7F", VK_DELETE, L""},
      {"arrow", XK_Down, false, false, "", VK_DOWN, L""},
      {"F4", XK_F4, false, false, "", VK_F4, L""},
      {"Ctrl+C is a command", XK_c, false, true, "\x03", 'C', L""},
      {"Ctrl with a non-ASCII key", XK_eacute, false, true, "\xC3\xA9", 0, L""},
      {"Shift alone", XK_Shift_L, true, false, "", 0, L""},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The keysym, both modifiers and the text all go in, since the cases differ by modifier alone.
    const KeyInput in = translateKeyPress(c.keysym, c.shift, c.ctrl, c.text);
    EXPECT_EQ(in.vk, c.vk);
    EXPECT_EQ(in.chars, c.chars);
  }
}

// Keypad keys share the main keys' numbers, letters map to their capitals, and Caps Lock maps to
// zero.
TEST(KeyTranslation, KeypadAndNavigationKeysHaveTheMainKeysNumbers) {
  EXPECT_EQ(virtualKeyOf(XK_KP_7), static_cast<UINT>('7'));
  EXPECT_EQ(virtualKeyOf(XK_KP_Home), VK_HOME);
  EXPECT_EQ(virtualKeyOf(XK_Prior), VK_PRIOR);
  EXPECT_EQ(virtualKeyOf(XK_F12), VK_F12);
  EXPECT_EQ(virtualKeyOf(XK_z), static_cast<UINT>('Z'));
  EXPECT_EQ(virtualKeyOf(XK_Caps_Lock), 0u);
}

TEST(FileDialogFilter, PairsOfDescriptionAndPatterns) {
  // Description and pattern fields alternate between '|' separators, and "||" ends the list.
  // Patterns split at ';' and lose the space after it, so "*.wks; *.csv" becomes "*.wks" and
  // "*.csv".
  const auto filters = parseFileFilter(L"Sheets (*.wks;*.csv)|*.wks; *.csv|All files|*.*||");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, L"Sheets (*.wks;*.csv)");
  EXPECT_EQ(filters[0].patterns, (std::vector<std::wstring>{L"*.wks", L"*.csv"}));
  EXPECT_EQ(filters[1].patterns, (std::vector<std::wstring>{L"*.*"}));
  EXPECT_TRUE(parseFileFilter(L"").empty());
  // A description with no pattern field yields no filter at all.
  EXPECT_TRUE(parseFileFilter(L"Only a description").empty());
}

TEST(FileDialogFilter, PatternsMatchIgnoringCase) {
  EXPECT_TRUE(matchesPattern(L"Plate.WKS", L"*.wks"));
  // The pattern must cover the whole name, so a trailing ".bak" fails.
  EXPECT_FALSE(matchesPattern(L"plate.wks.bak", L"*.wks"));
  // "*.*" also matches a name with no dot.
  EXPECT_TRUE(matchesPattern(L"README", L"*.*"));
  EXPECT_TRUE(matchesPattern(L"end.dat", L"end.*"));
  EXPECT_FALSE(matchesPattern(L"plate.csv", L"*.wks"));
}

}  // namespace
}  // namespace ui::screen

namespace ui::screen {
namespace {

// The type picks the buttons, MB_DEFBUTTONn picks the default, and Escape answers Cancel if there
// is one, otherwise the last button of a two-button set (No) or the first of the rest (OK, Abort).
TEST(MessageBoxAnswers, ButtonsDefaultAndClosingFollowTheType) {
  struct Case {
    UINT type;
    std::vector<int> answers;
    int defaultAnswer, escapeAnswer;
  };
  // A default past the last button falls back to the first, so RETRYCANCEL with DEFBUTTON3
  // defaults to IDRETRY.
  const Case cases[] = {
      {MB_OK, {IDOK}, IDOK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY, IDABORT},
      {MB_RETRYCANCEL | MB_DEFBUTTON3, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},  // no third button
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Only the type is set, so the answers depend on it alone.
    MessageBoxRequest r;
    r.type = c.type;
    EXPECT_EQ(answersOf(r), c.answers);
    EXPECT_EQ(defaultAnswerOf(r), c.defaultAnswer);
    EXPECT_EQ(escapeAnswerOf(r), c.escapeAnswer);
  }
}

}  // namespace
}  // namespace ui::screen
