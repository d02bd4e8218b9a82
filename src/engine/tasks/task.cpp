/*
 * Carries one request from the host's settings to finished audio. Prepare() freezes the request
 * and clears the marks of the previous run, Run() speaks it through a sink that is given the
 * tunnel and any callback, and Conclude() turns the result into what failure() tells. A stop can
 * arrive meanwhile through the atomic flags.
 */
#include "engine/tasks/task.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "bridge/diphone_tts.h"
#include "bridge/task_sink.h"
#include "port/xml/xstring.h"
#include "utilities/c_guard.h"

namespace zuv {
namespace {

// For these voices the neutral f0Rate is 2.
constexpr std::string_view kVoicesPitchedFromTwo[] = {"tiny", "tiny_16khz", "multi", "nat_emo",
                                                      "lorvane"};
constexpr int kLongestLead = 240'000;

SpeechSettings SettingsFor(const TaskOptions& options, const TTSRESOURCE& voice) {
  // Pitch is the distance from neutral in hundredths: an f0Rate of 1.25 gives 25 where neutral is
  // 1, but -75 on "multi".
  const float neutral = std::ranges::count(kVoicesPitchedFromTwo, voice.databaseName) ? 2 : 1;
  SpeechSettings settings{.pitch = port::TruncateToInt((options.f0Rate - neutral) * 100),
                          .rate = port::TruncateToInt(100 * options.speedRate),
                          .speaker = voice.speaker};
  if (options.controlEndingSilence) settings.endingSilenceMs = options.endingSilence;
  if (voice.properties.GetProperty(options.speakerKey)) {
    settings.speaker = voice.properties.GetProperty_int(options.speakerKey);
  }
  return settings;
}

TaskSink::Shape ShapeFor(const TaskOptions& options, const TTSRESOURCE& voice) {
  // From milliseconds to samples: 100 ms at 16000 Hz is about 1600. The clamp also keeps a
  // negative lead from becoming a huge size_t.
  const int lead = port::TruncateToInt(voice.leadingSilenceMs * 0.001 * options.sampleRate);
  return {voice.gain, static_cast<size_t>(std::clamp(lead, 0, kLongestLead)),
          voice.silenceThreshold};
}

}  // namespace

Task* Task::Create(const VoiceDefaults& voice) {
  const auto task = std::make_shared<Task>(voice);
  task->hostsShare_ = task;
  return task.get();
}

void Task::Delete() {
  deleted_ = true;
  // Moved to a local, so that if this is the last share, the task is destroyed only as the
  // function returns.
  const auto last = std::move(hostsShare_);
}

size_t Task::CapacityFor(const TaskRequest& request) {
  const double bytes = double{SAudioTunnel::kNormalCapacity} * request.options.speedRate;
  // A speedRate of NaN fails both comparisons and so gives 0, as does a size below one sink block.
  const bool fits = bytes >= TaskSink::kBlockSamples * sizeof(int16_t) && bytes <= INT_MAX;
  return fits ? static_cast<size_t>(bytes) : 0;
}

void Task::Prepare(TaskRequest request) {
  running_ = std::move(request);
  stopped_ = false;
  stopAsked_ = false;
  failure_ = 0;
  tunnel_.Prepare(CapacityFor(running_));
}

// As at the ENGINE_ calls, whatever is thrown while a text is spoken is told as a lack of memory.
int Task::Run(CDiphoneTTS* synthesizer) noexcept {
  return synthesizer
             ? Guard(static_cast<int>(kResultOutOfMemory), [&] { return Speak(*synthesizer); })
             : kTaskNoSynthesizer;
}

void Task::Conclude(int result) {
  const bool spoken = result == kResultOk || result == kResultEndOfText || result == kResultStopped;
  // Stop() sets both flags, so this one is tested first; otherwise the host's own stop would be
  // told as kTaskCutShort.
  if (stopAsked_) {
    failure_ = 0;
  } else if (stopped_) {
    failure_ = kTaskCutShort;
  } else {
    // A TaskResult is negative already, and an _eTypeResult is not.
    failure_ = spoken ? 0 : -std::abs(result);
  }
}

void Task::SendLastCallback() const noexcept {
  Guard([this] { CallBack(nullptr, 0, true); });
}

void Task::Stop() {
  // Set before stopped_ and Abandon(), so that a run ended by either is known in Conclude() as
  // stopped by the host.
  stopAsked_ = true;
  stopped_ = true;
  tunnel_.Abandon();
}

int Task::Speak(CDiphoneTTS& synthesizer) {
  const TaskOptions& options = running_.options;
  // There is no encoder, so the other codings stay silent.
  TaskSink::Output output{tunnel_, nullptr, options.coding != TaskOptions::Coding::Pcm};
  if (running_.callback) {
    output.callback = [this](auto samples) {
      CallBack(samples.data(), samples.size_bytes(), false);
    };
  }
  TaskSink sink(ShapeFor(options, synthesizer.voice()), std::move(output), stopped_);
  const CUtterance::StopWatch watch(synthesizer.frontEnd().GetUtterance(), stopped_);
  const _eTypeResult result = synthesizer.SynthesizeDiphoneTTS(
      running_.text, options.sampleRate, SettingsFor(options, synthesizer.voice()), sink);
  sink.Flush();
  return result;
}

void Task::CallBack(const void* data, size_t bytes, bool last) const {
  // deleted_ is read at each call, so Delete() silences later callbacks, while one already past
  // this test goes on.
  if (running_.callback && !deleted_) running_.callback(data, bytes, last, running_.user);
}

}  // namespace zuv
