// Merges the English blocks of platform/hdcore/english/ into the built-in table.
#include "platform/hdcore/english_texts.h"

#include <map>

#include "platform/hdcore/language_texts.h"

namespace hd {
namespace {

// One registered block: the family name as given, and copies of its dialog entries and string
// entries.
struct Block {
  const wchar_t* family;
  std::vector<EnglishEntry> dialog;
  std::vector<EnglishEntry> strings;
};

// Filled by the blocks' constructors while the library loads, before anyone reads the table.
std::vector<Block>& blocks() {
  // A function-local static is built on first use. Blocks in other files can therefore register
  // before anything else here is initialised, whatever order the files' statics run in.
  static std::vector<Block> all;
  return all;
}

struct Merged {
  LanguageTable table;
  std::vector<std::wstring> clashes;
};

// Copies one part of every block into `into`, in registration order; the member pointer chooses
// the dialog part or the strings part. The first block to give a number keeps it. Each later
// occurrence only adds a clash line such as "dialog 1395: designer, library".
void mergeInto(const wchar_t* kind, const std::vector<Block>& all,
               std::vector<EnglishEntry> Block::*part, std::map<int, std::wstring>& into,
               std::vector<std::wstring>& clashes) {
  // Maps each number to the family that first gave it. A repeat within one block therefore names
  // the same family twice.
  std::map<int, std::wstring> owner;
  for (const Block& b : all) {
    for (const auto& [number, text] : b.*part) {
      auto [it, fresh] = owner.emplace(number, b.family);
      if (!fresh) {
        clashes.push_back(std::wstring(kind) + L" " + std::to_wstring(number) + L": " +
                          it->second + L", " + b.family);
        continue;
      }
      into[number] = text;
    }
  }
}

const Merged& merged() {
  // Built once, on the first call. A block registered after that call is not merged.
  static const Merged m = [] {
    Merged r;
    mergeInto(L"dialog", blocks(), &Block::dialog, r.table.dialog, r.clashes);
    mergeInto(L"string", blocks(), &Block::strings, r.table.strings, r.clashes);
    return r;
  }();
  return m;
}

}  // namespace

EnglishTexts::EnglishTexts(const wchar_t* family, std::initializer_list<EnglishEntry> dialog,
                           std::initializer_list<EnglishEntry> strings) {
  blocks().push_back(Block{family, dialog, strings});
}

// Returns a copy of the clash lines; it is empty when no number was given twice.
std::vector<std::wstring> englishTextClashes() { return merged().clashes; }

const LanguageTable& builtinEnglish() { return merged().table; }

}  // namespace hd
