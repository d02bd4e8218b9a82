/*
 * Plans which recorded pitch marks each unit plays and with what periods. Marks are chosen first,
 * then pitch is scaled, then duration, which has to make up for the changed periods. Only when all
 * units are through that can the jumps between neighbours be smoothed; contours then override the
 * result, and the period that follows each unit is read off last. Units left without grains drop
 * out after the first step, so the later ones can rely on a first and a last grain.
 */
#include "port/modules/psola/periods.h"

#include <algorithm>
#include <cmath>

#include "port/modules/psola/contour.h"
#include "port/xml/xstring.h"

namespace zuv::port::PSOLA {
namespace {

float Seconds(unsigned milliseconds) { return static_cast<float>(milliseconds * 0.001); }
float Factor(int percentMore) { return static_cast<float>(1 + percentMore * 0.01); }

// The silence on one side of a unit: how much of it to keep, and the break that it counts towards.
class SilenceBeside {
 public:
  // `neighbour` is null at the edge of the phrase.
  SilenceBeside(InstanceSynthesisData* neighbour, unsigned edgeMs, unsigned maxSilenceMs) {
    if (neighbour && neighbour->type == InstanceSynthesisData::Type::Break) break_ = neighbour;
    // Beside a neighbour only half of the pause is allowed: a break that stands at 300 ms lets
    // this unit keep 0.15 seconds. At the phrase's edge the whole setting applies.
    keep_ =
        neighbour ? Seconds(break_ ? break_->breakDuration : maxSilenceMs) / 2 : Seconds(edgeMs);
  }

  float keep() const { return keep_; }

  void Kept(float seconds) const {
    const unsigned milliseconds = std::max(TruncateToInt(seconds * 1000), 0);
    // Changes the neighbouring record itself, so that its duration is what remains to be played.
    // The minimum keeps the unsigned value from wrapping below zero.
    if (break_) break_->breakDuration -= std::min(milliseconds, break_->breakDuration);
  }

