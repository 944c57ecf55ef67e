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

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text_index.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

namespace wk {

inline constexpr long kMaxOccurrences = 99999999;

// A-Z, a-z, 0-9 and "_": the characters that join a name to its neighbours.
inline bool isNameChar(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_';
}

// The plain rule, for one text.
bool replaceNames(Hd_String& text, const Hd_StringArray& names, const Hd_StringArray& replacements, bool quote);

class NameReplacer {
 public:
  NameReplacer() = default;
  NameReplacer(const Hd_StringArray& names, const Hd_StringArray& replacements, bool quote);

  // Empties the list, with room for `count` names.
  void reset(std::size_t count);
  // Adds a name and its replacement (taken as it is) at the end of the list; index() makes the
  // names added since the last index() count.
  void add(std::wstring_view name, std::wstring_view replacement);
  void index();

  bool replace(Hd_String& text) const;
  int size() const { return static_cast<int>(names_.size()); }

 private:
  struct Name {
    std::uint32_t start = 0, length = 0;    // in texts_
    std::uint32_t replacementStart = 0, replacementLength = 0;
    std::uint32_t run = 0;                  // the length of its first run of name characters
    int nextOfRun = -1;                     // the next name of the same first run
    int lastOfRun = -1;                     // kept at a run's first name: the last of its names
  };
  std::wstring_view text(std::uint32_t start, std::uint32_t length) const {
    return std::wstring_view(texts_).substr(start, length);
  }
  std::wstring_view nameOf(const Name& n) const { return text(n.start, n.length); }
  std::wstring_view replacementOf(const Name& n) const { return text(n.replacementStart, n.replacementLength); }
  std::wstring_view runOf(int i) const {
    const Name& n = names_[static_cast<std::size_t>(i)];
    return text(n.start, n.run);
  }
  // Calls f(i) for every name whose first run of name characters is `run`, in list order.
  template <typename F>
  void forEachNameOfRun(std::wstring_view run, F f) const {
    // A run no name's run starts like needs no look-up (most runs of a formula are numbers).
    if (!startsARun(run.front())) return;
    const int first = firstOfRun_.find(run, [this](int i) { return runOf(i); });
    for (int i = first; i >= 0; i = names_[static_cast<std::size_t>(i)].nextOfRun) f(i);
  }

  // Name characters are ASCII: one bit for each that starts some name's first run.
  bool startsARun(wchar_t c) const {
    const auto u = static_cast<std::uint32_t>(c);
    return u < 128 && (runStarts_[u >> 6] >> (u & 63) & 1) != 0;
  }
  std::uint64_t runStarts_[2] = {0, 0};

  std::wstring texts_;  // the names and the replacements (quoted already where asked for)
  std::vector<Name> names_;
  std::size_t indexed_ = 0;  // names_[0, indexed_) are in the index
  // Names that start with a name character, by their first run of name characters: a counted
  // occurrence starts where a run of the text starts, and that run equals the name's first run.
  // The names of one run are chained through nextOfRun in list order.
  TextIndex firstOfRun_;
  // Names that start with another character: searched in every text.
  std::vector<int> unindexed_;
  // replace's lists, kept for their storage.
  mutable std::vector<int> pending_;
  mutable std::vector<std::pair<std::size_t, std::size_t>> inserted_;
};

}  // namespace wk
