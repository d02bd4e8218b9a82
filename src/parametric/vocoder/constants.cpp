/*
 * Computes the vocoder's constant tables on first use and hands out pointers to shared sets. The
 * floating-point Build makes the tables from formulas and from seeded random numbers, so a set has
 * the same values in each run. The fixed-point Build runs it on a temporary set and converts the
 * results, giving tables their own number of fraction bits. SharedSet keeps one set for each
 * combination of kind, rate and FFT length it is instantiated with. The getters choose among
 * these: the floating-point one refuses what it has no set for, the other falls back to a near
 * one.
 */
#include "parametric/vocoder/constants.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace zuv {
namespace {

constexpr double kPi = std::numbers::pi;
// Must be divisible by 4, for the quarter turn between sine and cosine, and by the FFT length, for
// GainRows to step through it in whole entries.
constexpr size_t kStepsPerTurn = 16384;
constexpr size_t kShortestPeriod = 40;
constexpr size_t kLongestPeriod = 400;
constexpr size_t kFirstGainRow = 20;
constexpr size_t kGainRowLength = 128;
constexpr size_t kPhaseCurves = 32;
constexpr size_t kNoiseLength = 10240;

template <typename Function>
std::vector<float> Tabulate(size_t count, Function function) {
  std::vector<float> values(count);
  for (size_t k = 0; k < count; ++k) values[k] = static_cast<float>(function(k));
  return values;
}

template <typename Function>
SampledFunction<float> Sample(double first, double perUnit, size_t count, Function function) {
  return {static_cast<float>(first), static_cast<float>(perUnit),
          Tabulate(count, [&](size_t k) { return function(first + k / perUnit); })};
}

// Falls from 1 to 0 as x passes 0.
double SmoothFall(double x) { return 1 / (1 + std::exp(x)); }

// Standard-normal values that are the same everywhere, which those of <random> are not.
class NormalValues {
 public:
  explicit NormalValues(uint64_t seed) : state_(seed) {}

  // Twelve uniform values add up to a variance of 1.
  double Next() {
    constexpr int kTerms = 12;
    uint64_t sum = 0;
    for (int i = 0; i < kTerms; ++i) {
      state_ = state_ * 6364136223846793005u + 1442695040888963407u;
      // The upper half is used because the low bits of such a generator repeat after short
      // periods.
      sum += state_ >> 32;
    }
    // A term averages one half, so twelve average 6, which is taken off. Results lie between -6
    // and 6.
    return static_cast<double>(sum) / 0x1p32 - kTerms / 2;
  }

