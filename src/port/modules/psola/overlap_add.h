// Turns planned grains into samples.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "port/modules/psola/records.h"
#include "utilities/simd.h"

namespace zuv::port::PSOLA {

// One half of a Hann window from its sample `first` on: sample i is
// gain (1 - cos(pi (i + 0.5) / (length + 1))) as it rises and gain (1 + cos(...)) as it falls.
void HalfWindow(std::span<double> window, int64_t length, int64_t first, double gain, bool rising,
                Simd simd = BestSimd());

// The same window as HalfWindow's from sample 0, kept as the cosine part alone,
// gain cos(pi (i + 0.5) / (length + 1)), so that one table serves both halves of that length.
void HalfWindowCosines(std::span<double> cosines, int64_t length, double gain,
                       Simd simd = BestSimd());

// output[i] += (gain - cosines[i]) source[i] as the window rises, (gain + cosines[i]) source[i] as
// it falls, over the shortest of the three. Exactly HalfWindow's window then AddWindowed.
void AddUnderWindow(std::span<double> output, std::span<const double> cosines,
                    std::span<const int16_t> source, double gain, bool rising,
                    Simd simd = BestSimd());

// output[i] += window[i] source[i] over the shortest of the three.
void AddWindowed(std::span<double> output, std::span<const double> window,
                 std::span<const int16_t> source, Simd simd = BestSimd());

// 16-bit samples over the shorter of the two: truncated toward zero, clamped to their range.
void ToSamples(std::span<const double> samples, std::span<int16_t> converted,
               Simd simd = BestSimd());

// Each grain is the recording around a pitch mark under two half Hann windows, which rise since the
// grain before and fall until the grain after.
class OverlapAdder {
 public:
  explicit OverlapAdder(unsigned sampleRate, Simd simd = BestSimd())
      : rate_(sampleRate), simd_(simd) {}

  // The unit starts `lead` seconds into `source`. Beyond `source` there is silence.
  void Add(const InstanceSynthesisData& unit, SampleSpan source, double lead);
  // The next grain will overlap none so far.
  void Interrupt() { position_ = committed_ = std::ssize(output_); }

  // Write the samples that no further grain can change, or all of them. What the destination does
  // not take is offered again next time.
  void FlushCommitted(IAudioDestination& destination) { Flush(destination, committed_); }
  void FlushAll(IAudioDestination& destination) { Flush(destination, std::ssize(output_)); }

 private:
  int64_t Samples(double seconds) const;
  void AddHalfWindow(SampleSpan source, int64_t from, int64_t to, int64_t length, double gain,
                     bool rising);
  void Flush(IAudioDestination& destination, int64_t count);
  // The cosines of a window of `length`, or none when it is too long to keep.
  std::span<const double> Cosines(int64_t length, double gain);

  unsigned rate_;
  Simd simd_;
  std::vector<double> output_;
  std::vector<int16_t> converted_;
  std::vector<double> window_;
  // Pitch periods recur, so the windows are made once per length and gain. The tables lie in
  // blocks that never move.
  std::vector<std::unique_ptr<double[]>> cosineBlocks_;
  size_t lastBlockUsed_ = 0;
  std::vector<std::span<const double>> cosines_;  // by length; empty until made
  double cosinesGain_ = 0;
  int64_t position_ = 0;  // of the last grain's peak in `output_`
  int64_t committed_ = 0;
};

}  // namespace zuv::port::PSOLA
