// The tables from which the vocoders take every transcendental function, window and random number.
//
// A set is computed when it is first asked for and never changes, so all vocoders share it. Every
// lookup stays inside its table, whatever the argument.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "parametric/vocoder/fixed_point.h"

namespace zuv {

inline constexpr size_t kShortFft = 512;
inline constexpr size_t kLongFft = 1024;
inline constexpr size_t kAperiodicityBands = 5;

// A function sampled `perUnit` times per unit from `first` on.
template <typename Value>
struct SampledFunction {
  float first = 0;
  float perUnit = 1;
  std::vector<Value> values;

  Value operator()(float x) const { return values.data()[IndexOf(x)]; }

  // Apart from the lookup, so that loops over many arguments vectorise.
  int32_t IndexOf(float x) const {
    const auto last = static_cast<float>(static_cast<int32_t>(values.size()) - 1);
    return static_cast<int32_t>(ClampNumber((x - first) * perUnit, 0, last));
  }
};

// The comments give the formats of the fixed-point sets.
template <typename Value>
struct VocoderTables {
  size_t fftLength = 0;
  // One turn, negated because -1 is exact in Q31 and +1 is not: callers add pi to the angle.
  std::vector<Value> negatedSine;
  std::vector<Value> negatedCosine;
  SampledFunction<Value> sqrt_ap;      // Q18, of weights below 1
  SampledFunction<Value> sqrt_pitch;   // Q18, of pitch periods
  SampledFunction<Value> exponential;  // Q10, of log amplitudes
  float minimumPitch = 0;
  float maximumPitch = 0;

  // A row per pitch period that takes the bins below the fundamental out of a pulse. Q18.
  size_t gainRowLength = 0;
  std::vector<Value> gainRows;

  // These have fftLength values each.
  std::vector<Value> lifter;      // Q32: folds a cepstrum to minimum phase, with the FFT's 1/N
  std::vector<Value> phaseSlope;  // Q18: the phase of a delay by one sample, 0 again at N/2
  std::vector<Value> window;      // Q31

  // Curves of fftLength radians that disperse a pulse's high frequencies, against buzz. Q18.
  std::vector<Value> phaseCurves;
  std::vector<Value> noise;  // Q18, standard normal

  // Both are pitch periods in samples.
  float GetMinimumPitch() const { return minimumPitch; }
  float GetMaximumPitch() const { return maximumPitch; }

  // Band b covers the bins from edge b up to edge b + 1.
  std::array<size_t, kAperiodicityBands + 1> bandEdges() const {
    const size_t n = fftLength;
    return {0, n / 16, n / 8, n / 4, 3 * n / 8, n / 2 + 1};
  }

  std::span<const Value> gainRow(size_t period) const {
    const size_t first = std::min(period * gainRowLength, gainRows.size() - gainRowLength);
    return std::span(gainRows).subspan(first, gainRowLength);
  }
};

struct IVocoderConstant_float : VocoderTables<float> {
  // Null unless the rate is 16000 or 24000 and the length 512 or 1024.
  static const IVocoderConstant_float* GetVocoderConstant(int rate, int fftLength);

  int32_t GetCodebookIndex_SinCos(float angle) const {
    constexpr float kTurnsPerRadian = 0.15915494f;
    constexpr float kMostTurns = 1 << 23;
    const float turns = ClampNumber(angle * kTurnsPerRadian, -kMostTurns, kMostTurns);
    // Exact, and without a branch, so that loops of it vectorise.
    const float part = turns - std::floor(turns);
    const auto size = static_cast<int32_t>(negatedSine.size());
    const auto index = static_cast<int32_t>(part * static_cast<float>(size));
    return index < size ? index : 0;
  }
  float sin(float angle) const { return negatedSine[GetCodebookIndex_SinCos(angle)]; }
  float cos(float angle) const { return negatedCosine[GetCodebookIndex_SinCos(angle)]; }
  float exp_ff(float x) const { return exponential(x); }
  int32_t ExponentialIndex(float x) const { return exponential.IndexOf(x); }
};

struct IVocoderConstant_fixed : VocoderTables<int32_t> {
  static constexpr int32_t kPi = 823549;  // Q18

  // Never null: without a set for the rate and length, a 512-point one.
  static const IVocoderConstant_fixed* GetVocoderConstant(int rate, int fftLength);

  // From Q18 radians to an index for sin and cos.
  static int32_t GetCodebookIndex_SinCos(int32_t angle) {
    constexpr int32_t kTurn = 1647099;
    constexpr int64_t kStepsPerRadian = 2670176;  // Q10
    const int32_t part = angle % kTurn;
    return static_cast<int32_t>(((part < 0 ? part + kTurn : part) * kStepsPerRadian) >> 28);
  }
  int32_t sin(int32_t index) const { return negatedSine[index]; }
  int32_t cos(int32_t index) const { return negatedCosine[index]; }

  // `x` in Q18.
  int32_t exp_ff(int32_t x) const { return exponential.values.data()[ExponentialIndex(x)]; }
  static int32_t ExponentialIndex(int32_t x) {
    constexpr int32_t kLowest = -(3 << 18);
    constexpr int32_t kHighest = (12 << 18) - 1;
    return ((std::clamp(x, kLowest, kHighest) - kLowest) * 500) >> 18;
  }
};

// One vocoder's place in the noise and the phase curves of a set. Both start over at their end.
template <typename Value>
class RandomSequences {
 public:
  explicit RandomSequences(const VocoderTables<Value>& tables) : tables_(tables) {}

  void initialize() { noiseAt_ = curveAt_ = 0; }

  Value gaussian_rand() {
    if (noiseAt_ == tables_.noise.size()) noiseAt_ = 0;
    return tables_.noise[noiseAt_++];
  }

  // The next `out.size()` numbers of the noise.
  template <typename Out>
  void gaussian_rand(std::span<Out> out) {
    const std::vector<Value>& noise = tables_.noise;
    for (size_t done = 0; done < out.size();) {
      if (noiseAt_ == noise.size()) noiseAt_ = 0;
      const size_t step = std::min(out.size() - done, noise.size() - noiseAt_);
      std::copy_n(&noise[noiseAt_], step, &out[done]);
      noiseAt_ += step;
      done += step;
    }
  }

  // The next phase curve.
  const Value* mmz() {
    if (curveAt_ == tables_.phaseCurves.size()) curveAt_ = 0;
    const Value* curve = &tables_.phaseCurves[curveAt_];
    curveAt_ += tables_.fftLength;
    return curve;
  }

 private:
  const VocoderTables<Value>& tables_;
  size_t noiseAt_ = 0;
  size_t curveAt_ = 0;
};

}  // namespace zuv
