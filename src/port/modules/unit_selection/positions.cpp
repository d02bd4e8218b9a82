/*
 * Works out, for each layer, which phones surround it and how far it is from boundaries, vowels,
 * stresses and pauses. One walk fills in missing context phones from the neighbouring layers. Two
 * more walks, one in each direction, carry a set of running distances and copy them into each
 * layer before counting that layer itself.
 */
#include "port/modules/unit_selection/positions.h"

#include <algorithm>

namespace zuv::port::UnitSel {
namespace {

// For the pairs a-b, b-c and c-d, the first gets c and d as its right contexts, and the second
// gets a on its left and d on its right. Contexts that the document gave are kept.
void CompleteContexts(std::span<TGraphLayer> layers) {
  const auto complete = [](PhoneId& context, PhoneId phone) {
    if (context == kNoPhone) context = phone;
  };
  Emphasis lastEmphasis = Emphasis::None;
  for (size_t i = 0; i < layers.size(); ++i) {
    TTargetData& target = layers[i].target;
    target.emphasisChanged = std::exchange(lastEmphasis, target.emphasis) != target.emphasis;
    if (i == 0) continue;
    TTargetData& previous = layers[i - 1].target;
    complete(previous.context.r, target.right.id);
    complete(target.context.l, previous.left.id);
    // The previous layer's left context was completed one turn earlier, so this can hand on a
    // phone from two layers back.
    complete(target.context.ll, previous.context.l);
    if (i > 1) complete(layers[i - 2].target.context.rr, target.right.id);
  }
}

// The distances to what a walk over the layers has passed, in either direction.
struct Distances {
  static constexpr unsigned kMostDiphones = 7;
  static constexpr unsigned kMostVowels = 15;

  unsigned toBoundary = 1;
  unsigned toVowel = kMostDiphones;
  unsigned toStress = kMostVowels;
  unsigned toPause = kMostVowels;
  unsigned stress = 0;
  PauseType pause = PauseType::None;

  void MeetPause(PauseType type) {
    pause = type;
    toPause = 0;
  }

  // To be called after the layer's values are recorded. Distances stop at their maximum instead of
  // growing further.
  void Pass(bool boundary, bool vowel, unsigned ownStress) {
    if (ownStress != 0) {
      stress = ownStress;
      toStress = 0;
    }
    toBoundary = boundary ? 1 : std::min(toBoundary + 1, kMostDiphones);
    toVowel = vowel ? 1 : std::min(toVowel + 1, kMostDiphones);
    // A stressed vowel resets this to 0 and then counts itself, so the next layer sees 1, and one
    // more unstressed vowel makes it 2.
    toStress = std::min(toStress + vowel, kMostVowels);
    toPause = std::min(toPause + vowel, kMostVowels);
  }
};

void CountForwards(std::span<TGraphLayer> layers) {
  Distances since;
  for (TGraphLayer& layer : layers) {
    const TTargetData& target = layer.target;
    TProsodicInfo& info = layer.target.prosodicInfo;
    // This comes before the copying, so the layer that starts in the silence records a distance of
    // 0.
    if (target.left.info.silence()) since.MeetPause(PauseType::Affirmative);
    info.sinceBoundary = since.toBoundary;
    info.sinceVowel = since.toVowel;
    info.sinceStress = since.toStress;
    info.sincePause = since.toPause;
    info.lastStress = since.stress;
    info.precedingPause = static_cast<uint8_t>(since.pause);
    info.syllableBoundary = target.syllableBoundary;
    info.boundary =
        target.wordBoundary || target.left.info.silence() || target.right.info.silence();
    info.leftVowel = target.left.info.vowel();
    info.leftStress = StressOfPhoneName(target.left.name);
    since.Pass(info.boundary, info.leftVowel, info.leftStress);
  }
}

void CountBackwards(std::span<TGraphLayer> layers) {
  Distances until;
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    const TargetPhone& right = layer->target.right;
    TProsodicInfo& info = layer->target.prosodicInfo;
    if (right.info.silence()) {
      // A silence without a type of its own counts as a comma in this direction.
      until.MeetPause(layer->pauseType == PauseType::None ? PauseType::Comma : layer->pauseType);
    }
    info.untilBoundary = until.toBoundary;
    info.untilVowel = until.toVowel;
    info.untilStress = until.toStress;
    info.untilPause = until.toPause;
    info.nextStress = until.stress;
    info.followingPause = static_cast<uint8_t>(until.pause);
    info.rightVowel = right.info.vowel();
    info.rightStress = StressOfPhoneName(right.name);
    until.Pass(info.boundary, info.rightVowel, info.rightStress);
  }
}

}  // namespace

// The backward count reads the boundary flag that the forward count sets, so these two must stay
// in this order.
void CompletePositions(std::span<TGraphLayer> layers) {
  CompleteContexts(layers);
  CountForwards(layers);
  CountBackwards(layers);
}

}  // namespace zuv::port::UnitSel
