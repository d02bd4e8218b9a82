// What a host can set on a task, and the header-like grammar in which it does.
#pragma once

#include <string>
#include <string_view>

#include "zuv/tasks.h"

namespace zuv {

// What options are measured against.
struct VoiceDefaults {
  float speed = 1;
  float pitch = 0;
  std::string code;
};

struct TaskOptions {
  enum class Coding { Pcm, Wav, Silk, Opus };
  static constexpr int kDefaultRate = 24000;

  explicit TaskOptions(const VoiceDefaults& voice)
      : speedRate(voice.speed), f0Rate(1 + voice.pitch) {}

  // A failure changes nothing.
  TaskResult Set(std::string_view name, std::string_view value, const VoiceDefaults& voice);
  // The Content-Type of the audio.
  std::string Describe() const;

  Coding coding = Coding::Pcm;
  int sampleRate = kDefaultRate;
  int bitRate = kDefaultRate;
  float speedRate;
  float f0Rate;
  bool controlEndingSilence = false;
  int endingSilence = 500;  // ms
  std::string speakerKey;   // the property that holds the speaker's index
};

}  // namespace zuv
