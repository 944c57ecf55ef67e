// AcArray<T>: the CAD host's growable array with value semantics.
//
// It keeps the classic shape: a physical length (capacity, initially 0 unless given) that grows
// in steps of the grow length (8 unless given), and a logical length. Indexes are 0-based.
// Out-of-range positions are refused by the operations that take one (nothing changes);
// operator[] requires a valid index.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <vector>

template <typename T>
class AcArray {
  // Elements are kept in cells so that AcArray<bool> holds real bools (operator[] returns bool&).
  struct Cell {
    T value;
    bool operator==(const Cell& o) const { return value == o.value; }
  };

  template <typename V, typename C>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = V*;
    using reference = V&;
    explicit Iter(C* cell) : cell_(cell) {}
    V& operator*() const { return cell_->value; }
    V* operator->() const { return &cell_->value; }
    Iter& operator++() {
      ++cell_;
      return *this;
    }
    Iter operator++(int) {
      Iter old = *this;
      ++cell_;
      return old;
    }
    bool operator==(const Iter& o) const { return cell_ == o.cell_; }

   private:
    C* cell_;
  };

 public:
  using iterator = Iter<T, Cell>;
  using const_iterator = Iter<const T, const Cell>;

  explicit AcArray(int physicalLength = 0, int growLength = 8)
      : grow_(growLength > 0 ? growLength : 8) {
    if (physicalLength > 0) items_.reserve(static_cast<size_t>(physicalLength));
  }

  int length() const { return static_cast<int>(items_.size()); }
  int logicalLength() const { return length(); }
  int physicalLength() const { return static_cast<int>(items_.capacity()); }
  int growLength() const { return grow_; }
  bool isEmpty() const { return items_.empty(); }

  T& operator[](int i) {
    assert(i >= 0 && i < length());
    return items_[static_cast<size_t>(i)].value;
  }
  const T& operator[](int i) const {
    assert(i >= 0 && i < length());
    return items_[static_cast<size_t>(i)].value;
  }
  T& at(int i) { return (*this)[i]; }
  const T& at(int i) const { return (*this)[i]; }
  T& first() { return (*this)[0]; }
  T& last() { return (*this)[length() - 1]; }
  const T& first() const { return (*this)[0]; }
  const T& last() const { return (*this)[length() - 1]; }

  // Appends and returns the new element's index.
  int append(const T& value) {
    reserveFor(items_.size() + 1);
    items_.push_back(Cell{value});
    return length() - 1;
  }
  AcArray& append(const AcArray& other) {
    reserveFor(items_.size() + other.items_.size());
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return *this;
  }
  // Inserts before `index` (0..length); other positions change nothing.
  AcArray& insertAt(int index, const T& value) {
    if (index < 0 || index > length()) return *this;
    reserveFor(items_.size() + 1);
    items_.insert(items_.begin() + index, Cell{value});
    return *this;
  }
  AcArray& removeAt(int index) {
    if (index < 0 || index >= length()) return *this;
    items_.erase(items_.begin() + index);
    return *this;
  }
  AcArray& removeFirst() { return removeAt(0); }
  AcArray& removeLast() { return removeAt(length() - 1); }
  // Removes the first element equal to `value`; true when one was found.
  bool remove(const T& value) {
    const int i = find(value);
    if (i < 0) return false;
    removeAt(i);
    return true;
  }
  AcArray& removeAll() {
    items_.clear();
    return *this;
  }
  // Sets the logical length; new elements are value-initialised.
  AcArray& setLogicalLength(int n) {
    if (n < 0) n = 0;
    reserveFor(static_cast<size_t>(n));
    items_.resize(static_cast<size_t>(n));
    return *this;
  }
  AcArray& setPhysicalLength(int n) {
    if (n > physicalLength()) items_.reserve(static_cast<size_t>(n));
    return *this;
  }
  int find(const T& value, int start = 0) const {
    for (int i = std::max(start, 0); i < length(); ++i) {
      if (items_[static_cast<size_t>(i)].value == value) return i;
    }
    return -1;
  }
  bool contains(const T& value) const { return find(value) >= 0; }
  bool operator==(const AcArray& other) const { return items_ == other.items_; }

  iterator begin() { return iterator(items_.data()); }
  iterator end() { return iterator(items_.data() + items_.size()); }
  const_iterator begin() const { return const_iterator(items_.data()); }
  const_iterator end() const { return const_iterator(items_.data() + items_.size()); }

 private:
  // Capacity grows in whole steps of the grow length.
  void reserveFor(size_t needed) {
    if (needed <= items_.capacity()) return;
    const size_t step = static_cast<size_t>(grow_);
    items_.reserve(((needed + step - 1) / step) * step);
  }

  std::vector<Cell> items_;
  int grow_;
};
