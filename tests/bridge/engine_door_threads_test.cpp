// Each change of the global engine against a thread that speaks, pulls or reads the voice's
// properties: each call meets the change whole, before or after it, and nothing reads freed memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>
#include <tuple>
#include <vector>

#include "bridge/engine_changes.h"
#include "bridge/port_voice.h"
#include "bridge/pulling.h"
#include "support/folders.h"

namespace zuv::test {
namespace {

constexpr const char* kText = "Hello there.";
// A port-engine voice makes the second sentence while the host pulls the first.
constexpr const char* kPulledText = "Hello there. Good night.";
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
  if ((heard.result = ENGINE_InputText(kPulledText)) != kResultOk) return heard;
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
// Reads are quick: a call of these reads many times over, for a change to meet it.
Heard Read() {
  constexpr int kReads = 200;
  bool found = true;
  for (int i = 0; i < kReads; ++i) {
    char speakers[kTaskTextBytes];
    GetSpeakers(speakers);
    found = ENGINE_GetProperty("_language") && ENGINE_GetLanguage() && found;
  }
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

bool BeginsWith(const Pcm& whole, const Pcm& part) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// The voices of the ENGINE_ calls, parametric and port engine.
constexpr const char* kKinds[] = {"f", "l"};

// A cell of the table: a change, a call that meets it, and the kind of voice that speaks.
using Cell = std::tuple<size_t, size_t, size_t>;

class EngineDoor : public testing::TestWithParam<Cell> {
 protected:
  EngineDoor() { voice.Install(folder.path()); }
  ~EngineDoor() override {
    ReleaseEngine();
    ENGINE_Finalize();
  }

  // The port voice's threads, and a voice of `kind` for the ENGINE_ calls.
  void Start() const {
    ReleaseEngine();
    ASSERT_EQ(CreateEngine(nullptr, folder.path().c_str(), nullptr, 1), 0);
    ASSERT_EQ(StartVoice(kind), kResultOk);
  }

  int Change() const { return kChanges[std::get<0>(GetParam())].second(folder.path()); }

  // A voice that a change took away comes back for the next call.
  Heard UseOrRestart() const {
    Heard heard = use.call();
    if (heard.result == kResultNotInitialized || heard.result == kResultNoSynthesizer) {
      StartVoice(kind);
    }
    return heard;
  }

  // What the call gives in a voice of each kind, and after the change alone, which gives
  // `answer`: a change may put the port voice in place of the one that the host selects for its
  // next start.
  std::vector<Heard> Wholes(int& answer) const {
    std::vector<Heard> wholes;
    for (const char* each : kKinds) {
      ReleaseEngine();
      EXPECT_EQ(CreateEngine(nullptr, folder.path().c_str(), nullptr, 1), 0);
      EXPECT_EQ(StartVoice(each), kResultOk);
      wholes.push_back(use.call());
    }
    Start();
    answer = Change();
    const Heard after = UseOrRestart();
    wholes.push_back(EndsShort(after.result) ? use.call() : after);
    return wholes;
  }

  bool IsWhole(const Heard& heard, const std::vector<Heard>& wholes) const {
    return std::ranges::any_of(wholes, [&](const Heard& whole) {
      return heard.result == whole.result && heard.samples == whole.samples;
    });
  }

  bool IsCut(const Heard& heard, const std::vector<Heard>& wholes) const {
    if (!use.mayBeCut) return EndsShort(heard.result) && heard.samples.empty();
    // The pulls after the cut say so: never kResultEndOfText for a text that did not reach it.
    const auto begins = [&](const Heard& whole) {
      return BeginsWith(whole.samples, heard.samples);
    };
    return EndsShort(heard.result) && std::ranges::any_of(wholes, begins);
  }

  const Use& use = kUses[std::get<1>(GetParam())];
  const char* const kind = kKinds[std::get<2>(GetParam())];
  const TempFolder folder;
  const PortVoice voice;
};

TEST_P(EngineDoor, LetsTheChangeMeetTheCallWhole) {
  int alone = 0;
  const std::vector<Heard> wholes = Wholes(alone);
  Start();
  std::atomic<int> begun = 0;
  std::atomic<bool> changing = true;
  std::vector<Heard> heard;
  std::thread user([&] {
    while (changing) {
      ++begun;
      heard.push_back(UseOrRestart());
    }
  });
  std::vector<int> answers;
  for (int i = 0; i < kChangesMet; ++i) {
    for (const int seen = begun; begun == seen;) std::this_thread::yield();
    answers.push_back(Change());
  }
  changing = false;
  user.join();

  for (const int answer : answers) EXPECT_EQ(answer, alone);
  for (const Heard& one : heard) {
    EXPECT_TRUE(IsWhole(one, wholes) || IsCut(one, wholes))
        << one.result << " with " << one.samples.size() << " samples";
  }
}

std::string CellName(const testing::TestParamInfo<Cell>& info) {
  const auto [change, use, kind] = info.param;
  std::string name =
      std::string(kChanges[change].first) + "_against_" + kUses[use].name + "_" + kKinds[kind];
  std::ranges::replace_if(
      name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachChangeAndCall, EngineDoor,
                         testing::Combine(testing::Range(size_t{0}, std::size(kChanges)),
                                          testing::Range(size_t{0}, std::size(kUses)),
                                          testing::Range(size_t{0}, std::size(kKinds))),
                         CellName);

}  // namespace
}  // namespace zuv::test