 private:
  InstanceSynthesisData* break_ = nullptr;
  float keep_;
};

// The outermost marks only bound the grains of their neighbours.
void selectPitchMarks(Records records, size_t index, const PhraseSettings& settings, bool trim) {
  InstanceSynthesisData& unit = records[index];
  const auto time = [&](uint32_t mark) { return unit.marks[mark].time; };
  const uint32_t middle = unit.midIndex;
  uint32_t first = 1;
  uint32_t last = unit.marks.size() - 2;

  // A silence that is trimmed away is not heard, and so takes nothing off its break.
  if (unit.left.info.silence()) {
    const SilenceBeside silence(index > 0 ? &records[index - 1] : nullptr, settings.startSilenceMs,
                                settings.maxSilenceMs);
    while (first < middle && time(first) < time(middle) - silence.keep()) ++first;
    if (!unit.trimLeft && !trim) silence.Kept(time(middle) - time(first));
  } else if (unit.right.info.silence()) {
    const SilenceBeside silence(index + 1 < records.size() ? &records[index + 1] : nullptr,
                                settings.endSilenceMs, settings.maxSilenceMs);
    while (last > middle && time(last + 1) > time(middle) + silence.keep()) --last;
    if (!unit.trimRight) silence.Kept(time(last) - time(middle));
  }
  if (trim) first = middle;
  if (unit.trimLeft) {
    first = middle < last ? middle + 1 : middle;
  } else if (unit.trimRight) {
    last = middle;
  }

  unit.grains.reserve(unit.marks.size());
  // A grain's period is the time since the mark before it, so mark 0 can never be a grain, even
  // where `first` was set to a middle of 0.
  for (uint32_t mark = std::max(first, 1u); mark <= last; ++mark) {
    unit.grains.push_back({mark, time(mark) - time(mark - 1)});
  }
  // The distance to the mark after the last grain, which smoothing compares with the next unit's
  // first period. Where there is no such mark, the last grain's own period stands in.
  if (last != 0 && last + 1 < unit.marks.size()) {
    unit.trailingPeriod = time(last + 1) - time(last);
  } else if (!unit.grains.empty()) {
    unit.trailingPeriod = unit.grains.back().period;
  }
}

void scalePitch(InstanceSynthesisData& unit) {
  // Period is the inverse of pitch: a modifier of 25 gives 1 / 1.25 = 0.8, so 10 ms becomes 8 ms.
  const float factor = 1 / Factor(unit.pitchModifier);
  for (Grain& grain : unit.grains) {
    if (unit.isVoiced(grain)) grain.period *= factor;
  }
  if (unit.marks.back().voiced) unit.trailingPeriod *= factor;
}

// These two take a half from the unit's edge inwards. The edge is the steady middle of the phone,
// where a change is heard least.
void Lengthen(std::vector<Grain>& half, float factor, uint32_t innermostMark) {
  float total = TotalPeriod(half);
  const float goal = std::min(total * factor, kLongestHalf);
  while (total < goal && half.size() <= kMostGrainsPerHalf / 2) {
    const float before = total;
    std::vector<Grain> longer;
    longer.reserve(2 * half.size());
    for (size_t i = 0; i < half.size(); ++i) {
      Grain grain = half[i];
      longer.push_back(grain);
      // Not a break: the remaining grains must still be copied over once.
      if (total >= goal) continue;
      if (grain.mark != innermostMark && i + 1 < half.size()) {
        // The copy lies between this grain and the next one inwards, so it takes the mean of their
        // periods.
        grain.period = (grain.period + half[i + 1].period) / 2;
      }
      longer.push_back(grain);
      total += grain.period;
    }
    if (!(total > before)) return;
    half = std::move(longer);
  }
}

// Drops grains from the edge while the rest stays longer than the goal, so the result never falls
// short of it by a drop, and a half that had grains keeps at least one. Four grains of 10 ms with
// factor 0.6 aim at 24 ms: one goes, and 30 ms remain.
void Shorten(std::vector<Grain>& half, float factor) {
  float total = TotalPeriod(half);
  const float goal = total * factor;
  size_t dropped = 0;
  while (dropped + 1 < half.size() && total - half[dropped].period > goal) {
    total -= half[dropped++].period;
  }
  half.erase(half.begin(), half.begin() + dropped);
}

void scaleDuration(InstanceSynthesisData& unit) {
  // A higher pitch has shortened the periods, so it needs more of them.
  const float factor = Factor(unit.pitchModifier) * Factor(unit.durationModifier);
  // Pitch +100 with duration -50 gives 2 * 0.5 = 1: the halved voiced periods already provide the
  // shorter duration.
  if (factor == 1) return;
  const size_t leftCount = unit.leftGrainCount();
  std::vector<Grain> left(unit.grains.begin(), unit.grains.begin() + leftCount);
  // Reversed, so that index 0 is the unit's edge in both halves; it is turned back when the halves
  // are joined.
  std::vector<Grain> right(unit.grains.rbegin(), unit.grains.rend() - leftCount);
  if (factor < 1) {
    Shorten(left, factor);
    Shorten(right, factor);
  } else {
    // Repeated noise would buzz.
    if (unit.left.info.voiced()) Lengthen(left, factor, unit.midIndex - 1);
    if (unit.right.info.voiced()) Lengthen(right, factor, unit.midIndex);
  }
  unit.grains = std::move(left);
  unit.grains.insert(unit.grains.end(), right.rbegin(), right.rend());
}

// Spreads a jump of the period in front of `at` over the periods on both sides.
void SpreadJump(std::span<float> periods, size_t at, float correction, float sampleRate) {
  constexpr float kDecay = 0.6f;
  // A correction of 1 ms adds 1 and 0.6 ms to the first two periods after the jump and takes 0.6
  // and 0.36 ms off the two before it, ending once it is no more than one sample.
  for (size_t after = at, before = at - 1; std::abs(correction) > 1 / sampleRate; ++after) {
    if (after < periods.size()) periods[after] += correction;
    correction *= kDecay;
    if (before > 0) periods[before--] -= correction;
  }
}

void smoothPitch(std::span<InstanceSynthesisData*> units, float strength, float sampleRate) {
  constexpr float kAudibleJump = 0.01f;
  std::vector<float> smoothed;
  for (const auto* unit : units) {
    for (const Grain& grain : unit->grains) smoothed.push_back(grain.period);
  }

  size_t at = 0;
  for (size_t i = 1; i < units.size(); ++i) {
    const InstanceSynthesisData& before = *units[i - 1];
    at += before.grains.size();
    // Jumps are measured on the units' own periods, which stay untouched until the end, while the
    // corrections of all joints add up in `smoothed`.
    const float p = before.trailingPeriod;
    const float q = units[i]->grains.front().period;
    const bool voiced = before.isVoiced(before.grains.back()) && units[i]->marks.front().voiced;
    if (voiced && p > 0 && std::abs(p - q) / std::max(p, q) > kAudibleJump) {
      SpreadJump(smoothed, at, (p - q) * strength * 0.5f, sampleRate);
    }
  }

  at = 0;
  for (auto* unit : units) {
    for (Grain& grain : unit->grains) {
      const float period = smoothed[at++];
      if (unit->isVoiced(grain)) grain.period = grain.period * (1 - strength) + period * strength;
    }
  }
}

}  // namespace

void PlanGrains(Records records, const PhraseSettings& settings, float sampleRate) {
  std::vector<InstanceSynthesisData*> sounding;
  bool trim = settings.trim;
  for (size_t i = 0; i < records.size(); ++i) {
    InstanceSynthesisData& unit = records[i];
    // Choosing marks subtracts 2 from this count, which would wrap for a smaller one.
    if (unit.marks.size() < 2) continue;
    // Only the first unit that gets here is trimmed, and the flag is spent even if that unit ends
    // up without grains.
    selectPitchMarks(records, i, settings, std::exchange(trim, false));
    if (unit.grains.empty()) continue;
    scalePitch(unit);
    scaleDuration(unit);
    sounding.push_back(&unit);
  }

  if (settings.smoothFactor > 0) {
    smoothPitch(sounding, std::min(settings.smoothFactor, 1.0f), sampleRate);
  }
  for (auto* unit : sounding) applyContour(*unit, sampleRate);
  // Has to follow the contours, since they can replace the first grain of the next unit.
  for (size_t i = 0; i < sounding.size(); ++i) {
    const bool last = i + 1 == sounding.size();
    sounding[i]->nextPeriod =
        last ? sounding[i]->grains.back().period : sounding[i + 1]->grains.front().period;
  }
}

}  // namespace zuv::port::PSOLA
