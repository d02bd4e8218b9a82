/* The constants that the English, Belgian Dutch, Czech, Hindi, Thai and Malay language classes
 * export: the tags and phoneme ids that their rules test. A language data file for one of these
 * locales must use the same values. Each is read-only data of the library. */
#ifndef ZUV_LANGUAGE_CONSTANTS_H
#define ZUV_LANGUAGE_CONSTANTS_H

#include <stdint.h>

#include "zuv/api.h"

#ifdef __cplusplus

/* English: the Penn Treebank tags from 16 (PoSTag_BEGIN) to 50 (PoSTag_END), the broad classes by
 * which a lexicon tells homographs apart, and the phonemes of the rules. A word's tag 1 means that
 * it is not tagged yet. */
class CEnglish {
 public:
  ZUV_API static const uint8_t PoSTag_BEGIN;
  ZUV_API static const uint8_t PoSTag_END;
  ZUV_API static const uint32_t nPoSTags;
  /* The data's score trees for each candidate tag. */
  ZUV_API static const uint32_t nPoSTagFeatureID;
  ZUV_API static const uint8_t PoSTag_CoordinatingConjunction;
  ZUV_API static const uint8_t PoSTag_CardinalNumber;
  ZUV_API static const uint8_t PoSTag_Determiner;
  ZUV_API static const uint8_t PoSTag_Existential;
  ZUV_API static const uint8_t PoSTag_ForeignWord;
  ZUV_API static const uint8_t PoSTag_Preposition_Or_SubordinatingConjunction;
  ZUV_API static const uint8_t PoSTag_Adjective;
  ZUV_API static const uint8_t PoSTag_Adjective_Comparative;
  ZUV_API static const uint8_t PoSTag_Adjective_Superlative;
  ZUV_API static const uint8_t PoSTag_Modal;
  ZUV_API static const uint8_t PoSTag_Noun_SingularOrMass;
  ZUV_API static const uint8_t PoSTag_ProperNoun_Singular;
  ZUV_API static const uint8_t PoSTag_ProperNoun_Plural;
  ZUV_API static const uint8_t PoSTag_Noun_Plural;
  ZUV_API static const uint8_t PoSTag_PreDeterminer;
  ZUV_API static const uint8_t PoSTag_PossessiveEnding;
  ZUV_API static const uint8_t PoSTag_PersonalPronoun;
  ZUV_API static const uint8_t PoSTag_PossessivePronoun;
  ZUV_API static const uint8_t PoSTag_Adverb;
  ZUV_API static const uint8_t PoSTag_Adverb_Comparative;
  ZUV_API static const uint8_t PoSTag_Adverb_Superlative;
  ZUV_API static const uint8_t PoSTag_Particle;
  ZUV_API static const uint8_t PoSTag_Symbol;
  ZUV_API static const uint8_t PoSTag_To;
  ZUV_API static const uint8_t PoSTag_Interjection;
  ZUV_API static const uint8_t PoSTag_Verb_BaseForm;
  ZUV_API static const uint8_t PoSTag_Verb_PastTense;
  ZUV_API static const uint8_t PoSTag_Verb_GerundOrPresentParticiple;
  ZUV_API static const uint8_t PoSTag_Verb_PastParticiple;
  ZUV_API static const uint8_t PoSTag_Verb_Non3rdPersonSingularPresent;
  ZUV_API static const uint8_t PoSTag_Verb_3rdPersonSingularPresent;
  ZUV_API static const uint8_t PoSTag_WH_determiner;
  ZUV_API static const uint8_t PoSTag_WH_pronoun;
  ZUV_API static const uint8_t PoSTag_WH_pronoun_Possessive;
  ZUV_API static const uint8_t PoSTag_WH_adverb;
  ZUV_API static const uint8_t G2PPoSTag_CoordinatingConjunction;
  ZUV_API static const uint8_t G2PPoSTag_Determiner;
  ZUV_API static const uint8_t G2PPoSTag_Preposition;
  ZUV_API static const uint8_t G2PPoSTag_Adjective;
  ZUV_API static const uint8_t G2PPoSTag_Noun;
  ZUV_API static const uint8_t G2PPoSTag_Pronoun;
  ZUV_API static const uint8_t G2PPoSTag_Adverb;
  ZUV_API static const uint8_t G2PPoSTag_Interjection;
  ZUV_API static const uint8_t G2PPoSTag_Verb;
  ZUV_API static const uint16_t PHONEME_d;
  ZUV_API static const uint16_t PHONEME_f;
  ZUV_API static const uint16_t PHONEME_s;
  ZUV_API static const uint16_t PHONEME_t;
  ZUV_API static const uint16_t PHONEME_z;
  ZUV_API static const uint16_t PHONEME_ch;
  ZUV_API static const uint16_t PHONEME_sh;
  ZUV_API static const uint16_t PHONEME_jh;
  ZUV_API static const uint16_t PHONEME_zh;
  ZUV_API static const uint16_t PHONEME_th;
  ZUV_API static const uint16_t PHONEME_k;
  ZUV_API static const uint16_t PHONEME_p;
  ZUV_API static const uint16_t PHONEME_aa;
  ZUV_API static const uint16_t PHONEME_iy;
  ZUV_API static const uint16_t PHONEME_uw;
  ZUV_API static const uint16_t PHONEME_eh;
  ZUV_API static const uint16_t PHONEME_uh;
  ZUV_API static const uint16_t PHONEME_ih;
  ZUV_API static const uint16_t PHONEME_ey;
  ZUV_API static const uint16_t PHONEME_ay;
};

