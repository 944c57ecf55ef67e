// Hd_Array<T>: the core's owning array with value semantics, 0-based.
//
// Copies copy the elements. insertAt accepts positions 0..length and removeAt 0..length-1; any
// other position prints "*Error* Invalid index passed to insert.\n" (or "... remove.\n") on the
// command line and changes nothing. operator[] requires a valid index.
#pragma once

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <vector>

#include "platform/cad/command_line.h"

template <typename T>
class Hd_Array {
 public:
  Hd_Array() = default;
  Hd_Array(std::initializer_list<T> items) : items_(items) {}

  int length() const { return static_cast<int>(items_.size()); }
  bool isEmpty() const { return items_.empty(); }
  bool isValidIndex(int i) const { return i >= 0 && i < length(); }

  T& operator[](int i) {
    assert(isValidIndex(i));
    return items_[static_cast<size_t>(i)];
  }
  const T& operator[](int i) const {
    assert(isValidIndex(i));
    return items_[static_cast<size_t>(i)];
  }
  T& last() { return (*this)[length() - 1]; }
  const T& last() const { return (*this)[length() - 1]; }

  int append(const T& value) {
    items_.push_back(value);
    return length() - 1;
  }
  int append(T&& value) {
    items_.push_back(std::move(value));
    return length() - 1;
  }
  void append(const Hd_Array& other) { items_.insert(items_.end(), other.items_.begin(), other.items_.end()); }
  bool insertAt(int index, const T& value) {
    if (index < 0 || index > length()) {
      acutPrintf(L"*Error* Invalid index passed to insert.\n");
      return false;
    }
    items_.insert(items_.begin() + index, value);
    return true;
  }
  bool removeAt(int index) {
    if (!isValidIndex(index)) {
      acutPrintf(L"*Error* Invalid index passed to remove.\n");
      return false;
    }
    items_.erase(items_.begin() + index);
    return true;
  }
  void removeAll() { items_.clear(); }
  // New elements are value-initialised; shrinking drops elements at the end.
  void setLength(int n) { items_.resize(static_cast<size_t>(std::max(n, 0))); }
  // Index of the first element equal to `value`, or -1.
  int find(const T& value) const {
    const auto it = std::find(items_.begin(), items_.end(), value);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  bool contains(const T& value) const { return find(value) >= 0; }
  bool operator==(const Hd_Array& other) const { return items_ == other.items_; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }

 private:
  std::vector<T> items_;
};
