// The parts of speech of Malay, as its tagging trees number them from 16 on, and the sizes of its
// tree ensembles. The language data must use the same values.
#pragma once

#include <cstdint>

namespace zuv::malay {

enum PoSTag : uint8_t {
  PoSTag_BEGIN = 16,
  PosTag_CC = PoSTag_BEGIN,
  PosTag_CD,
  PosTag_DT,
  PosTag_FW,
  PosTag_IN,
  PosTag_JJ,
  PosTag_MD,
  PosTag_NEG,
  PosTag_NN,
  PosTag_PR,
  PosTag_RB,
  PosTag_RP,
  PosTag_UH,
  PosTag_VB,
  PoSTag_END = PosTag_VB,
};

inline constexpr uint32_t nPoSTags = PoSTag_END - PoSTag_BEGIN + 1;
inline constexpr uint32_t nPoSTagFeatureID = 20;       // trees for each tag
inline constexpr uint32_t nPhraseBreakFeatureID = 42;  // trees for each answer of a break

}  // namespace zuv::malay
