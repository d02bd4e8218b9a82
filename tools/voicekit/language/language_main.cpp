// Compiles a folder of language sources into a language data file, or into partial files.
#include <fmt/core.h>

#include <cstdio>
#include <exception>
#include <string_view>

#include "utilities/files.h"
#include "voicekit/common/files.h"
#include "voicekit/common/program.h"
#include "voicekit/language/language_compiler.h"

namespace {

using namespace zuv::voicekit;

constexpr std::string_view kPartial = "--partial";

// main removes --partial before the arguments are checked, so the 2 stands for FOLDER and OUT in
// both modes.
const ProgramUsage kUsage{
    2, "[--partial] FOLDER OUT",
    "Reads the language sources in FOLDER (phones.txt and tags.txt, then token patterns, "
    "lexicons,\n"
    "lists and the other files that data/README.md describes) and writes them as one language "
    "data\n"
    "file, OUT.\n"
    "\n"
    "With --partial, OUT is a folder: it gets one partial file for each section that the files\n"
    "other than phones.txt and tags.txt make, named by its section tag (ab000201.lng), and a\n"
    "manifest.txt that lists them. ENGINE_LoadPartialBinaryWithManifest(OUT) then adds them to a\n"
    "loaded voice, replacing its sections of the same tags; docs/voices.md shows how to override\n"
    "the pronunciation of a word this way.\n"};

// All sections are compiled before the loop saves the first one, so a mistake in the sources
// leaves the folder as it was. The manifest is written last, after every file that it lists.
void WritePartialFiles(const std::string& sources, const std::string& folder) {
  std::string manifest;
  for (const auto& [tag, file] : CompilePartialFiles(LoadLanguageSources(sources), sources)) {
    const std::string name = fmt::format("{:08x}.lng", tag);
    SaveBytes(zuv::JoinPath(folder, name), file);
    manifest += name + "\n";
  }
  SaveText(zuv::JoinPath(folder, "manifest.txt"), manifest);
}

}  // namespace

int main(int argc, char** argv) {
  const bool partial = argc > 1 && argv[1] == kPartial;
  // Moves the program's name up over the option. "prog --partial in out" becomes "prog prog in
  // out", and from the second place on it reads like a call without the option.
  if (partial) argv[1] = argv[0];
  if (const auto code = CheckArguments(argc - partial, argv + partial, kUsage)) return *code;
  // These indexes count from the unshifted argv: 1 and 2, or 2 and 3 with --partial. They exist
  // only because CheckArguments has passed.
  const std::string sources = argv[partial + 1], out = argv[partial + 2];
  try {
    if (partial) {
      WritePartialFiles(sources, out);
    } else {
      SaveBytes(out, CompileLanguage(LoadLanguageSources(sources), sources));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
}
