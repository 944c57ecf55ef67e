// The index of the first element whose `name` equals the given one ignoring case, or -1: how the
// drawing model and its records look up variables, cuts, patterns and tabs by name.
#pragma once

#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"

namespace hd {

template <typename T>
int findByName(const Hd_Array<T>& items, const Hd_String& name) {
  for (int i = 0; i < items.length(); ++i) {
    if (items[i].name.equal(name, false)) return i;
  }
  return -1;
}

}  // namespace hd
