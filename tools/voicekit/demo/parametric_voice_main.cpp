// Converts the source voice and writes STEM.dt, .qs, .am, .cfg and .copyright.
#include <cstdio>
#include <exception>

#include "voicekit/common/files.h"
#include "voicekit/common/program.h"
#include "voicekit/demo/parametric_voice.h"
#include "voicekit/parametric/model_writer.h"

namespace {

// The empty line at its end parts it from the package's own notice, which main joins on behind it.
constexpr char kNotice[] =
    "The .dt, .qs, .am and .cfg files of this name are a converted and MODIFIED form of the voice\n"
    "cmu_us_slt_arctic_hts, Copyright 2003 Carnegie Mellon University, from the Debian package\n"
    "festvox-us-slt-hts. Its spectra were re-warped to 16 kHz and sharpened, its durations "
    "rescaled,\n"
    "its questions rewritten and its global variance left out; aperiodicity was added.\n"
    "The notice of that package follows.\n\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace zuv::voicekit;
  const ProgramUsage usage{
      3, "SOURCE.htsvoice SOURCE_COPYRIGHT STEM",
      "Reads an HTS voice file and its licence notice, converts the voice, and writes\n"
      "STEM.dt, STEM.qs, STEM.am (trees, questions, distributions), STEM.cfg and "
      "STEM.copyright.\n"};
  // A value ends the program here with that exit code, so the paths in argv are used only after
  // this point.
  if (const auto code = CheckArguments(argc, argv, usage)) return *code;
  try {
    const std::string stem = argv[3];
    // Reading and converting come before the first save, so a source that throws here leaves the
    // output files untouched.
    const AcousticModel model = ConvertEnglishModel(ReadHtsVoice(LoadBytes(argv[1])));
    // Saved ahead of the voice: if the notice cannot be loaded or saved, the exception stops the
    // voice from being written without it.
    SaveText(stem + ".copyright", kNotice + LoadText(argv[2]));
    SaveParametricVoice(stem, WriteModel(model), EnglishVoiceConfig());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
}
