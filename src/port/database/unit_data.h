// The two sides that meet in unit selection: what a sentence wants of a diphone, and what a
// recorded unit offers.
#pragma once

#include <cstdint>
#include <string_view>

#include "port/database/kvx_format.h"
#include "port/database/phone_set.h"

namespace zuv::port {

// The members are named like the port parameters that override them.
struct TDiphoneCostWeights {
  float WTarget = 0.5f;  // the whole target cost
  float wTContext = 0.2f;
  float wTF0 = 0.6f;  // the place in the phrase
  float wTPDur = 0;   // the predicted duration
  float wTPF0 = 0;    // the predicted pitch
  float wExternal = 0;
  float lvPenalty = 0.1f;   // only one of the two is the last vowel of its phrase
  float wbPenalty = 0.1f;   // the unit has a word boundary that the target lacks
  float nwbPenalty = 0.1f;  // the unit lacks the target's word boundary
  float sbPenalty = 0;      // only one of the two has a syllable boundary
  float wEmphasis = 0.25f;
  float edi = 0.5f;  // how much longer than usual an emphasised unit should be
  float wDomain = 0.1f;
  float wExclude = 10;  // a unit passed over for an alternative

  float WJoin = 0.5f;  // the three join terms
  float wJF0 = 0.6f;
  float wTDur = 0.2f;
  float wJSpectral = 0.4f;
  float bPenalty = 0;      // any cut between units that were not recorded side by side
  float bbPenalty = 0;     // a cut straight after a cut
  float bvPenalty = 0.1f;  // a cut in a vowel or a silence

  bool includeDeprecated = false;
  bool domainMultiplies = false;
  bool NormalizeTargetCost = false;
};

// A predicted value. A mean that is not above 0 stands for no prediction.
struct Prediction {
  float mean = 0;
  float variance = 0;
};

enum class Emphasis : uint8_t { None, Reduced, Moderate, Strong };

// One of the two phones of a target.
struct TargetPhone {
  PhoneId id = kNoPhone;
  std::string_view name = kSilenceName;  // belongs to the voice
  TPhoneInfo info;
  // A similar phone may stand in: only the other half of the unit will be heard.
  bool replaceable = false;
  Prediction duration;
  Prediction logF0;
};

struct TTargetData {
  TargetPhone left;
  TargetPhone right;
  PhoneContext context;
  bool wordBoundary = false;
  bool syllableBoundary = false;
  Prediction joinLogF0;
  TProsodicInfo prosodicInfo{};
  Emphasis emphasis = Emphasis::None;
  bool emphasisChanged = false;  // since the previous diphone
  TDiphoneCostWeights weights;

  // From the voice's record of the diphone
  float referenceDuration = 0;  // seconds
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

// A unit record of either layout, with what the voice's side files say of it.
struct TInstanceData {
  static constexpr uint32_t kNoSentence = 0xFFFFFFFF;

  uint32_t id = 0;
  uint32_t id2 = 0;  // its number in the corpus: k and k + 1 were recorded side by side
  DiphoneId diphone = kNoDiphone;
  uint8_t storage = 0;
  uint8_t domain = 0;
  uint32_t sentence = kNoSentence;  // from 1
  uint8_t debugNumber = 0;

  double startTime = 0;  // seconds in the storage
  double midTime = 0;    // the boundary between the two phones
  double endTime = 0;
  uint16_t leftDuration = 0;
  uint16_t rightDuration = 0;
  uint16_t f0Start = 0;  // Hz
  uint16_t f0Mid = 0;
  uint16_t f0End = 0;
  uint16_t midIndex = 0;  // the pitch mark at midTime
  uint32_t firstPitchMark = 0;
  uint32_t pitchMarkCount = 0;
  Table<float> leftSpectrum;  // both empty in a packed voice
  Table<float> rightSpectrum;

  PhoneContext context;
  TProsodicInfo prosodicInfo{};
  float externalCost = 0;
  bool deprecated = false;

  bool isGood = true;  // a bad unit is never selected
  bool canBreakLeft = true;
  bool canBreakRight = true;
};

// A phone as the prosody model sees it. The texts belong to the caller.
struct TProsodyData {
  PhoneId id = kNoPhone;
  std::string_view name;
  std::string_view pos;   // the part of speech of its word
  std::string_view type;  // of the sentence
  bool ws = false;        // word start
  bool we = false;        // word end
  bool ss = false;        // syllable start
  bool se = false;        // syllable end
  bool sil = false;

  // Filled by the model
  std::string full;  // the full-context label
  Prediction duration;
  Prediction lf0Start;
  Prediction lf0Mid;
  Prediction lf0End;
};

}  // namespace zuv::port
