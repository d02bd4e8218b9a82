// The listeners of a text that the host pulls. A port-engine voice analyses and speaks the text on
// a thread of its own, which the host's pull waits for; a parametric voice analyses it inside the
// pull. A change of the engine from a label listener, or from an engine listener that the pull
// tells, would wait for itself or take the voice away under its own call: each is refused, and the
// text goes on as if nothing had been asked.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "bridge/engine_changes.h"
#include "bridge/kept_engine.h"
#include "bridge/port_voice.h"
#include "bridge/pulling.h"
#include "bridge/returns_within.h"
#include "support/folders.h"
#include "support/label_listener.h"
#include "zuv/engine.h"
#include "zuv/engine_interface.h"
#include "zuv/label.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

using Change = std::pair<const char*, std::function<int()>>;
using Results = std::vector<std::pair<std::string, int>>;

// Once armed, makes every change at each of its points, once; it also reads a property, which goes
// on working there.
struct Changer {
  void MakeChanges(bool& done) {
    if (!armed || std::exchange(done, true)) return;
    for (const auto& [name, change] : changes) results.emplace_back(name, change());
    readsProperties = readsProperties && ENGINE_GetProperty("_language");
  }

  std::vector<Change> changes;
  std::atomic<bool> armed = false;
  Results results;
  bool readsProperties = true;
};

// Its points: as the analysis adds the first label, and as the first sentence ends.
struct ChangingLabelListener final : ILabelListener {
  explicit ChangingLabelListener(Changer& changer) : changer(changer) {}
  void OnInitialize() override {}
  void OnFinalize() override { changer.MakeChanges(finalized); }
  void OnAdd(const char*) override { changer.MakeChanges(added); }
  void OnDuration(const char*, uint32_t, const char*, uint16_t, const _T_Origin*,
                  uint32_t) override {}

  Changer& changer;
  bool added = false;
  bool finalized = false;
};

// Its point: as the first pull tells it. The engine keeps its listeners for good, so there is one,
// added once.
struct ChangingEngineListener final : IEngineListener {
  void OnAdded(IEngine*, int) override {}
  void OnInitialized(IEngine*) override {}
  void OnFinalize(IEngine*) override {}
  void OnInputText(IEngine*, const char*) override {}
  void OnSynthesized(IEngine*, _eTypeResult, short*, int, const _T_Origin*) override {
    if (changer) changer->MakeChanges(synthesized);
  }

  Changer* changer = nullptr;
  bool synthesized = false;
};

ChangingEngineListener& EngineListener(Changer* changer) {
  static ChangingEngineListener listener;
  ENGINE_GetEngine()->AddListener(&listener);
  listener.changer = changer;
  listener.synthesized = false;
  return listener;
}

// The pull through the C call, which passes the engine's door, and the IEngine operation.
const std::pair<const char*, PullCall> kPulls[] = {
    {"ENGINE_Synthesize_1", ENGINE_Synthesize_1},
    {"IEngine_Synthesize", [](int* count, const _T_Origin** origin, short* buffer, int size) {
       return ENGINE_GetEngine()->Synthesize(count, origin, buffer, size);
     }}};

// A voice kind, "f" or "l", and a way to pull.
using Cell = std::tuple<const char*, size_t>;

class PulledTextListeners : public testing::TestWithParam<Cell> {
 protected:
  PulledTextListeners() { voice_.Install(folder_.path()); }
  ~PulledTextListeners() override {
    EngineListener(nullptr);
    ReleaseEngine();
    ENGINE_Finalize();
  }

  std::vector<Change> Changes() const {
    const std::string folder = folder_.path();
    return {
        {"ENGINE_Initialize", [] { return ENGINE_Initialize(); }},
        {"ENGINE_Finalize", [] { return ENGINE_Finalize(); }},
        {"ENGINE_LoadPartialBinary",
         [] {
           const std::string path = VoiceRoot() + "/en_US_l01/lng";
           const char* const paths[] = {path.c_str()};
           return ENGINE_LoadPartialBinary(1, paths);
         }},
        {"CreateEngine", [folder] { return CreateEngine(nullptr, folder.c_str(), nullptr, 1); }},
        // These would pull under the pull, or wait for it.
        {"ENGINE_Synthesize_1",
         [] {
           short block[80];
           int count = 0;
           const _T_Origin* origin = nullptr;
           return ENGINE_Synthesize_1(&count, &origin, block, 80);
         }},
        {"ENGINE_InputText", [] { return ENGINE_InputText("Hello."); }}};
  }

  void PullWithTheListeners() const {
    ASSERT_EQ(CreateEngine(nullptr, folder_.path().c_str(), nullptr, 1), 0);
    ASSERT_EQ(StartVoice(kind_), kResultOk);
    const Pulled whole = PullWhole(kPulledText);
    ASSERT_EQ(whole.end, kResultEndOfText);

    Changer changer;
    changer.changes = Changes();
    ChangingLabelListener labelListener(changer);
    ASSERT_TRUE(ENGINE_AddListener(&labelListener));
    EngineListener(&changer);
    ASSERT_EQ(ENGINE_InputText(kPulledText), kResultOk);
    changer.armed = true;
    Pulled pulled;
    PullOn(pulled, std::numeric_limits<int>::max(), pull_);
    changer.armed = false;
    // The label listener goes with the voice's synthesizer.
    ENGINE_Finalize();

    Results once;
    for (const auto& [name, change] : changer.changes) once.emplace_back(name, kResultBusy);
    Results thrice;
    for (int point = 0; point < 3; ++point) thrice.insert(thrice.end(), once.begin(), once.end());
    EXPECT_EQ(changer.results, thrice);
    EXPECT_TRUE(changer.readsProperties);
    EXPECT_EQ(pulled.end, kResultEndOfText);
    EXPECT_EQ(pulled.samples, whole.samples);

    ASSERT_EQ(StartVoice(kind_), kResultOk);
    EXPECT_EQ(PullWhole(kPulledText).samples, whole.samples);
  }

