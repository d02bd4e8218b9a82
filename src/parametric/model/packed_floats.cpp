#include "parametric/model/packed_floats.h"

#include <immintrin.h>

#include "utilities/floats.h"

namespace zuv {
namespace {

constexpr int kFloatMantissaBits = 23;

// Eight words at a time: the exponent by a gather from the table, sign and mantissa by masks.
[[gnu::target("avx2")]] size_t UnpackAvx2(const _TypeWordToFloatInfo& info,
                                          const uint32_t* exponentBits,
                                          std::span<const uint16_t> words, float* out) {
  constexpr size_t kLanes = 8;
  const __m256i indexMask = _mm256_set1_epi32(info.indexMask);
  const __m128i indexShift = _mm_cvtsi32_si128(16 - info.indexBits);
  const __m256i signMask = _mm256_set1_epi32(info.signMask);
  const __m256i signBit = _mm256_set1_epi32(INT32_MIN);
  const __m256i mantissaMask = _mm256_set1_epi32(info.mantissaMask);
  const __m128i mantissaShift = _mm_cvtsi32_si128(kFloatMantissaBits - info.mantissaBits);
  const auto* table = reinterpret_cast<const int*>(exponentBits);
  size_t i = 0;
  for (; i + kLanes <= words.size(); i += kLanes) {
    const __m256i word =
        _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&words[i])));
    const __m256i index = _mm256_srl_epi32(_mm256_and_si256(word, indexMask), indexShift);
    const __m256i exponent = _mm256_i32gather_epi32(table, index, 4);
    const __m256i unsigned_ =
        _mm256_cmpeq_epi32(_mm256_and_si256(word, signMask), _mm256_setzero_si256());
    const __m256i sign = _mm256_andnot_si256(unsigned_, signBit);
    const __m256i mantissa = _mm256_sll_epi32(_mm256_and_si256(word, mantissaMask), mantissaShift);
    const __m256i bits = _mm256_or_si256(_mm256_or_si256(sign, exponent), mantissa);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), bits);
  }
  return i;
}

}  // namespace

PackedFloats::PackedFloats(const _TypeWordToFloatInfo& info, Simd simd) : info_(info), simd_(simd) {
  for (size_t i = 0; i < exponentBits_.size(); ++i) {
    exponentBits_[i] = uint32_t{info.exponents[i]} << kFloatMantissaBits;
  }
}

float PackedFloats::operator()(uint16_t word) const { return UnpackFloat(info_, word); }

void PackedFloats::Unpack(std::span<const uint16_t> words, float* out) const {
  const size_t done =
      simd_ == Simd::Plain ? 0 : UnpackAvx2(info_, exponentBits_.data(), words, out);
  for (size_t i = done; i < words.size(); ++i) out[i] = UnpackFloat(info_, words[i]);
}

}  // namespace zuv
