#include "bridge/task_sink.h"

#include <algorithm>
#include <cmath>

namespace zuv {
namespace {

constexpr float kLoudest = 32766;
// The callback is called once more samples than this are staged.
constexpr size_t kMostStaged = 2048;

}  // namespace

void TaskSink::OnAudio(Samples samples) {
  if (output_.muted) return;
  for (const int16_t sample : trimming_ ? TrimLead(samples) : samples) Stage(sample);
  PassOn();
}

void TaskSink::OnEvent(PortEventType type, const void*) {
  if (type == kPortEventSentence) EndBlock();
}

void TaskSink::OnReadyMade(Samples samples, const _T_Origin&) {
  if (output_.muted) return;
  EndBlock();
  staged_.insert(staged_.end(), samples.begin(), samples.end());
  output_.callback ? PassOn() : Emit(staged_.size());
}

void TaskSink::Flush() {
  if (stopped()) staged_.clear();
  output_.callback ? Emit(staged_.size()) : EndBlock();
}

// Returns the samples from the first loud one on, and stages the lead in front of it.
SpeechSink::Samples TaskSink::TrimLead(Samples samples) {
  const auto loud = std::ranges::find_if(
      samples, [this](int sample) { return std::abs(sample) > shape_.threshold; });
  lead_.insert(lead_.end(), samples.begin(), loud);
  lead_.erase(lead_.begin(), lead_.end() - std::min(lead_.size(), shape_.leadKeep));
  if (loud != samples.end()) {
    trimming_ = false;
    staged_.resize(staged_.size() + shape_.leadKeep - lead_.size());
    for (const int16_t sample : lead_) Stage(sample);
  }
  return {loud, samples.end()};
}

void TaskSink::Stage(int16_t sample) {
  const float scaled = sample * shape_.gain;
  staged_.push_back(std::isnan(scaled) ? 0 : std::clamp(scaled, -kLoudest, kLoudest));
}

// Fills the tunnel's last block up with zeros.
void TaskSink::EndBlock() {
  if (output_.callback || staged_.empty()) return;
  staged_.resize(kBlockSamples);
  Emit(kBlockSamples);
}

// Holds back at most one block.
void TaskSink::PassOn() {
  if (output_.callback) {
    if (staged_.size() > kMostStaged) Emit(staged_.size());
  } else if (staged_.size() > kBlockSamples) {
    Emit((staged_.size() - 1) / kBlockSamples * kBlockSamples);
  }
}

void TaskSink::Emit(size_t count) {
  const Samples samples(staged_.data(), count);
  if (output_.callback) {
    output_.callback(samples);
  } else if (!output_.tunnel.Append(samples)) {
    Stop();
  }
  staged_.erase(staged_.begin(), staged_.begin() + count);
}

}  // namespace zuv
