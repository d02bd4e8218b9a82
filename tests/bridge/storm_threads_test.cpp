// A storm of task calls from several host threads, while the engine is released and created again:
// every task that nothing cut short gives what it gives alone, byte for byte.
//
// ZUV_STORM_SECONDS makes it last longer than its few seconds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "bridge/port_voice.h"
#include "zuv/engine.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

using Clock = std::chrono::steady_clock;

// Texts and options that a careless or hostile host might send. Refused options change nothing.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::string nested = "<speak>";
    for (int i = 0; i < 40; ++i) nested += "<prosody rate=\"x-fast\"><emphasis>";
    std::string stops;
    for (int i = 0; i < 30; ++i) stops += "\u3002";
    return std::vector<std::string>{"Good morning. Begin?",
                                    "<speak>So <break time=\"300ms\"/> long.</speak>",
                                    "",
                                    "Bad \xff\xfe bytes \xc3 here.",
                                    stops + "Yes.",
                                    nested + "Deep.</speak>",
                                    "\U0001F680 at 3:30 p.m., 12,345.67 kg",
                                    "<speak><unclosed a='b"};
  }();
  return texts;
}

using Options = std::vector<std::pair<const char*, const char*>>;

const std::vector<Options>& OptionSets() {
  static const std::vector<Options> sets = {
      {{"Accept", "audio/raw;samplerate=16000"}, {"Accept", "audio/raw;samplerate=1"}},
      {{"Accept", "audio/raw;samplerate=8000;speedrate=1.5"}, {"Content-Type", "text/html"}},
      {{"Accept", "audio/raw;speedrate=nan"},
       {"Accept", "audio/raw;samplerate=22050;f0rate=1.3;ending_silence_duration=100"},
       {"MultiSpeaker", "F2"}},
      {{"Accept", "audio/raw;coding=opus"}, {"locale", "0123456789abcdef0"}}};
  return sets;
}

struct Request {
  size_t text;
  size_t options;
  bool callsBack;
  auto operator<=>(const Request&) const = default;
};

// What a task gave: its samples and how it ended.
struct Outcome {
  Pcm samples;
  int end = 0;  // the last fetch's result, or StartTask's with a callback
  bool operator==(const Outcome&) const = default;
};

void* NewTask(const Request& request) {
  void* const task = CreateTask();
  SetTaskText(task, Texts()[request.text].c_str());
  for (const auto& [name, value] : OptionSets()[request.options]) SetTaskOption(task, name, value);
  return task;
}

// A host's callback, which may stop or delete its own task once it has enough.
struct Listener {
  enum class Then { Listen, Stop, Delete };

  static void Receive(const void* data, unsigned bytes, int last, void* user) {
    auto& self = *static_cast<Listener*>(user);
    const auto* first = static_cast<const int16_t*>(data);
    if (data) self.heard.samples.insert(self.heard.samples.end(), first, first + bytes / 2);
    self.lastCalls += last;
    if (self.then == Then::Listen || self.heard.samples.size() < self.enough) return;
    if (self.then == Then::Stop) StopTask(self.task);
    if (self.then == Then::Delete && !std::exchange(self.deleted, true)) DeleteTask(self.task);
  }

  void* task = nullptr;
  Then then = Then::Listen;
  size_t enough = 0;
  Outcome heard;
  int lastCalls = 0;
  bool deleted = false;
};

// Fetches in either way, and stops after `most` samples.
Outcome Fetch(void* task, bool inBlocks, size_t most) {
  thread_local const auto buffer = std::make_unique_for_overwrite<int16_t[]>(kTaskAudioBytes);
  Outcome fetched;
  while (true) {
    fetched.end =
        inBlocks ? FetchAudio_1(task, buffer.get(), nullptr) : FetchAudio(task, buffer.get());
    if (fetched.end <= 0) return fetched;
    fetched.samples.insert(fetched.samples.end(), buffer.get(), buffer.get() + fetched.end / 2);
    if (fetched.samples.size() >= most) {
      StopTask(task);
      most = SIZE_MAX;
    }
  }
}

void ReadAnswerHeaders(void* task) {
  char names[kTaskOptionPairs][kTaskTextBytes], values[kTaskOptionPairs][kTaskTextBytes];
  char* namePointers[kTaskOptionPairs] = {names[0], names[1], names[2]};
  char* valuePointers[kTaskOptionPairs] = {values[0], values[1], values[2]};
  EXPECT_EQ(GetTaskOptionPair(task, namePointers, valuePointers), 0);
}

