// The options of a task, which then runs with them. Input: lines of "name: value".
#include <array>

#include "fuzz/hosts.h"
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "utilities/ascii.h"
#include "zuv/tasks.h"

namespace zuv::fuzz {
namespace {

// Sets options on a fresh task, lets it speak one fixed short text and reports whether audio
// reached the callback. The engine is started once by the constructor and shared by all runs until
// the destructor releases it, while the task and its byte count belong to a single run.
class TaskOptions final : public Target {
 public:
  TaskOptions() {
    const std::string folder = test::VoiceRoot() + "/en_US_l01";
    Require(CreateEngine(nullptr, folder.c_str(), nullptr, 1) == kTaskOk, "the engine starts");
  }
  ~TaskOptions() override { ReleaseEngine(); }

  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    for (const std::string& text : SeedTexts("task_options.txt"))
      seeds.push_back(JoinParts({text}));
    return seeds;
  }

  bool Run(ByteSpan input) override {
    struct Host {
      void* task = CreateTask();
      size_t bytes = 0;
    } host;
    for (std::string_view line : SplitFields(AsText(input), '\n')) {
      const std::string name(TakeField(line, ':'));
      // The copy adds the terminating null that a view into the input lacks.
      SetTaskOption(host.task, name.c_str(), std::string(line).c_str());
    }
    // Captures nothing, so that it converts to a plain function pointer; the run's state comes
    // through user instead.
    const TaskAudioCallback onAudio = [](const void* data, unsigned bytes, int, void* user) {
      Host& host = *static_cast<Host*>(user);
      Touch({static_cast<const char*>(data), bytes});
      host.bytes += bytes;
      // The count is in bytes, hence the limit of kMostSamples times two.
      if (host.bytes >= kMostSamples * sizeof(int16_t)) StopTask(host.task);
    };
    SetTaskText(host.task, "Oh.");
    SetTaskAudioCallback(host.task, onAudio, &host);
    StartTask(host.task);
    ReadAnswerHeaders(host.task);
    DeleteTask(host.task);
    return host.bytes > 0;
  }
};

const Registered<TaskOptions> registered("task_options");

}  // namespace
}  // namespace zuv::fuzz
