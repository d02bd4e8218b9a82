/* The Mandarin module of parametric voices: a UTF-8 sentence in, full-context labels and pinyin
 * out. These calls work on one module of the process, apart from the one that each synthesizer
 * owns; they are not re-entrant, and are used from one thread at a time.
 *
 * GB text is GB18030 with two-byte characters. A marked run is the byte 0xFF, characters that are
 * not plain Chinese (or their readings), and another 0xFF. */
#ifndef ZUV_CHINESE_H
#define ZUV_CHINESE_H

#include <stdint.h>

#include "zuv/api.h"
#include "zuv/label.h"
#include "zuv/result.h"

#ifdef __cplusplus
namespace zuv {
class _TypeModelFiles;
}
using zuv::_TypeModelFiles;
#else
typedef struct _TypeModelFiles _TypeModelFiles;
#endif

ZUV_BEGIN_C

/* Loads the voice's ".pb" and ".cart" files. kResultAnalysisStarted when already initialised, also
 * after a failed start: CHINESE_Finalize comes first. kResultAnalysisNotSetUp when the phrase-break
 * model does not load. */
ZUV_API int CHINESE_Initialize(_TypeModelFiles* files);

/* Analyses one sentence into `queue`: its labels when `labelFlag` is set, its phonetic string when
 * `phoneticFlag` is. kResultFrontEndNotInitialized before CHINESE_Initialize; kResultNoWords for a
 * null or empty text and one without words; the queue's results pass through. */
ZUV_API int CHINESE_Process(const char* text, CLabel* queue, int labelFlag, int phoneticFlag);

/* Forgets the sentence's records. */
ZUV_API int CHINESE_Clean(void);

/* Releases everything; CHINESE_Initialize may follow. */
ZUV_API int CHINESE_Finalize(void);

/* The name of syllable `id`, "aa1" for 1 up to "nab4" for 1620; null for 0 and above 1620. The
 * string lives as long as the library. */
ZUV_API const char* CHINESE_GetPszPhoneme(unsigned short id);

/* The reading of one GB character (two bytes) in a word tagged `tag` (which may be null) into
 * `out`, at least 5 bytes; the empty string when it has none. */
ZUV_API void CHINESE__Predictg2p(const char* character, const char* tag, char* out);

/* The part of speech of a word that the dictionary left untagged, into `tag`, at least 4 bytes. */
ZUV_API void CHINESE__PredictPosTag(const char* word, char* tag);

ZUV_API int ChinesePreprocess_Initialize(void);
ZUV_API void ChinesePreprocess_Finalize(void);

/* The normalised and the source text of a GB sentence, into buffers of 10,240 bytes each. Texts
 * that do not fit are cut at a whole character or run, in both alike. */
ZUV_API int ChinesePreprocess_Do(char* normalised, char* source, const char* input);

/* The phonetic string of the sentence that the last CHINESE_Process analysed, into `out` of `size`
 * bytes, cut at a whole character; `last` is the text's last character. Returns the length written
 * plus one. `context` is not read. */
ZUV_API int GetPhoneticString(char* out, int size, const void* context, const char* last);

/* The English language data with which Latin words are read, as CHINESE_Initialize loads it: 0 or
 * the loader's result. */
ZUV_API int CHINESE_ENGLISH_G2P_Initialize(_TypeModelFiles* files);
ZUV_API int CHIENSE_ENGLISH_G2P_Finalize(void);
/* Non-zero when that data has a letter-to-sound model, without which it is not used. */
ZUV_API int CHIENSE_ENGLISH_G2P_IsValid(void);
/* The English phone units of an ASCII word ("EHH EAH EL EOW") into `out` of 1,280 bytes, cut at a
 * whole unit; returns their length. */
ZUV_API int CHINESE_ENGLISH_G2P_Process(char* out, const char* word);

ZUV_END_C

#endif
