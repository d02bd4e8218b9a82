// What Czech and Slovak have in common: their phoneme ids, and words without vowels.
#pragma once

#include "languages/common/described_language.h"
#include "languages/common/voicing_pairs.h"

namespace zuv::czechoslovak {

// clang-format off
enum : PhonemeId {
  PHONEME_a = 0x8000, PHONEME_e, PHONEME_i, PHONEME_o, PHONEME_u,
  PHONEME_aa, PHONEME_ee, PHONEME_ii, PHONEME_oo, PHONEME_uu,

  PHONEME_il = 0x2000, PHONEME_ir,  // syllabic, as in "vlk" and "krk"

  PHONEME_p = 0x4000, PHONEME_b, PHONEME_t, PHONEME_d, PHONEME_ti, PHONEME_di, PHONEME_k, PHONEME_g,
  PHONEME_ts, PHONEME_dz, PHONEME_tsh, PHONEME_dzh,
  PHONEME_f, PHONEME_v, PHONEME_s, PHONEME_z, PHONEME_sh, PHONEME_zh, PHONEME_ch, PHONEME_h,
  PHONEME_m, PHONEME_n, PHONEME_ni, PHONEME_ng, PHONEME_l, PHONEME_r,
  PHONEME_rz,  // the ř of Czech; in Slovak a sonorant
  PHONEME_j, PHONEME_w,
  PHONEME_YOD = PHONEME_j,
};
// clang-format on

inline constexpr PhonemeClasses kClasses{
    .vowel = 0x8000, .consonant = 0x4000, .primaryStress = 0x1000, .syllabicSonorant = 0x2000};

inline constexpr VoicingPair kObstruents[] = {{PHONEME_p, PHONEME_b},   {PHONEME_t, PHONEME_d},
                                              {PHONEME_ti, PHONEME_di}, {PHONEME_k, PHONEME_g},
                                              {PHONEME_f, PHONEME_v},   {PHONEME_s, PHONEME_z},
                                              {PHONEME_sh, PHONEME_zh}, {PHONEME_ch, PHONEME_h},
                                              {PHONEME_ts, PHONEME_dz}, {PHONEME_tsh, PHONEME_dzh}};
inline constexpr VoicingPairs kPairs(kObstruents);

// A v loses its voice like the others, but gives it to nothing: "svět", "tvoj".
constexpr bool SpreadsVoice(PhonemeId id) { return kPairs.IsVoiced(id) && id != PHONEME_v; }

// A preposition takes over the stress of a word of up to this many syllables.
inline constexpr uint32_t kLongestLeaningWord = 3;

// Whether a word that has no vowel letter is said all the same: a preposition of one letter, or a
// word with one of `liquids` inside that is not all capitals.
bool IsSaidWithoutVowel(const CWord& word, std::u32string_view liquids);

}  // namespace zuv::czechoslovak
