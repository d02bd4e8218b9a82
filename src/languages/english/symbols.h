// The tags and phoneme ids that the English rules test. The language data must use the same values.
#pragma once

#include <cstdint>

#include "frontend/utterance/phoneme_classes.h"

namespace zuv::english {

// The Penn Treebank set.
enum PoSTag : uint8_t {
  PoSTag_BEGIN = 16,
  PoSTag_CoordinatingConjunction = PoSTag_BEGIN,
  PoSTag_CardinalNumber,
  PoSTag_Determiner,
  PoSTag_Existential,
  PoSTag_ForeignWord,
  PoSTag_Preposition_Or_SubordinatingConjunction,
  PoSTag_Adjective,
  PoSTag_Adjective_Comparative,
  PoSTag_Adjective_Superlative,
  PoSTag_Modal,
  PoSTag_Noun_SingularOrMass,
  PoSTag_ProperNoun_Singular,
  PoSTag_ProperNoun_Plural,
  PoSTag_Noun_Plural,
  PoSTag_PreDeterminer,
  PoSTag_PossessiveEnding,
  PoSTag_PersonalPronoun,
  PoSTag_PossessivePronoun,
  PoSTag_Adverb,
  PoSTag_Adverb_Comparative,
  PoSTag_Adverb_Superlative,
  PoSTag_Particle,
  PoSTag_Symbol,
  PoSTag_To,
  PoSTag_Interjection,
  PoSTag_Verb_BaseForm,
  PoSTag_Verb_PastTense,
  PoSTag_Verb_GerundOrPresentParticiple,
  PoSTag_Verb_PastParticiple,
  PoSTag_Verb_Non3rdPersonSingularPresent,
  PoSTag_Verb_3rdPersonSingularPresent,
  PoSTag_WH_determiner,
  PoSTag_WH_pronoun,
  PoSTag_WH_pronoun_Possessive,
  PoSTag_WH_adverb,
  PoSTag_END = PoSTag_WH_adverb,
};

inline constexpr uint32_t nPoSTags = PoSTag_END - PoSTag_BEGIN + 1;
inline constexpr uint32_t nPoSTagFeatureID = 18;  // the data's trees for each tag

// The broad classes by which a lexicon may tell homographs apart.
enum G2PPoSTag : uint8_t {
  G2PPoSTag_CoordinatingConjunction = PoSTag_CoordinatingConjunction,
  G2PPoSTag_Determiner = PoSTag_Determiner,
  G2PPoSTag_Preposition = PoSTag_Preposition_Or_SubordinatingConjunction,
  G2PPoSTag_Adjective = PoSTag_Adjective,
  G2PPoSTag_Noun = PoSTag_Noun_SingularOrMass,
  G2PPoSTag_Pronoun = PoSTag_PersonalPronoun,
  G2PPoSTag_Adverb = PoSTag_Adverb,
  G2PPoSTag_Interjection = PoSTag_Interjection,
  G2PPoSTag_Verb = PoSTag_Verb_BaseForm,
};

// Vowels are given without their stress bits.
enum Phoneme : PhonemeId {
  PHONEME_aa = 0x8001,
  PHONEME_iy = 0x8003,
  PHONEME_oo = 0x8004,
  PHONEME_uw = 0x8005,
  PHONEME_ax = 0x8006,
  PHONEME_ah = 0x8007,
  PHONEME_ao = 0x8008,
  PHONEME_eh = 0x8009,
  PHONEME_ae = 0x800A,
  PHONEME_uh = 0x800B,
  PHONEME_ih = 0x800C,
  PHONEME_er = 0x800D,
  PHONEME_ey = 0x800E,
  PHONEME_ay = 0x800F,
  PHONEME_ow = 0x8010,
  PHONEME_aw = 0x8011,
  PHONEME_oy = 0x8012,
  PHONEME_ea = 0x8013,
  PHONEME_ia = 0x8014,
  PHONEME_oh = 0x8015,
  PHONEME_ua = 0x8016,

  PHONEME_y = 0x2006,
  PHONEME_w = 0x2010,

  PHONEME_b = 0x4001,
  PHONEME_d = 0x4002,
  PHONEME_f = 0x4003,
  PHONEME_g = 0x4004,
  PHONEME_hh = 0x4005,
  PHONEME_s = 0x400D,
  PHONEME_t = 0x400E,
  PHONEME_v = 0x400F,
  PHONEME_z = 0x4011,
  PHONEME_ch = 0x4012,
  PHONEME_sh = 0x4013,
  PHONEME_jh = 0x4015,
  PHONEME_zh = 0x4016,
  PHONEME_dh = 0x4017,
  PHONEME_th = 0x4018,
  PHONEME_k = 0x4107,
  PHONEME_l = 0x4108,
  PHONEME_m = 0x4109,
  PHONEME_n = 0x410A,
  PHONEME_p = 0x410B,
  PHONEME_r = 0x410C,
  PHONEME_ng = 0x4114,
};

}  // namespace zuv::english
