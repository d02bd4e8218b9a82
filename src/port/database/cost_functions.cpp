#include "port/database/cost_functions.h"

#include <algorithm>
#include <cmath>

namespace zuv::port::TCostFunctions {
namespace {

constexpr float kDeprecatedCost = 100;
constexpr float kFullWeight = 255;

// From 0 for equal values to 1 when one of them is 0.
float RelativeDifference(float x, float y) { return x == y ? 0 : std::abs(x - y) / std::max(x, y); }

// How well the unit suits the pause that follows the target, from 0 to 1.
float PauseFit(const TProsodicInfo& unit, const TProsodicInfo& target) {
  switch (static_cast<PauseType>(target.followingPause)) {
    case PauseType::Comma:
      return unit.commaWeight / kFullWeight;
    case PauseType::Affirmative:
      return unit.affirmativeWeight / kFullWeight;
    case PauseType::Question:
      return unit.questionWeight / kFullWeight;
    case PauseType::WhQuestion:
      return unit.whQuestionWeight / kFullWeight;
    case PauseType::Exclamation:
      return unit.exclamationWeight / kFullWeight;
    default:
      return 0;
  }
}

// What anchors the melody on one side of a diphone: a pause or a stress, whichever is nearer.
struct Anchors {
  unsigned toPause;
  unsigned toStress;
  unsigned stress;

  bool atPause() const { return toPause < toStress; }
  unsigned distance() const { return std::min(toPause, toStress); }
};

Anchors Before(const TProsodicInfo& info) {
  return {info.sincePause, info.sinceStress, info.lastStress};
}

Anchors After(const TProsodicInfo& info) {
  return {info.untilPause, info.untilStress, info.nextStress};
}

// 1 for different anchors, and the less the better the distances to like anchors agree.
float AnchorMismatch(const Anchors& unit, const Anchors& target, float pauseFit) {
  if (unit.atPause() != target.atPause()) return 1;
  if (target.atPause())
    return 1 - pauseFit * (1 - RelativeDifference(target.toPause, unit.toPause));
  return unit.stress == target.stress ? RelativeDifference(target.toStress, unit.toStress) : 1;
}

struct Neighbours {
  PhoneId near;
  PhoneId far;
};

float ContextSide(Neighbours target, Neighbours unit, const PhoneSet& phones) {
  if (target.near == kNoPhone) return 0;
  const bool wantsSilence = phones.info(target.near).silence();
  if (target.near != unit.near)
    return wantsSilence || phones.info(unit.near).silence() ? 2.5f : 0.5f;
  return unit.far == kNoPhone || unit.far == target.far || wantsSilence ? 0 : 0.25f;
}

float Deviations(const Prediction& predicted, float value) {
  return predicted.mean > 0 ? std::abs(predicted.mean - value) / std::sqrt(predicted.variance) : 0;
}

bool LastVowelsDiffer(const TProsodicInfo& a, const TProsodicInfo& b) {
  const auto left = [](const TProsodicInfo& x) { return x.leftVowel && x.untilPause == 0; };
  const auto right = [](const TProsodicInfo& x) { return x.rightVowel && x.untilPause == 0; };
  return left(a) != left(b) || right(a) != right(b);
}

// Emphasis asks a stressed phone for a longer unit than usual, reduced emphasis for a shorter one.
float EmphasisMismatch(const TTargetData& target, const TInstanceData& unit) {
  if (target.emphasis == Emphasis::None) return 0;
  if (!StressOfPhoneName(target.left.name) && !StressOfPhoneName(target.right.name)) return 0;
  const float usual = target.referenceDuration;
  const auto duration = static_cast<float>(unit.endTime - unit.startTime);
  const float difference = RelativeDifference(usual, duration);
  const float shortness = usual > duration ? difference : -difference;
  const float edi = target.weights.edi;
  const float mismatch = target.emphasis == Emphasis::Reduced  ? edi - shortness
                         : target.emphasis == Emphasis::Strong ? shortness + 2 * edi
                                                               : shortness + edi;
  return std::max(mismatch, 0.0f);
}

float WordBoundary(const TTargetData& target, const TProsodicInfo& unit) {
  const TDiphoneCostWeights& weights = target.weights;
  if (target.prosodicInfo.shortPause) return unit.shortPause ? 0 : unit.boundary ? 2.0f : 5.0f;
  if (target.prosodicInfo.boundary) {
    const bool wantsPause = target.emphasisChanged && !unit.shortPause;
    return !unit.boundary || wantsPause ? weights.nwbPenalty : 0;
  }
  return unit.shortPause ? 2.0f : unit.boundary ? weights.wbPenalty : 0;
}

}  // namespace

float F0(uint16_t a, uint16_t b) {
  return a == b ? 0 : (std::exp(RelativeDifference(a, b)) - 1) * 2.7182817f;
}

float Duration(uint16_t a, uint16_t b) {
  constexpr int kShortPhone = 35;
  return RelativeDifference(a, b) + (a + b < kShortPhone ? 0.25f : 0);
}

float Spectral(const Table<float>& a, const Table<float>& b) {
  float sum = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const float difference = a[i] - b[i];
    sum += difference * difference;
  }
  return std::sqrt(sum);
}