Outcome RunAlone(const Request& request) {
  void* const task = NewTask(request);
  Listener listener;
  listener.task = task;
  if (request.callsBack) SetTaskAudioCallback(task, Listener::Receive, &listener);
  const int started = StartTask(task);
  Outcome outcome = request.callsBack ? listener.heard : Fetch(task, false, SIZE_MAX);
  if (request.callsBack) outcome.end = started;
  DeleteTask(task);
  return outcome;
}

// Each text with two of the sets of options.
constexpr size_t kRequests = 16;

Request RequestNumber(size_t number, bool callsBack) {
  return {number % Texts().size(), (number + number / Texts().size()) % OptionSets().size(),
          callsBack};
}

class Storm : public testing::Test {
 protected:
  Storm() {
    const auto start = Clock::now();
    EXPECT_EQ(Create(), 0);
    for (size_t i = 0; i < kRequests; ++i) {
      for (const bool callsBack : {false, true}) {
        const Request request = RequestNumber(i, callsBack);
        alone_[request] = RunAlone(request);
      }
    }
    std::printf("%zu lone runs in %g s\n", alone_.size(),
                std::chrono::duration<double>(Clock::now() - start).count());
  }
  ~Storm() override { ReleaseEngine(); }

  int Create() { return CreateEngine(nullptr, voice_.folder.c_str(), nullptr, 1 + engines_++ % 3); }

  // One task, handled in one of the ways that a server might. A change of engine in between, or
  // a stop, spoils the comparison.
  void HandleAtRandom(std::mt19937& random) {
    const Request request = RequestNumber(random() % kRequests, random() % 3 == 0);
    const unsigned before = generation_;
    void* const task = NewTask(request);
    Listener listener;
    listener.task = task;
    const unsigned choice = random() % 8;
    const bool cutShort = choice < 3;
    if (request.callsBack) {
      listener.then = choice == 0   ? Listener::Then::Stop
                      : choice == 1 ? Listener::Then::Delete
                                    : Listener::Then::Listen;
      listener.enough = random() % 20000;
      SetTaskAudioCallback(task, Listener::Receive, &listener);
    }
    const int started = StartTask(task);
    // While the engine changes, a host that keeps trying would only take the time of the others.
    if (started == kTaskNoSynthesizer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Outcome outcome;
    if (request.callsBack) {
      outcome = listener.heard;
      outcome.end = started;
      EXPECT_LE(listener.lastCalls, 1);
    } else if (choice == 0) {
      StopTask(task);
    } else if (choice == 1) {
      outcome = Fetch(task, random() % 2, random() % 20000);
    } else if (choice != 2) {
      outcome = Fetch(task, random() % 2, SIZE_MAX);
    }
    if (choice == 3) ReadAnswerHeaders(task);
    if (!listener.deleted) DeleteTask(task);
    ++handled_;
    if (cutShort || started == kTaskNoSynthesizer || before % 2 || generation_ != before) return;
    ++compared_;
    const Outcome& expected = alone_.at(request);
    EXPECT_EQ(outcome.end, expected.end) << request.text << " " << request.options;
    EXPECT_TRUE(outcome.samples == expected.samples) << request.text << " " << request.options;
  }

  // Odd while the engine is being changed.
  std::atomic<unsigned> generation_ = 0;
  std::atomic<size_t> handled_ = 0;
  std::atomic<size_t> compared_ = 0;

 private:
  const PortVoice voice_;
  int engines_ = 0;
  std::map<Request, Outcome> alone_;
};

TEST_F(Storm, LeavesEveryTaskThatWasNotCutShortAsItIsAlone) {
  const char* const setting = std::getenv("ZUV_STORM_SECONDS");
  const auto length = std::chrono::seconds(setting ? std::atoi(setting) : 3);
  const auto end = Clock::now() + length;
  std::vector<std::jthread> hosts;
  for (unsigned seed = 0; seed < 4; ++seed) {
    hosts.emplace_back([this, seed, end] {
      for (std::mt19937 random(seed); Clock::now() < end;) HandleAtRandom(random);
    });
  }
  Clock::duration changes{};
  for (std::mt19937 random(99); Clock::now() < end;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 800));
    ++generation_;
    const auto changing = Clock::now();
    EXPECT_EQ(ReleaseEngine(), 0);
    EXPECT_EQ(Create(), 0);
    ++generation_;
    changes += Clock::now() - changing;
  }
  hosts.clear();
  std::printf("%zu tasks, %zu compared with their lone runs; %g s changing the engine\n",
              handled_.load(), compared_.load(), std::chrono::duration<double>(changes).count());

  EXPECT_GT(compared_, 0u);
}

}  // namespace
}  // namespace zuv::test
