#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "port/core/port_root.h"
#include "port/database/tiny_unit_voice.h"
#include "port/database/voice_list.h"
#include "support/audio_measures.h"
#include "utilities/files.h"
#include "voice/model_files.h"
#include "zuv/port.h"

namespace zuv::test {
namespace {

constexpr int kLoaded = -1, kFailed = -2;

// What loadVoice gives in a child process; nothing if it has not returned within ten seconds, as a
// load that waits on a pipe never would.
std::optional<int> LoadVoiceInAChild(const char* name) {
  const pid_t child = fork();
  if (child == 0) _exit(-loadVoice(name, nullptr, false));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? std::optional(-WEXITSTATUS(status)) : std::nullopt;
}

// How many units of the host's voice of that name its side files bar or keep from being cut.
int RestrictedUnits(const char* name) {
  const auto* voice = static_cast<const port::IDiphoneDB*>(
      getDiphoneDB(port::FindVoice(*port::InstalledVoices(), name)->id));
  if (!voice) return -1;
  int restricted = 0;
  for (uint32_t i = 0; const auto unit = voice->getInstance(i); ++i) {
    restricted += !unit->isGood || !unit->canBreakLeft || !unit->canBreakRight;
  }
  return restricted;
}

TEST(Voices, AreListedOnlyUnderTheirOwnNames) {
  const PortRoot voices;
  voices.root.write("data/voices/short.kvx", "too short");
  voices.Add("data/voices/a.kvx", "anna");
  voices.Add("data/voices/anna.kvx.bak", "anna");
  voices.Add("data/voices/nameless.kvx", "");
  voices.Add("data/voices/new_BERT.kvx", "bert");
  ASSERT_EQ(getNumberOfVoices(), 1);
  EXPECT_STREQ(getVoiceName(0), "bert");
  EXPECT_STREQ(getVoiceLanguage("Bert"), "en-us");
  EXPECT_STREQ(getVoiceGender("bert"), "Female");
  EXPECT_EQ(getVoiceSRate("bert"), 16000u);
  EXPECT_EQ(getVoiceLanguage("anna"), nullptr);

  EXPECT_EQ(loadVoice("new_BERT", nullptr, false), -1);
  EXPECT_NE(getDiphoneDB(port::InstalledVoices()->front().id), nullptr);
  EXPECT_EQ(loadVoice("short", nullptr, false), 0);
  voices.root.write("data/voices/old.kvx", Bytes(300, 5));
  EXPECT_EQ(loadVoice("old", nullptr, false), -2);
  EXPECT_EQ(unloadVoice("new_BERT"), 0);
  EXPECT_EQ(unloadVoice("new_BERT"), -1);
}

TEST(Voices, AreChosenByMarkupParameterOrLanguage) {
  const PortRoot voices;
  const std::string outside = voices.Add("outside.kvx", "outside");
  voices.Add("data/voices/first.kvx", "first");
  voices.Add("data/voices/second.kvx", "second", "volume 50");
  const double full = Peak(SpeakInside("p", "first").samples);
  ASSERT_GT(full, 1000);

  // The second voice is told from the first by the volume that it brings along.
  const std::tuple<std::string, const char*, double> cases[] = {
      {"p", "second", 0.5},
      {"p", nullptr, 0},
      {"voice name='second'", "first", 0.5},
      {"voice kvx='first' name='second'", nullptr, 1},
      {"voice name='second' volume='100'", nullptr, 1},
      {"voice lang='en' variant='2'", nullptr, 0.5},
      {"voice lang='en' variant='9'", nullptr, 0.5},
      {"voice lang='en' variant='-4'", nullptr, 1},
      {"voice lang='de'", nullptr, 0},
      {"p", outside.c_str(), 1},
      {"voice name='" + outside + "'", "first", 0},
      {"voice kvx='../../outside'", nullptr, 0}};
  for (const auto& [opening, parameter, volume] : cases) {
    EXPECT_NEAR(Peak(SpeakInside(opening, parameter).samples) / full, volume, 0.01) << opening;
  }
}

// A sentence that has no voice is passed over, and the job says so when it has spoken the rest.
TEST(Voices, ThatAreMissingAreToldOfAfterTheRestIsSpoken) {
  const PortRoot voices;
  voices.Add("data/voices/tiny.kvx", "tiny");
  // The duration after the last job, and all that was heard.
  using Outcome = std::pair<int64_t, std::vector<int16_t>>;
  const auto speak = [](const std::vector<std::string>& jobs, const char* voiceName) {
    AudioSink sink;
    PortAudioHost host = sink.host();
    void* const port = openTtSPort(kPortAudioCustom, nullptr, kTinyVoiceRate, 0);
    portSetCustomAudioPlugin(port, nullptr, &host);
    if (voiceName) portSetParameter(port, "Voice-Name", voiceName);
    int64_t duration = 0;
    for (const std::string& sentences : jobs) {
      EXPECT_EQ(portSendXml(port, ("<speak>" + sentences + "</speak>").c_str(), 0), 0);
      duration = portGetAudioDuration(port);
    }
    closePort(port);
    return Outcome(duration, sink.samples);
  };
  const std::string words = "<phoneme alias='m|a|s'/>";
  const std::string named = "<voice name='tiny'><s>" + words + "</s></voice>";
  const std::string missing = "<voice name='nosuchvoice'><s>" + words + "</s></voice>";
  const Outcome alone = speak({named}, nullptr);
  ASSERT_GT(alone.first, 0);
  ASSERT_FALSE(alone.second.empty());

  constexpr int64_t kMissing = -kPortErrorNoVoice;
  const std::tuple<std::vector<std::string>, const char*, Outcome> cases[] = {
      {{"<s/>"}, nullptr, {0, {}}},
      {{"<s>" + words + "</s>"}, nullptr, {kMissing, {}}},
      {{"<s>" + words + "</s>"}, "nosuchvoice", {kMissing, {}}},
      {{missing}, "tiny", {kMissing, {}}},
      {{named + missing}, nullptr, {kMissing, alone.second}},
      {{missing, named}, nullptr, alone}};
  for (const auto& [jobs, voiceName, outcome] : cases) {
    EXPECT_EQ(speak(jobs, voiceName), outcome) << jobs.back() << " " << jobs.size();
  }
}

// A job that the host stops once a sentence has been passed over says so too.
TEST(Voices, ThatAreMissingAreToldOfWhenTheJobIsStopped) {
  const PortRoot voices;
  voices.Add("data/voices/tiny.kvx", "tiny");
  AudioSink sink;
  PortAudioHost host = sink.host();
  void* const port = openTtSPort(kPortAudioCustom, nullptr, kTinyVoiceRate, 0);
  portSetCustomAudioPlugin(port, nullptr, &host);
  portSetParameter(port, "Voice-Name", "tiny");
  const std::string sentence = "<s><phoneme alias='m|a|s'/></s>";
  const std::string xml = "<speak><voice name='nosuchvoice'>" + sentence + "</voice>" + sentence +
                          sentence + "</speak>";
  ASSERT_EQ(portSendContent(port, xml.c_str(), 0, kPortJobXml | kPortJobComplete), 0);
  while (sink.samples.empty()) ASSERT_EQ(portProcessDone(port), 0);
  EXPECT_EQ(portGetAudioDuration(port), -kPortErrorNoVoice);
  closePort(port);
}

// Only a regular file of at most kMostSideFileBytes is read as a side file; anything else by that
// name is none, and never waited on or read without bound. One that is too large fails the load.
TEST(Voices, ReadOnlyRegularSideFilesOfSkipListSize) {
  const std::string filler(port::kMostSideFileBytes - 2, '\n');
  const struct {
    const char* what;
    const char* ending;
    void (*make)(const std::string& path, const std::string& filler);
    int loaded;
    int restricted;
  } kCases[] = {
      {"a pipe", ".skips", [](const auto& path, const auto&) { mkfifo(path.c_str(), 0600); },
       kLoaded, 0},
      {"a pipe", ".bnskips", [](const auto& path, const auto&) { mkfifo(path.c_str(), 0600); },
       kLoaded, 0},
      {"a device", ".skips",
       [](const auto& path, const auto&) { std::filesystem::create_symlink("/dev/zero", path); },
       kLoaded, 0},
      {"a list at the limit", ".skips",
       [](const auto& path, const auto& filler) { WriteFile(path, AsBytes("1\n" + filler)); },
       kLoaded, 1},
      {"a list over it", ".skips",
       [](const auto& path, const auto& filler) { WriteFile(path, AsBytes("1\n " + filler)); },
       kFailed, -1},
  };
  for (const auto& [what, ending, make, loaded, restricted] : kCases) {
    const PortRoot voices;
    const std::string path = voices.Add("data/voices/tiny.kvx", "tiny");
    make(path + ending, filler);
    const std::optional<int> inAChild = LoadVoiceInAChild("tiny");
    EXPECT_EQ(inAChild, loaded) << what << ending;
    if (!inAChild) continue;
    EXPECT_EQ(loadVoice("tiny", nullptr, false), loaded) << what << ending;
    EXPECT_EQ(RestrictedUnits("tiny"), restricted) << what << ending;
  }
}

// Nothing of a side file's text stays once its voice is let go of, not even in what told it from
// others. (A sanitizer's heap is not the C library's, which then shows nothing either way.)
TEST(Voices, KeepNoSideFileTextOnceLetGo) {
  const PortRoot voices;
  const std::string path = voices.Add("data/voices/tiny.kvx", "tiny");
  ASSERT_EQ(loadVoice("tiny", nullptr, false), kLoaded);
  terminateService();
  WriteFile(path + ".skips", AsBytes("1\n" + std::string(port::kMostSideFileBytes - 2, '\n')));
  const size_t before = mallinfo2().uordblks;
  ASSERT_EQ(loadVoice("tiny", nullptr, false), kLoaded);
  ASSERT_EQ(RestrictedUnits("tiny"), 1);
  terminateService();
  EXPECT_LT(mallinfo2().uordblks, before + port::kMostSideFileBytes / 4);
}

// No path leads to the side files of a voice that came by descriptor: those beside the file of its
// name in the voice folder are not its own.
TEST(Voices, ThatComeByDescriptorHaveNoSideFiles) {
  const PortRoot voices;
  const std::string path = voices.Add("data/voices/tiny.kvx", "tiny");
  voices.root.write("data/voices/tiny.kvx.skips", "1\n2 1 0\n");
  voices.root.write("data/voices/tiny.kvx.bnskips", "take1");
  ASSERT_EQ(loadVoice("tiny", nullptr, false), kLoaded);
  ASSERT_GT(RestrictedUnits("tiny"), 2);
  terminateService();

  const TempFolder elsewhere;
  const Bytes bytes = ReadFile(path).value();
  const std::string copy = elsewhere.write("copy.kvx", bytes);
  const _VoiceDataFdInfo record{.reserved = 0,
                                .kind = kVoiceFileDatabase,
                                .descriptor = open(copy.c_str(), O_RDONLY | O_CLOEXEC),
                                .offset = 0,
                                .size = bytes.size()};
  _TypeModelFiles files;
  ASSERT_TRUE(files.SetDescriptors({&record, 1}));
  initialize(nullptr, &files);
  EXPECT_EQ(loadVoice("tiny", &files, false), kLoaded);
  EXPECT_EQ(RestrictedUnits("tiny"), 0);
}

}  // namespace
}  // namespace zuv::test