 private:
  uint64_t state_;
};

std::vector<float> NegatedSine() {
  constexpr size_t kHalf = kStepsPerTurn / 2;
  std::vector<float> table(kStepsPerTurn);
  // One quarter of the wave gives all four. At k = 4096 entry 4096 becomes -1 and entry 12288
  // becomes 1. Entries 0 and 8192 are not visited and stay exactly 0.
  for (size_t k = 1; k <= kHalf / 2; ++k) {
    const auto sine = static_cast<float>(std::sin(kPi * k / kHalf));
    table[k] = table[kHalf - k] = -sine;
    table[kHalf + k] = table[kStepsPerTurn - k] = sine;
  }
  return table;
}

// One minus the spectrum of a Hann window two periods long: x is the frequency in half harmonics.
std::vector<float> GainRows(size_t n, const std::vector<float>& negatedSine) {
  const size_t stepsPerBin = kStepsPerTurn / n;
  const double halfHarmonicsPerBin = 2.0 / n;
  // Has a row for periods from 0 on, so that the period is the row number. Rows below
  // kFirstGainRow stay zero.
  std::vector<float> rows((kLongestPeriod + 1) * kGainRowLength);
  for (size_t period = kFirstGainRow; period <= kLongestPeriod; ++period) {
    for (size_t k = 0; k < kGainRowLength; ++k) {
      // Column k stands for bin k + 1. Bin 0 has no column; its x would be 0, and the formula
      // divides by x.
      const size_t bins = period * (k + 1);
      const double x = bins * halfHarmonicsPerBin;
      // The angle is pi * x, taken from the table modulo a whole turn. At x = 1 both the sine and
      // the divisor are 0, so the limit of one half is put in directly.
      const double minusSine = negatedSine[bins * stepsPerBin % kStepsPerTurn];
      rows[period * kGainRowLength + k] =
          static_cast<float>(x == 1 ? 0.5 : 1 + minusSine / (kPi * x * (1 - x * x)));
    }
  }
  return rows;
}

std::vector<float> Lifter(size_t n) {
  const double cutoff = n == kLongFft ? 255.2 : 127.2;
  const double softness = n == kLongFft ? 5.45 : 2.7;
  return Tabulate(n, [&](size_t k) {
    // Entry 0 weighs 1, the low entries nearly 2, and at the cutoff the weight is back to 1 before
    // it falls towards 0. The smaller of k and n - k makes both halves alike.
    return (k == 0 ? 1 : 2 * SmoothFall((std::min(k, n - k) - cutoff) / softness)) / n;
  });
}

std::vector<float> PhaseSlope(size_t n) {
  const auto slope = [&](size_t k) {
    // Follows a straight line, 2 pi k / n, until the second term pulls it back: at k = n / 2 both
    // terms are one half and the slope is 0.
    return 2 * kPi * (1.0 * k / n - SmoothFall(15 * (1 - 2.0 * k / n)));
  };
  // The upper half mirrors the lower with its sign turned, as the phase of a real signal requires.
  return Tabulate(n, [&](size_t k) { return k <= n / 2 ? slope(k) : -slope(n - k); });
}

std::vector<float> Window(size_t n) {
  return Tabulate(n, [&](size_t k) {
    // The distance from the nearer end, scaled to the long FFT so that both lengths get the same
    // shape. The window is about one half at 188 and does not fall below 0.001.
    const double fromEnd = 1.0 * std::min(k, n - 1 - k) * kLongFft / n;
    return 0.001 + 0.999 * SmoothFall((188 - fromEnd) / 15.5);
  });
}

// Random knots joined by lines. The low harmonics keep their phase, and the curve ends at -pi so
// that the spectrum stays that of a real signal.
void DrawPhaseCurve(std::span<float> curve, NormalValues& random) {
  constexpr size_t kSegments = 32;
  constexpr double kDeviation = 0.6;
  // At k = n / 2 `place` is 32, and the interpolation reads knots 32 and 33; hence two more knots
  // than segments.
  std::array<double, kSegments + 2> knots;
  for (double& knot : knots) knot = kDeviation * random.Next();

  const size_t n = curve.size();
  for (size_t k = 0; k <= n / 2; ++k) {
    const double frequency = 1.0 * k / n;
    const auto ramp = [&](double from) { return std::clamp((frequency - from) / 0.05, 0.0, 1.0); };
    const double place = 2 * frequency * kSegments;
    const auto knot = static_cast<size_t>(place);
    // The phase is 0 up to a frequency of 0.2 and reaches its full deviation at 0.25. From 0.45 to
    // 0.5 the next line leads it over to -pi.
    const double phase = ramp(0.2) * std::lerp(knots[knot], knots[knot + 1], place - knot);
    curve[k] = static_cast<float>(std::lerp(phase, -kPi, ramp(0.45)));
  }
  // The negated phase less a full turn, which is the same angle. At the middle, -2 pi + pi gives
  // -pi again, so the halves meet without a jump.
  for (size_t k = 1; k < n / 2; ++k) curve[n - k] = static_cast<float>(-2 * kPi - curve[k]);
}

std::vector<float> PhaseCurves(int rate, size_t n) {
  // One generator serves all curves in turn, so a change in the number of values drawn alters the
  // curves after it.
  NormalValues random(rate + n);
  std::vector<float> curves(kPhaseCurves * n);
  for (size_t i = 0; i < kPhaseCurves; ++i) {
    DrawPhaseCurve(std::span(curves).subspan(i * n, n), random);
  }
  return curves;
}

std::vector<float> Noise() {
  constexpr double kMean = 0.0004;
  constexpr double kDeviation = 1.013;
  constexpr float kOpening[] = {1.7471114f, 2.0495338f, -0.2548578f, -1.1918927f};
  NormalValues random(1);
  auto noise = Tabulate(kNoiseLength, [&](size_t) { return random.Next(); });
  const double mean = std::accumulate(noise.begin(), noise.end(), 0.0) / kNoiseLength;
  const double power = std::inner_product(noise.begin(), noise.end(), noise.begin(), 0.0);
  // Scales to the wanted deviation about the measured mean, which is removed before kMean is
  // added.
  const double scale = kDeviation / std::sqrt(power / kNoiseLength - mean * mean);
  for (float& value : noise) value = static_cast<float>((value - mean) * scale + kMean);
  // Comes after the scaling, which would otherwise change these values.
  std::ranges::copy(kOpening, noise.begin());
  return noise;
}

void Build(IVocoderConstant_float& set, int rate, size_t n) {
  const auto squareRoot = [](double x) { return std::sqrt(x); };
  set.fftLength = n;
  set.negatedCosine = set.negatedSine = NegatedSine();
  // A cosine is the sine a quarter turn later. Entry 0 takes the value of entry 4096, -1, which is
  // the negated cosine of 0.
  std::rotate(set.negatedCosine.begin(), set.negatedCosine.begin() + kStepsPerTurn / 4,
              set.negatedCosine.end());
  set.sqrt_ap = Sample(0, 100, 100, squareRoot);
  // The added 1 takes in the longest period itself: 3601 values, the last at 40 + 3600 / 10 = 400.
  set.sqrt_pitch =
      Sample(kShortestPeriod, 10, (kLongestPeriod - kShortestPeriod) * 10 + 1, squareRoot);
  set.exponential = Sample(-3, 500, 7500, [](double x) { return std::exp(x); });
  set.minimumPitch = kShortestPeriod;
  set.maximumPitch = kLongestPeriod;
  set.gainRowLength = kGainRowLength;
  set.gainRows = GainRows(n, set.negatedSine);
  set.lifter = Lifter(n);
  set.phaseSlope = PhaseSlope(n);
  set.window = Window(n);
  set.phaseCurves = PhaseCurves(rate, n);
  set.noise = Noise();
}

std::vector<int32_t> Quantize(const std::vector<float>& values, int fractionBits,
                              int32_t highest = INT32_MAX) {
  std::vector<int32_t> fixed(values.size());
  std::ranges::transform(values, fixed.begin(),
                         [&](float x) { return std::min(ToFixed(x, fractionBits), highest); });
  return fixed;
}

SampledFunction<int32_t> Quantize(const SampledFunction<float>& function, int fractionBits,
                                  int32_t highest = INT32_MAX) {
  return {function.first, function.perUnit, Quantize(function.values, fractionBits, highest)};
}

void Build(IVocoderConstant_fixed& set, int rate, size_t n) {
  // One less than 20, the root of 400, in Q18: 20 * 262144 - 1.
  constexpr int32_t kLongestPeriodRoot = 5242879;
  constexpr int32_t kWindowTop = 2147483392;
  IVocoderConstant_float source;
  Build(source, rate, n);
  set.fftLength = n;
  set.negatedSine = Quantize(source.negatedSine, 31);
  set.negatedCosine = Quantize(source.negatedCosine, 31);
  set.sqrt_ap = Quantize(source.sqrt_ap, 18);
  set.sqrt_pitch = Quantize(source.sqrt_pitch, 18, kLongestPeriodRoot);
  // The table runs almost to exp(12), about 162755. With 10 fraction bits that fits into 32 bits;
  // with the 18 of other tables it would not.
  set.exponential = Quantize(source.exponential, 10);
  set.minimumPitch = source.minimumPitch;
  set.maximumPitch = source.maximumPitch;
  set.gainRowLength = source.gainRowLength;
  set.gainRows = Quantize(source.gainRows, 18);
  // Values are at most about 2 / n, so they fit into a signed 32-bit number even with 32 fraction
  // bits.
  set.lifter = Quantize(source.lifter, 32);
  set.phaseSlope = Quantize(source.phaseSlope, 18);
  set.window = Quantize(source.window, 31, kWindowTop);
  set.phaseCurves = Quantize(source.phaseCurves, 18);
  set.noise = Quantize(source.noise, 18);
}

template <typename Set, int kRate, size_t kLength>
const Set* SharedSet() {
  // Built by the first call, which C++ makes safe between threads, and kept until the program
  // ends, so the pointer can be held.
  static const Set set = [] {
    Set built;
    Build(built, kRate, kLength);
    return built;
  }();
  return &set;
}

bool HasSets(int rate) { return rate == 16000 || rate == 24000; }

template <typename Set>
const Set* NearestSet(int rate, int fftLength) {
  // Both rates share the long set built for 16000. Other requests get a short set: 48000 with
  // kLongFft ends up with that of 16000.
  if (HasSets(rate) && fftLength == kLongFft) return SharedSet<Set, 16000, kLongFft>();
  return rate == 24000 ? SharedSet<Set, 24000, kShortFft>() : SharedSet<Set, 16000, kShortFft>();
}

}  // namespace

const IVocoderConstant_float* IVocoderConstant_float::GetVocoderConstant(int rate, int fftLength) {
  if (!HasSets(rate) || (fftLength != kShortFft && fftLength != kLongFft)) return nullptr;
  return NearestSet<IVocoderConstant_float>(rate, fftLength);
}

// Never null. The set may be for another length than the one asked for, so its own fftLength is
// what counts.
const IVocoderConstant_fixed* IVocoderConstant_fixed::GetVocoderConstant(int rate, int fftLength) {
  return NearestSet<IVocoderConstant_fixed>(rate, fftLength);
}

}  // namespace zuv
