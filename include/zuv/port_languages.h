/* The port engine's language lists and language files. */
#ifndef ZUV_PORT_LANGUAGES_H
#define ZUV_PORT_LANGUAGES_H

#include "zuv/api.h"

ZUV_BEGIN_C

/* Each list is a run of NUL-terminated tags, ended by an empty one. */

/* The code at position k has the language id 32 + k. */
ZUV_API extern const char ISO_639_1[];
/* The languages that read words in Latin letters as English. */
ZUV_API extern const char LANGS_ENGLISHFORLATIN[];
/* The languages that letter-to-sound rules can read. */
ZUV_API extern const char LANGS_ESPEAK_G2P[];

/* Returns a copy of entry `index` of ROOT/data/langs/TAG.lang, unmasked and followed by a zero
 * byte, and stores its length in `size` unless that is null. The caller releases the copy with
 * releaseFileData. Returns null if there is no such file or entry, or if the file is damaged. */
ZUV_API uint8_t* getLangFileData(const char* tag, uint8_t index, uint64_t* size);
ZUV_API void releaseFileData(uint8_t* data);

ZUV_END_C

#endif