/* The phonemes of English for Indian parametric voices. */
class CINEnglish_HMM {
 public:
  ZUV_API static const uint16_t PHONEME_aa;
  ZUV_API static const uint16_t PHONEME_iy;
  ZUV_API static const uint16_t PHONEME_oo;
  ZUV_API static const uint16_t PHONEME_uw;
  ZUV_API static const uint16_t PHONEME_ax;
  ZUV_API static const uint16_t PHONEME_ah;
  ZUV_API static const uint16_t PHONEME_ao;
  ZUV_API static const uint16_t PHONEME_eh;
  ZUV_API static const uint16_t PHONEME_ae;
  ZUV_API static const uint16_t PHONEME_uh;
  ZUV_API static const uint16_t PHONEME_ih;
  ZUV_API static const uint16_t PHONEME_er;
  ZUV_API static const uint16_t PHONEME_ey;
  ZUV_API static const uint16_t PHONEME_ay;
  ZUV_API static const uint16_t PHONEME_ow;
  ZUV_API static const uint16_t PHONEME_aw;
  ZUV_API static const uint16_t PHONEME_oy;
  ZUV_API static const uint16_t PHONEME_ea;
  ZUV_API static const uint16_t PHONEME_ia;
  ZUV_API static const uint16_t PHONEME_oh;
  ZUV_API static const uint16_t PHONEME_ua;
  ZUV_API static const uint16_t PHONEME_y;
  ZUV_API static const uint16_t PHONEME_w;
  ZUV_API static const uint16_t PHONEME_b;
  ZUV_API static const uint16_t PHONEME_d;
  ZUV_API static const uint16_t PHONEME_f;
  ZUV_API static const uint16_t PHONEME_g;
  ZUV_API static const uint16_t PHONEME_hh;
  ZUV_API static const uint16_t PHONEME_s;
  ZUV_API static const uint16_t PHONEME_t;
  ZUV_API static const uint16_t PHONEME_v;
  ZUV_API static const uint16_t PHONEME_z;
  ZUV_API static const uint16_t PHONEME_ch;
  ZUV_API static const uint16_t PHONEME_sh;
  ZUV_API static const uint16_t PHONEME_jh;
  ZUV_API static const uint16_t PHONEME_zh;
  ZUV_API static const uint16_t PHONEME_dh;
  ZUV_API static const uint16_t PHONEME_th;
  ZUV_API static const uint16_t PHONEME_k;
  ZUV_API static const uint16_t PHONEME_l;
  ZUV_API static const uint16_t PHONEME_m;
  ZUV_API static const uint16_t PHONEME_n;
  ZUV_API static const uint16_t PHONEME_p;
  ZUV_API static const uint16_t PHONEME_r;
  ZUV_API static const uint16_t PHONEME_ng;
};

