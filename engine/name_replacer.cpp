#include "engine/name_replacer.h"

#include <algorithm>

namespace wk {

namespace {

// Calls f(run) for every maximal run of name characters of text[from, to).
template <typename F>
void forEachRun(const std::wstring& text, size_t from, size_t to, F f) {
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
bool replaceCounted(std::wstring& text, const std::wstring& name, const std::wstring& replacement,
                    std::vector<std::pair<size_t, size_t>>* inserted) {
  if (name.empty()) return false;
  bool any = false;
  size_t pos = 0;
  for (long examined = 0; examined < kMaxOccurrences; ++examined) {
    const size_t at = text.find(name, pos);
    if (at == std::wstring::npos) break;
    const size_t after = at + name.size();
    const bool counts = (at == 0 || !isNameChar(text[at - 1])) && (after >= text.size() || !isNameChar(text[after]));
    if (!counts) {
      pos = after;
      continue;
    }
    text.replace(at, name.size(), replacement);
    if (inserted != nullptr) inserted->emplace_back(at, replacement.size());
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
    any = replaceCounted(text.str(), names[i].str(), replacementText(replacements[i], quote), nullptr) || any;
  }
  return any;
}

NameReplacer::NameReplacer(const Hd_StringArray& names, const Hd_StringArray& replacements, bool quote) {
  const int n = std::min(names.length(), replacements.length());
  names_.reserve(static_cast<size_t>(n));
  replacements_.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    names_.push_back(names[i].str());
    replacements_.push_back(replacementText(replacements[i], quote));
  }
  index();
}

NameReplacer::NameReplacer(std::vector<std::wstring> names, std::vector<std::wstring> replacements)
    : names_(std::move(names)), replacements_(std::move(replacements)) {
  const size_t n = std::min(names_.size(), replacements_.size());
  names_.resize(n);
  replacements_.resize(n);
  index();
}

NameReplacer::NameReplacer(const NameReplacer& other) : names_(other.names_), replacements_(other.replacements_) {
  index();
}

NameReplacer& NameReplacer::operator=(const NameReplacer& other) {
  if (this != &other) *this = NameReplacer(other);
  return *this;
}

void NameReplacer::index() {
  firstOfRun_.clear();
  unindexed_.clear();
  nextOfRun_.assign(names_.size(), -1);
  firstOfRun_.reserve(names_.size());
  std::vector<int> lastOfRun(names_.size(), -1);
  for (size_t i = 0; i < names_.size(); ++i) {
    const std::wstring& name = names_[i];
    if (name.empty()) continue;  // never replaced
    if (!isNameChar(name[0])) {
      unindexed_.push_back(static_cast<int>(i));
      continue;
    }
    size_t end = 0;
    while (end < name.size() && isNameChar(name[end])) ++end;
    const auto [it, added] = firstOfRun_.emplace(std::wstring_view(name).substr(0, end), static_cast<int>(i));
    // Chain behind the last name of the run (kept at the run's first name).
    const size_t first = static_cast<size_t>(it->second);
    if (!added) nextOfRun_[static_cast<size_t>(lastOfRun[first])] = static_cast<int>(i);
    lastOfRun[first] = static_cast<int>(i);
  }
}

bool NameReplacer::replace(Hd_String& text) const {
  if (names_.empty()) return false;
  std::wstring& s = text.str();
  // The names that can occur, in list order.
  std::vector<int> pending(unindexed_);
  forEachRun(s, 0, s.size(), [&](std::wstring_view run) { forEachNameOfRun(run, [&](int i) { pending.push_back(i); }); });
  if (pending.empty()) return false;
  std::sort(pending.begin(), pending.end());
  pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
  bool any = false;
  std::vector<std::pair<size_t, size_t>> inserted;
  for (size_t p = 0; p < pending.size(); ++p) {
    const int i = pending[p];
    inserted.clear();
    if (!replaceCounted(s, names_[static_cast<size_t>(i)], replacements_[static_cast<size_t>(i)], &inserted)) continue;
    any = true;
    // The inserted text may hold a name later in the list: it becomes a candidate too.
    for (const auto& [at, length] : inserted) {
      forEachRun(s, at, at + length, [&](std::wstring_view run) {
        forEachNameOfRun(run, [&](int j) {
          if (j <= i) return;
          const auto where = std::lower_bound(pending.begin() + static_cast<std::ptrdiff_t>(p) + 1, pending.end(), j);
          if (where == pending.end() || *where != j) pending.insert(where, j);
        });
      });
    }
  }
  return any;
}

}  // namespace wk
