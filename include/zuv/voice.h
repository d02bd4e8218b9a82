/* How a host names a voice and adjusts it. The calls that take these are in zuv/engine.h. */
#ifndef ZUV_VOICE_H
#define ZUV_VOICE_H

#include "zuv/api.h"

/* The mode of a voice request. Any other value is a plain request. */
typedef enum _eTypeTTSMode ZUV_U32 {
  kModePlain = 0,
  kModeDictionary = 1, /* the dictionary-only variant of the locale */
  kModePort = 3,       /* "f" and "m" name port-engine voices */
  kModeFolderR00 = 4,  /* a port-engine voice lies in ROOT/LOCALE_r00/ */
  kModeFolderT00 = 5,  /* as kModePort, and the voice lies in ROOT/LOCALE_t00/ */
} _eTypeTTSMode;

/* What one file of a voice holds. */
typedef enum _eTypeVoiceFile ZUV_U32 {
  kVoiceFileTrees = 1,              /* .dt */
  kVoiceFileQuestions = 2,          /* .qs */
  kVoiceFileModel = 3,              /* .am */
  kVoiceFileConfig = 4,             /* cfg */
  kVoiceFileLanguageData = 5,       /* lng */
  kVoiceFileCart = 6,               /* .cart */
  kVoiceFilePhraseBreak = 7,        /* .pb */
  kVoiceFileDatabase = 8,           /* .kvx */
  kVoiceFileParameterCache = 9,     /* the parameter cache of a neural voice */
  kVoiceFileExtraLanguageData = 10, /* one more section of language data; up to 100 of them */
  kVoiceFileParameters = 11,        /* .pam; no synthesizer reads it */
} _eTypeVoiceFile;

/* A voice file handed over as part of an open file. Several records may name one descriptor.
 * The library takes the descriptor over when it first reads from it or fails to start, and closes
 * it once, when no record needs it any more. The host must then neither use nor close it. */
typedef struct _VoiceDataFdInfo {
  uint64_t reserved; /* not read */
  uint32_t kind;     /* an _eTypeVoiceFile; records of other kinds are ignored */
  int32_t descriptor;
  uint64_t offset; /* of the data in the file */
  uint64_t size;   /* of the data, in bytes */
} _VoiceDataFdInfo;

/* Speed presets, named after the percentage of normal speed. */
typedef enum etypeSpeechSpeed ZUV_U32 {
  kSpeechSpeed60 = 0,
  kSpeechSpeed80,
  kSpeechSpeed100,
  kSpeechSpeed150,
  kSpeechSpeed200,
  kSpeechSpeed250,
  kSpeechSpeed300,
  kSpeechSpeed350,
  kSpeechSpeed400,
} etypeSpeechSpeed;

/* Effects of a parametric voice. Any other value is the normal voice. */
typedef enum eVoiceType ZUV_U32 {
  kVoiceTypeNormal = 0,
  kVoiceTypeWarped = 100,   /* a fixed frequency warping in place of the voice's own */
  kVoiceTypeMonotone = 200, /* a fixed pitch */
} eVoiceType;

#endif
