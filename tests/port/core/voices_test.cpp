#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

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

// One byte more than a side file of the voice file at `path` may hold.
off_t PastTheBound(const std::string& path) {
  return static_cast<off_t>(port::MostSideFileBytes(std::filesystem::file_size(path)) + 1);
}

// A well-formed list far longer than its voice needs: every unit barred, and then 1.26 MB of lines
// that name none.
std::string LongSkipList() {
  std::string list;
  for (unsigned unit = 1; unit <= 2 * kTinyUnitsPerTake; ++unit)
    list += std::to_string(unit) + "\n";
  for (int line = 0; line < 180'000; ++line) list += "-7 0 0\n";
  return list;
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
  // A voice that fails for its side file is as missing, whichever other voices the job has.
  const std::string failing = voices.Add("data/voices/failing.kvx", "failing");
  const std::string tooLarge = voices.root.write("data/voices/failing.kvx.skips", "");
  ASSERT_EQ(truncate(tooLarge.c_str(), PastTheBound(failing)), 0);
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
  const std::string unloadable = "<voice name='failing'><s>" + words + "</s></voice>";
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
      {{missing, named}, nullptr, alone},
      {{named + unloadable}, nullptr, {kMissing, alone.second}},
      {{unloadable + named}, nullptr, {kMissing, alone.second}},
      {{unloadable, named}, nullptr, alone}};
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

// Only a regular file within the bound is read as a side file, whatever its honest size; anything
// else by that name is none, and never waited on or read without bound. One past the bound fails
// the load.
TEST(Voices, ReadOnlyRegularSideFilesWithinTheirBound) {
  using Make = void (*)(const std::string& side, const std::string& voice);
  const struct {
    const char* what;
    const char* ending;
    Make make;
    int loaded;
    int restricted;
  } kCases[] = {
      {"a pipe", ".skips", [](const auto& side, const auto&) { mkfifo(side.c_str(), 0600); },
       kLoaded, 0},
      {"a pipe", ".bnskips", [](const auto& side, const auto&) { mkfifo(side.c_str(), 0600); },
       kLoaded, 0},
      {"a device", ".skips",
       [](const auto& side, const auto&) { std::filesystem::create_symlink("/dev/zero", side); },
       kLoaded, 0},
      {"a long list", ".skips",
       [](const auto& side, const auto&) { WriteFile(side, AsBytes(LongSkipList())); }, kLoaded,
       2 * kTinyUnitsPerTake},
      {"a long list", ".bnskips",
       [](const auto& side, const auto&) {
         WriteFile(side, AsBytes(std::string(1'260'000, ' ') + "take1"));
       },
       kLoaded, kTinyUnitsPerTake},
      {"a list at the bound", ".skips",
       [](const auto& side, const auto& voice) {
         WriteFile(side, AsBytes("1\n"));
         truncate(side.c_str(), PastTheBound(voice) - 1);
       },
       kLoaded, 1},
      {"a list past it", ".skips",
       [](const auto& side, const auto& voice) {
         WriteFile(side, AsBytes("1\n"));
         truncate(side.c_str(), PastTheBound(voice));
       },
       kFailed, -1},
  };
  for (const auto& [what, ending, make, loaded, restricted] : kCases) {
    const PortRoot voices;
    const std::string path = voices.Add("data/voices/tiny.kvx", "tiny");
    make(path + ending, path);
    const std::optional<int> inAChild = LoadVoiceInAChild("tiny");
    EXPECT_EQ(inAChild, loaded) << what << ending;
    if (!inAChild) continue;
    EXPECT_EQ(loadVoice("tiny", nullptr, false), loaded) << what << ending;
    EXPECT_EQ(RestrictedUnits("tiny"), restricted) << what << ending;
  }
}

// A side file that is there but cannot be opened fails the load: the voice must not speak the
// units that it bars. Root reads any file, so the child that loads becomes nobody.
TEST(Voices, FailToLoadForASideFileThatCannotBeOpened) {
  const passwd* const nobody = getpwnam("nobody");
  const uid_t user = nobody ? nobody->pw_uid : 0;
  const gid_t group = nobody ? nobody->pw_gid : 0;
  const struct {
    const char* what;
    std::function<bool(const std::string& voice)> prepare;
  } kCases[] = {
      {"for want of permission",
       [&](const std::string& voice) {
         if (geteuid() == 0 &&
             (!nobody || setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0)) {
           return false;
         }
         return access(voice.c_str(), R_OK) == 0;
       }},
      {"for want of descriptors",
       [](const std::string&) {
#ifdef __SANITIZE_ADDRESS__
         return false;  // the sanitizers' own checks need descriptors
#endif
         // Takes every descriptor but one, which the voice file gets.
         constexpr rlim_t kDescriptors = 256;
         const rlimit limit{kDescriptors, kDescriptors};
         if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
         int last = -1;
         for (int taken; (taken = open("/dev/null", O_RDONLY)) >= 0;) last = taken;
         return last >= 0 && close(last) == 0;
       }},
  };
  std::string unprepared;
  for (const auto& [what, prepare] : kCases) {
    const PortRoot voices;
    const std::string path = voices.Add("data/voices/tiny.kvx", "tiny");
    const std::string skips = voices.root.write("data/voices/tiny.kvx.skips", "1\n");
    ASSERT_EQ(chmod(skips.c_str(), 0), 0);
    // The voice itself must be within reach of the child.
    for (std::string folder = path; folder.size() > voices.root.path().size();) {
      folder.erase(folder.rfind('/'));
      ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    }
    const std::optional<int> inAChild = LoadVoiceInAChild("tiny", [&] { return prepare(path); });
    if (inAChild == kUnprepared) {
      unprepared += std::string(" ") + what;
    } else {
      EXPECT_EQ(inAChild, kFailed) << what;
    }
  }
  if (!unprepared.empty()) GTEST_SKIP() << "these cannot be tried here:" << unprepared;
}

// Nothing of a side file's text stays once its voice is let go of, not even in what told it from
// others. (A sanitizer's heap is not the C library's, which then shows nothing either way.)
TEST(Voices, KeepNoSideFileTextOnceLetGo) {
  const PortRoot voices;
  const std::string path = voices.Add("data/voices/tiny.kvx", "tiny");
  ASSERT_EQ(loadVoice("tiny", nullptr, false), kLoaded);
  terminateService();
  const std::string list = LongSkipList();
  WriteFile(path + ".skips", AsBytes(list));
  const size_t before = mallinfo2().uordblks;
  ASSERT_EQ(loadVoice("tiny", nullptr, false), kLoaded);
  ASSERT_EQ(RestrictedUnits("tiny"), 2 * kTinyUnitsPerTake);
  terminateService();
  EXPECT_LT(mallinfo2().uordblks, before + list.size() / 4);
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
