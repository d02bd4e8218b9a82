#define _GNU_SOURCE
#include "pitch.h"

#include <stdlib.h>
#include <string.h>

#include "characters.h"
#include "fail.h"
#include "numbers.h"
#include "voice.h"

/* --pitch is the pitch that a listener hears: at 200 the voice is an octave higher. A port-engine
 * voice multiplies its pitch by the control's percentage. A parametric voice adds the control's Hz
 * to the pitch of every frame, so it gets the Hz that moves its own median pitch, measured on the
 * start of the text, by the percentage asked for. */

/* The unit joiner takes a pitch down to two fifths at most. */
enum { kPortLowestPitch = 40 };
/* A parametric voice's vocoder keeps each frame's pitch from 60 to 800 Hz, and its periods at 40
 * samples or more. */
static const double kParametricLowestHz = 60, kParametricHighestHz = 800;
enum { kParametricShortestPeriod = 40 };

/* The start of the text that a parametric voice's pitch is measured on: a sentence or two. When
 * that holds nothing voiced (only punctuation, say), the voice reads numbers instead, which every
 * language reads in its own words: the cost stays that of a sentence, whatever the text. */
enum { kSampleTextBytes = 300 };
static const char kSampleNumbers[] = "1, 2, 3, 4, 5, 6, 7, 8, 9, 10.";
/* The pitch of speech is that of its 40 ms frames that are at least as loud as the whole. */
enum { kPitchFramesPerSecond = 25 };
static const double kLowestHz = 50, kHighestHz = 1000;
/* How well a frame's waveform matches itself a lag on: the square of the normalised correlation,
 * with its sign, which orders alike and needs no square root. */
static const double kLeastPeriodicity = 0.6 * 0.6; /* less is not voiced */
/* Every multiple of a period matches too: the first peak this near the best is the period. */
static const double kNearBest = 0.9 * 0.9;

static double Periodicity(const short* frame, size_t length, size_t lag) {
  double both = 0, first = 0, second = 0;
  for (size_t i = 0; i + lag < length; ++i) {
    both += (double)frame[i] * frame[i + lag];
    first += (double)frame[i] * frame[i];
    second += (double)frame[i + lag] * frame[i + lag];
  }
  return first > 0 && second > 0 ? both * (both < 0 ? -both : both) / (first * second) : 0;
}

/* The frame's pitch in Hz, or 0 if it is not voiced. `r` has room for a value at each lag. */
static double FramePitch(const short* frame, size_t length, int rate, double* r) {
  const size_t shortest = (size_t)(rate / kHighestHz), longest = (size_t)(rate / kLowestHz);
  double best = 0;
  for (size_t lag = shortest - 1; lag <= longest + 1; ++lag) {
    r[lag] = Periodicity(frame, length, lag);
    if (lag >= shortest && lag <= longest && r[lag] > best) best = r[lag];
  }
  if (best < kLeastPeriodicity) return 0;
  for (size_t lag = shortest; lag <= longest; ++lag) {
    if (r[lag] >= kNearBest * best && r[lag] > r[lag - 1] && r[lag] >= r[lag + 1]) {
      return (double)rate / lag;
    }
  }
  return 0;
}

static int CompareNumbers(const void* a, const void* b) {
  const double left = *(const double*)a, right = *(const double*)b;
  return (left > right) - (left < right);
}

static double Power(const short* samples, size_t count) {
  double power = 0;
  for (size_t i = 0; i < count; ++i) power += (double)samples[i] * samples[i];
  return power;
}

/* The median pitch of the voiced loud frames, or 0 if there are none. */
static double MedianPitch(const short* samples, size_t count, int rate) {
  if (rate < 2 * kHighestHz) return 0;
  const size_t length = (size_t)rate / kPitchFramesPerSecond;
  const double power = Power(samples, count);
  double* pitches = malloc((count / length + 1) * sizeof *pitches);
  double* periodicities = malloc(length * sizeof *periodicities);
  if (!pitches || !periodicities) Fail("out of memory");
  size_t voiced = 0;
  for (size_t at = 0; at + length <= count; at += length) {
    if (Power(samples + at, length) * count < power * length) continue;
    const double hz = FramePitch(samples + at, length, rate, periodicities);
    if (hz > 0) pitches[voiced++] = hz;
  }
  qsort(pitches, voiced, sizeof *pitches, CompareNumbers);
  const double median = voiced ? pitches[voiced / 2] : 0;
  free(periodicities);
  free(pitches);
  return median;
}

