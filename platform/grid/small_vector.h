// SmallVector: a vector of trivially copyable elements whose first N live inside the object, so
// that the usual short lists (a formula's few references, a cell's one or two dependents) cost
// no allocation. Grows like std::vector beyond N; clear keeps the room.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace grid {

template <typename T, std::uint32_t N>
class SmallVector {
  // Trivially copyable elements let memcpy move them and mean no destructors are ever run. N > 0
  // guarantees the inline room exists.
  static_assert(std::is_trivially_copyable_v<T> && N > 0);

 public:
  SmallVector() = default;
  SmallVector(const SmallVector& o) { assign(o); }
  SmallVector(SmallVector&& o) noexcept { take(o); }
  SmallVector& operator=(const SmallVector& o) {
    if (this != &o) {
      // size_ is reset first so that, if reserve grows, it copies none of the old elements. A
      // large enough existing buffer is reused.
      size_ = 0;
      assign(o);
    }
    return *this;
  }
  SmallVector& operator=(SmallVector&& o) noexcept {
    if (this != &o) {
      // The current heap buffer is freed before taking o's storage.
      release();
      take(o);
    }
    return *this;
  }
  ~SmallVector() { release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return heap_ != nullptr ? heap_ : local(); }
  const T* data() const { return heap_ != nullptr ? heap_ : local(); }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }

  void push_back(const T& value) {
    // Copied first because grow frees the old buffer, which may hold `value` itself.
    const T copy = value;  // the value may live in the room that growing frees
    // Capacity doubles, starting from N.
    if (size_ == capacity_) grow(static_cast<std::size_t>(capacity_) * 2);
    data()[size_++] = copy;
  }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }
  void reserve(std::size_t n) {
    if (n > capacity_) grow(n);
  }

 private:
  T* local() { return std::launder(reinterpret_cast<T*>(local_)); }
  const T* local() const { return std::launder(reinterpret_cast<const T*>(local_)); }
  void grow(std::size_t n) {
    T* bigger = static_cast<T*>(::operator new(n * sizeof(T)));
    if (size_ > 0) std::memcpy(static_cast<void*>(bigger), data(), size_ * sizeof(T));
    // release runs after the copy and resets capacity_ to N, which the next line then overwrites.
    release();
    heap_ = bigger;
    capacity_ = static_cast<std::uint32_t>(n);
  }
  void release() {
    if (heap_ != nullptr) ::operator delete(heap_);
    heap_ = nullptr;
    capacity_ = N;
  }
  void assign(const SmallVector& o) {
    reserve(o.size_);
    if (o.size_ > 0) std::memcpy(static_cast<void*>(data()), o.data(), o.size_ * sizeof(T));
    size_ = o.size_;
  }
  void take(SmallVector& o) {
    // A heap buffer changes owner by pointer, while inline elements must be copied. Either way o
    // is left empty with capacity N.
    if (o.heap_ != nullptr) {
      heap_ = o.heap_;
      capacity_ = o.capacity_;
      o.heap_ = nullptr;
      o.capacity_ = N;
    } else if (o.size_ > 0) {
      std::memcpy(static_cast<void*>(local()), o.local(), o.size_ * sizeof(T));
    }
    size_ = o.size_;
    o.size_ = 0;
  }

  // Null while the elements live in local_; data() chooses between the two.
  T* heap_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = N;
  alignas(T) unsigned char local_[N * sizeof(T)];
};

}  // namespace grid
