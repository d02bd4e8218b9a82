// Table lookups of many indexes at once. With AVX2 they are gathered eight at a time, which takes
// far fewer instructions than a load and a store for each.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "utilities/simd.h"

namespace zuv {

// out[k] = table[indexes[k]] for k below `count`; every index must be inside the table.
template <typename Value>
void GatherPlain(const Value* __restrict table, const int32_t* __restrict indexes, size_t count,
                 Value* __restrict out) {
  for (size_t k = 0; k < count; ++k) out[k] = table[indexes[k]];
}

template <typename Value>
[[gnu::target("avx2")]] void GatherAvx2(const Value* __restrict table,
                                        const int32_t* __restrict indexes, size_t count,
                                        Value* __restrict out) {
  static_assert(sizeof(Value) == 4);
  constexpr size_t kLanes = 8;
  size_t k = 0;
  for (; k + kLanes <= count; k += kLanes) {
    const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(indexes + k));
    const __m256i values = _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), at, 4);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), values);
  }
  GatherPlain(table, indexes + k, count - k, out + k);
}

// `simd` must not be above BestSimd().
template <typename Value>
void Gather(Simd simd, const Value* table, const int32_t* indexes, size_t count, Value* out) {
  if (simd == Simd::Plain) return GatherPlain(table, indexes, count, out);
  GatherAvx2(table, indexes, count, out);
}

}  // namespace zuv