  const char* const kind_ = std::get<0>(GetParam());
  const PullCall pull_ = kPulls[std::get<1>(GetParam())].second;

 private:
  const TempFolder folder_;
  const PortVoice voice_;
};

TEST_P(PulledTextListeners, AreRefusedEveryChangeAndTheTextGoesOnWhole) {
  const std::string what = std::string("A pull of ") + kind_ + " whose listeners change the engine";
  ReturnsWithin(kSecondsToReturn, what, [this] { PullWithTheListeners(); });
}

// The thread that makes a port-engine voice's pulled speech would wait for itself to end: a stop
// from there is refused, and the text goes on whole.
TEST(PulledTextProducer, IsRefusedAStop) {
  ReturnsWithin(kSecondsToReturn, "A stop from the thread that makes the pulled speech", [] {
    ASSERT_EQ(StartVoice("l"), kResultOk);
    const Pulled whole = PullWhole(kPulledText);
    LabelListenerActing listener;
    listener.act = [] { ENGINE_Stop(); };
    ASSERT_TRUE(ENGINE_AddListener(&listener));
    const Pulled pulled = PullWhole(kPulledText);
    ENGINE_Finalize();
    EXPECT_FALSE(listener.act);
    EXPECT_EQ(pulled.end, kResultEndOfText);
    EXPECT_EQ(pulled.samples, whole.samples);
  });
}

// Counts the sentences that the queue lets go, and asks each time for a call that holds the voice
// lock and changes nothing. (Not as a label is added: the analysis holds a lock of its own then,
// which a start of the front end takes under the voice lock.)
struct LockingListener final : ILabelListener {
  void OnInitialize() override {}
  void OnFinalize() override {
    ++finalized;
    ENGINE_AddListener(nullptr);
  }
  void OnAdd(const char*) override {}
  void OnDuration(const char*, uint32_t, const char*, uint16_t, const _T_Origin*,
                  uint32_t) override {}
  std::atomic<int> finalized = 0;
};

// Pulls a text again and again on a thread of its own while this one makes each change of the
// engine in turn, `rounds` times, each once a sentence ended; each text ends or is cut.
// CreateEngine is left out: it keeps the replaced voice pulling until the new one is in place,
// which it puts there under the lock.
void ChangeAgainstAPull(int rounds) {
  // Where no voice is loaded, the listener goes to the engine's own label queue until the end.
  const EngineKept kept;
  const PortVoice voice;
  ASSERT_EQ(StartVoice("l"), kResultOk);
  const std::string text = LongText(3);
  LockingListener listener;
  std::atomic<bool> changing = true;
  std::vector<_eTypeResult> ends;
  std::thread host([&] {
    while (changing) {
      // Again where a start made a new synthesizer, or an end took the voice away.
      ENGINE_AddListener(&listener);
      if (ENGINE_InputText(text.c_str()) != kResultOk) {
        StartVoice("l");
        continue;
      }
      Pulled pulled;
      PullOn(pulled);
      ends.push_back(pulled.end);
    }
  });
  for (int round = 0; round < rounds; ++round) {
    for (const auto& [name, change] : kChanges) {
      if (std::string_view(name) == "CreateEngine") continue;
      for (const int seen = listener.finalized; listener.finalized == seen;) {
        std::this_thread::yield();
      }
      change(voice.folder);
    }
  }
  changing = false;
  host.join();
  ReleaseEngine();
  ENGINE_Finalize();
  for (const _eTypeResult end : ends) {
    EXPECT_TRUE(end == kResultEndOfText || end == kResultBadState || end == kResultNoSynthesizer)
        << end;
  }
}

// A change of the engine from another thread ends a pulled text. The thread that makes the text's
// speech, where its label listeners run, may wait for the voice lock meanwhile: the change ends
// that thread before it takes the lock.
TEST(PulledTextProducer, IsEndedByAChangeBeforeItsLockIsTaken) {
  ReturnsWithin(kSecondsToReturn, "Changes against a pull whose listener takes the voice lock",
                [] { ChangeAgainstAPull(10); });
}

std::string CellName(const testing::TestParamInfo<Cell>& info) {
  return std::string(std::get<0>(info.param)) + "_" + kPulls[std::get<1>(info.param)].first;
}

INSTANTIATE_TEST_SUITE_P(EachVoiceAndPull, PulledTextListeners,
                         testing::Combine(testing::Values("f", "l"),
                                          testing::Range(size_t{0}, std::size(kPulls))),
                         CellName);

}  // namespace
}  // namespace zuv::test
