// Texts by number in the working language, and the macro-language table.
//
// Texts live in language files of the library folder: libDir + "Languages\" + code + ".txt",
// one per language (UTF-8). Layout:
//
//   WK language 1
//   # a comment
//   [dialog]
//   695=*varies*
//   [strings]
//   12=Line one\nline two
//   [macro Prof]
//   Height=Hoogte
//
// "[dialog]" holds the dialog texts (dialString), "[strings]" the other texts (string), and
// "[macro <section>]" the translations of macro element names for gMacroLangs; "[macro]" holds
// the general names (macros, pictures), looked up with an empty section. In texts "\n",
// "\t" and "\\" stand for a line break, a tab and a backslash. A text is looked up in the
// working language's file, then in the English file, then in the built-in English table; an
// unknown number gives "#" + the number. A malformed file is not used at all (as if absent).
// Files are read when first needed and again after libDir or workLanguage change.
#pragma once

#include <map>
#include <string>

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

HDCORE_API Hd_String dialString(int key);
HDCORE_API Hd_String string(int key);
// The dialog text in every language of gMacroLangs.GetAllLanguages(), in that order.
HDCORE_API Hd_StringArray dialStringAllLangs(int key);

// The product's languages and the macro-language table. The languages are fixed, in this order:
// English (EN), Dutch (NL), German (DE), French (FR), Korean (KO); tables with a column per
// language (profile tables) use these names as column names.
class HDCORE_API MacroLangs {
 public:
  // The working language's name ("English" for EN); an unknown code is returned as it is.
  Hd_String GetCurLanguage() const;
  int GetNrLanguages() const;
  // The language names in the fixed order.
  Hd_StringArray GetAllLanguages() const;
  // The code of a language name ("Dutch" -> "NL"), or "" when unknown.
  Hd_String GetLanguageCode(const Hd_String& name) const;
  // The translation of `name` in `section` for the working language; `name` itself when there
  // is none.
  Hd_String GetString(const Hd_String& section, const Hd_String& name) const;
};

HDCORE_API extern MacroLangs gMacroLangs;

namespace hd {

struct LanguageTable {
  std::map<int, std::wstring> dialog;
  std::map<int, std::wstring> strings;
  std::map<std::wstring, std::map<std::wstring, std::wstring>> macro;  // section -> name -> text
};

// Parses a language file's text; false (and `out` untouched) when it is malformed, with the
// line number and reason in `error`.
HDCORE_API bool parseLanguageFile(const std::wstring& text, LanguageTable& out, std::wstring& error);
// Forgets every loaded file, so the next lookup reads them again.
HDCORE_API void reloadLanguageTexts();
// The built-in English texts.
HDCORE_API const LanguageTable& builtinEnglish();

}  // namespace hd