float Context(const TTargetData& target, const TInstanceData& unit, const PhoneSet& phones) {
  const PhoneContext& t = target.context;
  const PhoneContext& u = unit.context;
  return (target.left.replaceable ? 0 : ContextSide({t.l, t.ll}, {u.l, u.ll}, phones)) +
         (target.right.replaceable ? 0 : ContextSide({t.r, t.rr}, {u.r, u.rr}, phones));
}

float Prosodic(const TProsodicInfo& unit, const TProsodicInfo& target) {
  const float before = Before(target).distance();
  const float after = After(target).distance();
  const float silenceFit = unit.afterSilenceWeight / kFullWeight;
  const float left = 1 / (before + 1) * AnchorMismatch(Before(unit), Before(target), silenceFit);
  const float right = (before + 1) / (after + 1) *
                      AnchorMismatch(After(unit), After(target), PauseFit(unit, target));
  return 0.5f * (after * left + right) / (before + after + 1);
}

float Pause(const TProsodicInfo& unit, const TProsodicInfo& target) {
  // By which of the two are in the last syllable of their phrase.
  struct Costs {
    float both, targetOnly, unitOnly, neither;
  };
  Costs costs{1.0f, 3.0f, 0.1f, 0};
  const bool targetAtStress = target.untilStress == 0;
  if (targetAtStress != (unit.untilStress == 0)) {
    costs = {1.1f, 3.1f, 0.2f, 0.1f};
  } else if (targetAtStress && target.precedingPause != unit.precedingPause) {
    costs = {1.05f, 3.05f, 0.15f, 0.05f};
  }

  if (target.untilPause != 0) return unit.untilPause != 0 ? costs.neither : costs.unitOnly;
  if (unit.untilPause != 0) return costs.targetOnly;
  return costs.both - PauseFit(unit, target) +
         (target.followingPause != unit.followingPause ? 0.5f : 0);
}

float Boundary(const TTargetData& target, const TProsodicInfo& unit) {
  const TProsodicInfo& wanted = target.prosodicInfo;
  float cost = WordBoundary(target, unit);
  if ((unit.sinceBoundary == 1 && wanted.sinceBoundary != 1) ||
      (unit.untilBoundary == 1 && wanted.untilBoundary != 1)) {
    cost += target.weights.wbPenalty;
  }
  if (unit.syllableBoundary != wanted.syllableBoundary) cost += target.weights.sbPenalty;
  return cost;
}

float ProsodyDuration(const TTargetData& target, const TInstanceData& unit) {
  const auto half = [](const TargetPhone& phone, uint16_t duration) {
    constexpr float kFramesPerDurationUnit = 0.4f;
    return phone.info.silence() ? 0 : Deviations(phone.duration, kFramesPerDurationUnit * duration);
  };
  return 0.5f * (half(target.left, unit.leftDuration) + half(target.right, unit.rightDuration));
}

float ProsodyF0(const TTargetData& target, const TInstanceData& unit) {
  const auto point = [](bool silent, const Prediction& logF0, float f0) {
    return silent ? 0 : Deviations(logF0, std::log(f0));
  };
  const bool leftSilent = target.left.info.silence();
  const bool rightSilent = target.right.info.silence();
  return (point(leftSilent, target.left.logF0, unit.f0Start) +
          point(leftSilent || rightSilent, target.joinLogF0, unit.f0Mid) +
          point(rightSilent, target.right.logF0, unit.f0End)) *
         0.33333334f;
}

float Target(const TTargetData& target, const TInstanceData& unit, const PhoneSet& phones) {
  const TDiphoneCostWeights& weights = target.weights;
  float cost = Weighted(weights.wExternal, unit.externalCost);
  if (unit.deprecated && !weights.includeDeprecated) cost += kDeprecatedCost;

  float fit = weights.wTContext * Context(target, unit, phones) +
              weights.wTF0 * Prosodic(unit.prosodicInfo, target.prosodicInfo) +
              Pause(unit.prosodicInfo, target.prosodicInfo);
  if (weights.wTPDur != 0) fit += weights.wTPDur * ProsodyDuration(target, unit);
  if (weights.wTPF0 != 0) fit += weights.wTPF0 * ProsodyF0(target, unit);
  cost += fit;

  if (LastVowelsDiffer(unit.prosodicInfo, target.prosodicInfo)) cost += weights.lvPenalty;
  cost += Weighted(weights.wEmphasis, EmphasisMismatch(target, unit));
  return cost + Boundary(target, unit.prosodicInfo);
}

}  // namespace zuv::port::TCostFunctions
