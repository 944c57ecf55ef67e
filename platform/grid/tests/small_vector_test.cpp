// SmallVector against std::vector: the same random operations give the same contents, whether
// the elements sit inside the object or in its allocated room, and after copies and moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/grid/small_vector.h"

namespace {

struct Entry {
  std::uint64_t key;
  std::uint32_t slot;
};

using Small = grid::SmallVector<Entry, 2>;

void expectSame(const Small& s, const std::vector<Entry>& v) {
  ASSERT_EQ(s.size(), v.size());
  EXPECT_EQ(s.empty(), v.empty());
  for (std::size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(s[i].key, v[i].key) << i;
    EXPECT_EQ(s[i].slot, v[i].slot) << i;
  }
}

TEST(SmallVector, FollowsVectorThroughRandomOperations) {
  std::mt19937 rng(7);
  Small s;
  std::vector<Entry> v;
  for (int step = 0; step < 20000; ++step) {
    const int op = static_cast<int>(rng() % 10);
    if (op < 5) {
      // Pushing an element of the list itself, also when the push has to grow the room.
      const Entry e = v.empty() || op == 0 ? Entry{rng(), static_cast<std::uint32_t>(step)} : v.back();
      if (!v.empty() && op != 0) s.push_back(s.back());
      else s.push_back(e);
      v.push_back(e);
    } else if (op < 7 && !v.empty()) {
      // The graph's removal: the last element takes the removed one's place.
      const std::size_t at = rng() % v.size();
      s[at] = s.back();
      s.pop_back();
      v[at] = v.back();
      v.pop_back();
    } else if (op == 7) {
      Small copy(s);
      expectSame(copy, v);
      Small moved(std::move(copy));
      expectSame(moved, v);
      EXPECT_TRUE(copy.empty());
      s = std::move(moved);
    } else if (op == 8) {
      Small other;
      other.push_back(Entry{1, 1});
      other = s;
      expectSame(other, v);
      s.reserve(v.size() + rng() % 5);
    } else if (rng() % 20 == 0) {
      s.clear();
      v.clear();
    }
    expectSame(s, v);
    if (HasFailure()) return;
  }
}

}  // namespace
