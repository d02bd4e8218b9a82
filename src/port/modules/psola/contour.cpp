/*
 * Replaces the pitch periods of a unit's grains with those that a phone's `contour` attribute asks
 * for. For each half of the unit, the text is parsed into points, the points are walked one period
 * at a time, and the resulting periods are dealt out to the existing grains' marks. An empty
 * result from any of these steps leaves the half's grains unchanged.
 */
#include "port/modules/psola/contour.h"

#include <cmath>

#include "port/modules/attributes.h"
#include "port/modules/psola/periods.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::port::PSOLA {
namespace {

struct Point {
  float time;
  float f0;
};

// Reads as far as the text is well formed. None if a pitch is impossible.
std::vector<Point> ParseContour(std::string_view text, float phoneDuration) {
  const auto takeNumber = [&] {
    text = TrimLeft(text, " \t\r\n,()");
    const auto number = LeadingFloat(text);
    text.remove_prefix(number.size);
    return number;
  };

  std::vector<Point> points;
  while (true) {
    const auto position = takeNumber();
    const bool percent = text.starts_with('%');
    text.remove_prefix(percent);
    const auto f0 = takeNumber();
    if (position.size == 0 || f0.size == 0) return points;
    if (!std::isfinite(f0.value) || f0.value <= 0) return {};
    // With a phone of 0.2 seconds, "(50%,120)" becomes time 0.5 * 0.2 = 0.1 and 120 Hz.
    points.push_back({percent ? position.value * 0.01f * phoneDuration : position.value, f0.value});
    TakeField(text, ')');
  }
}

// The periods that follow the contour from `start` to `end`; none if they cannot be played.
std::vector<float> PeriodsAlong(std::span<const Point> points, float start, float end,
                                float sampleRate) {
  if (end - start > kLongestHalf) return {};
  std::vector<float> periods;
  for (float time = start; time < end; time += periods.back()) {
    while (points.size() > 1 && points[1].time <= time) points = points.subspan(1);
    // Before the first point and after the last the pitch is held. Between (0, 100) and (0.15,
    // 200), time 0.075 gives 150 Hz. The loop above leaves the second point later than `time`, so
    // the divisor cannot be zero.
    float f0 = points[0].f0;
    if (points.size() > 1 && time > points[0].time) {
      f0 += (points[1].f0 - f0) * (time - points[0].time) / (points[1].time - points[0].time);
    }
    // A NaN pitch fails both comparisons and so counts as unplayable.
    const bool playable = f0 >= 1 / kLongestPeriod && f0 <= sampleRate;
    if (!playable || periods.size() == kMostGrainsPerHalf) return {};
    periods.push_back(1 / f0);
  }
  return periods;
}

// Deals the new periods out to the old grains' marks.
std::vector<Grain> WithPeriods(std::span<const Grain> old, std::span<const float> periods) {
  std::vector<Grain> grains;
  for (size_t i = 0; i < old.size(); ++i) {
    const size_t oldLeft = old.size() - i;
    const size_t newLeft = periods.size() - grains.size();
    // The share is rounded up, so 3 old grains and 5 periods give 2, 2 and 1 copies. With fewer
    // periods than grains the leading grains are dropped: 4 grains and 2 periods give 0, 0, 1 and
    // 1.
    size_t copies = newLeft < oldLeft ? 0 : (newLeft + oldLeft - 1) / oldLeft;
    while (copies-- > 0) grains.push_back({old[i].mark, periods[grains.size()]});
  }
  return grains;
}

// The grains from `first` up to `end` are one half of the phone `ph`.
void ApplyToHalf(InstanceSynthesisData& unit, size_t first, size_t end, const INode* ph,
                 bool secondHalfOfPhone, float sampleRate) {
  const std::string_view contour = TextAttribute(ph, "contour");
  if (contour.empty() || first == end) return;
  std::vector<Grain>& grains = unit.grains;
  const float duration = TextAttribute(ph, "duration").empty()
                             ? TotalPeriod(std::span(grains).subspan(first, end - first))
                             : FloatAttribute(ph, "duration");
  float windowStart = secondHalfOfPhone ? duration / 2 : 0;
  float windowEnd = secondHalfOfPhone ? duration : duration / 2;

  // Unvoiced grains at either end stay as they are; unvoiced grains between voiced ones are
  // replaced with the rest.
  size_t last = end - 1;
  while (first < last && !unit.isVoiced(grains[first])) windowStart += grains[++first].period;
  while (first < last && !unit.isVoiced(grains[last])) windowEnd -= grains[--last].period;
  const std::vector<Point> points = ParseContour(contour, duration);
  if (first == last || points.empty()) return;
  const std::vector<float> periods = PeriodsAlong(points, windowStart, windowEnd, sampleRate);
  if (periods.empty()) return;

  // Built before the erase, because it reads the marks of the grains about to go.
  const auto replacement = WithPeriods(std::span(grains).subspan(first, last + 1 - first), periods);
  const auto at = grains.erase(grains.begin() + first, grains.begin() + last + 1);
  grains.insert(at, replacement.begin(), replacement.end());
}

}  // namespace

void applyContour(InstanceSynthesisData& unit, float sampleRate) {
  const size_t middle = unit.leftGrainCount();
  // The right half goes first: replacing it can change the number of grains, but only from
  // `middle` on, so `middle` still bounds the left half.
  ApplyToHalf(unit, middle, unit.grains.size(), unit.rightPhone, false, sampleRate);
  ApplyToHalf(unit, 0, middle, unit.leftPhone, true, sampleRate);
}

}  // namespace zuv::port::PSOLA
