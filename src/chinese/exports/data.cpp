// The tables that the library exports, generated with the module's own tables, and the shared
// scratch buffer.
#include "zuv/chinese.h"

alignas(uint16_t) char gTemporaryBuffer[ZUV_SCRATCH_BYTES];
char* const gpBuffer_CHAR = gTemporaryBuffer;
uint16_t* const gpBuffer_WORD = reinterpret_cast<uint16_t*>(gTemporaryBuffer);
const int gsBuffer = ZUV_SCRATCH_BYTES;

#include "chinese_exported.inc"
