// The word classes of Thai, which the dictionary writes as codes from 16 on and which are the
// words' tags. The language data must use the same values.
#pragma once

#include <cstdint>

namespace zuv::thai {

enum PoSTag : uint8_t {
  PoSTag_BEGIN = 16,
  PoSTag_ADJ = PoSTag_BEGIN,
  PoSTag_ADVN,
  PoSTag_ADVP,
  PoSTag_ADVS,
  PoSTag_DD,
  PoSTag_DI,
  PoSTag_DISP,
  PoSTag_EAFF,
  PoSTag_EITT,
  PoSTag_FIXN,
  PoSTag_FWA,  // also every word in Latin letters
  PoSTag_FWV,
  PoSTag_FWX,
  PoSTag_Fw,
  PoSTag_IDIOM,
  PoSTag_INDP,
  PoSTag_INT,
  PoSTag_NCNM,
  PoSTag_NEG,
  PoSTag_NN,  // '#': also a longer word that the dictionary gives no class, or a stretch of none
  PoSTag_NONM,
  PoSTag_ORIEN,
  PoSTag_PDMN,
  PoSTag_PNTR,
  PoSTag_PPRS,
  PoSTag_PUNC,
  PoSTag_RESP,
  PoSTag_RPRE,  // '+': likewise for a single character
  PoSTag_TIME,
  PoSTag_V,
  PoSTag_X,
  PoSTag_END = PoSTag_X,
};

inline constexpr uint32_t nPoSTags = PoSTag_END - PoSTag_BEGIN + 1;

}  // namespace zuv::thai
