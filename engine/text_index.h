// wk::TextIndex: texts to numbers, for the engine's lookups of names.
//
// An open-addressing table of (hash, value) pairs: eight bytes a slot, no node per entry, so a
// lookup reads one or two neighbouring slots and then the key text once. The table keeps no
// texts: the owner stores them and hands a function keyOf(value) that gives the key stored for
// a value (it may move the texts, as long as keyOf finds them). Values are numbers >= 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace wk {

class TextIndex {
 public:
  static std::uint32_t hash(std::wstring_view text) {
    std::uint64_t h = 0xcbf29ce484222325ull ^ text.size();
    for (wchar_t c : text) {
      h ^= static_cast<std::uint32_t>(c);
      h *= 0x100000001b3ull;
    }
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }

  void clear() {
    slots_.clear();
    count_ = 0;
  }
  // Room for n texts without growing.
  void reserve(std::size_t n) {
    std::size_t capacity = 16;
    while (capacity < 2 * n) capacity *= 2;
    if (capacity > slots_.size()) rehash(capacity);
  }
  std::size_t size() const { return count_; }

  // The value stored for `key`, or -1.
  template <typename KeyOf>
  int find(std::wstring_view key, KeyOf keyOf) const {
    if (slots_.empty()) return -1;
    const std::uint32_t h = hash(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.value < 0) return -1;
      if (s.hash == h && keyOf(s.value) == key) return s.value;
    }
  }

  // Stores key -> value unless the key is there already; the value stored for the key and
  // whether it was added.
  template <typename KeyOf>
  std::pair<int, bool> emplace(std::wstring_view key, int value, KeyOf keyOf) {
    if (2 * (count_ + 1) > slots_.size()) rehash(slots_.empty() ? 16 : 2 * slots_.size());
    const std::uint32_t h = hash(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.value < 0) {
        s = Slot{h, value};
        ++count_;
        return {value, true};
      }
      if (s.hash == h && keyOf(s.value) == key) return {s.value, false};
    }
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    int value = -1;  // -1: empty
  };

  void rehash(std::size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    const std::size_t mask = capacity - 1;
    for (const Slot& s : old) {
      if (s.value < 0) continue;
      std::size_t i = s.hash & mask;
      while (slots_[i].value >= 0) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  std::size_t count_ = 0;
};

}  // namespace wk
