// Turns feature frames into 16-bit speech: linear prediction, excited by a neural network.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "port/neural/lpcnet/sample_network.h"

namespace zuv::neural::lpcnet {

enum class Clipping { None = 1, Raised = 2, Lowered = 3 };
enum class SpeakerChoice { OutOfRange = 0, Made = 1, NoSpeakers = 2, Fixed = 3 };

// One stream of speech, used by one thread at a time.
class LPCNetState {
 public:
  // `model` must outlive the state.
  explicit LPCNetState(const LPCNetModel& model);

  // Starts a stretch of speech. The controls and the speaker stay.
  void init();

  // The samples of one frame of model.inputFeatures() values, valid until the next call. There are
  // none until a frame has reached the model's silence threshold.
  std::span<const int16_t> synthesize(In features);
  size_t frameSize() const { return frameSize_; }

  // The controls act from the next frame on. A value out of range is clipped, with a message on
  // standard output.
  Clipping set_lpcnet_rate(float percent);
  Clipping set_lpcnet_volume(float percent);
  Clipping set_lpcnet_pitch_rate(float percent);
  Clipping set_lpcnet_pitch_semitone(float semitones);
  SpeakerChoice set_lpcnet_spk_id(int id);

  const FrameConditions& conditions() const { return frameNetwork_.conditions(); }

 private:
  // What init() clears besides the networks.
  struct Signal {
    bool started = false;
    Sampler sampler;
    std::array<SampleClasses, kMaxBunch> classes;
    Lpc history{};  // newest first
    float prediction = 0;
    float deemphasised = 0;
    float withoutDc = 0;
  };

  void advanceFrame(In features);
  void adjust_pitch(float& pitchFeature) const;
  int get_pitch_shift_index() const;
  void synthesizeBunch(Out samples);
  float drawExcitation(size_t slot);
  float addSample(size_t slot, float excitation);
  int encode(float sample) const;

  const LPCNetModel& model_;
  FrameNetwork frameNetwork_;
  SampleNetwork sampleNetwork_;
  HTRState toneRemover_;
  Signal signal_;
  Floats samples_;
  std::vector<int16_t> pcm_;

  size_t frameSize_ = 0;
  float gain_;
  float pitchRate_ = 100;
  int coarsePitchShift_ = 0;
  int speaker_ = -1;
};

}  // namespace zuv::neural::lpcnet
