/* How audio reaches a host that does not pull it. */
#ifndef ZUV_AUDIO_CALLBACK_H
#define ZUV_AUDIO_CALLBACK_H

#include "zuv/result.h"

/* `pcm` holds `bytes` bytes of 16-bit signed mono samples. It belongs to the library and is valid
 * during the call; `bytes` may be 0. The audio was made from the `textLength` bytes at `text`,
 * which lie `textBegin` bytes into the input. `result` is kResultOk, kResultNewText,
 * kResultEndOfLabel, kResultEndOfSentence, kResultEndOfText or kResultSentenceFailed; a port-engine
 * voice whose text an error cut short tells that error (kResultOutOfMemory, say), with no audio, in
 * place of kResultEndOfText. */
typedef void (*ZuvAudioCallback)(const char* pcm, int bytes, int textBegin, int textLength,
                                 const char* text, _eTypeResult result, void* user);

#endif
