/* zuv-speak: speaks a text into a WAV file or a pipe, or prints how the front end reads it. */
#define _XOPEN_SOURCE 700
#define _DEFAULT_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <getopt.h>
#include <libgen.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <zuv/engine.h>
#include <zuv/locale.h>
#include <zuv/result_names.h>

/* Where the build tree keeps its demo voices; an installed program looks beside itself first. */
#ifndef DEFAULT_VOICE_ROOT
#define DEFAULT_VOICE_ROOT "."
#endif
#define INSTALLED_VOICES "/../share/zuv/voices"

enum { kMostVoices = 256, kNeutralPercent = 100 };
/* What --rate and --pitch take. */
enum { kSlowestRate = 25, kFastestRate = 400, kLowestPitch = 25, kHighestPitch = 400 };

static const char kUsage[] =
    "usage: zuv-speak [OPTION]... -o FILE [TEXT | -]\n"
    "       zuv-speak [OPTION]... --phonemes [TEXT | -]   (or another that prints)\n"
    "       zuv-speak [-r DIR] --list-voices\n"
    "Speaks TEXT (or the standard input, when TEXT is - or missing) with a voice\n"
    "of libzuv.\n"
    "\n"
    "  -o, --output FILE   write a WAV file; - writes it to the standard output.\n"
    "                      FILE is replaced by a new file, with its owner, group,\n"
    "                      mode and attributes, when the whole text is spoken,\n"
    "                      and is left as it was if that fails or is interrupted;\n"
    "                      another hard link to FILE keeps the old audio. A link\n"
    "                      keeps pointing where it did; a FIFO or a device is\n"
    "                      written in place, and an open descriptor (/dev/stdout,\n"
    "                      /dev/fd/N) as --stdout writes\n"
    "      --stdout        the same as -o -\n"
    "      --raw           write bare 16-bit samples instead of WAV\n"
    "  -f, --file FILE     read the text from FILE\n"
    "  -l, --locale LOCALE the language, such as en_US (the default)\n"
    "  -v, --voice NAME    the voice, such as f00 (the default) or l01\n"
    "  -r, --root DIR      the folder of voices (the default: the installed demos)\n"
    "      --rate PERCENT  speaking rate as heard, 100 is normal, 200 twice as fast\n"
    "                      (25 to 400; some voices reach less of it, and say so)\n"
    "      --pitch PERCENT pitch as heard, 100 is normal and 200 an octave higher\n"
    "                      (25 to 400; f00 reaches about 35 to 230 and l01 40 to 400,\n"
    "                      and a voice says what it reaches); a parametric voice\n"
    "                      such as f00 measures its pitch on the start of the text,\n"
    "                      or on numbers where that holds nothing voiced\n"
    "      --list-voices   list the voices in the folder, by locale and voice code\n"
    "      --phonemes      print the phonemes of each word instead of speaking\n"
    "      --tokens, --normalize, --tags, --breaks, --sentences\n"
    "                      print the tokens, the words as spoken, their parts of\n"
    "                      speech, the phrase breaks or the sentences instead of\n"
    "                      speaking\n"
    "  -h, --help          print this and exit\n"
    "\n"
    "WAV to a pipe, a FIFO or a file opened for appending (>>) is written as it is\n"
    "made, and its header gives both sizes as 0xFFFFFFFF, the length unknown:\n"
    "readers read it to its end (sox warns of a premature end, and reads it all).\n"
    "A file that can be rewritten gets its true sizes. A WAV holds at most 2 GiB\n"
    "of audio; --raw has no such limit.\n"
    "\n"
    "The new file is made beside FILE as .FILE.XXXXXX, and removed when a signal\n"
    "ends the run; SIGKILL cannot be caught, so a run that it ends may leave it.\n";

typedef char* (*Analysis)(IEngine* engine, const char* text);

typedef struct {
  const char *root, *locale, *voice, *outputPath, *textPath;
  const char* outputOption; /* as --help names it */
  int raw, listVoices, rate, pitch;
  Analysis analysis;
  const char* analysisName; /* the long option, without its dashes */
} Options;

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

