// Replacing names in a text: general variables by their values, variable names by cell
// references.
//
// The rule, for a list of names and a parallel list of replacements (pairs up to the shorter
// list's length, taken in list order):
// - Each name is searched from the start of the text, case-sensitively. An occurrence counts only
//   when the character before it (if any) and the character after it (if any) are none of A-Z,
//   a-z, 0-9 and "_"; so gen_width is found in "gen_width*2" but not in "my_gen_width" or
//   "gen_width2". An occurrence that does not count is skipped.
// - A counted occurrence is replaced and the search goes on after the inserted text. With the
//   quote flag, a replacement that is not a number (Hd_String::isNumber) is inserted between
//   double quotes.
// - At most kMaxOccurrences occurrences are examined per name.
// - An empty name is never replaced (it would otherwise match at every position).
// - The result tells whether anything was replaced.
//
// NameReplacer keeps the names indexed so that a text is only searched for the names that can
// occur in it: the cost of one replacement grows with the text, not with the number of names.
// The result is exactly that of the plain rule above, names taken in list order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

namespace wk {

inline constexpr long kMaxOccurrences = 99999999;

// A-Z, a-z, 0-9 and "_": the characters that join a name to its neighbours.
inline bool isNameChar(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_';
}

// Hashes of the engine's own lookup tables. Being types of the module, they keep the tables'
// template code inside the module: a table of standard types alone would be a symbol the grid
// library could bind to, and the module could then never be unloaded.
// Both look texts up without copying them (a std::wstring_view finds a std::wstring key).
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>()(text); }
};
struct TextEqual {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const { return a == b; }
};

// The plain rule, for one text.
bool replaceNames(Hd_String& text, const Hd_StringArray& names, const Hd_StringArray& replacements, bool quote);

class NameReplacer {
 public:
  NameReplacer() = default;
  NameReplacer(const Hd_StringArray& names, const Hd_StringArray& replacements, bool quote);
  // The same from plain texts, taken over (the replacements as they are, without quoting).
  NameReplacer(std::vector<std::wstring> names, std::vector<std::wstring> replacements);
  // The index refers to the names it holds: a copy indexes its own.
  NameReplacer(const NameReplacer& other);
  NameReplacer& operator=(const NameReplacer& other);
  NameReplacer(NameReplacer&&) = default;
  NameReplacer& operator=(NameReplacer&&) = default;

  bool replace(Hd_String& text) const;
  int size() const { return static_cast<int>(names_.size()); }

 private:
  void index();
  // Calls f(i) for every name whose first run of name characters is `run`, in list order.
  template <typename F>
  void forEachNameOfRun(std::wstring_view run, F f) const {
    const auto it = firstOfRun_.find(run);
    for (int i = it == firstOfRun_.end() ? -1 : it->second; i >= 0; i = nextOfRun_[static_cast<size_t>(i)]) f(i);
  }

  std::vector<std::wstring> names_;
  std::vector<std::wstring> replacements_;  // quoted already where the flag asks for it
  // Names that start with a name character, by their first run of name characters: a counted
  // occurrence starts where a run of the text starts, and that run equals the name's first run.
  // The keys look into names_ (moving the vectors keeps the texts where they are); the names of
  // one run are chained through nextOfRun_ in list order.
  std::unordered_map<std::wstring_view, int, TextHash, TextEqual> firstOfRun_;
  std::vector<int> nextOfRun_;
  // Names that start with another character: searched in every text.
  std::vector<int> unindexed_;
};

}  // namespace wk
