// Values of an upper layer kept per item of a combo box, in step with its items.
//
// A control that subclasses a combo box lets every message pass to the default handling and then
// hands the message and its answer to follow(): an item added (where CBS_SORT placed it) or
// inserted gets a default value at its index, a deleted item loses its value, a reset clears all.
// So value i belongs to item i however the items change, by the wrapper's methods or by messages
// sent to the window. Failed operations (an answer below 0) change nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/ui/defs.h"

namespace hd {

template <typename T>
class ComboItemShadow {
 public:
  void follow(UINT msg, WPARAM wParam, LRESULT result) {
    const auto size = static_cast<LRESULT>(values_.size());
    switch (msg) {
      case CB_ADDSTRING:
      case CB_INSERTSTRING:
        if (result >= 0 && result <= size) values_.insert(values_.begin() + result, T{});
        break;
      case CB_DELETESTRING:
        if (result >= 0 && static_cast<LRESULT>(wParam) < size) values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(wParam));
        break;
      case CB_RESETCONTENT: values_.clear(); break;
      default: break;
    }
  }

  int size() const { return static_cast<int>(values_.size()); }
  bool valid(int index) const { return index >= 0 && index < size(); }
  // Requires valid(index).
  T& operator[](int index) { return values_[static_cast<std::size_t>(index)]; }
  const T& operator[](int index) const { return values_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<T> values_;
};

}  // namespace hd
