// The phonemes that the German rules name, and the classes of all of them.
#pragma once

#include "frontend/utterance/phoneme_classes.h"

namespace zuv::german {

inline constexpr PhonemeClasses kClasses{.semiVowel = 0x2000,
                                         .vowel = 0x8000,
                                         .consonant = 0x4000,
                                         .primaryStress = 0x9000,
                                         .fricative = 0x4100,
                                         .glide = 0x2000,
                                         .nasal = 0x4200,
                                         .plosive = 0x4400,
                                         .trill = 0x4800};

// clang-format off
enum : PhonemeId {
  // A name without a value is the previous id plus one, so the order within a run matters: kV is
  // 0x4103, and the gap before kIch leaves 0x4104 unnamed.
  kL = 0x4017, kR = 0x4815,
  kF = 0x4102, kV, kIch = 0x4105, kS = 0x4116, kZ, kSh, kZh, kAch,
  kM = 0x420B, kN, kNg,
  kB = 0x440E, kD, kG, kK = 0x4412, kP, kT, kGlottalStop,
  // In the same order as kK, kP and kT, each 0xE higher: kT is 0x4414 and kAspiratedT 0x4422.
  kAspiratedK = 0x4420, kAspiratedP, kAspiratedT,
  // 0x4501 holds the bits of both the fricative value 0x4100 and the plosive value 0x4400.
  kPf = 0x4501, kTs, kTsh, kDzh,
  kSyllabicL = 0x4700, kSyllabicM, kSyllabicN,
  kSchwa = 0x8005, kVocalicR,
  kFirstStressedVowel = 0x8101, kLastStressedVowel = 0x8118,
};
// clang-format on

}  // namespace zuv::german
