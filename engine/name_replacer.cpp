/*
 * Applies a list of name/replacement pairs to a text. An occurrence counts only where no name
 * character stands directly before or after it. replaceNames follows the plain rule by calling
 * replaceCounted for each pair in list order. NameReplacer stores all names and replacements in
 * one buffer, and index() groups the names by their first run of name characters. replace() then
 * runs replaceCounted only for names that can occur in the text, and adds names found in freshly
 * inserted text. Names passed to add() take part only once index() has covered them.
 */
#include "engine/name_replacer.h"

#include <algorithm>

namespace wk {

namespace {

// Calls f(run) for every maximal run of name characters of text[from, to).
template <typename F>
void forEachRun(const std::wstring& text, size_t from, size_t to, F f) {
  // Example: over the whole of "a1+bc" this yields the runs "a1" and "bc", and the "+" is stepped
  // over.
  size_t i = from;
  while (i < to) {
    if (!isNameChar(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < to && isNameChar(text[end])) ++end;
    f(std::wstring_view(text).substr(i, end - i));
    i = end;
  }
}

std::wstring replacementText(const Hd_String& replacement, bool quote) {
  if (quote && !replacement.isNumber()) return L"\"" + replacement.str() + L"\"";
  return replacement.str();
}

// The counted occurrences of `name` in `text` replaced; `inserted` receives where each
// replacement went (start, length).
bool replaceCounted(std::wstring& text, std::wstring_view name, std::wstring_view replacement,
                    std::vector<std::pair<size_t, size_t>>* inserted) {
  if (name.empty()) return false;
  bool any = false;
  size_t pos = 0;
  // Skipped occurrences count toward kMaxOccurrences as well as replaced ones.
  for (long examined = 0; examined < kMaxOccurrences; ++examined) {
    const size_t at = text.find(name, pos);
    if (at == std::wstring::npos) break;
    const size_t after = at + name.size();
    // At either end of the text the missing neighbour counts as a boundary, so "x" counts in "x"
    // alone and in "x*2".
    const bool counts = (at == 0 || !isNameChar(text[at - 1])) && (after >= text.size() || !isNameChar(text[after]));
    if (!counts) {
      pos = after;
      continue;
    }
    text.replace(at, name.size(), replacement);
    if (inserted != nullptr) inserted->emplace_back(at, replacement.size());
    // The search resumes after the inserted text, so a replacement that holds the name is not
    // replaced again: "x" by "x+1" in "x*2" gives "x+1*2". Replacements go left to right, so each
    // position recorded in `inserted` stays valid until this call returns.
    pos = at + replacement.size();
    any = true;
  }
  return any;
}

}  // namespace

bool replaceNames(Hd_String& text, const Hd_StringArray& names, const Hd_StringArray& replacements, bool quote) {
  const int n = std::min(names.length(), replacements.length());
  bool any = false;
  for (int i = 0; i < n; ++i) {
    // The call stands before `|| any` so that it still runs after an earlier success. Each pair
    // sees the text as the pairs before it left it.
    any = replaceCounted(text.str(), names[i].str(), replacementText(replacements[i], quote), nullptr) || any;
  }
  return any;
}

NameReplacer::NameReplacer(const Hd_StringArray& names, const Hd_StringArray& replacements, bool quote) {
  const int n = std::min(names.length(), replacements.length());
  reset(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) add(names[i].str(), replacementText(replacements[i], quote));
  index();
}

void NameReplacer::reset(std::size_t count) {
  texts_.clear();
  names_.clear();
  names_.reserve(count);
  firstOfRun_.clear();
  firstOfRun_.reserve(count);
  unindexed_.clear();
  indexed_ = 0;
  runStarts_[0] = runStarts_[1] = 0;
}

void NameReplacer::add(std::wstring_view name, std::wstring_view replacement) {
  Name entry;
  entry.start = static_cast<std::uint32_t>(texts_.size());
  entry.length = static_cast<std::uint32_t>(name.size());
  texts_.append(name);
  entry.replacementStart = static_cast<std::uint32_t>(texts_.size());
  entry.replacementLength = static_cast<std::uint32_t>(replacement.size());
  texts_.append(replacement);
  while (entry.run < name.size() && isNameChar(name[entry.run])) ++entry.run;
  names_.push_back(entry);
}

void NameReplacer::index() {
  for (; indexed_ < names_.size(); ++indexed_) {
    const int i = static_cast<int>(indexed_);
    const Name& entry = names_[indexed_];
    if (entry.length == 0) continue;  // never replaced
    // A name that starts with a non-name character can begin anywhere in a text, not only where a
    // run starts. Such names go to unindexed_ and are tried on every text.
    if (entry.run == 0) {
      unindexed_.push_back(i);
      continue;
    }
    const auto c = static_cast<std::uint32_t>(texts_[entry.start]);  // a name character: ASCII
    // c is below 128, so c >> 6 picks one of the two words and c & 63 picks the bit; 'a' (97) sets
    // bit 33 of word 1.
    runStarts_[c >> 6] |= std::uint64_t{1} << (c & 63);
    const auto [first, added] = firstOfRun_.emplace(runOf(i), i, [this](int k) { return runOf(k); });
    // Chain behind the last name of the run (kept at the run's first name).
    Name& head = names_[static_cast<std::size_t>(first)];
    // Names are indexed in increasing order, so linking the new name behind the run's last name
    // keeps each chain in list order, which forEachNameOfRun relies on.
    if (!added) names_[static_cast<std::size_t>(head.lastOfRun)].nextOfRun = i;
    head.lastOfRun = i;
  }
}

bool NameReplacer::replace(Hd_String& text) const {
  if (names_.empty()) return false;
  std::wstring& s = text.str();
  // The names that can occur, in list order.
  std::vector<int>& pending = pending_;
  // The mutable scratch vectors are reused here, so calls on one object must not overlap.
  pending.assign(unindexed_.begin(), unindexed_.end());
  forEachRun(s, 0, s.size(), [&](std::wstring_view run) { forEachNameOfRun(run, [&](int i) { pending.push_back(i); }); });
  if (pending.empty()) return false;
  std::sort(pending.begin(), pending.end());
  // A run that occurs several times in the text adds its names each time. Sorting and removing
  // duplicates leaves each candidate once, in the list order the plain rule uses.
  pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
  bool any = false;
  std::vector<std::pair<std::size_t, std::size_t>>& inserted = inserted_;
  for (std::size_t p = 0; p < pending.size(); ++p) {
    const int i = pending[p];
    const Name& n = names_[static_cast<std::size_t>(i)];
    inserted.clear();
    if (!replaceCounted(s, nameOf(n), replacementOf(n), &inserted)) continue;
    any = true;
    // The inserted text may hold a name later in the list: it becomes a candidate too.
    for (const auto& [at, length] : inserted) {
      // The characters around a counted occurrence are not name characters, so the runs inside the
      // inserted range are whole runs of the text.
      forEachRun(s, at, at + length, [&](std::wstring_view run) {
        forEachNameOfRun(run, [&](int j) {
          // Names at or before i have had their turn already, and the plain rule never goes back
          // to them.
          if (j <= i) return;
          // Inserting at the sorted position after p keeps the remaining candidates in list order
          // and leaves out names already pending.
          const auto where = std::lower_bound(pending.begin() + static_cast<std::ptrdiff_t>(p) + 1, pending.end(), j);
          if (where == pending.end() || *where != j) pending.insert(where, j);
        });
      });
    }
  }
  return any;
}

}  // namespace wk
