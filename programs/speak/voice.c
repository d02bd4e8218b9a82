/*
 * Finds the voices under a root folder, settles which one speaks and hands it to the engine.
 * Folder entries are only candidates: a name that parses as a locale and a voice is listed once
 * the engine confirms that the voice is available. The choice of a default and the message for a
 * missing voice both work from that sorted list. Selecting checks the shape of the locale and the
 * voice first, since the code that splits them reads fixed positions. Failures of selection end in
 * Fail or FailWith, while the search for front-end files reports by its return value.
 */
#define _GNU_SOURCE
#include "voice.h"

#include <dirent.h>
#include <errno.h>
#include <libgen.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zuv/locale.h>

#include "fail.h"

/* Where the build tree keeps its demo voices; an installed program looks beside itself first. */
#ifndef DEFAULT_VOICE_ROOT
#define DEFAULT_VOICE_ROOT "."
#endif
#define INSTALLED_VOICES "/../share/zuv/voices"

/* The result is a static buffer or a literal, so the caller must not free it. */
const char* DefaultRoot(void) {
  static char installed[PATH_MAX + sizeof INSTALLED_VOICES];
  char self[PATH_MAX];
  /* readlink writes no terminator, so one byte is kept back for it. */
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
    /* From "zuv_en_US_f00.cfg" this reads "en", "US", "f", "00" and ".cfg"; the digits go in at
       voice + 1, over the terminator that the letter's conversion left. Four conversions are
       enough, as a folder name may have no tail. */
    if (sscanf(rest, "%2[a-z]_%2[A-Z]_%1[a-zA-Z]%2[0-9]%7s", language, country, voice, voice + 1,
               tail) < 4) {
      continue;
    }
    /* The length test turns away a voice with a single digit, such as f0. */
    if (strlen(voice) != 3 || (tail[0] && strcmp(tail, ".cfg") != 0 && strcmp(tail, ".am") != 0)) {
      continue;
    }
    snprintf(name->locale, sizeof name->locale, "%s_%s", language, country);
    snprintf(name->voice, sizeof name->voice, "%s", voice);
    return 1;
  }
  return 0;
}

/* A locale such as en_US as the library takes it: its language and its country. */
typedef struct {
  char language[3], country[3];
} LocaleParts;

static LocaleParts SplitLocale(const char* locale) {
  return (LocaleParts){{locale[0], locale[1], '\0'}, {locale[3], locale[4], '\0'}};
}

static int Available(const char* root, const char* locale, const char* voice) {
  const LocaleParts parts = SplitLocale(locale);
  const char kind[] = {voice[0], '\0'};
  return ENGINE_CheckVoiceAvailable(kModePlain, root, 0, parts.language, parts.country, kind,
                                    (unsigned)atoi(voice + 1)) == kResultOk;
}

static int CompareVoices(const void* a, const void* b) {
  const VoiceName *left = a, *right = b;
  const int byLocale = strcmp(left->locale, right->locale);
  return byLocale ? byLocale : strcmp(left->voice, right->voice);
}

/* `voices` needs room for kMostVoices entries. Reading stops once it is full, before the sort, so
   in a larger folder the order of the directory decides which are kept. */
size_t ListVoices(const char* root, VoiceName* voices) {
  DIR* folder = opendir(root);
  if (!folder) Fail("cannot read the voice folder %s: %s", root, strerror(errno));
  size_t count = 0;
  for (struct dirent* entry; (entry = readdir(folder)) && count < kMostVoices;) {
    VoiceName name;
    if (!ParseVoiceName(entry->d_name, &name)) continue;
    int known = 0;
    /* Several entries can name one voice, such as its .cfg and its .am file; it is listed once. */
    for (size_t i = 0; i < count && !known; ++i) known = !CompareVoices(&voices[i], &name);
    if (!known && Available(root, name.locale, name.voice)) voices[count++] = name;
  }
  closedir(folder);
  qsort(voices, count, sizeof *voices, CompareVoices);
  return count;
}

int PrintVoices(FILE* stream, const VoiceName* voices, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (fprintf(stream, "%s %s\n", voices[i].locale, voices[i].voice) < 0) return -1;
  }
  return 0;
}

/* Says why no voice of `locale` can be had, and which the folder holds, a line for each after the
 * message's own. */
static _Noreturn void FailNoVoice(const Options* options) {
  VoiceName voices[kMostVoices];
  const size_t count = ListVoices(options->root, voices);
  char* listed = NULL;
  size_t size = 0;
  FILE* listing = open_memstream(&listed, &size);
  if (listing) {
    PrintVoices(listing, voices, count);
    /* The text and its size are only dependable once the stream is flushed or closed. */
    fclose(listing);
  }
  /* Fail ends the last line. */
  const char* list = listed ? listed : "";
  /* Leaves out the final newline: "en_US f00\n" has 10 characters and 9 are printed. An empty list
     gives 0. */
  const int length = (int)strlen(list) - (list[0] != '\0');
  const char* holds = count ? "It holds:\n" : "It holds no voices.";
  if (LOCALE_GetTTSLanguage(options->locale) == kLanguageUnsupported) {
    Fail("%s is not a locale that libzuv knows. %s%.*s", options->locale, holds, length, list);
  }
  Fail("there is no voice%s%s of %s in %s. %s%.*s", options->voice ? " " : "",
       options->voice ? options->voice : "", options->locale, options->root, holds, length, list);
}

const char* ChooseVoice(const Options* options) {
  if (options->voice) return options->voice;
  /* Static, because the name returned points into it. */
  static VoiceName voices[kMostVoices];
  const size_t count = ListVoices(options->root, voices);
  for (size_t i = 0; i < count; ++i) {
    if (!strcmp(voices[i].locale, options->locale)) return voices[i].voice;
  }
  FailNoVoice(options);
}

void SelectVoice(const Options* options, const char* voice) {
  unsigned speaker;
  char extra;
  if (strlen(options->locale) != 5 || options->locale[2] != '_') {
    Fail("%s is not a locale like en_US", options->locale);
  }
  /* The skipped letter is not counted, so 1 means a number with nothing after it: "f001" also
     fills `extra` and gives 2. */
  if (sscanf(voice, "%*1[a-zA-Z]%2u%c", &speaker, &extra) != 1 || strlen(voice) != 3) {
    Fail("%s is not a voice name like f00", voice);
  }
  if (!Available(options->root, options->locale, voice)) FailNoVoice(options);

  const LocaleParts parts = SplitLocale(options->locale);
  const char kind[] = {voice[0], '\0'};
  const _eTypeResult result =
      ENGINE_SetVoice(kModePlain, options->root, 0, parts.language, parts.country, kind, speaker);
  if (result != kResultOk) FailWith(result, "cannot select the voice");
}
int FindFrontEndFiles(const char* root, const char* locale, const char* voice, char cfg[PATH_MAX],
                      char lng[PATH_MAX]) {
  /* Each pair is tried with the same root, locale and voice. In the first, the .lng name leaves
     the voice out, so the voices of a locale share that file. */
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
    /* Both files must come from one layout; a lone cfg moves the search on. When none fits, the
       buffers still hold the last paths tried. */
    if (access(cfg, R_OK) == 0 && access(lng, R_OK) == 0) return 1;
  }
  return 0;
}

/* Only the first letter decides, and only in lower case: f00 gives 1, l01 gives 0. */
int IsParametric(const char* voice) { return voice[0] == 'f' || voice[0] == 'm'; }
