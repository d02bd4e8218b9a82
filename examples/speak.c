/* zuv-speak: speaks a text into a WAV file or a pipe, or prints how the front end reads it. */
#define _XOPEN_SOURCE 700
#define _DEFAULT_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <getopt.h>
#include <libgen.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zuv/engine.h>
#include <zuv/locale.h>
#include <zuv/result_names.h>

/* Where the build tree keeps its demo voices; an installed program looks beside itself first. */
#ifndef DEFAULT_VOICE_ROOT
#define DEFAULT_VOICE_ROOT "."
#endif
#define INSTALLED_VOICES "/../share/zuv/voices"

/* The most that a WAV header can announce. It stands there until the real size is known. */
enum { kLongestAudio = 0x7fffff00 };
enum { kMostVoices = 256, kNeutralPercent = 100 };
/* What --rate and --pitch take. */
enum { kSlowestRate = 25, kFastestRate = 400, kLowestPitch = 25, kHighestPitch = 400 };

static const char kUsage[] =
    "usage: zuv-speak [OPTION]... -o FILE [TEXT | -]\n"
    "       zuv-speak [OPTION]... --phonemes [TEXT | -]   (or another option that prints)\n"
    "       zuv-speak [-r DIR] --list-voices\n"
    "Speaks TEXT (or the standard input, when TEXT is - or missing) with a voice of libzuv.\n"
    "\n"
    "  -o, --output FILE   write a WAV file; - writes it to the standard output\n"
    "      --stdout        the same as -o -\n"
    "      --raw           write bare 16-bit samples instead of WAV\n"
    "  -f, --file FILE     read the text from FILE\n"
    "  -l, --locale LOCALE the language, such as en_US (the default)\n"
    "  -v, --voice NAME    the voice, such as f00 (the default) or l01\n"
    "  -r, --root DIR      the folder of voices (the default: the installed demo voices)\n"
    "      --rate PERCENT  speaking rate as heard, 100 is normal and 200 twice as fast\n"
    "                      (25 to 400; some voices reach less of it, and say so)\n"
    "      --pitch PERCENT pitch as heard, 100 is normal and 200 an octave higher\n"
    "                      (25 to 400; f00 reaches about 35 to 230 and l01 40 to 400,\n"
    "                      and a voice says what it reaches); a parametric voice\n"
    "                      such as f00 measures its pitch on the start of the text,\n"
    "                      or on numbers where that holds nothing voiced\n"
    "      --list-voices   list the voices in the folder, by locale and voice code\n"
    "      --phonemes      print the phonemes of each word instead of speaking\n"
    "      --tokens, --normalize, --tags, --breaks, --sentences\n"
    "                      print the tokens, the words as spoken, their parts of speech,\n"
    "                      the phrase breaks or the sentences instead of speaking\n"
    "  -h, --help          print this and exit\n";

typedef char* (*Analysis)(IEngine* engine, const char* text);

typedef struct {
  const char *root, *locale, *voice, *outputPath, *textPath;
  int raw, listVoices, rate, pitch;
  Analysis analysis;
} Options;

typedef struct {
  FILE* file;
  const char* path; /* the file that the program opened; null for the standard output */
  dev_t device;     /* and which file that was */
  ino_t inode;
  int created; /* the program made the file */
  int started; /* the file has been emptied and, if it can be rewritten, given its header */
  int raw;
  int seekable; /* the header can be rewritten in place once the size is known */
  long bytes;
  char* held; /* a pipe's samples, until their number is known */
  size_t heldCapacity;
  int error; /* an errno, or 0 */
} Output;

typedef struct {
  char locale[8];
  char voice[4];
} VoiceName;

static _Noreturn void Fail(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  fputs("zuv-speak: ", stderr);
  vfprintf(stderr, format, arguments);
  fputc('\n', stderr);
  va_end(arguments);
  exit(EXIT_FAILURE);
}

static _Noreturn void FailWith(_eTypeResult result, const char* what) {
  Fail("%s: %s (%u)", what, ZuvResultName(result), (unsigned)result);
}

/* ---- Voices ---- */

