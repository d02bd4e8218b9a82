/* The factories of the language classes, which the front end calls for the voice's language.

   Each takes a front end, its utterance and its language data, all of which must outlive the class.
   It returns a new language class that the caller owns, or null, with errno set to ENOMEM when
   memory ran out. Nothing is loaded yet. */
#ifndef ZUV_LANGUAGES_H
#define ZUV_LANGUAGES_H

#include "zuv/api.h"

ZUV_BEGIN_C

ZUV_API void* LANGUAGE_DEPENDENT_CREATE_en_US(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_en_US_dict(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_en_GB(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_en_AU(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_en_IN(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_en_IN_HMM(void* owner, void* utterance, void* data);

ZUV_API void* LANGUAGE_DEPENDENT_CREATE_de_DE(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_de_DE_HMM(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_fr_FR(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_fr_FR_HMM(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_fr_CA(void* owner, void* utterance, void* data);

ZUV_API void* LANGUAGE_DEPENDENT_CREATE_nl_NL(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_nl_BE(void* owner, void* utterance, void* data);

ZUV_API void* LANGUAGE_DEPENDENT_CREATE_da_DK(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_nb_NO(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_sv_SE(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_fi_FI(void* owner, void* utterance, void* data);

ZUV_API void* LANGUAGE_DEPENDENT_CREATE_cs_CZ(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_sk_SK(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_pl_PL(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_ru_RU(void* owner, void* utterance, void* data);

ZUV_API void* LANGUAGE_DEPENDENT_CREATE_el_GR(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_hu_HU(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_ro_RO(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_it_IT(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_it_IT_HMM(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_es_ES(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_es_ES_HMM(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_es_MX(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_es_MX_old(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_es_US(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_pt_PT(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_pt_BR(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_pt_BR_HMM(void* owner, void* utterance, void* data);

ZUV_API void* LANGUAGE_DEPENDENT_CREATE_tr_TR(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_id_ID(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_ms_MY(void* owner, void* utterance, void* data);

ZUV_API void* LANGUAGE_DEPENDENT_CREATE_ko_KR(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_ja_JP(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_hi_IN(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_th_TH(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_vi_VN(void* owner, void* utterance, void* data);

ZUV_API void* LANGUAGE_DEPENDENT_CREATE_zh_CN(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_zh_HK(void* owner, void* utterance, void* data);
ZUV_API void* LANGUAGE_DEPENDENT_CREATE_zh_TW(void* owner, void* utterance, void* data);

ZUV_END_C

#endif
