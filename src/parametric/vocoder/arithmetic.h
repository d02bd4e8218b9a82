// The three kinds of arithmetic in which the one vocoder algorithm runs.
//
// The algorithm names a shift for every product and conversion, which the floating-point kind
// ignores. Integer results that do not fit wrap around: compile users of this file with -fwrapv.
#pragma once

#include <cstdint>
#include <numbers>
#include <type_traits>

#include "parametric/vocoder/constants.h"
#include "parametric/vocoder/fixed_point.h"
#include "voice/control_parameters.h"

namespace zuv {

// Samples beyond the 16-bit range stop one short of its ends.
inline int16_t ClipToPcm(int32_t value) {
  if (value > INT16_MAX) return INT16_MAX - 1;
  return static_cast<int16_t>(value < INT16_MIN ? INT16_MIN + 1 : value);
}

struct FloatArithmetic {
  using Constants = IVocoderConstant_float;
  using Value = float;   // of the work arrays
  using Stored = float;  // of the constant tables and of overlap-added samples
  using Sum = float;     // of long sums
  static constexpr bool kIsFloat = true;
  static constexpr Value kPi = std::numbers::pi_v<float>;

  static Value FromFloat(float x, int) { return x; }
  static Stored Unit(double x) { return static_cast<float>(x); }
  static Value Shift(Value x, int bits) { return x * (1.0f / static_cast<float>(1 << bits)); }
  static Value Rescale(Value x, int) { return x; }
  static Sum Product(Value a, Value b, int) { return a * b; }
  static Value Turn(Value x, Stored unit) { return x * unit; }
  static Value Add(Value a, Value b) { return a + b; }

  static const auto& SpectrumOffsets(const _TypeCtrlParam& control) {
    return control.spectrumOffsets.values;
  }

  static int16_t ToPcm(Stored sample, float gain) {
    constexpr float kBeyondPcm = 1 << 16;
    const float scaled = sample * gain;
    // A select where a return would keep the loop from vectorising.
    const float number = scaled == scaled ? scaled : 0;
    return ClipToPcm(static_cast<int32_t>(ClampNumber(number, -kBeyondPcm, kBeyondPcm)));
  }
  static Stored Gain(float gain) { return gain; }
};

template <typename Integer>
struct FixedArithmetic {
  using Constants = IVocoderConstant_fixed;
  using Value = Integer;
  using Stored = int32_t;
  using Sum = int64_t;
  static constexpr bool kIsFloat = false;
  static constexpr Value kPi = Constants::kPi;

  static Value FromFloat(float x, int fractionBits) { return ToFixed<Value>(x, fractionBits); }
  // A number from -1 to 1, in Q31.
  static Stored Unit(double x) { return static_cast<Stored>(std::min(x * 0x1p31, 0x1p31 - 1)); }
  // Divides by a power of two.
  static Value Shift(Value x, int bits) { return x >> bits; }
  // Drops fraction bits; the number stays what it was.
  static Value Rescale(Value x, int bits) { return x >> bits; }
  static Sum Product(Value a, Value b, int shift) { return (Sum{a} * b) >> shift; }

  // The product with a sine or cosine. In 32 bits it is the upper half, doubled.
  static Value Turn(Value x, Stored unit) {
    if constexpr (std::is_same_v<Value, int32_t>) {
      return static_cast<Value>(Product(x, unit, 32)) * 2;
    } else {
      return Product(x, unit, 31);
    }
  }

  // The one sum that saturates.
  static Value Add(Value a, Value b) {
    using Limits = std::numeric_limits<Value>;
    Value sum;
    return __builtin_add_overflow(a, b, &sum) ? (a < 0 ? Limits::min() : Limits::max()) : sum;
  }

  static const auto& SpectrumOffsets(const _TypeCtrlParam& control) {
    return control.spectrumOffsets.valuesQ18;
  }

  // Samples are Q15 and the gain is Q17.
  static int16_t ToPcm(Stored sample, Stored gain) {
    return ClipToPcm(static_cast<int32_t>(Product(sample, gain, 32)));
  }
  static Stored Gain(float gain) { return ToFixed(gain, 17); }
};

}  // namespace zuv