static const char* DefaultRoot(void) {
  static char installed[PATH_MAX + sizeof INSTALLED_VOICES];
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) {
    self[length] = '\0';
    snprintf(installed, sizeof installed, "%s%s", dirname(self), INSTALLED_VOICES);
    struct stat status;
    if (stat(installed, &status) == 0 && S_ISDIR(status.st_mode)) return installed;
  }
  return DEFAULT_VOICE_ROOT;
}

/* Reads "en_US_f00" out of a file or folder name such as "zuv_en_US_f00.cfg" or "vdata_en_US_l01".
 */
static int ParseVoiceName(const char* entry, VoiceName* name) {
  static const char* const kPrefixes[] = {"zuv_", "vdata_", "UC_", ""};
  for (size_t i = 0; i < sizeof kPrefixes / sizeof *kPrefixes; ++i) {
    const size_t prefix = strlen(kPrefixes[i]);
    if (strncmp(entry, kPrefixes[i], prefix) != 0) continue;
    const char* rest = entry + prefix;
    char language[3], country[3], voice[4], tail[8] = "";
    if (sscanf(rest, "%2[a-z]_%2[A-Z]_%1[a-zA-Z]%2[0-9]%7s", language, country, voice, voice + 1,
               tail) < 4) {
      continue;
    }
    if (strlen(voice) != 3 || (tail[0] && strcmp(tail, ".cfg") != 0 && strcmp(tail, ".am") != 0)) {
      continue;
    }
    snprintf(name->locale, sizeof name->locale, "%s_%s", language, country);
    snprintf(name->voice, sizeof name->voice, "%s", voice);
    return 1;
  }
  return 0;
}

static int Available(const char* root, const char* locale, const char* voice) {
  char language[3] = {locale[0], locale[1], '\0'}, country[3] = {locale[3], locale[4], '\0'};
  const char kind[] = {voice[0], '\0'};
  return ENGINE_CheckVoiceAvailable(kModePlain, root, 0, language, country, kind,
                                    (unsigned)atoi(voice + 1)) == kResultOk;
}

static int CompareVoices(const void* a, const void* b) {
  const VoiceName *left = a, *right = b;
  const int byLocale = strcmp(left->locale, right->locale);
  return byLocale ? byLocale : strcmp(left->voice, right->voice);
}

/* The voices in `root` that the library can load, sorted and each once. */
static size_t ListVoices(const char* root, VoiceName* voices) {
  DIR* folder = opendir(root);
  if (!folder) Fail("cannot read the voice folder %s: %s", root, strerror(errno));
  size_t count = 0;
  for (struct dirent* entry; (entry = readdir(folder)) && count < kMostVoices;) {
    VoiceName name;
    if (!ParseVoiceName(entry->d_name, &name)) continue;
    int known = 0;
    for (size_t i = 0; i < count && !known; ++i) known = !CompareVoices(&voices[i], &name);
    if (!known && Available(root, name.locale, name.voice)) voices[count++] = name;
  }
  closedir(folder);
  qsort(voices, count, sizeof *voices, CompareVoices);
  return count;
}

/* 0, or -1 with errno set when a line could not be written. */
static int PrintVoices(FILE* stream, const VoiceName* voices, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (fprintf(stream, "%s %s\n", voices[i].locale, voices[i].voice) < 0) return -1;
  }
  return 0;
}

/* Fails unless what the program printed, `what`, reached the standard output whole. */
static void CheckPrinted(int failed, const char* what) {
  if (failed || fflush(stdout) != 0) Fail("cannot write %s: %s", what, strerror(errno));
}

/* Says why no voice of `locale` can be had, and which the folder holds. */
static _Noreturn void FailNoVoice(const Options* options) {
  VoiceName voices[kMostVoices];
  const size_t count = ListVoices(options->root, voices);
  if (LOCALE_GetTTSLanguage(options->locale) == kLanguageUnsupported) {
    fprintf(stderr, "zuv-speak: %s is not a locale that libzuv knows.", options->locale);
  } else {
    fprintf(stderr, "zuv-speak: there is no voice%s%s of %s in %s.", options->voice ? " " : "",
            options->voice ? options->voice : "", options->locale, options->root);
  }
  fprintf(stderr, count ? " It holds:\n" : " It holds no voices.\n");
  PrintVoices(stderr, voices, count);
  exit(EXIT_FAILURE);
}