/* The phonemes of Dutch, in the Netherlands and in Belgium. */
class CBEDutch {
 public:
  ZUV_API static const uint16_t PHONEME_ax;
  ZUV_API static const uint16_t PHONEME_a;
  ZUV_API static const uint16_t PHONEME_e;
  ZUV_API static const uint16_t PHONEME_i;
  ZUV_API static const uint16_t PHONEME_o;
  ZUV_API static const uint16_t PHONEME_y;
  ZUV_API static const uint16_t PHONEME_ii;
  ZUV_API static const uint16_t PHONEME_u;
  ZUV_API static const uint16_t PHONEME_uy;
  ZUV_API static const uint16_t PHONEME_aa;
  ZUV_API static const uint16_t PHONEME_eh;
  ZUV_API static const uint16_t PHONEME_oo;
  ZUV_API static const uint16_t PHONEME_oe;
  ZUV_API static const uint16_t PHONEME_ei;
  ZUV_API static const uint16_t PHONEME_oey;
  ZUV_API static const uint16_t PHONEME_au;
  ZUV_API static const uint16_t PHONEME_ae;
  ZUV_API static const uint16_t PHONEME_ux;
  ZUV_API static const uint16_t PHONEME_er;
  ZUV_API static const uint16_t PHONEME_ai;
  ZUV_API static const uint16_t PHONEME_oi;
  ZUV_API static const uint16_t PHONEME_ou;
  ZUV_API static const uint16_t PHONEME_ia;
  ZUV_API static const uint16_t PHONEME_ea;
  ZUV_API static const uint16_t PHONEME_ua;
  ZUV_API static const uint16_t PHONEME_p;
  ZUV_API static const uint16_t PHONEME_t;
  ZUV_API static const uint16_t PHONEME_k;
  ZUV_API static const uint16_t PHONEME_b;
  ZUV_API static const uint16_t PHONEME_d;
  ZUV_API static const uint16_t PHONEME_g;
  ZUV_API static const uint16_t PHONEME_f;
  ZUV_API static const uint16_t PHONEME_v;
  ZUV_API static const uint16_t PHONEME_s;
  ZUV_API static const uint16_t PHONEME_z;
  ZUV_API static const uint16_t PHONEME_sh;
  ZUV_API static const uint16_t PHONEME_zh;
  ZUV_API static const uint16_t PHONEME_hx;
  ZUV_API static const uint16_t PHONEME_hh;
  ZUV_API static const uint16_t PHONEME_h;
  ZUV_API static const uint16_t PHONEME_m;
  ZUV_API static const uint16_t PHONEME_n;
  ZUV_API static const uint16_t PHONEME_ng;
  ZUV_API static const uint16_t PHONEME_r;
  ZUV_API static const uint16_t PHONEME_l;
  ZUV_API static const uint16_t PHONEME_j;
  ZUV_API static const uint16_t PHONEME_w;
  ZUV_API static const uint16_t PHONEME_th;
  ZUV_API static const uint16_t PHONEME_dh;
  ZUV_API static const uint16_t PHONEME_ch;
  ZUV_API static const uint16_t PHONEME_jh;
};

/* The phonemes of Czech. PHONEME_YOD is PHONEME_j. */
class CCzech {
 public:
  ZUV_API static const uint16_t PHONEME_a;
  ZUV_API static const uint16_t PHONEME_e;
  ZUV_API static const uint16_t PHONEME_i;
  ZUV_API static const uint16_t PHONEME_o;
  ZUV_API static const uint16_t PHONEME_u;
  ZUV_API static const uint16_t PHONEME_aa;
  ZUV_API static const uint16_t PHONEME_ee;
  ZUV_API static const uint16_t PHONEME_ii;
  ZUV_API static const uint16_t PHONEME_oo;
  ZUV_API static const uint16_t PHONEME_uu;
  ZUV_API static const uint16_t PHONEME_il;
  ZUV_API static const uint16_t PHONEME_ir;
  ZUV_API static const uint16_t PHONEME_p;
  ZUV_API static const uint16_t PHONEME_b;
  ZUV_API static const uint16_t PHONEME_t;
  ZUV_API static const uint16_t PHONEME_d;
  ZUV_API static const uint16_t PHONEME_ti;
  ZUV_API static const uint16_t PHONEME_di;
  ZUV_API static const uint16_t PHONEME_k;
  ZUV_API static const uint16_t PHONEME_g;
  ZUV_API static const uint16_t PHONEME_ts;
  ZUV_API static const uint16_t PHONEME_dz;
  ZUV_API static const uint16_t PHONEME_tsh;
  ZUV_API static const uint16_t PHONEME_dzh;
  ZUV_API static const uint16_t PHONEME_f;
  ZUV_API static const uint16_t PHONEME_v;
  ZUV_API static const uint16_t PHONEME_s;
  ZUV_API static const uint16_t PHONEME_z;
  ZUV_API static const uint16_t PHONEME_sh;
  ZUV_API static const uint16_t PHONEME_zh;
  ZUV_API static const uint16_t PHONEME_ch;
  ZUV_API static const uint16_t PHONEME_h;
  ZUV_API static const uint16_t PHONEME_m;
  ZUV_API static const uint16_t PHONEME_n;
  ZUV_API static const uint16_t PHONEME_ni;
  ZUV_API static const uint16_t PHONEME_ng;
  ZUV_API static const uint16_t PHONEME_l;
  ZUV_API static const uint16_t PHONEME_r;
  ZUV_API static const uint16_t PHONEME_rz;
  ZUV_API static const uint16_t PHONEME_j;
  ZUV_API static const uint16_t PHONEME_w;
  ZUV_API static const uint16_t PHONEME_YOD;
};

