/* zuv-speak: speaks a US English text into a WAV file. */
#define _XOPEN_SOURCE 700

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <zuv/engine.h>

#ifndef DEFAULT_VOICE_ROOT
#define DEFAULT_VOICE_ROOT "."
#endif

/* The most that a WAV header can announce. It stands there until the real size is known. */
enum { kLongestAudio = 0x7fffff00 };

typedef struct {
  FILE* file;
  int bytes;
  int error; /* an errno, or 0 */
} Output;

static _Noreturn void Fail(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  fputs("zuv-speak: ", stderr);
  vfprintf(stderr, format, arguments);
  fputc('\n', stderr);
  va_end(arguments);
  exit(EXIT_FAILURE);
}

static char* ReadText(const char* path) {
  FILE* file = fopen(path, "rb");
  char* text = NULL;
  size_t capacity = 0;
  const ssize_t size = file ? getdelim(&text, &capacity, '\0', file) : -1;
  if (!file || ferror(file)) Fail("cannot read %s: %s", path, strerror(errno));
  if (size <= 0) Fail("%s is empty", path);
  if (fgetc(file) != EOF) Fail("%s is not UTF-8 text", path);
  fclose(file);
  return text;
}

/* A voice's name is a letter for its kind and a speaker's number, such as "f00". */
static void LoadVoice(const char* root, const char* name) {
  const char kind[] = {name[0], '\0'};
  unsigned speaker;
  char extra;
  if (sscanf(name, "%*c%2u%c", &speaker, &extra) != 1)
    Fail("%s is not a voice name like f00", name);

  /* The port engine would look for a relative folder beside the library. */
  char* folder = realpath(root, NULL);
  if (ENGINE_SetVoice(kModePlain, folder, 0, "en", "US", kind, speaker) != kResultOk) {
    Fail("there is no voice %s in %s", name, root);
  }
  free(folder);
  const _eTypeResult result = ENGINE_Initialize();
  if (result != kResultOk) Fail("cannot load voice %s (result %u)", name, result);
}

static void OnAudio(const char* pcm, int bytes, int textBegin, int textLength, const char* text,
                    _eTypeResult result, void* user) {
  (void)textBegin, (void)textLength, (void)text, (void)result;
  Output* output = user;
  if (bytes > kLongestAudio - output->bytes) {
    output->error = EFBIG;
  } else if (bytes > 0 && fwrite(pcm, bytes, 1, output->file) != 1) {
    output->error = errno;
  } else {
    output->bytes += bytes;
  }
  if (output->error) ENGINE_Stop();
}

static void Speak(const char* text, const char* path) {
  Output output = {fopen(path, "wb"), 0, 0};
  if (!output.file) Fail("cannot write %s: %s", path, strerror(errno));
  ENGINE_SaveWave_Header(output.file, kLongestAudio);

  ENGINE_SetAudioCallback(OnAudio, &output);
  const _eTypeResult result = ENGINE_InputText(text);

  if (fflush(output.file) != 0) output.error = errno;
  if (fseek(output.file, 0, SEEK_SET) == 0) ENGINE_SaveWave_Header(output.file, output.bytes);
  if (fclose(output.file) != 0) output.error = errno;
  if (output.error) Fail("cannot write %s: %s", path, strerror(output.error));
  if (result == kResultEmptyText) Fail("the text is empty");
  if (result == kResultInvalidUtf8) Fail("the text is not UTF-8");
  if (result != kResultOk) Fail("cannot speak the text (result %u)", result);
}

int main(int argc, char** argv) {
  const char *root = DEFAULT_VOICE_ROOT, *voice = "f00", *wavePath = NULL, *textPath = NULL;
  int option;
  while ((option = getopt(argc, argv, ":r:v:o:f:")) != -1 && option != '?' && option != ':') {
    if (option == 'r') root = optarg;
    if (option == 'v') voice = optarg;
    if (option == 'o') wavePath = optarg;
    if (option == 'f') textPath = optarg;
  }
  if (option != -1 || !wavePath || argc - optind != (textPath ? 0 : 1)) {
    Fail("usage: zuv-speak [-r VOICE_ROOT] [-v f00] -o OUT.wav (TEXT | -f FILE)");
  }

  char* fileText = textPath ? ReadText(textPath) : NULL;
  LoadVoice(root, voice);
  Speak(fileText ? fileText : argv[optind], wavePath);
  ENGINE_Finalize();
  free(fileText);
  return EXIT_SUCCESS;
}
