// CConfig's mapping of the host's presets and percentages to its live controls.
#include <algorithm>

#include "voice/config.h"

namespace zuv {
namespace {

constexpr int kNormalPercent = 100;
constexpr int kMaxPitchPercent = 400;
constexpr int kMaxSpectrumPercent = 200;
constexpr float kAlphaPerPercent = 0.000625f;

// The speed that each preset stands for.
constexpr std::array<int, 9> kPresetPercent = {60, 80, 100, 150, 200, 250, 300, 350, 400};

// PortSpeedFactor of each preset, to the last bit.
constexpr std::array<float, 9> kPortPresets = {0x1.333332p-1f, 0x1.999998p-1f, 1.0f,
                                               0x1.266666p0f,  0x1.4cccccp0f,  0x1.733332p0f,
                                               0x1.999998p0f,  1.75f,          0x1.e66666p0f};

// Above normal speed only three tenths of the increase count.
float PortSpeedFactor(int speed) {
  if (speed <= kNormalPercent) return static_cast<float>(speed) * 0.01f;
  const uint32_t increase = 3 * static_cast<uint32_t>(speed - kNormalPercent) / 10;
  return static_cast<float>(increase + kNormalPercent) * 0.01f;
}

// The speed moves in whole steps: between two presets the lower one holds, and beyond the first and
// the last pair the line through that pair is followed.
float ParametricSpeedFactor(int speed, const std::array<float, 9>& presets) {
  speed = std::max(speed, 0);
  const auto above = std::ranges::upper_bound(kPresetPercent, speed);
  const size_t presetsReached = above - kPresetPercent.begin();
  if (presetsReached > 0 && (above != kPresetPercent.end() || speed == kPresetPercent.back())) {
    return presets[presetsReached - 1];
  }
  const size_t first = presetsReached == 0 ? 0 : presets.size() - 2;
  const int steps =
      (speed - kPresetPercent[first]) / (kPresetPercent[first + 1] - kPresetPercent[first]);
  return presets[first] + (presets[first + 1] - presets[first]) * static_cast<float>(steps);
}

}  // namespace

void CConfig::SetSpeechSpeed(etypeSpeechSpeed preset) {
  const auto& presets = synthesisType >= SynthesisType::Port ? kPortPresets : control_.speedPresets;
  speedFactor = presets[preset < presets.size() ? preset : kSpeechSpeed100];
}

void CConfig::VoiceControl(int pitch, int spectrum, int speed) {
  if (synthesisType >= SynthesisType::Port) {
    speedFactor = PortSpeedFactor(speed);
    pitchOffset = static_cast<float>(int64_t{pitch} - kNormalPercent) + control_.pitchBase;
    spectralFactor = static_cast<float>(spectrum);
    return;
  }
  const int pitchChange = std::clamp(pitch, 0, kMaxPitchPercent) - kNormalPercent;
  const int spectrumChange = std::clamp(spectrum, 0, kMaxSpectrumPercent) - kNormalPercent;
  speedFactor = ParametricSpeedFactor(speed, control_.speedPresets);
  pitchOffset = static_cast<float>(pitchChange) + control_.pitchBase;
  spectralFactor = static_cast<float>(spectrumChange) * kAlphaPerPercent + control_.alpha;
}

void CConfig::VoiceSelect(eVoiceType type) {
  generatesF0 = type != kVoiceTypeMonotone;
  overridesWarping = type == kVoiceTypeWarped;
}

}  // namespace zuv