/* The voice of the options, or the locale's first in the folder. */
static const char* ChooseVoice(const Options* options) {
  if (options->voice) return options->voice;
  static VoiceName voices[kMostVoices];
  const size_t count = ListVoices(options->root, voices);
  for (size_t i = 0; i < count; ++i) {
    if (!strcmp(voices[i].locale, options->locale)) return voices[i].voice;
  }
  FailNoVoice(options);
}

static void SelectVoice(const Options* options, const char* voice) {
  unsigned speaker;
  char extra;
  if (strlen(options->locale) != 5 || options->locale[2] != '_') {
    Fail("%s is not a locale like en_US", options->locale);
  }
  if (sscanf(voice, "%*1[a-zA-Z]%2u%c", &speaker, &extra) != 1 || strlen(voice) != 3) {
    Fail("%s is not a voice name like f00", voice);
  }
  if (!Available(options->root, options->locale, voice)) FailNoVoice(options);

  const char language[] = {options->locale[0], options->locale[1], '\0'};
  const char country[] = {options->locale[3], options->locale[4], '\0'};
  const char kind[] = {voice[0], '\0'};
  const _eTypeResult result =
      ENGINE_SetVoice(kModePlain, options->root, 0, language, country, kind, speaker);
  if (result != kResultOk) FailWith(result, "cannot select the voice");
}

/* ---- Analysis ---- */

/* The voice's cfg and language data, in the first layout of the folder that has both. */
static int FindFrontEndFiles(const char* root, const char* locale, const char* voice,
                             char cfg[PATH_MAX], char lng[PATH_MAX]) {
  static const char* const kLayouts[][2] = {
      {"%s/zuv_%s_%s.cfg", "%s/zuv_%s.lng"},
      {"%s/vdata_%s_%s/%2$s_%3$s.cfg", "%s/vdata_%s_%s/%2$s_%3$s.lng"},
      {"%s/UC_%s_%s/belib/cfg", "%s/UC_%s_%s/belib/lng"},
      {"%s/UC_%s_%s/cfg", "%s/UC_%s_%s/lng"},
      {"%s/%s_%s/belib/cfg", "%s/%s_%s/belib/lng"},
      {"%s/%s_%s/cfg", "%s/%s_%s/lng"},
  };
  for (size_t i = 0; i < sizeof kLayouts / sizeof *kLayouts; ++i) {
    snprintf(cfg, PATH_MAX, kLayouts[i][0], root, locale, voice);
    snprintf(lng, PATH_MAX, kLayouts[i][1], root, locale, voice);
    if (access(cfg, R_OK) == 0 && access(lng, R_OK) == 0) return 1;
  }
  return 0;
}

static _VoiceDataFdInfo OpenRecord(uint32_t kind, const char* path) {
  _VoiceDataFdInfo record = {.kind = kind, .descriptor = open(path, O_RDONLY | O_CLOEXEC)};
  struct stat status;
  if (record.descriptor < 0 || fstat(record.descriptor, &status) != 0) {
    Fail("cannot read %s: %s", path, strerror(errno));
  }
  record.size = (uint64_t)status.st_size;
  return record;
}

static void Analyse(const Options* options, const char* voice, const char* text) {
  char cfg[PATH_MAX], lng[PATH_MAX];
  if (!FindFrontEndFiles(options->root, options->locale, voice, cfg, lng)) {
    Fail("cannot find the cfg and language data of %s %s in %s", options->locale, voice,
         options->root);
  }
  const _VoiceDataFdInfo records[] = {OpenRecord(kVoiceFileConfig, cfg),
                                      OpenRecord(kVoiceFileLanguageData, lng)};
  IEngine* engine = ENGINE_New();
  if (!engine) Fail("out of memory");
  /* From here on the descriptors are the library's, which closes them. */
  const _eTypeResult result = ENGINE_InitializeFrontEnd(engine, records, 2);
  if (result != kResultOk) FailWith(result, "cannot start the front end");

  char* answer = options->analysis(engine, text);
  if (!answer) Fail("out of memory");
  const int written = fputs(answer, stdout) >= 0 && fputc('\n', stdout) != EOF;
  ENGINE_Free(answer);
  ENGINE_Delete(engine);
  if (!written || fflush(stdout) != 0) Fail("cannot write the output: %s", strerror(errno));
}

