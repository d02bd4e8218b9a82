// Each change of the global engine against a thread that speaks, pulls or reads the voice's
// properties: each call meets the change whole, before or after it, and nothing reads freed memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "bridge/engine_changes.h"
#include "bridge/port_voice.h"
#include "support/folders.h"

namespace zuv::test {
namespace {

constexpr const char* kText = "Hello there.";
// Of each change against each call; each meets a call under way.
constexpr int kChangesMet = 6;

// What a call gave: its result, and the samples of its text.
struct Heard {
  _eTypeResult result = kResultOk;
  Pcm samples;
};

void Collect(const char* pcm, int bytes, int, int, const char*, _eTypeResult, void* user) {
  const auto* first = reinterpret_cast<const int16_t*>(pcm);
  auto& samples = static_cast<Heard*>(user)->samples;
  samples.insert(samples.end(), first, first + bytes / 2);
}

Heard Speak() {
  Heard heard;
  ENGINE_SetAudioCallback(Collect, &heard);
  heard.result = ENGINE_InputText(kText);
  ENGINE_SetAudioCallback(nullptr, nullptr);
  return heard;
}

// Its result is the pull's that ended the text: kResultEndOfText, or a failure.
Heard Pull() {
  Heard heard;
  if ((heard.result = ENGINE_InputText(kText)) != kResultOk) return heard;
  short block[80];
  int count = 0;
  const _T_Origin* origin = nullptr;
  do {
    heard.result = ENGINE_Synthesize_1(&count, &origin, block, 80);
    if (heard.result > kResultEndOfLabel) break;
    heard.samples.insert(heard.samples.end(), block, block + count);
  } while (heard.result != kResultEndOfText);
  return heard;
}

// The values are the engine's, which a change may free: only whether there are any is kept.
Heard Read() {
  char speakers[kTaskTextBytes];
  GetSpeakers(speakers);
  const bool found = ENGINE_GetProperty("_language") && ENGINE_GetLanguage();
  return {found ? kResultOk : kResultNotInitialized, {}};
}

struct Use {
  const char* name;
  Heard (*call)();
  bool mayBeCut;  // a text ends between its pulls where a change comes
};

const Use kUses[] = {
    {"ENGINE_InputText", Speak, false}, {"a pull", Pull, true}, {"a property read", Read, false}};

// What a call may end with, but for the end of its text: the voice is gone, or a pull of another
// voice's text, which a start ended, is refused as out of order.
bool EndsShort(_eTypeResult result) {
  return result == kResultNotInitialized || result == kResultNoSynthesizer ||
         result == kResultBadState;
}

_eTypeResult StartVoice(const char* kind) {
  ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", kind, kind[0] == 'l' ? 1 : 0);
  return ENGINE_Initialize();
}

bool BeginsWith(const Pcm& whole, const Pcm& part) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// The voices of the ENGINE_ calls, parametric and port engine.
constexpr const char* kKinds[] = {"f", "l"};

using ChangeCall = std::function<int(const std::string& folder)>;

class EngineDoor : public testing::Test {
 protected:
  EngineDoor() { voice.Install(folder.path()); }
  ~EngineDoor() override {
    ReleaseEngine();
    ENGINE_Finalize();
  }

  // The port voice's threads, and a voice of `kind` for the ENGINE_ calls.
  void Start(const char* kind) const {
    ReleaseEngine();
    ASSERT_EQ(CreateEngine(nullptr, folder.path().c_str(), nullptr, 1), 0);
    ASSERT_EQ(StartVoice(kind), kResultOk);
  }

  // A voice that a change took away comes back for the next call.
  static Heard UseOrRestart(const Use& use, const char* kind) {
    Heard heard = use.call();
    if (heard.result == kResultNotInitialized || heard.result == kResultNoSynthesizer) {
      StartVoice(kind);
    }
    return heard;
  }

  // What the change gives alone, and what the call gives after it.
  struct Alone {
    int answer;
    Heard heard;
  };
  Alone AfterAlone(const ChangeCall& change, const Use& use, const char* kind) const {
    Start(kind);
    const int answer = change(folder.path());
    const Heard heard = UseOrRestart(use, kind);
    return {answer, EndsShort(heard.result) ? use.call() : heard};
  }

  // What the call gives in a voice of each kind: a change may put the port voice in place of
  // the one that the host selects for its next start.
  std::vector<Heard> Wholes(const Use& use) const {
    std::vector<Heard> wholes;
    for (const char* kind : kKinds) {
      Start(kind);
      wholes.push_back(use.call());
    }
    return wholes;
  }

  const TempFolder folder;
  const PortVoice voice;
};

TEST_F(EngineDoor, LetsEachChangeMeetACallWhole) {
  for (const Use& use : kUses) {
    std::vector<Heard> wholes = Wholes(use);
    const auto isWhole = [&](const Heard& heard) {
      return std::ranges::any_of(wholes, [&](const Heard& whole) {
        return heard.result == whole.result && heard.samples == whole.samples;
      });
    };
    const auto isCut = [&](const Heard& heard) {
      if (!use.mayBeCut) return EndsShort(heard.result) && heard.samples.empty();
      // The next pull gives what a pull without a text gives: kResultBadState, or
      // kResultEndOfText after a block of silence.
      Pcm spoken = heard.samples;
      while (!spoken.empty() && spoken.back() == 0) spoken.pop_back();
      const auto begins = [&](const Heard& whole) { return BeginsWith(whole.samples, spoken); };
      return (EndsShort(heard.result) || heard.result == kResultEndOfText) &&
             std::ranges::any_of(wholes, begins);
    };
    for (const char* kind : kKinds) {
      for (const auto& [changeName, change] : kChanges) {
        SCOPED_TRACE(std::string(changeName) + " against " + use.name + " in voice " + kind);
        const Alone alone = AfterAlone(change, use, kind);
        wholes.resize(std::size(kKinds));
        wholes.push_back(alone.heard);

        Start(kind);
        std::atomic<int> calls = 0;
        std::atomic<bool> changing = true;
        std::vector<Heard> heard;
        std::thread user([&] {
          while (changing) {
            heard.push_back(UseOrRestart(use, kind));
            ++calls;
          }
        });
        std::vector<int> answers;
        for (int i = 0; i < kChangesMet; ++i) {
          for (const int seen = calls; calls == seen;) std::this_thread::yield();
          answers.push_back(change(folder.path()));
        }
        changing = false;
        user.join();

        for (const int answer : answers) EXPECT_EQ(answer, alone.answer);
        for (const Heard& one : heard) {
          EXPECT_TRUE(isWhole(one) || isCut(one))
              << one.result << " with " << one.samples.size() << " samples";
        }
      }
    }
  }
}

}  // namespace
}  // namespace zuv::test
