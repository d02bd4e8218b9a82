/* The result codes of the engine, its synthesizers and its front end, in numeric order. */
#ifndef ZUV_RESULT_H
#define ZUV_RESULT_H

#include "zuv/api.h"

typedef enum _eTypeResult ZUV_U32 {
  kResultOk = 0,

  /* What a buffer of audio ends with or stands for */
  kResultEndOfText = 1,
  kResultEndOfSentence = 2,
  kResultEndOfLabel = 3,
  kResultNewText = 6, /* audio of a new piece of the text */
  kResultStopped = 7,
  kResultSentenceFailed = 8, /* the front end could not analyse one sentence */

  /* Requests */
  kResultBadRequest = 10,
  kResultFileNotOpened = 11,

  /* Synthesizer state */
  kResultBusy = 54,
  kResultBadState = 55,
  kResultNotInitialized = 56,
  kResultEmptyText = 57,
  kResultNotSupported = 191,

  /* Voice configuration */
  kResultConfigNotOpened = 225,
  kResultConfigCorrupt = 226, /* its integrity check failed */
  kResultConfigMissing = 227,
  kResultConfigTooShort = 228,

  /* Parametric model files */

  /* Label queue */

  /* State stream and waveform generation */

  /* Label formats */

  /* Front end */
  kResultNotHandled = 12001, /* a language class leaves the step to the default */
  kResultLanguageNotSupported = 12100,
  kResultFrontEndNotInitialized = 12102,
  kResultInvalidUtf8 = 12106,

  /* Tokenizer and notation */

  /* Input text, sentence break and SSML */
  kResultNoMoreSentences = 13003,

  /* Language classes */

  /* Language data */
  kResultImageUnreadable = 15008,

  /* Automata and token patterns */

  /* Lexicons and models */

  /* General */
  kResultOutOfMemory = 1000001,
  kResultNotImplemented = 1000003,

  /* Engine configuration and properties */
  kResultPortVoiceNotInstalled = 1001005,
  kResultNoSynthesizer = 1001006,
} _eTypeResult;

#endif