/* The length of the longest start of `text` that holds at most `most` bytes and ends at a whole
 * UTF-8 character. */
static size_t WholeCharacters(const char* text, size_t most) {
  size_t length = strlen(text);
  if (length <= most) return length;
  length = most;
  while (length > 0 && (text[length] & 0xC0) == 0x80) --length;
  return length;
}

/* The folder that holds `path`: "." for a bare name, "/" for a name at the root. */
static void FolderOf(const char* path, char folder[PATH_MAX]) {
  const char* slash = strrchr(path, '/');
  if (!slash) {
    snprintf(folder, PATH_MAX, ".");
    return;
  }
  snprintf(folder, PATH_MAX, "%.*s", slash > path ? (int)(slash - path) : 1, path);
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

/* Fails unless what the program printed reached the standard output whole. */
static void CheckPrinted(int failed) {
  if (failed || fflush(stdout) != 0) Fail("cannot write the standard output: %s", strerror(errno));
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
  if (!written || fflush(stdout) != 0)
    Fail("cannot write the standard output: %s", strerror(errno));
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

/* ---- The new file ----
 * A file named by -o is written as a new file beside it, which is renamed over it only when the
 * whole text was spoken: a run that fails or is interrupted leaves what was there. */

/* The new file's name, while it exists. Set with the signals that remove it blocked. */
static char gNewFile[PATH_MAX];
static volatile sig_atomic_t gNewFileMade;

/* The signals whose default action ends the program, besides the real-time ones: each that is at
 * its default when the new file is made removes the new file first. One that the caller ignores
 * stays ignored, as under nohup, and one that already has a handler (a sanitizer's, say) keeps it.
 * SIGKILL cannot be caught, so a killed run may leave the new file behind. */
static const int kEndingSignals[] = {
    SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS,
};
enum { kEndingSignalCount = sizeof kEndingSignals / sizeof *kEndingSignals };

/* Those that were at their default and now remove the new file. */
static sigset_t gCaught;

static void RemoveNewFile(void) {
  if (gNewFileMade) unlink(gNewFile);
  gNewFileMade = 0;
}

/* Removes the new file, then lets the signal end the program as it would have, so that the exit
 * status still tells it. Only async-signal-safe calls. */
static void OnEndingSignal(int number) {
  if (gNewFileMade) unlink(gNewFile);
  struct sigaction defaults = {.sa_handler = SIG_DFL};
  sigemptyset(&defaults.sa_mask);
  sigaction(number, &defaults, NULL);
  raise(number); /* delivered when the handler returns */
}

static int IsAtDefault(int number) {
  struct sigaction before;
  return sigaction(number, NULL, &before) == 0 && !(before.sa_flags & SA_SIGINFO) &&
         before.sa_handler == SIG_DFL;
}

static void CatchIfAtDefault(int number) {
  if (IsAtDefault(number)) sigaddset(&gCaught, number);
}

/* Each handler runs with all of them blocked, so that one signal's removal is not cut short by
 * another's default action. */
static void CatchEndingSignals(void) {
  sigemptyset(&gCaught);
  for (int i = 0; i < kEndingSignalCount; ++i) CatchIfAtDefault(kEndingSignals[i]);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) CatchIfAtDefault(number);
  const struct sigaction action = {.sa_handler = OnEndingSignal, .sa_mask = gCaught};
  for (int number = 1; number <= SIGRTMAX; ++number) {
    if (sigismember(&gCaught, number) == 1) sigaction(number, &action, NULL);
  }
  atexit(RemoveNewFile);
}

static sigset_t BlockEndingSignals(void) {
  sigset_t before;
  sigprocmask(SIG_BLOCK, &gCaught, &before);
  return before;
}

static void Unblock(const sigset_t* before) { sigprocmask(SIG_SETMASK, before, NULL); }

/* The mode of a new file: 0666 less the umask, as open gives it. */
static mode_t NewFileMode(void) {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

/* Copies the extended attributes of `file`, its access control list among them, to the new file.
 * One that the file system or the process does not allow to be set is passed over. */
static void CopyAttributes(const char* file, int descriptor) {
  const ssize_t size = listxattr(file, NULL, 0);
  char* names = size > 0 ? malloc((size_t)size) : NULL;
  const ssize_t listed = names ? listxattr(file, names, (size_t)size) : -1;
  for (const char* name = names; listed > 0 && name < names + listed; name += strlen(name) + 1) {
    const ssize_t length = getxattr(file, name, NULL, 0);
    char* value = length >= 0 ? malloc(length > 0 ? (size_t)length : 1) : NULL;
    if (value && getxattr(file, name, value, (size_t)length) == length) {
      fsetxattr(descriptor, name, value, (size_t)length, 0);
    }
    free(value);
  }
  free(names);
}

/* Gives the new file what `file`, which it replaces, had: its owner and group where the process
 * may set them (an ordinary user may still keep a group that it is in), as an editor that writes
 * a new file does, its extended attributes, and then its mode, since a change of owner clears
 * set-id bits. 0, or -1 with errno set. */
static int TakeOver(int descriptor, const char* file, const struct stat* replaced) {
  const int owned = fchown(descriptor, replaced->st_uid, replaced->st_gid) == 0 ||
                    fchown(descriptor, (uid_t)-1, replaced->st_gid) == 0;
  (void)owned; /* refused, the new file stays the process's own */
  CopyAttributes(file, descriptor);
  return fchmod(descriptor, replaced->st_mode & 07777);
}

/* The hidden name adds a dot before the name and kNewFileEnd, which mkstemp fills, after it. */
static const char kNewFileEnd[] = ".XXXXXX";
enum { kNewFileAdds = 1 + (sizeof kNewFileEnd - 1) };

/* How much of `name` the new file's name keeps: all of it, unless that would pass the folder's
 * limit on one name, where it is cut at a whole character. */
static int NameKept(const char* target, const char* name) {
  char where[PATH_MAX];
  FolderOf(target, where);
  const long limit = pathconf(where, _PC_NAME_MAX);
  const long room = (limit > 0 ? limit : NAME_MAX) - kNewFileAdds;
  return (int)WholeCharacters(name, room > 0 ? (size_t)room : 0);
}

/* Makes the new file beside `target`, hidden, with a name of its own, or returns -1 with errno set.
 * It takes over from `replaced`, the file that it goes over, or gets the mode of a new file when
 * that is null. */
static int MakeNewFile(const char* target, const struct stat* replaced) {
  const char* slash = strrchr(target, '/');
  const int folder = slash ? (int)(slash - target + 1) : 0;
  const char* name = target + folder;
  const int length = snprintf(gNewFile, sizeof gNewFile, "%.*s.%.*s%s", folder, target,
                              NameKept(target, name), name, kNewFileEnd);
  if (length < 0 || (size_t)length >= sizeof gNewFile) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const sigset_t before = BlockEndingSignals();
  const int descriptor = mkstemp(gNewFile);
  gNewFileMade = descriptor >= 0;
  Unblock(&before);
  if (descriptor < 0) return -1;
  if ((replaced ? TakeOver(descriptor, target, replaced) : fchmod(descriptor, NewFileMode())) !=
      0) {
    const int error = errno;
    close(descriptor);
    RemoveNewFile();
    errno = error;
    return -1;
  }
  return descriptor;
}

/* Puts the new file in the place of `target`; 0, or -1 with errno set. */
static int RenameNewFile(const char* target) {
  const sigset_t before = BlockEndingSignals();
  const int renamed = rename(gNewFile, target);
  if (renamed == 0) gNewFileMade = 0;
  Unblock(&before);
  return renamed;
}

/* ---- Where the speech goes ---- */

/* What -o names. A symbolic link keeps pointing where it did: the file that it names is replaced.
 * What is no regular file (a FIFO, a device) is written where it is, and so is a name that /proc
 * gives to an open descriptor. One of the program's own (/dev/stdout is /proc/self/fd/1) is
 * written through that descriptor, as --stdout writes its standard output: a file opened for
 * appending keeps what it held, and one written after a prefix gets the WAV where it stands. */
typedef struct {
  char path[PATH_MAX]; /* the file that the links end at, which need not exist */
  int exists;
  struct stat status; /* of the file, when it exists */
  int inPlace;
  int duplicate; /* of the program's own descriptor that the name gives, or kNoDescriptor */
} Target;

enum { kNoDescriptor = -1 };
/* As many links as the kernel follows in one path. */
enum { kMostLinks = 40 };

static int IsDescriptorName(const char* link) {
  struct stat proc, status;
  return lstat("/proc/self", &proc) == 0 && lstat(link, &status) == 0 &&
         status.st_dev == proc.st_dev;
}

static int SameFile(const struct stat* a, const struct stat* b) {
  return a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

/* Whether `folder` is where /proc lists the program's own descriptors; /dev/fd leads there. */
static int IsOwnDescriptorFolder(const char* folder) {
  static const char* const kOwnFolders[] = {"/proc/self/fd", "/proc/thread-self/fd"};
  struct stat status, own;
  if (stat(folder, &status) != 0) return 0;
  for (size_t i = 0; i < sizeof kOwnFolders / sizeof *kOwnFolders; ++i) {
    if (stat(kOwnFolders[i], &own) == 0 && SameFile(&status, &own)) return 1;
  }
  return 0;
}

/* The number N of a descriptor name such as /dev/fd/N that is one of the program's own, or
 * kNoDescriptor; another process's /proc/PID/fd/N is not. */
static int OwnDescriptor(const char* link) {
  const char* slash = strrchr(link, '/');
  const char* number = slash ? slash + 1 : link;
  char folder[PATH_MAX];
  FolderOf(link, folder);
  char* end;
  errno = 0;
  const long descriptor = strtol(number, &end, 10);
  if (*number < '0' || *number > '9' || *end || errno || descriptor > INT_MAX) return kNoDescriptor;
  return IsOwnDescriptorFolder(folder) ? (int)descriptor : kNoDescriptor;
}

/* A duplicate of the descriptor that `target->path` names, if it is one of the program's own:
 * it shares the offset and the flags of the one handed over, and closing it leaves that open. */
static void HoldOwnDescriptor(Target* target, const char* path) {
  const int number = OwnDescriptor(target->path);
  if (number == kNoDescriptor) return;
  target->duplicate = fcntl(number, F_DUPFD_CLOEXEC, 0);
  const int flags = target->duplicate >= 0 ? fcntl(target->duplicate, F_GETFL) : -1;
  if (flags < 0) Fail("cannot write %s: %s", path, strerror(errno));
  if ((flags & O_ACCMODE) == O_RDONLY) Fail("cannot write %s: %s", path, strerror(EBADF));
}

/* Follows the links of `target->path` in place; 0, or -1 with errno set. */
static int FollowLinks(Target* target) {
  for (int links = 0;; ++links) {
    char content[PATH_MAX];
    const ssize_t length = readlink(target->path, content, sizeof content);
    if (length < 0) return 0; /* no link, or nothing there: this is the file */
    if (IsDescriptorName(target->path)) {
      target->inPlace = 1;
      return 0;
    }
    if (links == kMostLinks || (size_t)length == sizeof content) {
      errno = links == kMostLinks ? ELOOP : ENAMETOOLONG;
      return -1;
    }
    content[length] = '\0';
    /* A relative link is read in the folder that holds it. */
    char* slash = strrchr(target->path, '/');
    const size_t folder = content[0] == '/' || !slash ? 0 : (size_t)(slash - target->path + 1);
    if (folder + (size_t)length >= sizeof target->path) {
      errno = ENAMETOOLONG;
      return -1;
    }
    memcpy(target->path + folder, content, (size_t)length + 1);
  }
}

/* A file that the user may not write is refused and kept, as the shell's > refuses it, though the
 * folder would let a new file take its place. Opening it for writing asks the kernel, ACLs and a
 * read-only mount included, and leaves it as it was. */
static void CheckWritable(const char* file, const char* path) {
  const int descriptor = open(file, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) Fail("cannot write %s: %s", path, strerror(errno));
  close(descriptor);
}

/* Where -o points, settled before anything else is done. */
static Target Locate(const char* path) {
  Target target = {.duplicate = kNoDescriptor};
  /* As the shell's > '' is, the empty name is no file. */
  if (!path[0]) Fail("cannot write \"\": %s", strerror(ENOENT));
  if (strlen(path) >= sizeof target.path) Fail("cannot write %s: %s", path, strerror(ENAMETOOLONG));
  snprintf(target.path, sizeof target.path, "%s", path);
  if (FollowLinks(&target) != 0) Fail("cannot write %s: %s", path, strerror(errno));
  if (target.inPlace) {
    HoldOwnDescriptor(&target, path);
    return target;
  }
  if (stat(target.path, &target.status) == 0) {
    target.exists = 1;
    target.inPlace = !S_ISREG(target.status.st_mode);
    if (!target.inPlace) CheckWritable(target.path, path);
  } else if (errno != ENOENT) {
    Fail("cannot write %s: %s", path, strerror(errno));
  }
  return target;
}

/* ---- Speech ---- */

/* The longest audio whose size a WAV header can give, as the library writes one. */
enum { kLongestAudio = 0x7fffff00 };
/* A 44-byte header; a stream whose length is not known gives both of its sizes as 0xFFFFFFFF, as
 * stream writers of WAV do, and a reader reads it to its end. */
enum { kWaveHeaderBytes = 44, kRiffSizeAt = 4, kDataSizeAt = 40, kSizeBytes = 4 };
enum { kUnknownLength = -1 };

typedef struct {
  FILE* file;
  const char* name;        /* as messages call it */
  char replaces[PATH_MAX]; /* the file that the new one goes over when done, or "" */
  int raw;
  int emptiedFirst; /* a regular file written in place: emptied when the first samples come */
  int rewritable;   /* the header can be written again at `start` with the true sizes */
  off_t start;
  int started; /* the first samples came, and a WAV got its header */
  long bytes;
  int error; /* an errno, or 0 */
  int full;  /* the audio outgrew what a WAV can give the size of */
} Output;

static void MakeWaveHeader(unsigned char header[kWaveHeaderBytes], long bytes) {
  ENGINE_SetWaveHeader(header, bytes == kUnknownLength ? 0 : (int)bytes);
  if (bytes != kUnknownLength) return;
  memset(header + kRiffSizeAt, 0xFF, kSizeBytes);
  memset(header + kDataSizeAt, 0xFF, kSizeBytes);
}

/* What was there keeps what it held until the first samples come, so a text that cannot be
 * spoken leaves it as it was. The header says the length is unknown until it is known. */
static void StartOutput(Output* output) {
  if (output->started) return;
  output->started = 1;
  if (output->emptiedFirst && ftruncate(fileno(output->file), 0) != 0) {
    output->error = errno;
    return;
  }
  if (output->raw) return;
  unsigned char header[kWaveHeaderBytes];
  MakeWaveHeader(header, kUnknownLength);
  if (fwrite(header, sizeof header, 1, output->file) != 1) output->error = errno;
}

static void OnAudio(const char* pcm, int bytes, int textBegin, int textLength, const char* text,
                    _eTypeResult result, void* user) {
  (void)textBegin, (void)textLength, (void)text, (void)result;
  Output* output = user;
  if (bytes <= 0 || output->error || output->full) return;
  StartOutput(output);
  if (!output->error && !output->raw && bytes > kLongestAudio - output->bytes) output->full = 1;
  if (!output->error && !output->full && fwrite(pcm, (size_t)bytes, 1, output->file) != 1) {
    output->error = errno;
  }
  if (output->error || output->full) {
    ENGINE_Stop();
  } else {
    output->bytes += bytes;
  }
}

/* A file opened for appending takes every write at its end, whatever the offset, so it is written
 * as a pipe is; anything that can seek gets its header rewritten where the WAV began. */
static void FindWhereItCanRewrite(Output* output) {
  const int descriptor = fileno(output->file);
  const int flags = fcntl(descriptor, F_GETFL);
  output->start = lseek(descriptor, 0, SEEK_CUR);
  output->rewritable = flags >= 0 && !(flags & O_APPEND) && output->start >= 0;
}

static void OpenInPlace(Output* output, const char* path) {
  const int descriptor = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  struct stat status;
  output->file = descriptor >= 0 ? fdopen(descriptor, "wb") : NULL;
  if (!output->file || fstat(descriptor, &status) != 0) {
    Fail("cannot write %s: %s", path, strerror(errno));
  }
  output->emptiedFirst = S_ISREG(status.st_mode);
}

/* Whether a file that may be written stands in a folder where no new file may be made. */
static int MayOnlyBeWrittenInPlace(const Target* target, int error) {
  return target->exists && (error == EACCES || error == EPERM);
}

/* Whether the folder would refuse to let a new file take the place of `target`: in a sticky folder
 * such as /tmp only the owners of the file and of the folder may rename over it, and root. */
static int RenameWouldBeRefused(const Target* target) {
  char folder[PATH_MAX];
  FolderOf(target->path, folder);
  struct stat status;
  const uid_t self = geteuid();
  return target->exists && stat(folder, &status) == 0 && (status.st_mode & S_ISVTX) && self != 0 &&
         self != status.st_uid && self != target->status.st_uid;
}

static void OpenNewFile(Output* output, const Target* target, const char* path) {
  if (RenameWouldBeRefused(target)) {
    OpenInPlace(output, path);
    return;
  }
  CatchEndingSignals();
  const int descriptor = MakeNewFile(target->path, target->exists ? &target->status : NULL);
  output->file = descriptor >= 0 ? fdopen(descriptor, "wb") : NULL;
  if (!output->file) {
    /* As the shell's > writes it, and as it was written before new files came: a failed run
     * then leaves it as it was only until the first samples come. */
    if (MayOnlyBeWrittenInPlace(target, errno)) {
      OpenInPlace(output, path);
      return;
    }
    if (target->exists) {
      Fail("cannot replace %s, since no new file can be made beside it: %s", path, strerror(errno));
    }
    Fail("cannot write %s: %s", path, strerror(errno));
  }
  snprintf(output->replaces, sizeof output->replaces, "%s", target->path);
}

static int WritesToStandardOutput(const Options* options) {
  return !strcmp(options->outputPath, "-");
}

/* Opens the output at `target`, which Locate gave, or fails. */
static Output OpenOutput(const Options* options, const Target* target) {
  Output output = {.file = stdout, .name = "the standard output", .raw = options->raw};
  const char* path = options->outputPath;
  if (!WritesToStandardOutput(options)) {
    output.name = path;
    if (target->duplicate != kNoDescriptor) {
      output.file = fdopen(target->duplicate, "wb");
      if (!output.file) Fail("cannot write %s: %s", path, strerror(errno));
    } else if (target->inPlace) {
      OpenInPlace(&output, path);
    } else {
      OpenNewFile(&output, target, path);
    }
  }
  FindWhereItCanRewrite(&output);
  return output;
}

/* Gives a text with no samples its header too, and a WAV that can be rewritten its true sizes.
 * The offset stays at the end of what was written. */
static void FinishOutput(Output* output, int spoken) {
  if (spoken && !output->error && !output->full) StartOutput(output);
  if (fflush(output->file) != 0 && !output->error) output->error = errno;
  if (output->started && !output->raw && output->rewritable && !output->error) {
    unsigned char header[kWaveHeaderBytes];
    MakeWaveHeader(header, output->bytes);
    if (pwrite(fileno(output->file), header, sizeof header, output->start) != sizeof header) {
      output->error = errno ? errno : EIO;
    }
  }
  /* A write that failed in the stream's buffer is told only by its error flag. */
  if (ferror(output->file) && !output->error) output->error = EIO;
}

/* Closes a file that the program opened. The new file goes over what -o named when the text was
 * spoken whole, on the disk first; otherwise it goes. */
static void CloseOutput(Output* output, int spoken) {
  if (output->file == stdout) return;
  const int keep = spoken && !output->error && !output->full;
  if (keep && output->replaces[0] && fsync(fileno(output->file)) != 0) output->error = errno;
  if (fclose(output->file) != 0 && !output->error) output->error = errno;
  if (!output->replaces[0]) return;
  if (keep && !output->error && RenameNewFile(output->replaces) != 0) output->error = errno;
  RemoveNewFile();
}

static void Speak(const Options* options, const Target* target, const char* text) {
  Output output = OpenOutput(options, target);
  ENGINE_SetAudioCallback(OnAudio, &output);
  const _eTypeResult result = ENGINE_InputText(text);
  FinishOutput(&output, result == kResultOk);
  CloseOutput(&output, result == kResultOk);

  if (output.full) {
    Fail("cannot write %s: WAV cannot hold more than 2 GiB of audio; --raw can", output.name);
  }
  if (output.error) Fail("cannot write %s: %s", output.name, strerror(output.error));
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

/* The text ends at its first NUL byte, so one with more after it is refused; one at the end is not
 * read. */
static char* ReadText(const char* path) {
  const int isStandard = !strcmp(path, "-");
  const char* name = isStandard ? "the standard input" : path;
  FILE* file = isStandard ? stdin : fopen(path, "rb");
  char* text = NULL;
  size_t capacity = 0;
  const ssize_t size = file ? getdelim(&text, &capacity, '\0', file) : -1;
  if (!file || ferror(file)) Fail("cannot read %s: %s", name, strerror(errno));
  if (size <= 0) Fail("the text in %s is empty", name);
  if (fgetc(file) != EOF) {
    Fail("%s holds a NUL byte at offset %zd, which would end the text there", name, size - 1);
  }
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
enum { kShortOption = -1 }; /* the index of no long option */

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

/* What an analysis prints goes to the standard output, never into a file named for speech. */
static void CheckAnalysisOutput(const Options* options) {
  if (options->analysis && (options->outputPath || options->raw)) {
    Fail("--%s prints to the standard output, and takes no %s", options->analysisName,
         options->outputPath ? options->outputOption : "--raw");
  }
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
  /* The leading colon tells a missing value (':') from an unknown option ('?'). getopt_long sets
   * `longOption` only for an option written long. */
  for (int option, longOption = kShortOption;
       (option = getopt_long(argc, argv, kShortOptions, kLong, &longOption)) != -1;
       longOption = kShortOption) {
    switch (option) {
      case 'o':
        options->outputPath = optarg;
        options->outputOption = longOption == kShortOption ? "-o" : "--output";
        break;
      case kOptionStdout:
        options->outputPath = "-";
        options->outputOption = "--stdout";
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
        CheckPrinted(fputs(kUsage, stdout) == EOF);
        exit(EXIT_SUCCESS);
      case ':':
        Fail("%s needs a value; see --help", argv[optind - 1]);
      default:
        options->analysis = AnalysisOf(option);
        if (!options->analysis) FailUnknownOption(argc, argv);
        options->analysisName = kLong[longOption].name;
    }
  }
  CheckAnalysisOutput(options);
  if (!options->root) options->root = DefaultRoot();
  return optind;
}

int main(int argc, char** argv) {
  Options options;
  const int first = ReadOptions(argc, argv, &options);
  if (options.listVoices) {
    VoiceName voices[kMostVoices];
    const size_t count = ListVoices(options.root, voices);
    if (!count) Fail("there are no voices in %s", options.root);
    CheckPrinted(PrintVoices(stdout, voices, count));
    return EXIT_SUCCESS;
  }
  if (argc - first > 1 || (options.textPath && argc - first == 1)) FailUsage();
  if (!options.analysis && !options.outputPath) FailUsage();
  /* Where speech goes is settled first: a descriptor that -o names is then still the one that the
   * caller handed over, before the voice opens files of its own, and a file that may not be
   * written is refused before any work is done. */
  Target target = {.duplicate = kNoDescriptor};
  if (!options.analysis && !WritesToStandardOutput(&options)) target = Locate(options.outputPath);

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
    Speak(&options, &target, text);
    ENGINE_Finalize();
  }
  free(root);
  free(ownText);
  return EXIT_SUCCESS;
}
