/* What a port hands to its host: sample blocks, timed events, and the plug-in that takes them. */
#ifndef ZUV_PORT_AUDIO_H
#define ZUV_PORT_AUDIO_H

#include "zuv/api.h"

/* Describes a block of samples. Ports write one channel of signed 16-bit samples. */
typedef struct AudioFormat {
  uint8_t channels;
  uint8_t bytesPerSample;
  float sampleRate;
} AudioFormat;

/* The kinds of event, each with the data that comes with it. */
typedef enum PortEventType ZUV_U32 {
  kPortEventSentence = 1, /* null */
  kPortEventWord = 2,     /* the word, a C string; may be null */
  kPortEventViseme = 3,   /* a PortVisemeEvent */
  kPortEventMark = 4,     /* the mark's name, a C string; may be null */
  kPortEventRename = 5,   /* the sentence's new name, a C string; the time is always 1 */
  kPortEventSymbol = 6    /* a PortSymbolEvent */
} PortEventType;

/* The mouth shape of one phone, out of 22: 0 is silence, 21 closed lips. */
typedef struct PortVisemeEvent {
  uint16_t id;
  uint16_t flags;
  uint16_t nextId; /* of the following phone, 0 if there is none */
  float start;     /* seconds from the start of the port's audio */
  float duration;  /* seconds */
  const char* phoneme;
} PortVisemeEvent;

/* Where a neural voice speaks one symbol: samples at the voice's rate from the sentence's start. */
typedef struct PortSymbolEvent {
  const char* symbol;
  uint64_t start;
  uint64_t length;
} PortSymbolEvent;

/* The host's side of a custom audio destination. The functions run on the thread that drives the
 * port, any of them may be null, and what they are given is valid only during the call. */
typedef struct PortAudioPlugin {
  /* Takes samples, described by the AudioFormat at `format`. Returns the number of bytes taken. */
  unsigned (*writeData)(void* context, void* data, unsigned bytes, void* format);
  /* Takes a PortEventType with its data; `time` is in ms from the start of the port's audio. */
  unsigned (*writeEvent)(void* context, unsigned type, void* data, long time);
  /* Returns 0 to refuse samples and events, which also ends the job. */
  int (*canWrite)(void* context);
} PortAudioPlugin;

/* A plug-in together with the context that its functions receive. */
typedef struct PortAudioHost {
  void* context;
  PortAudioPlugin plugin;
} PortAudioHost;

#endif
