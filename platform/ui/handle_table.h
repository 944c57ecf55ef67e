// Objects behind opaque handles (drawing objects, menus, image lists), internal to the window
// layer. Handles are numbers counted up from a base in steps of 4 and never reused, so a stale
// handle finds nothing.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace ui::detail {

template <class Record>
class HandleTable {
 public:
  explicit HandleTable(std::uintptr_t base) : next_(base) {}

  // Stores `record` under a new handle.
  std::uintptr_t add(Record record) {
    const std::uintptr_t key = next_;
    next_ += 4;
    records_.emplace(key, std::move(record));
    return key;
  }
  // The record of `handle`; null for a handle that is not (or no longer) in the table.
  Record* find(const void* handle) {
    const auto it = records_.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == records_.end() ? nullptr : &it->second;
  }
  // False when `handle` is not in the table.
  bool erase(const void* handle) { return records_.erase(reinterpret_cast<std::uintptr_t>(handle)) > 0; }

 private:
  std::map<std::uintptr_t, Record> records_;
  std::uintptr_t next_;
};

}  // namespace ui::detail
