/* The cache of prerecorded waves. Nothing fills it, so only CACHE_GetWave does any work. */
#ifndef ZUV_CACHE_H
#define ZUV_CACHE_H

#include "zuv/api.h"
#include "zuv/result.h"

ZUV_BEGIN_C

/* Returns kResultNotImplemented. */
ZUV_API _eTypeResult CACHE_Load(const char* folder);

/* Empties the cache. */
ZUV_API void CACHE_Unload(void);

/* Returns the name of the wave for `text`: always null. */
ZUV_API const char* CACHE_FindWave(const char* text);

/* Returns the samples of the WAV file `name`, which the caller releases with free, and stores their
 * size in `*bytes` unless that is null. Null if the file is missing or has no whole header. */
ZUV_API short* CACHE_GetWave(const char* name, int* bytes);

ZUV_END_C

#endif
