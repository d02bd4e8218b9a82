// Runs plain loops with the widest vector instructions that the processor has.
//
// A kernel is compiled once per instruction set, with everything it calls inlined. Sums are never
// reordered or fused, so all sets give the same results.
#pragma once

namespace zuv {

enum class Simd { Plain, Avx2, Avx512 };

inline Simd BestSimd() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
      __builtin_cpu_supports("avx512bw")) {
    return Simd::Avx512;
  }
  return __builtin_cpu_supports("avx2") ? Simd::Avx2 : Simd::Plain;
}

template <typename Kernel>
[[gnu::target("avx2"), gnu::flatten]] void RunWithAvx2(const Kernel& kernel) {
  kernel();
}

template <typename Kernel>
[[gnu::target("avx512f,avx512dq,avx512vl,avx512bw"), gnu::flatten]] void RunWithAvx512(
    const Kernel& kernel) {
  kernel();
}

// `simd` must not be above BestSimd().
template <typename Kernel>
void RunWith(Simd simd, const Kernel& kernel) {
  switch (simd) {
    case Simd::Avx512:
      return RunWithAvx512(kernel);
    case Simd::Avx2:
      return RunWithAvx2(kernel);
    case Simd::Plain:
      return kernel();
  }
}

}  // namespace zuv
