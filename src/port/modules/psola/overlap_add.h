// Turns planned grains into samples.
#pragma once

#include <vector>

#include "port/modules/psola/records.h"

namespace zuv::port::PSOLA {

// Each grain is the recording around a pitch mark under two half Hann windows, which rise since the
// grain before and fall until the grain after.
class OverlapAdder {
 public:
  explicit OverlapAdder(unsigned sampleRate) : rate_(sampleRate) {}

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

  unsigned rate_;
  std::vector<double> output_;
  std::vector<int16_t> converted_;
  int64_t position_ = 0;  // of the last grain's peak in `output_`
  int64_t committed_ = 0;
};

}  // namespace zuv::port::PSOLA
