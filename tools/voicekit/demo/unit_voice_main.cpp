// Converts the source diphones and writes the voice's .kvx, cfg and copyright into FOLDER.
#include <cstdio>
#include <exception>

#include "voicekit/common/files.h"
#include "voicekit/common/program.h"
#include "voicekit/demo/unit_voice.h"

namespace {

constexpr char kNotice[] =
    "The .kvx file in this folder is a converted and MODIFIED form of the voice kal_diphone,\n"
    "Copyright 1998 Alan W Black and Kevin Lenzo, from the Debian package festvox-kallpc16k.\n"
    "Its diphones were decoded to waves and stored in another format, without those for\n"
    "consonant clusters. The notice of that package follows.\n\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace zuv::voicekit;
  const ProgramUsage usage{
      3, "SOURCE.group SOURCE_COPYRIGHT FOLDER",
      "Reads a diphone group file and its licence notice, and writes the unit-selection voice\n"
      "into FOLDER: its database en_US_l01.kvx, its cfg and its copyright.\n"};
  if (const auto code = CheckArguments(argc, argv, usage)) return *code;
  try {
    // File names are appended directly to this, hence the slash.
    const std::string folder = std::string(argv[3]) + '/';
    // The whole conversion runs before the first save, so an exception from reading or converting
    // leaves the folder as it was.
    const UnitVoice voice = ConvertEnglishDiphones(ReadDiphoneGroup(LoadBytes(argv[1])));
    // Saved first, so that an unreadable notice stops the program before the database is written
    // without it.
    SaveText(folder + "copyright", kNotice + LoadText(argv[2]));
    // The name comes from kEnglishUnitVoiceName, which the cfg also gives as _DB_name, so the two
    // stay alike. The usage text above spells the name out and has to be changed by hand.
    SaveBytes(folder + voice.name + ".kvx", WriteEnglishUnitVoice(voice));
    SaveBytes(folder + "cfg", WriteConfig(EnglishUnitVoiceConfig()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
}
