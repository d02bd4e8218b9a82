/* What zuv-speak is asked to do: its options, read from the command line, and its --help. */
#ifndef ZUV_SPEAK_OPTIONS_H
#define ZUV_SPEAK_OPTIONS_H

#include <zuv/engine.h>

/* --rate and --pitch: 100 changes nothing. */
enum { kNeutralPercent = 100 };
enum { kSlowestRate = 25, kFastestRate = 400, kLowestPitch = 25, kHighestPitch = 400 };

/* One of the front end's printouts, such as ENGINE_G2P. */
typedef char* (*Analysis)(IEngine* engine, const char* text);

typedef struct {
  const char *root, *locale, *voice, *outputPath, *textPath;
  const char* outputOption; /* as --help names it */
  int raw, listVoices, rate, pitch;
  Analysis analysis;
  const char* analysisName; /* the long option, without its dashes */
} Options;

/* Fills `options` and returns the index of the first argument that is no option. --help prints
 * the help and exits; an option that is wrong fails. The root is null unless -r gave one. */
int ReadOptions(int argc, char** argv, Options* options);

/* Whether speech goes to the standard output. */
int WritesToStandardOutput(const Options* options);

/* Fails with the usage line, when the arguments are not of any form that it shows. */
_Noreturn void FailUsage(void);

#endif
