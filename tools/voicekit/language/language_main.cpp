// Compiles a folder of language sources into a language data file.
#include <cstdio>
#include <exception>

#include "voicekit/common/files.h"
#include "voicekit/language/language_compiler.h"

int main(int argc, char** argv) {
  using namespace zuv::voicekit;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER OUT.lng\n", argv[0]);
    return 2;
  }
  try {
    SaveBytes(argv[2], CompileLanguage(LoadLanguageSources(argv[1]), argv[1]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
}
