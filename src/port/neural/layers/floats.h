// The buffers that both networks compute in.
#pragma once

#include <cstddef>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "utilities/floats.h"

namespace zuv::neural {

using In = std::span<const float>;
using Out = std::span<float>;

template <typename T>
struct CacheLineAllocator {
  using value_type = T;
  static constexpr std::align_val_t kAlignment{64};

  CacheLineAllocator() = default;
  template <typename U>
  CacheLineAllocator(const CacheLineAllocator<U>&) {}

  T* allocate(size_t count) { return static_cast<T*>(operator new(count * sizeof(T), kAlignment)); }
  void deallocate(T* block, size_t) { operator delete(block, kAlignment); }
  bool operator==(const CacheLineAllocator&) const = default;
};

using Floats = std::vector<float, CacheLineAllocator<float>>;

// A sequence of vectors of one width, each stored in one piece.
class Frames {
 public:
  Frames() = default;
  Frames(size_t count, size_t width) : width_(width), values_(count * width) {}
  // `values` holds whole frames.
  Frames(In values, size_t width) : width_(width), values_(values.begin(), values.end()) {}

  size_t size() const { return values_.size() / width_; }
  size_t width() const { return width_; }
  Out values() { return values_; }
  In values() const { return values_; }
  Out operator[](size_t frame) { return values().subspan(frame * width_, width_); }
  In operator[](size_t frame) const { return values().subspan(frame * width_, width_); }

 private:
  size_t width_ = 1;
  Floats values_;
};

// Copies `values` to the start of `out` and returns the room after them.
inline Out Put(Out out, In values) {
  std::copy(values.begin(), values.end(), out.first(values.size()).begin());
  return out.subspan(values.size());
}

}  // namespace zuv::neural
