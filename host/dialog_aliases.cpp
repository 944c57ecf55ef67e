/*
 * Stores the aliases in registration order and refuses an entry without a name, without a record
 * factory, or with a name already held. find scans the names for an exact match, and all returns
 * pointers sorted by name.
 */
#include "host/dialog_aliases.h"

#include <algorithm>

namespace host {

bool DialogAliases::insert(DialogAlias alias) {
  if (alias.alias.empty() || !alias.newRecord || find(alias.alias) != nullptr) return false;
  aliases_.push_back(std::move(alias));
  return true;
}

const DialogAlias* DialogAliases::find(std::string_view alias) const {
  for (const DialogAlias& a : aliases_) {
    if (a.alias == alias) return &a;
  }
  return nullptr;
}

std::vector<const DialogAlias*> DialogAliases::all() const {
  std::vector<const DialogAlias*> out;
  for (const DialogAlias& a : aliases_) out.push_back(&a);
  std::sort(out.begin(), out.end(), [](const DialogAlias* a, const DialogAlias* b) { return a->alias < b->alias; });
  return out;
}

}  // namespace host
