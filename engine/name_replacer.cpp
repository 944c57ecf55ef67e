#include "engine/name_replacer.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <unordered_set>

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
    const std::wstring& name = names[i].str();
    names_.push_back(name);
    replacements_.push_back(replacementText(replacements[i], quote));
    if (name.empty()) continue;  // never replaced
    if (!isNameChar(name[0])) {
      unindexed_.push_back(i);
      continue;
    }
    size_t end = 0;
    while (end < name.size() && isNameChar(name[end])) ++end;
    byFirstRun_[name.substr(0, end)].push_back(i);
  }
}

bool NameReplacer::replace(Hd_String& text) const {
  if (names_.empty()) return false;
  std::wstring& s = text.str();
  // The names that can occur, taken in list order. A replacement inserts new runs of name
  // characters; names later in the list that start with one of them become candidates too.
  std::priority_queue<int, std::vector<int>, std::greater<int>> pending;
  std::unordered_set<int> queued;
  auto enqueueRun = [&](std::wstring_view run, int after) {
    const auto it = byFirstRun_.find(std::wstring(run));
    if (it == byFirstRun_.end()) return;
    for (int i : it->second) {
      if (i > after && queued.insert(i).second) pending.push(i);
    }
  };
  forEachRun(s, 0, s.size(), [&](std::wstring_view run) { enqueueRun(run, -1); });
  for (int i : unindexed_) {
    if (queued.insert(i).second) pending.push(i);
  }
  bool any = false;
  std::vector<std::pair<size_t, size_t>> inserted;
  while (!pending.empty()) {
    const int i = pending.top();
    pending.pop();
    inserted.clear();
    if (!replaceCounted(s, names_[static_cast<size_t>(i)], replacements_[static_cast<size_t>(i)], &inserted)) continue;
    any = true;
    for (const auto& [at, length] : inserted) {
      forEachRun(s, at, at + length, [&](std::wstring_view run) { enqueueRun(run, i); });
    }
  }
  return any;
}

}  // namespace wk