/* Hindi: its six parts of speech from 2 (PoSTag_BEGIN) to 7 (PoSTag_END), and the templates by
 * which its tree scores each. */
class CHindi {
 public:
  ZUV_API static const uint8_t PoSTag_BEGIN;
  ZUV_API static const uint8_t PoSTag_END;
  ZUV_API static const uint32_t nPoSTags;
  ZUV_API static const uint32_t nPoSTagFeatureID;
  ZUV_API static const uint8_t PoSTag_NN;
  ZUV_API static const uint8_t PoSTag_PREP;
  ZUV_API static const uint8_t PoSTag_VFM;
  ZUV_API static const uint8_t PoSTag_OTHRS;
  ZUV_API static const uint8_t PoSTag_CW;
  ZUV_API static const uint8_t PoSTag_FW;
};

/* Thai: the word classes of its dictionary, from 16 (PoSTag_BEGIN) to 46 (PoSTag_END). A word in
 * Latin letters is PoSTag_FWA. */
class CThai {
 public:
  ZUV_API static const uint8_t PoSTag_BEGIN;
  ZUV_API static const uint8_t PoSTag_END;
  ZUV_API static const uint32_t nPoSTags;
  ZUV_API static const uint8_t PoSTag_ADJ;
  ZUV_API static const uint8_t PoSTag_ADVN;
  ZUV_API static const uint8_t PoSTag_ADVP;
  ZUV_API static const uint8_t PoSTag_ADVS;
  ZUV_API static const uint8_t PoSTag_DD;
  ZUV_API static const uint8_t PoSTag_DI;
  ZUV_API static const uint8_t PoSTag_DISP;
  ZUV_API static const uint8_t PoSTag_EAFF;
  ZUV_API static const uint8_t PoSTag_EITT;
  ZUV_API static const uint8_t PoSTag_FIXN;
  ZUV_API static const uint8_t PoSTag_FWA;
  ZUV_API static const uint8_t PoSTag_FWV;
  ZUV_API static const uint8_t PoSTag_FWX;
  ZUV_API static const uint8_t PoSTag_Fw;
  ZUV_API static const uint8_t PoSTag_IDIOM;
  ZUV_API static const uint8_t PoSTag_INDP;
  ZUV_API static const uint8_t PoSTag_INT;
  ZUV_API static const uint8_t PoSTag_NCNM;
  ZUV_API static const uint8_t PoSTag_NEG;
  ZUV_API static const uint8_t PoSTag_NN;
  ZUV_API static const uint8_t PoSTag_NONM;
  ZUV_API static const uint8_t PoSTag_ORIEN;
  ZUV_API static const uint8_t PoSTag_PDMN;
  ZUV_API static const uint8_t PoSTag_PNTR;
  ZUV_API static const uint8_t PoSTag_PPRS;
  ZUV_API static const uint8_t PoSTag_PUNC;
  ZUV_API static const uint8_t PoSTag_RESP;
  ZUV_API static const uint8_t PoSTag_RPRE;
  ZUV_API static const uint8_t PoSTag_TIME;
  ZUV_API static const uint8_t PoSTag_V;
  ZUV_API static const uint8_t PoSTag_X;
};

/* Malay: its parts of speech from 16 (PoSTag_BEGIN) to 29 (PoSTag_END), and the trees of its
 * ensembles for each tag and for each answer of a phrase break. */
class CMalay {
 public:
  ZUV_API static const uint8_t PoSTag_BEGIN;
  ZUV_API static const uint8_t PoSTag_END;
  ZUV_API static const uint32_t nPoSTags;
  ZUV_API static const uint32_t nPoSTagFeatureID;
  ZUV_API static const uint32_t nPhraseBreakFeatureID;
  ZUV_API static const uint8_t PosTag_CC;
  ZUV_API static const uint8_t PosTag_CD;
  ZUV_API static const uint8_t PosTag_DT;
  ZUV_API static const uint8_t PosTag_FW;
  ZUV_API static const uint8_t PosTag_IN;
  ZUV_API static const uint8_t PosTag_JJ;
  ZUV_API static const uint8_t PosTag_MD;
  ZUV_API static const uint8_t PosTag_NEG;
  ZUV_API static const uint8_t PosTag_NN;
  ZUV_API static const uint8_t PosTag_PR;
  ZUV_API static const uint8_t PosTag_RB;
  ZUV_API static const uint8_t PosTag_RP;
  ZUV_API static const uint8_t PosTag_UH;
  ZUV_API static const uint8_t PosTag_VB;
};

#endif

#endif
