/* zuv-speak: speaks a text into a WAV file or a pipe, or prints how the front end reads it. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zuv/engine.h>

#include "fail.h"
#include "options.h"
#include "output.h"
#include "pace.h"
#include "pitch.h"
#include "target.h"
#include "voice.h"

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

int main(int argc, char** argv) {
  Options options;
  const int first = ReadOptions(argc, argv, &options);
  if (!options.root) options.root = DefaultRoot();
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
   * caller handed over, before the voice opens files of its own, and an output that cannot be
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
