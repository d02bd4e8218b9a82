/* The phrase-break trees of the Cantonese, Taiwanese Mandarin and Indonesian classes, asked over a
 * host's own feature record. The classes' own phrase breakers do not call these.
 *
 * Each call asks the break ensemble of the language data (section 0xd0000002) `trees` times over
 * the record with `done` at 0, sets `done` to 1 and asks it as many times again. `done` may be a
 * slot of the record itself, so that the second round asks the other hypothesis. With `trees` 0 it
 * only sets `done` to 1. Result: 0; 14055 for a leaf that is not a 4-byte big-endian float; a tree
 * error other than 15056 (no answer, which adds nothing); 10 for a null record. The pointer, the
 * length and the floats that follow the language data are not read. */
#ifndef ZUV_BREAK_SCORES_H
#define ZUV_BREAK_SCORES_H

#include <stdint.h>
#include <stdio.h>

#include "zuv/api.h"
#include "zuv/result.h"

#ifdef __cplusplus

namespace zuv {
class CLanguageData;
}

/* The features of one word, read and never written by the calls above: where the tree asks a text,
 * a slot holds a pointer to a zero-terminated string (null for none), elsewhere a number. Slot 0
 * names the ensemble ("SPB"), slot 1 the member, slot 31 the hypothesis. */
struct _feature {
  uint64_t slots[40];
};

ZUV_API _eTypeResult Get_Break(long& done, unsigned int trees, zuv::CLanguageData& data,
                               const unsigned char* leaf, unsigned int leafLength, float, float,
                               _feature* features);
/* The same; the first argument is not read. */
ZUV_API _eTypeResult Get_Break_TW(unsigned char, long& done, unsigned int trees,
                                  zuv::CLanguageData& data, const unsigned char* leaf,
                                  unsigned int leafLength, float, float, _feature* features);

/* Writes the heading of the phrase-break log ("\n", "ILanguage::PhraseBreak()\n",
 * "- PhraseBreak result -\n") to `out` when `doNotPrint` is 0; nothing for a null stream. */
ZUV_API void Break_printf_bDoNotPrintLinguisticLog(FILE* out, int doNotPrint);
ZUV_API void Break_printf_bDoNotPrintLinguisticLog_IN(FILE* out, int doNotPrint);

/* What the Cantonese front end shows of itself: the break scores of its last Get_Break_Mo. */
class CHKCantonese {
 public:
  struct _feature {
    uint64_t slots[40];
  };

  /* As Get_Break, and also sums the leaves of each round: the first into the global v_SPBFalse
   * and into `noBreak`, the second into v_SPBTrue and into `withBreak`; at the end slot 1 of the
   * record becomes `trees`. On failure the members keep their values. */
  ZUV_API _eTypeResult Get_Break_Mo(long& done, unsigned int trees, zuv::CLanguageData& data,
                                    const unsigned char* leaf, unsigned int leafLength,
                                    _feature* features);

  float noBreak = 0.0f;
  float withBreak = 0.0f;
};

/* What the Indonesian front end shows of itself. */
class ZUV_API CIndonesian {
 public:
  struct _T_Features_DecisionTree {
    uint64_t slots[40];
  };

  virtual ~CIndonesian() {}

  /* As Get_Break; the second argument is not read. */
  ZUV_API virtual _eTypeResult Get_Break_Ind(long& done, long, unsigned int trees,
                                             zuv::CLanguageData& data, const unsigned char* leaf,
                                             unsigned int leafLength, float, float,
                                             _T_Features_DecisionTree* features);
};

#endif

#endif
