// The task calls in any order, on a few tasks at once, with callbacks that stop or delete their
// own task, and the engine's threads ended and started again in between.
// Input: the calls, one byte each, then two texts, an option's name and its value.
#include <array>

#include "fuzz/hosts.h"
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "zuv/engine.h"
#include "zuv/tasks.h"

namespace zuv::fuzz {
namespace {

// The low four bits of a call's byte say what it does, the next two to which task, and the top two
// what that task's callback does once it has audio, or how the threads end.
enum Call : uint8_t {
  kCreate,
  kSetText,
  kSetOtherText,
  kSetOption,
  kSetCallback,
  kStart,
  kFetch,
  kFetchBlock,
  kIsFinished,
  kStop,
  kDelete,
  kAnswerHeaders,
  kAnalyse,
  kRestartThreads,
  kEndThreads,
  kCount
};
enum class Then : uint8_t { Listen, Stop, Delete, Nothing };

struct Slot {
  void* task = nullptr;
  Then then = Then::Listen;
  size_t samples = 0;
};

void OnAudio(const void* data, unsigned bytes, int, void* user) {
  Slot& slot = *static_cast<Slot*>(user);
  Touch({static_cast<const char*>(data), data ? bytes : 0});
  slot.samples += bytes / sizeof(int16_t);
  if (bytes == 0 || !slot.task) return;
  if (slot.then == Then::Stop || slot.samples >= kMostSamples) StopTask(slot.task);
  if (slot.then == Then::Delete) DeleteTask(std::exchange(slot.task, nullptr));
}

class TaskCalls final : public Target {
 public:
  TaskCalls() {
    const std::string folder = test::VoiceRoot() + "/en_US_l01";
    Require(CreateEngine(nullptr, folder.c_str(), nullptr, 2) == kTaskOk, "the engine starts");
  }
  ~TaskCalls() override { ReleaseEngine(); }

  std::vector<Bytes> Seeds() override {
    const std::string calls = {kCreate,
                               kSetText,
                               kSetOption,
                               kStart,
                               kFetch,
                               kFetchBlock,
                               kIsFinished,
                               kDelete,
                               kCreate | 0x10,
                               kSetOtherText | 0x10,
                               kSetCallback | 0x50,
                               kStart | 0x10,
                               kAnswerHeaders | 0x10,
                               kRestartThreads,
                               kDelete | 0x10};
    std::vector<Bytes> seeds;
    for (const std::string& text : SeedTexts("texts.txt")) {
      seeds.push_back(JoinParts({calls, text, "<speak>Yes <break time='20ms'/> no.</speak>",
                                 "Accept", "audio/raw;samplerate=8000;speedrate=1.3"}));
    }
    return seeds;
  }

  bool Run(ByteSpan input) override {
    const std::vector<std::string> parts = SplitParts(input, 5);
    std::array<Slot, 4> slots;
    bool spoke = false;
    for (const char byte : parts[0]) {
      const auto call = static_cast<Call>((byte & 0xf) % kCount);
      Slot& slot = slots[(byte >> 4) & 3];
      void* const task = slot.task;
      switch (call) {
        case kCreate:
          if (!task) slot.task = CreateTask();
          break;
        case kSetText:
        case kSetOtherText:
          SetTaskText(task, parts[call == kSetText ? 1 : 2].c_str());
          break;
        case kSetOption:
          SetTaskOption(task, parts[3].c_str(), parts[4].c_str());
          break;
        case kSetCallback:
          slot.then = static_cast<Then>((static_cast<uint8_t>(byte) >> 6) & 3);
          SetTaskAudioCallback(task, slot.then == Then::Nothing ? nullptr : OnAudio, &slot);
          break;
        case kStart:
          StartTask(task);
          break;
        case kFetch:
        case kFetchBlock:
          spoke |= Fetch(task, call == kFetchBlock) > 0;
          break;
        case kIsFinished:
          IsTaskFinished(task);
          break;
        case kStop:
          StopTask(task);
          break;
        case kDelete:
          DeleteTask(std::exchange(slot.task, nullptr));
          break;
        case kAnswerHeaders:
          ReadAnswerHeaders(task);
          break;
        case kAnalyse:
          for (char* answer : {GetG2P(parts[1].c_str()), GetNormalize(parts[2].c_str())}) {
            if (answer) Touch(answer);
            ENGINE_Free(answer);
          }
          break;
        case kRestartThreads:
          InitializeCommonEngine(1 + (static_cast<uint8_t>(byte) >> 6));
          break;
        case kEndThreads:
          // Or the voice started again, which the threads end and start again around.
          if (static_cast<uint8_t>(byte) >> 7) {
            ENGINE_Initialize();
          } else {
            ReleaseCommonEngine();
          }
          break;
        case kCount:
          break;
      }
    }
    for (Slot& slot : slots) {
      spoke |= slot.samples > 0;
      DeleteTask(slot.task);
    }
    InitializeCommonEngine(2);
    return spoke;
  }

 private:
  static int Fetch(void* task, bool inBlocks) {
    thread_local const auto buffer = std::make_unique_for_overwrite<int16_t[]>(kTaskAudioBytes);
    const int bytes =
        inBlocks ? FetchAudio_1(task, buffer.get(), nullptr) : FetchAudio(task, buffer.get());
    if (bytes > 0) Touch({reinterpret_cast<const char*>(buffer.get()), size_t(bytes)});
    return bytes;
  }
};

const Registered<TaskCalls> registered("task_calls");

}  // namespace
}  // namespace zuv::fuzz