/* The samples of a sample of the text, held to be measured. */
typedef struct {
  char* samples;
  size_t bytes, capacity;
  int failed;
} Recording;

static void OnRecordedAudio(const char* pcm, int bytes, int textBegin, int textLength,
                            const char* text, _eTypeResult result, void* user) {
  (void)textBegin, (void)textLength, (void)text, (void)result;
  Recording* recording = user;
  if (bytes <= 0 || recording->failed) return;
  if (recording->bytes + (size_t)bytes > recording->capacity) {
    size_t capacity = recording->capacity ? recording->capacity : 1 << 16;
    while (capacity < recording->bytes + (size_t)bytes) capacity *= 2;
    char* grown = realloc(recording->samples, capacity);
    if (!grown) {
      recording->failed = 1;
      ENGINE_Stop();
      return;
    }
    recording->samples = grown;
    recording->capacity = capacity;
  }
  memcpy(recording->samples + recording->bytes, pcm, (size_t)bytes);
  recording->bytes += (size_t)bytes;
}

/* The voice's median pitch on the first `most` bytes of the text, cut at a whole character. */
static double NormalPitch(const char* text, size_t most) {
  char* sample = strndup(text, WholeCharacters(text, most));
  if (!sample) Fail("out of memory");
  Recording recording = {0};
  ENGINE_SetAudioCallback(OnRecordedAudio, &recording);
  const _eTypeResult result = ENGINE_InputText(sample);
  const double hz = result == kResultOk && !recording.failed
                        ? MedianPitch((const short*)recording.samples,
                                      recording.bytes / sizeof(short), ENGINE_GetSamplingRate())
                        : 0;
  free(recording.samples);
  free(sample);
  return hz;
}

static void CheckPitch(const Options* options, const char* voice, Reach reach, const char* where) {
  if (options->pitch < reach.least || options->pitch > reach.most) {
    Fail("%s %s reaches %d to %d percent of its pitch%s, not %d", options->locale, voice,
         reach.least, reach.most, where, options->pitch);
  }
}

/* A port-engine voice gets its pitch with its rate, and is checked before it is loaded. */
void CheckPortPitch(const Options* options, const char* voice) {
  if (IsParametric(voice)) return;
  CheckPitch(options, voice, (Reach){kPortLowestPitch, kHighestPitch}, "");
}

/* What a parametric voice whose median pitch is `normal` Hz reaches: while the median stays in
 * the vocoder's range it moves as asked, though frames beyond the range stay at its edge. */
static Reach ParametricPitchReach(double normal) {
  const double rate = ENGINE_GetSamplingRate();
  const double shortestPeriodHz = rate / kParametricShortestPeriod;
  const double highest =
      shortestPeriodHz < kParametricHighestHz ? shortestPeriodHz : kParametricHighestHz;
  const int lowest = Ceiling(kNeutralPercent * kParametricLowestHz / normal);
  const int reach = (int)(kNeutralPercent * highest / normal);
  return (Reach){lowest > kLowestPitch ? lowest : kLowestPitch,
                 reach < kHighestPitch ? reach : kHighestPitch};
}

void SetParametricPitch(const Options* options, const char* voice, const char* text) {
  if (!IsParametric(voice) || options->pitch == kNeutralPercent) return;
  double normal = NormalPitch(text, kSampleTextBytes);
  const char* where = " on this text";
  if (!(normal > 0)) {
    normal = NormalPitch(kSampleNumbers, sizeof kSampleNumbers);
    where = "";
  }
  /* A voice that voices nothing has no pitch to move. */
  if (!(normal > 0)) return;
  CheckPitch(options, voice, ParametricPitchReach(normal), where);
  ENGINE_SetCtrlParam_Pitch((float)((options->pitch - kNeutralPercent) * normal / kNeutralPercent));
}