/* ---- Speaking rate ----
 * --rate is the rate that a listener hears: at 200 speech lasts half as long. The two roads map
 * their speed controls differently, so each gets the control value that gives that length. */

typedef struct {
  int least, most; /* percent */
} Reach;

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

static int IsParametric(const char* voice) { return voice[0] == 'f' || voice[0] == 'm'; }

static int Round(double positive) { return (int)(positive + 0.5); }

static int Ceiling(double positive) {
  const int whole = (int)positive;
  return whole + (positive > whole);
}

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

static void CheckRate(const Options* options, const char* voice) {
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

/* Sets the rate of a loaded voice. A port-engine voice takes its pitch in the same call. */
static void SetRate(const Options* options, const char* voice) {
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

/* ---- Speech ---- */

static void Hold(Output* output, const char* pcm, size_t bytes) {
  if (output->bytes + bytes > output->heldCapacity) {
    size_t capacity = output->heldCapacity ? output->heldCapacity : 1 << 16;
    while (capacity < output->bytes + bytes) capacity *= 2;
    char* grown = realloc(output->held, capacity);
    if (!grown) {
      output->error = ENOMEM;
      return;
    }
    output->held = grown;
    output->heldCapacity = capacity;
  }
  memcpy(output->held + output->bytes, pcm, bytes);
}

/* A file that was there keeps what it held until the first samples come, so a text that cannot
 * be spoken leaves it as it was. */
static void StartOutput(Output* output) {
  if (output->started) return;
  output->started = 1;
  struct stat status;
  if (output->path && !output->created && fstat(fileno(output->file), &status) == 0 &&
      S_ISREG(status.st_mode) && ftruncate(fileno(output->file), 0) != 0) {
    output->error = errno;
    return;
  }
  if (!output->raw && output->seekable) ENGINE_SaveWave_Header(output->file, kLongestAudio);
}

static void OnAudio(const char* pcm, int bytes, int textBegin, int textLength, const char* text,
                    _eTypeResult result, void* user) {
  (void)textBegin, (void)textLength, (void)text, (void)result;
  Output* output = user;
  if (bytes <= 0 || output->error) return;
  StartOutput(output);
  if (!output->error && !output->raw && bytes > kLongestAudio - output->bytes) {
    output->error = EFBIG;
  }
  if (output->error) {
    ENGINE_Stop();
    return;
  }
  if (!output->raw && !output->seekable) {
    Hold(output, pcm, (size_t)bytes);
  } else if (fwrite(pcm, (size_t)bytes, 1, output->file) != 1) {
    output->error = errno;
  }
  if (!output->error) output->bytes += bytes;
  if (output->error) ENGINE_Stop();
}

/* Opens the output, or fails. A file opened for appending takes every write at its end, whatever
 * the offset, so only a file at its start and not appending gets its header rewritten in place;
 * anything else is written as a pipe is, with the header when the size is known. */
static Output OpenOutput(const Options* options) {
  Output output = {.file = stdout, .raw = options->raw};
  const char* path = options->outputPath;
  if (strcmp(path, "-") != 0) {
    int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    output.created = descriptor >= 0;
    /* A file that is there is emptied only when the first samples come (a link to a file yet to
     * be made is followed, as before). */
    if (descriptor < 0 && errno == EEXIST)
      descriptor = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    struct stat status;
    output.file = descriptor >= 0 ? fdopen(descriptor, "wb") : NULL;
    if (!output.file || fstat(descriptor, &status) != 0) {
      const int error = errno;
      if (output.created) unlink(path);
      Fail("cannot write %s: %s", path, strerror(error));
    }
    output.path = path;
    output.device = status.st_dev;
    output.inode = status.st_ino;
  }
  const int descriptor = fileno(output.file);
  const int flags = fcntl(descriptor, F_GETFL);
  output.seekable = flags >= 0 && !(flags & O_APPEND) && lseek(descriptor, 0, SEEK_CUR) == 0;
  return output;
}

/* A file gets its header first and its size at the end; a pipe gets both when the text is done,
 * and nothing when it could not be spoken. */
static void FinishOutput(Output* output, int spoken) {
  if (spoken && !output->error) StartOutput(output);
  if (spoken && !output->raw && !output->seekable && !output->error) {
    ENGINE_SaveWave_Header(output->file, (int)output->bytes);
    if (output->bytes && fwrite(output->held, (size_t)output->bytes, 1, output->file) != 1) {
      output->error = errno;
    }
  }
  if (fflush(output->file) != 0 && !output->error) output->error = errno;
  if (output->started && !output->raw && output->seekable) {
    if (fseek(output->file, 0, SEEK_SET) != 0) {
      if (!output->error) output->error = errno;
    } else {
      ENGINE_SaveWave_Header(output->file, (int)output->bytes);
      if (fflush(output->file) != 0 && !output->error) output->error = errno;
    }
  }
  /* A header that did not fit is told only by the stream's error flag. */
  if (ferror(output->file) && !output->error) output->error = EIO;
  free(output->held);
  output->held = NULL;
}

/* After a failed run, the file that it made or emptied goes, unless its name now stands for
 * another file. The standard output stays as the caller made it. */
static void RemoveOutput(const Output* output) {
  if (!output->path || !(output->created || output->started)) return;
  struct stat status;
  if (lstat(output->path, &status) == 0 && S_ISREG(status.st_mode) &&
      status.st_dev == output->device && status.st_ino == output->inode) {
    unlink(output->path);
  }
}

static void Speak(const Options* options, const char* text) {
  Output output = OpenOutput(options);
  ENGINE_SetAudioCallback(OnAudio, &output);
  const _eTypeResult result = ENGINE_InputText(text);
  FinishOutput(&output, result == kResultOk);
  if (output.path && fclose(output.file) != 0 && !output.error) output.error = errno;

  if (output.error || result != kResultOk) RemoveOutput(&output);
  if (output.error) Fail("cannot write %s: %s", options->outputPath, strerror(output.error));
  if (result != kResultOk) FailWith(result, "cannot speak the text");
}

/* ---- Pitch ----
 * --pitch is the pitch that a listener hears: at 200 the voice is an octave higher. A port-engine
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

/* The voice's median pitch on the first `most` bytes of the text, cut at a whole character. */
static double NormalPitch(const char* text, size_t most) {
  size_t length = strlen(text);
  if (length > most) {
    length = most;
    while (length > 0 && (text[length] & 0xC0) == 0x80) --length;
  }
  char* sample = strndup(text, length);
  if (!sample) Fail("out of memory");
  Output recording = {0};
  ENGINE_SetAudioCallback(OnAudio, &recording);
  const _eTypeResult result = ENGINE_InputText(sample);
  const double hz = result == kResultOk && !recording.error
                        ? MedianPitch((const short*)recording.held, recording.bytes / sizeof(short),
                                      ENGINE_GetSamplingRate())
                        : 0;
  free(recording.held);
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
static void CheckPortPitch(const Options* options, const char* voice) {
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

/* Moves the pitch of a loaded parametric voice. */
static void SetParametricPitch(const Options* options, const char* voice, const char* text) {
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

/* ---- The text and the options ---- */

static char* ReadText(const char* path) {
  FILE* file = strcmp(path, "-") ? fopen(path, "rb") : stdin;
  char* text = NULL;
  size_t capacity = 0;
  const ssize_t size = file ? getdelim(&text, &capacity, '\0', file) : -1;
  if (!file || ferror(file)) Fail("cannot read %s: %s", path, strerror(errno));
  if (size <= 0) Fail("the text in %s is empty", strcmp(path, "-") ? path : "the standard input");
  if (fgetc(file) != EOF) Fail("%s is not UTF-8 text", path);
  if (file != stdin) fclose(file);
  return text;
}

/* A whole number, with an optional sign and nothing else: blanks before it are refused as after. */
static int Percent(const char* value, const char* option, int lowest, int highest) {
  const char* digits = value + (*value == '-' || *value == '+');
  char* end;
  errno = 0;
  const long percent = strtol(value, &end, 10);
  if (*digits < '0' || *digits > '9' || *end != '\0') {
    Fail("%s takes a percentage from %d to %d, not \"%s\"", option, lowest, highest, value);
  }
  if (errno || percent < lowest || percent > highest) {
    Fail("%s takes a percentage from %d to %d, not %s", option, lowest, highest, value);
  }
  return (int)percent;
}

enum {
  kOptionStdout = 256,
  kOptionRaw,
  kOptionRate,
  kOptionPitch,
  kOptionList,
  kOptionPhonemes,
  kOptionTokens,
  kOptionNormalize,
  kOptionTags,
  kOptionBreaks,
  kOptionSentences,
};

static Analysis AnalysisOf(int option) {
  switch (option) {
    case kOptionPhonemes:
      return ENGINE_G2P;
    case kOptionTokens:
      return ENGINE_Tokenize;
    case kOptionNormalize:
      return ENGINE_Normalize;
    case kOptionTags:
      return ENGINE_PoSTag;
    case kOptionBreaks:
      return ENGINE_PhraseBreak;
    case kOptionSentences:
      return ENGINE_SentenceBreak;
    default:
      return NULL;
  }
}

static _Noreturn void FailUsage(void) {
  Fail("usage: zuv-speak [OPTION]... -o FILE [TEXT | -] (--help lists the options)");
}

static const char kShortOptions[] = ":o:f:l:v:r:h";

enum { kLongestCharacter = 4 }; /* bytes of one character in UTF-8 */

static int IsAscii(char byte) { return (unsigned char)byte < 0x80; }

/* The first byte beyond ASCII in a bundle of short options, or null. */
static const char* FirstBeyondAscii(const char* argument) {
  if (argument[0] != '-' || argument[1] == '-') return NULL;
  const char* at = argument + 1;
  while (*at && IsAscii(*at)) ++at;
  return *at ? at : NULL;
}

/* The bytes of the character that begins at `lead`: it and the continuation bytes after it. */
static int CharacterLength(const char* lead) {
  int length = 1;
  while (length < kLongestCharacter && ((unsigned char)lead[length] & 0xC0) == 0x80) ++length;
  return length;
}

/* A letter beyond ASCII takes several bytes, and getopt refuses the first of them, which is the
 * first such byte of its bundle, since getopt knows none of them. getopt is still in that bundle,
 * at `optind`, unless the byte ended it. Null when no argument holds the byte so. */
static const char* RefusedCharacter(int argc, char** argv, char byte) {
  const char* here = optind < argc ? FirstBeyondAscii(argv[optind]) : NULL;
  if (here && *here == byte && here[1] != '\0') return here;
  const char* ended = optind > 1 ? FirstBeyondAscii(argv[optind - 1]) : NULL;
  if (ended && *ended == byte && ended[1] == '\0') return ended;
  return NULL;
}

/* getopt names an unknown short option by its byte in `optopt`; the byte may stand inside a
 * bundle ("-Xo out.wav") that getopt has not yet moved past, so the character that it begins is
 * what to show, whole ("-é"). An option refused otherwise, an unknown long one ("--nope") or one
 * given a value that it takes none of ("--help=1", whose `optopt` is 'h'), is the argument just
 * passed. */
static _Noreturn void FailUnknownOption(int argc, char** argv) {
  const char byte = (char)optopt;
  if (optopt != 0 && !IsAscii(byte)) {
    const char* character = RefusedCharacter(argc, argv, byte);
    if (character)
      Fail("-%.*s is not an option; see --help", CharacterLength(character), character);
    Fail("-\\x%02X is not an option; see --help", (unsigned)(unsigned char)byte);
  }
  const int letter = optopt;
  const int isOurs = letter != ':' && strchr(kShortOptions, letter) != NULL;
  if (letter > 0 && letter <= UCHAR_MAX && !isOurs)
    Fail("-%c is not an option; see --help", letter);
  Fail("%s is not an option; see --help", argv[optind - 1]);
}

/* Fills `options` and returns the index of the first argument that is no option. */
static int ReadOptions(int argc, char** argv, Options* options) {
  static const struct option kLong[] = {
      {"output", required_argument, 0, 'o'},
      {"stdout", no_argument, 0, kOptionStdout},
      {"raw", no_argument, 0, kOptionRaw},
      {"file", required_argument, 0, 'f'},
      {"locale", required_argument, 0, 'l'},
      {"voice", required_argument, 0, 'v'},
      {"root", required_argument, 0, 'r'},
      {"rate", required_argument, 0, kOptionRate},
      {"pitch", required_argument, 0, kOptionPitch},
      {"list-voices", no_argument, 0, kOptionList},
      {"phonemes", no_argument, 0, kOptionPhonemes},
      {"tokens", no_argument, 0, kOptionTokens},
      {"normalize", no_argument, 0, kOptionNormalize},
      {"tags", no_argument, 0, kOptionTags},
      {"breaks", no_argument, 0, kOptionBreaks},
      {"sentences", no_argument, 0, kOptionSentences},
      {"help", no_argument, 0, 'h'},
      {0, 0, 0, 0},
  };
  *options = (Options){.locale = "en_US", .rate = kNeutralPercent, .pitch = kNeutralPercent};
  opterr = 0;
  /* The leading colon tells a missing value (':') from an unknown option ('?'). */
  for (int option; (option = getopt_long(argc, argv, kShortOptions, kLong, NULL)) != -1;) {
    switch (option) {
      case 'o':
        options->outputPath = optarg;
        break;
      case kOptionStdout:
        options->outputPath = "-";
        break;
      case kOptionRaw:
        options->raw = 1;
        break;
      case 'f':
        options->textPath = optarg;
        break;
      case 'l':
        options->locale = optarg;
        break;
      case 'v':
        options->voice = optarg;
        break;
      case 'r':
        options->root = optarg;
        break;
      case kOptionRate:
        options->rate = Percent(optarg, "--rate", kSlowestRate, kFastestRate);
        break;
      case kOptionPitch:
        options->pitch = Percent(optarg, "--pitch", kLowestPitch, kHighestPitch);
        break;
      case kOptionList:
        options->listVoices = 1;
        break;
      case 'h':
        CheckPrinted(fputs(kUsage, stdout) == EOF, "the help");
        exit(EXIT_SUCCESS);
      case ':':
        Fail("%s needs a value; see --help", argv[optind - 1]);
      default:
        options->analysis = AnalysisOf(option);
        if (!options->analysis) FailUnknownOption(argc, argv);
    }
  }
  if (!options->root) options->root = DefaultRoot();
  return optind;
}

int main(int argc, char** argv) {
  Options options;
  const int first = ReadOptions(argc, argv, &options);
  if (options.listVoices) {
    VoiceName voices[kMostVoices];
    CheckPrinted(PrintVoices(stdout, voices, ListVoices(options.root, voices)), "the voices");
    return EXIT_SUCCESS;
  }
  if (argc - first > 1 || (options.textPath && argc - first == 1)) FailUsage();
  if (!options.analysis && !options.outputPath) FailUsage();

  const int fromArgument = !options.textPath && argc - first == 1 && strcmp(argv[first], "-");
  char* ownText = fromArgument ? NULL : ReadText(options.textPath ? options.textPath : "-");
  const char* text = fromArgument ? argv[first] : ownText;

  /* The port engine would look for a relative folder beside the library. */
  char* root = realpath(options.root, NULL);
  if (!root) Fail("cannot read the voice folder %s: %s", options.root, strerror(errno));
  options.root = root;
  const char* voice = ChooseVoice(&options);

  if (options.analysis) {
    Analyse(&options, voice, text);
  } else {
    CheckRate(&options, voice);
    CheckPortPitch(&options, voice);
    SelectVoice(&options, voice);
    const _eTypeResult result = ENGINE_Initialize();
    if (result != kResultOk) FailWith(result, "cannot load the voice");
    SetRate(&options, voice);
    SetParametricPitch(&options, voice, text);
    Speak(&options, text);
    ENGINE_Finalize();
  }
  free(root);
  free(ownText);
  return EXIT_SUCCESS;
}
