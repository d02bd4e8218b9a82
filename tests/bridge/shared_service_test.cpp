// A host's own use of the port engine beside the engine's unit-selection voice, one call at a time.
#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/engine_listener.h"
#include "bridge/host_service.h"
#include "port/database/voice_list.h"
#include "support/audio_measures.h"
#include "utilities/files.h"
#include "zuv/engine.h"
#include "zuv/port.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

using EngineRoad = size_t (*)(const HostService&);

constexpr EngineRoad kEngineRoads[] = {
    [](const HostService& host) { return host.SpeakThroughTasks(); },
    [](const HostService&) { return HostService::SpeakThroughEngineCalls(); }};

// The engine unloads only what it loaded, and leaves the host's root, list and voices.
TEST(SharedService, StaysTheHostsWhileTheEngineComesAndGoes) {
  for (const EngineRoad speakThroughEngine : kEngineRoads) {
    const HostService host;
    ASSERT_TRUE(host.Start());
    const std::string root = getRootPath();
    const Pcm alone = host.Speak();
    ASSERT_GT(Peak(alone), 1000);

    EXPECT_GT(speakThroughEngine(host), PortVoice::kRate / 10);
    EXPECT_EQ(getRootPath(), root);
    EXPECT_TRUE(initialized);
    EXPECT_EQ(getNumberOfVoices(), 2);
    EXPECT_EQ(host.Speak(), alone);
    EXPECT_EQ(unloadVoice(host.voice.name.c_str()), 0);

    EXPECT_GT(speakThroughEngine(host), PortVoice::kRate / 10);
    EXPECT_EQ(unloadVoice(host.voice.name.c_str()), -1);
    EXPECT_EQ(loadVoice(host.voice.name.c_str(), nullptr, false), -1);
    EXPECT_EQ(host.Speak(), alone);
  }
}

// The host and the engine share a voice only where it is the same file; else each opens its own,
// and the host's calls find only what it holds. A file of the same name in the engine's folder,
// of the same size with other audio or a damaged one, is not the host's.
TEST(SharedService, SharesAVoiceOnlyWhereItIsTheSameFile) {
  const HostService host;
  const uint32_t id = port::FindVoices(host.voice.folder + "/", nullptr).at(0).id;
  const TempFolder empty;
  setRootPath(empty.path().c_str(), false);
  initialize(nullptr, nullptr);
  ASSERT_EQ(CreateEngine(nullptr, host.engineFolder().c_str(), nullptr, 1), 0);
  EXPECT_EQ(loadVoice(host.voice.name.c_str(), nullptr, false), 0);
  EXPECT_EQ(getDiphoneDB(id), nullptr);
  EXPECT_TRUE(host.Speak().empty());
  const Pcm engineAlone = RunTask("Yes.");
  ASSERT_GT(Peak(engineAlone), 1000);
  ReleaseEngine();
  terminateService();

  ASSERT_TRUE(host.Start());
  const Pcm alone = host.Speak();
  ASSERT_GT(Peak(alone), 1000);
  EXPECT_NE(getDiphoneDB(id), nullptr);
  const std::string engines = host.engineVoice.path() + "/" + host.voice.name + ".kvx";
  const Bytes whole = ReadFile(engines).value();
  const Bytes halved = HalvedVoiceDatabase();
  ASSERT_EQ(halved.size(), whole.size());
  std::filesystem::remove(engines);
  host.engineVoice.write(host.voice.name + ".kvx", halved);
  ASSERT_EQ(CreateEngine(nullptr, host.engineFolder().c_str(), nullptr, 1), 0);
  const Pcm quieter = RunTask("Yes.");
  EXPECT_EQ(quieter.size(), engineAlone.size());
  EXPECT_NEAR(Peak(quieter), Peak(engineAlone) / 2, Peak(engineAlone) / 20);
  ReleaseEngine();
  EXPECT_EQ(host.Speak(), alone);

  std::filesystem::remove(engines);
  host.engineVoice.write(host.voice.name + ".kvx", ByteSpan(whole).first(whole.size() / 2));
  EXPECT_NE(CreateEngine(nullptr, host.engineFolder().c_str(), nullptr, 1), 0);
  EXPECT_EQ(host.Speak(), alone);
}

