#define _GNU_SOURCE
#include "pace.h"

#include <stdio.h>

#include "fail.h"
#include "numbers.h"
#include "voice.h"

/* --rate is the rate that a listener hears: at 200 speech lasts half as long. The two roads map
 * their speed controls differently, so each gets the control value that gives that length. */

/* A parametric voice paces its sounds by its duration factor, but slowing down takes half effect,
 * and the factor 1 (which is usually the voice's normal) stands for a pace of 0.9. */
static const double kParametricPaceAtOne = 0.9;
/* Beyond this more and more model states are down to their one frame, so speech stops shortening
 * in step. */
enum { kParametricFastest = 300 };
/* Within a parametric voice's cfg, after the 4-byte language: the twelfth 4-byte control slot,
 * its duration factor at normal speed. */
enum { kNormalFactorOffset = 4 + 11 * 4 };

/* The unit joiner of a port-engine voice lengthens only what is voiced, about four fifths of the
 * speech, and shortens by whole pitch periods, keeping at least one a half unit: what it keeps
 * is about a tenth of the normal length more than asked, and never much less than a fifth. */
static const double kVoicedShare = 0.8;
static const double kWholePeriodsKept = 0.1;
static const double kPortShortest = 0.2;
/* Rates at or below 0 change nothing. */
enum { kSlowestPortRate = 1 };

static int Round(double positive) { return (int)(positive + 0.5); }

static double ParametricPace(double factor) {
  if (factor == 1) return kParametricPaceAtOne;
  return factor > 1 ? 1 + (factor - 1) / 2 : factor;
}

/* The duration factor for `pace`. Paces next to 1 keep clear of the factor 1 itself. */
static double ParametricFactor(double pace) {
  static const double kClearOfOne = 0.001;
  if (pace > 1 - kClearOfOne && pace < 1 + kClearOfOne) pace = 1 + kClearOfOne;
  return pace > 1 ? 2 * pace - 1 : pace;
}

/* The joiner's duration factor at a port rate: each point below 100 adds 2 %, each two points
 * above take 1 %. */
static double PortFactor(int rate) {
  if (rate <= 0 || rate == kNeutralPercent) return 1;
  if (rate < kNeutralPercent) return 1 + (kNeutralPercent - rate) * 0.02;
  return 1 - ((rate - kNeutralPercent) / 2) * 0.01;
}

/* What a listener hears of a duration factor, as a share of the normal length. */
static double PortLength(double factor) {
  if (factor > 1) return 1 + kVoicedShare * (factor - 1);
  const double length = factor + kWholePeriodsKept;
  if (length > 1) return 1;
  return length > kPortShortest ? length : kPortShortest;
}

/* The port rate whose length is `length`. */
static int PortRate(double length) {
  if (length > 1) return kNeutralPercent - Round(50 * (length - 1) / kVoicedShare);
  if (length < 1) return kNeutralPercent + 2 * Round(100 * (1 + kWholePeriodsKept - length));
  return kNeutralPercent;
}

/* The speed of ENGINE_VoiceControl that gives a port rate: above 100 only three tenths count. */
static int PortSpeed(int rate) {
  if (rate <= kNeutralPercent) return rate;
  return kNeutralPercent + (10 * (rate - kNeutralPercent) + 2) / 3;
}

static Reach ReachOf(const char* voice) {
  if (IsParametric(voice)) return (Reach){kSlowestRate, kParametricFastest};
  const int slowest = Ceiling(kNeutralPercent / PortLength(PortFactor(kSlowestPortRate)));
  const int fastest = (int)(kNeutralPercent / kPortShortest);
  return (Reach){slowest > kSlowestRate ? slowest : kSlowestRate,
                 fastest < kFastestRate ? fastest : kFastestRate};
}

void CheckRate(const Options* options, const char* voice) {
  const Reach reach = ReachOf(voice);
  if (options->rate < reach.least || options->rate > reach.most) {
    Fail("%s %s speaks at %d to %d percent, not %d", options->locale, voice, reach.least,
         reach.most, options->rate);
  }
}

static double NormalDurationFactor(const Options* options, const char* voice) {
  char cfg[PATH_MAX], lng[PATH_MAX];
  if (!FindFrontEndFiles(options->root, options->locale, voice, cfg, lng)) {
    Fail("cannot find the cfg of %s %s in %s", options->locale, voice, options->root);
  }
  FILE* file = fopen(cfg, "rb");
  float factor = 0;
  const int read = file && fseek(file, kNormalFactorOffset, SEEK_SET) == 0 &&
                   fread(&factor, sizeof factor, 1, file) == 1;
  if (file) fclose(file);
  if (!read || !(factor > 0 && factor < 1e6f)) Fail("cannot read the normal speed of %s", cfg);
  return factor;
}

void SetRate(const Options* options, const char* voice) {
  const double length = (double)kNeutralPercent / options->rate;
  if (!IsParametric(voice)) {
    ENGINE_VoiceControl(options->pitch, kNeutralPercent, PortSpeed(PortRate(length)));
    return;
  }
  ENGINE_VoiceControl(kNeutralPercent, kNeutralPercent, kNeutralPercent);
  if (options->rate == kNeutralPercent) return;
  const double normal = NormalDurationFactor(options, voice);
  const double factor = ParametricFactor(ParametricPace(normal) * length);
  ENGINE_SetCtrlParam_SpeechSpeed((float)(factor - normal));
}
