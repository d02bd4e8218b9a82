// The ids that the Italian rules name. The voice's phoneme set must give these phonemes these
// ids; a stressed vowel is its plain id with kStressBit.
#pragma once

#include "frontend/utterance/phoneme_classes.h"

namespace zuv::italian {

inline constexpr PhonemeId kStressBit = 0x0100;
inline constexpr PhonemeId kVowelBit = 0x8000;

enum : PhonemeId {
  kI = 0x8001,
  kE = 0x8002,
  kOpenE = 0x8003,
  kA = 0x8004,
  kO = 0x8005,
  kOpenO = 0x8006,
  kU = 0x8007,
  kStressedI = kI | kStressBit,
  kStressedE = kE | kStressBit,
  kStressedOpenE = kOpenE | kStressBit,
  kStressedA = kA | kStressBit,
  kStressedO = kO | kStressBit,
  kStressedOpenO = kOpenO | kStressBit,
  kStressedU = kU | kStressBit,
  kJ = 0x2001,
  kW = 0x2002,
  kP = 0x4011,
  kT = 0x4012,
  kK = 0x4013,
  kB = 0x4014,
  kD = 0x4015,
  kG = 0x4016,
  kLongT = 0x4019,
  kLongK = 0x401B,
  kS = 0x4022,
  kSh = 0x4023,
  kV = 0x4024,
  kZ = 0x4025,
  kLongS = 0x4029,
  kTs = 0x4041,
  kTsh = 0x4042,
  kDz = 0x4043,
  kLongTsh = 0x4047,
  kLongDzh = 0x4048,
  kM = 0x4081,
  kN = 0x4082,
  kPalatalN = 0x4083,
  kNg = 0x4084,
  kL = 0x4101,
  kPalatalL = 0x4102,
  kR = 0x4103,
  kLongL = 0x4105,
  kLongPalatalL = 0x4106,
};

constexpr bool IsVowel(PhonemeId id) { return (id & kVowelBit) != 0; }
constexpr PhonemeId Plain(PhonemeId id) { return id & ~kStressBit; }
constexpr bool IsStressedVowel(PhonemeId id) { return id >= kStressedI && id <= kStressedU; }

}  // namespace zuv::italian
