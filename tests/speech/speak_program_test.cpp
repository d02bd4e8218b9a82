// zuv-speak run as a user runs it: what it leaves in files, and how it fails.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/folders.h"
#include "voicekit/common/files.h"

namespace zuv::test {
namespace {

constexpr char kText[] = "Appending to a new file.";
constexpr size_t kWaveHeaderBytes = 44;
constexpr size_t kRiffSizeAt = 4, kDataSizeAt = 40;
constexpr size_t kRiffSizeExcludes = 8;  // the tag and the size itself

struct Outcome {
  int status = -1;  // the exit status, or -1 when the program did not exit
  std::string errors;
};

// Runs `arguments` after the program in a shell, which gives them their redirections.
Outcome RunProgram(const TempFolder& folder, const std::string& arguments,
                   const std::string& before = "") {
  const std::string errors = folder.path("errors.txt");
  const std::string command =
      fmt::format("{} '{}' -r '{}' 2>'{}' {}", before, ZUV_SPEAK, VoiceRoot(), errors, arguments);
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, voicekit::LoadText(errors)};
}

uint32_t U32At(const Bytes& bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// A file that was empty or held `before` gets it and then one WAV whose sizes are its own, the
// same WAV that the text gives a file of its own.
TEST(SpeakProgram, AppendsOneTrueWave) {
  const TempFolder folder;
  const std::string own = folder.path("own.wav");
  ASSERT_EQ(RunProgram(folder, fmt::format("-o '{}' '{}'", own, kText)).status, 0);
  const Bytes expected = voicekit::LoadBytes(own);
  ASSERT_GT(expected.size(), kWaveHeaderBytes);

  for (const std::string before : {"", "held before\n"}) {
    const std::string path = folder.write("appended.wav", before);
    const Outcome run = RunProgram(folder, fmt::format("--stdout '{}' >>'{}'", kText, path));
    EXPECT_EQ(run.status, 0) << run.errors;
    const Bytes file = voicekit::LoadBytes(path);
    ASSERT_EQ(file.size(), before.size() + expected.size()) << '"' << before << '"';
    EXPECT_EQ(std::string(file.begin(), file.begin() + before.size()), before);
    const Bytes wave(file.begin() + before.size(), file.end());
    EXPECT_EQ(U32At(wave, kRiffSizeAt), wave.size() - kRiffSizeExcludes) << '"' << before << '"';
    EXPECT_EQ(U32At(wave, kDataSizeAt), wave.size() - kWaveHeaderBytes) << '"' << before << '"';
    EXPECT_EQ(wave, expected) << '"' << before << '"';
  }
}

// A run that fails leaves no file behind, whether it failed before the first sample or midway; a
// file that was there stays as it was while nothing was spoken.
TEST(SpeakProgram, FailedRunLeavesNoFile) {
  const TempFolder folder;
  const std::string invalid = folder.write("invalid.txt", "caf\xC3(\n");
  // Writes beyond 4 KiB fail with EFBIG rather than ending the program.
  const std::string smallFiles = "trap '' XFSZ; ulimit -f 8;";
  const struct {
    std::string arguments, before, said;
    bool speaksSome = false;
  } cases[] = {
      {"''", "", "kResultEmptyText (57)"},
      {fmt::format("-f '{}'", invalid), "", "kResultInvalidUtf8 (12106)"},
      {"'A sentence long enough to make more than four kilobytes of sound.'", smallFiles,
       "File too large", true},
  };
  for (const auto& row : cases) {
    for (const bool existed : {false, true}) {
      const std::string path = folder.path("out.wav");
      std::filesystem::remove(path);
      if (existed) folder.write("out.wav", "kept");
      const Outcome run =
          RunProgram(folder, fmt::format("-o '{}' {}", path, row.arguments), row.before);
      EXPECT_EQ(run.status, 1) << row.arguments;
      EXPECT_NE(run.errors.find(row.said), std::string::npos) << run.errors;
      if (existed && !row.speaksSome) {
        EXPECT_EQ(voicekit::LoadText(path), "kept") << row.arguments;
      } else {
        EXPECT_FALSE(std::filesystem::exists(path))
            << row.arguments << (existed ? ", over a file" : "");
      }
    }
  }
  // Nor does the standard output get a header for speech that did not come, a file or a pipe.
  const std::string redirected = folder.path("redirected.wav"), piped = folder.path("piped.wav");
  EXPECT_EQ(RunProgram(folder, fmt::format("--stdout '' >'{}'", redirected)).status, 1);
  EXPECT_EQ(std::filesystem::file_size(redirected), 0u);
  RunProgram(folder, fmt::format("--stdout '' | cat >'{}'", piped));
  EXPECT_EQ(std::filesystem::file_size(piped), 0u);
}

TEST(SpeakProgram, FailsWhenWhatItPrintsCannotBeWritten) {
  const TempFolder folder;
  for (const char* option : {"--help", "--list-voices"}) {
    const Outcome run = RunProgram(folder, fmt::format("{} >/dev/full", option));
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_NE(run.errors.find("No space left on device"), std::string::npos) << run.errors;
  }
}

// What --help says first is what a bare text is then asked for.
TEST(SpeakProgram, HelpNamesTheOutputThatSpeechNeeds) {
  const TempFolder folder;
  const std::string help = folder.path("help.txt");
  ASSERT_EQ(RunProgram(folder, fmt::format("--help >'{}'", help)).status, 0);
  const std::string text = voicekit::LoadText(help);
  const std::string usage = text.substr(0, text.find('\n'));
  EXPECT_NE(usage.find("-o FILE"), std::string::npos) << usage;

  const Outcome bare = RunProgram(folder, "Hello");
  EXPECT_EQ(bare.status, 1);
  EXPECT_NE(bare.errors.find("-o FILE"), std::string::npos) << bare.errors;
}

// A voice whose model file is cut short fails with the name of its result, wherever the cut is.
TEST(SpeakProgram, NamesTheResultOfACutModel) {
  const TempFolder folder;
  const std::string voices = folder.path("voices");
  std::filesystem::create_directories(voices);
  for (const char* name :
       {"zuv_en_US.lng", "zuv_en_US_f00.cfg", "zuv_en_US_f00.dt", "zuv_en_US_f00.qs"}) {
    std::filesystem::create_symlink(VoiceRoot() + "/" + name, voices + "/" + name);
  }
  const Bytes model = voicekit::LoadBytes(VoiceRoot() + "/zuv_en_US_f00.am");
  for (const size_t eighths : {1, 4, 7}) {
    voicekit::SaveBytes(voices + "/zuv_en_US_f00.am",
                        Bytes(model.begin(), model.begin() + model.size() * eighths / 8));
    // The later -r is the one that counts.
    const Outcome run =
        RunProgram(folder, fmt::format("-r '{}' -o '{}' Hello", voices, folder.path("cut.wav")));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("cannot load the voice: kResult"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("unknown"), std::string::npos) << run.errors;
  }
}

}  // namespace
}  // namespace zuv::test
