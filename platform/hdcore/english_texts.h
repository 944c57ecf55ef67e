// The built-in English texts come in blocks, one per dialog family, each in a file of
// platform/hdcore/english/. A block registers itself when the library loads:
//
//   static const hd::EnglishTexts kTexts{L"designer", {{1395, L"Group"}, ...}, {...strings}};
//
// builtinEnglish() merges every block on first use. A number given twice (in one block or in
// two) is a defect of the table; englishTextClashes() names each clash for the tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/hdcore/export.h"

namespace hd {

using EnglishEntry = std::pair<int, const wchar_t*>;

struct HDCORE_API EnglishTexts {
  // `dialog`: texts of dialog controls and messages by number; `strings`: the core's strings.
  EnglishTexts(const wchar_t* family, std::initializer_list<EnglishEntry> dialog,
               std::initializer_list<EnglishEntry> strings = {});
};

// One line per number defined more than once: "dialog 1395: designer, library".
HDCORE_API std::vector<std::wstring> englishTextClashes();

}  // namespace hd