// Each holder of a shared voice hears the side files beside its own path, whoever opened the file
// first: a ".skips" beside the host's link, which bars a thousand units, changes what the host
// hears and nothing of what the engine does.
TEST(SharedService, GivesEachHolderTheSideFilesBesideItsOwnPath) {
  const HostService host;
  ASSERT_TRUE(host.Start());
  const Pcm alone = host.Speak();
  ASSERT_GT(Peak(alone), 1000);
  terminateService();
  std::string skips;
  for (int unit = 1; unit <= 1000; ++unit) skips += std::to_string(unit) + "\n";
  host.root.write("data/voices/" + host.voice.name + ".kvx.skips", skips);
  ASSERT_TRUE(host.Start());
  const Pcm barred = host.Speak();
  ASSERT_NE(barred, alone);
  terminateService();
  const std::string engineFolder = host.engineFolder();
  ASSERT_EQ(CreateEngine(nullptr, engineFolder.c_str(), nullptr, 1), 0);
  const Pcm engineAlone = RunTask("Yes.");
  ASSERT_GT(Peak(engineAlone), 1000);
  ReleaseEngine();

  // The engine opens the file first, and then the host; then the other way round.
  for (const bool engineFirst : {true, false}) {
    if (engineFirst) {
      ASSERT_EQ(CreateEngine(nullptr, engineFolder.c_str(), nullptr, 1), 0);
    }
    ASSERT_TRUE(host.Start());
    if (!engineFirst) {
      ASSERT_EQ(CreateEngine(nullptr, engineFolder.c_str(), nullptr, 1), 0);
    }
    EXPECT_EQ(host.Speak(), barred) << engineFirst;
    EXPECT_EQ(RunTask("Yes."), engineAlone) << engineFirst;
    ReleaseEngine();
    terminateService();
  }
}

// A host that ends the service while the engine speaks, or unloads its voice, takes no voice from
// it: every task, those that wait too, and every ENGINE_ call still speaks in full.
TEST(SharedService, EndedUnderTheEngineLeavesItItsVoice) {
  const HostService host;
  const std::string text = LongText(2);
  ASSERT_EQ(CreateEngine(nullptr, host.engineFolder().c_str(), nullptr, 2), 0);
  const Pcm whole = RunTask(text);
  ASSERT_GT(whole.size(), PortVoice::kRate);
  std::vector<void*> tasks;
  for (int i = 0; i < 4; ++i) {
    tasks.push_back(NewTask(text));
    ASSERT_EQ(StartTask(tasks.back()), 0);
  }
  terminateService();
  for (void* task : tasks) {
    EXPECT_EQ(FetchAll(task), whole);
    DeleteTask(task);
  }
  EXPECT_EQ(RunTask(text), whole);
  ReleaseEngine();

  ASSERT_EQ(ENGINE_SetVoice(0, VoiceRoot().c_str(), 0, "en", "US", "l", 1), 0u);
  ASSERT_EQ(ENGINE_Initialize(), 0u);
  EXPECT_EQ(unloadVoice(host.voice.name.c_str()), -1);
  terminateService();
  ENGINE_SetAudioCallback(nullptr, nullptr);
  ASSERT_EQ(ENGINE_InputText(text.c_str()), 0u);
  Pcm pulled;
  short block[80];
  while (ENGINE_Synthesize(block) == kResultOk) pulled.insert(pulled.end(), block, block + 80);
  ENGINE_Finalize();
  EXPECT_EQ(WithoutZeros(pulled), WithoutZeros(whole));
}

// The host's own use of the service, started, spoken through and ended, from where the engine
// calls the host: a task's callback and a listener that a change tells. None of it waits for the
// engine or takes its voice, and the task speaks whole.
TEST(SharedService, MayBeUsedFromTheEnginesCallbacksAndListeners) {
  const HostService host;
  ASSERT_TRUE(host.Start());
  const Pcm hostAlone = host.Speak();
  terminateService();
  ASSERT_GT(Peak(hostAlone), 1000);
  const auto useTheService = [&host] {
    const bool started = host.Start();
    const Pcm heard = host.Speak();
    terminateService();
    return started ? heard : Pcm();
  };

  ASSERT_EQ(CreateEngine(nullptr, host.engineFolder().c_str(), nullptr, 1), 0);
  const std::string text = "Good morning.";
  const Pcm alone = RunTask(text);
  ASSERT_FALSE(alone.empty());
  struct Heard {
    std::function<Pcm()> use;
    Pcm samples, byTheHost;
    bool used = false;
  };
  Heard heard;
  heard.use = useTheService;
  const auto onAudio = [](const void* data, unsigned bytes, int, void* user) {
    auto& heard = *static_cast<Heard*>(user);
    const auto* first = static_cast<const int16_t*>(data);
    heard.samples.insert(heard.samples.end(), first, first + bytes / 2);
    if (bytes > 0 && !std::exchange(heard.used, true)) heard.byTheHost = heard.use();
  };
  void* const task = NewTask(text);
  SetTaskAudioCallback(task, onAudio, &heard);
  EXPECT_EQ(StartTask(task), 0);
  DeleteTask(task);
  EXPECT_EQ(heard.byTheHost, hostAlone);
  EXPECT_EQ(WithoutZeros(heard.samples), WithoutZeros(alone));

  Pcm byTheListener;
  {
    const ListenerActing listener([&] { byTheListener = useTheService(); });
    EXPECT_EQ(ReleaseEngine(), 0);
    EXPECT_EQ(byTheListener, hostAlone);
    byTheListener.clear();
    EXPECT_EQ(CreateEngine(nullptr, host.engineFolder().c_str(), nullptr, 1), 0);
    EXPECT_EQ(byTheListener, hostAlone);
  }
  EXPECT_EQ(RunTask(text), alone);
  ReleaseEngine();
}

}  // namespace
}  // namespace zuv::test
