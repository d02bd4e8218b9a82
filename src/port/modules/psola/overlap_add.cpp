#include "port/modules/psola/overlap_add.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "port/modules/psola/periods.h"
#include "port/xml/xstring.h"

namespace zuv::port::PSOLA {
namespace {

float Playable(float period) { return std::clamp(period, 0.0f, kLongestPeriod); }

}  // namespace

int64_t OverlapAdder::Samples(double seconds) const {
  return TruncateToInt(seconds * rate_ + kSampleTolerance);
}

void OverlapAdder::Add(const InstanceSynthesisData& unit, SampleSpan source, double lead) {
  const double gain = unit.volume * 0.01 * 0.5;
  const float oneSample = 1.0f / rate_;
  const auto time = [&](uint32_t mark) { return unit.marks[mark].time; };

  for (size_t k = 0; k < unit.grains.size(); ++k) {
    const uint32_t mark = unit.grains[k].mark;
    const bool lastGrain = k + 1 == unit.grains.size();
    const float before = Playable(unit.grains[k].period);
    const float after = Playable(lastGrain ? unit.nextPeriod : unit.grains[k + 1].period);
    const float recordedBefore = Playable(time(mark) - time(mark - 1));
    const float recordedAfter =
        mark + 1 < unit.marks.size() ? Playable(time(mark + 1) - time(mark)) : recordedBefore;

    // A window never reaches into the next recorded pulse: a longer period leaves a gap instead.
    const float rise = recordedBefore - before > oneSample ? before : recordedBefore;
    const float fall = recordedAfter - after > oneSample ? after : recordedAfter;
    const double peakTime = time(mark) + lead;
    const int64_t peak = Samples(peakTime);
    const int64_t riseLength =
        std::max<int64_t>(peak - std::max<int64_t>(Samples(peakTime - rise), 0), 0);
    const int64_t fallLength = Samples(peakTime + fall) - peak;
    const int64_t start = std::max<int64_t>(position_ + Samples(before - rise), 0);

    position_ = start + riseLength;
    output_.resize(std::max(std::ssize(output_), position_ + fallLength));
    AddHalfWindow(source, peak - riseLength, start, riseLength, gain, true);
    AddHalfWindow(source, peak, position_, fallLength, gain, false);
    if (!lastGrain) committed_ = position_;
  }
}

// The window is 1 -+ cos(pi (i + 0.5) / (length + 1)). Each cosine follows from the two before it,
// which is several times quicker than asking the maths library.
void OverlapAdder::AddHalfWindow(SampleSpan source, int64_t from, int64_t to, int64_t length,
                                 double gain, bool rising) {
  const int64_t first = std::max<int64_t>(-from, 0);
  const int64_t end = std::min(length, std::ssize(source) - from);
  if (first >= end) return;

  const double step = std::numbers::pi / (length + 1);
  const double amplitude = rising ? -gain : gain;
  const double twiceCosStep = 2 * std::cos(step);
  double previous = amplitude * std::cos(step * (first - 0.5));
  double current = amplitude * std::cos(step * (first + 0.5));
  for (int64_t i = first; i < end; ++i) {
    output_[to + i] += (gain + current) * source[from + i];
    previous = std::exchange(current, twiceCosStep * current - previous);
  }
}

void OverlapAdder::Flush(IAudioDestination& destination, int64_t count) {
  if (count == 0) return;
  converted_.resize(count);
  for (int64_t i = 0; i < count; ++i) {
    converted_[i] = static_cast<int16_t>(std::clamp<double>(output_[i], INT16_MIN, INT16_MAX));
  }
  const int64_t taken = std::min(destination.writeSamples(converted_, rate_), converted_.size());
  output_.erase(output_.begin(), output_.begin() + taken);
  position_ = std::max<int64_t>(position_ - taken, 0);
  committed_ = std::max<int64_t>(committed_ - taken, 0);
}

}  // namespace zuv::port::PSOLA
