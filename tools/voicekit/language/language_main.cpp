// Compiles a folder of language sources into a language data file.
#include <cstdio>
#include <exception>

#include "voicekit/common/files.h"
#include "voicekit/common/program.h"
#include "voicekit/language/language_compiler.h"

int main(int argc, char** argv) {
  using namespace zuv::voicekit;
  const ProgramUsage usage{
      2, "FOLDER OUT.lng",
      "Reads the language sources in FOLDER (phones.txt, tags.txt, patterns.txt, lexicons and "
      "lists;\n"
      "data/README.md describes them) and writes them as one language data file, OUT.lng. A file\n"
      "made from a lexicon alone can be added to a voice with ENGINE_LoadPartialBinary.\n"};
  if (const auto code = CheckArguments(argc, argv, usage)) return *code;
  try {
    SaveBytes(argv[2], CompileLanguage(LoadLanguageSources(argv[1]), argv[1]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
}
