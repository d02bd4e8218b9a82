// What all audio destinations share: silence, played sounds, the background and the listeners.
#pragma once

#include <string>
#include <vector>

#include "port/audio/audio_destination.h"

namespace zuv::port::AudioDestination {

constexpr AudioFormat MonoFormat(float rate) { return {1, sizeof(int16_t), rate}; }

class TAudioDestination : public IAudioDestination {
 public:
  explicit TAudioDestination(unsigned rate) : rate_(rate), format_(MonoFormat(rate)) {}

  unsigned writeEvent(const AudioEvent& event) override;
  void silence(unsigned milliseconds) override;
  bool canPlay(std::string_view file) const override;
  void Play(std::string_view file) override;
  void setBackground(std::string_view file, float level, bool pad) override;
  void setVolume(float volume) override { volume_ = volume; }
  void open(const PortAudioHost* host) override;
  void close() override { ready_ = false; }
  void Stop() override { ready_ = false; }
  bool isReady() const override { return ready_; }
  float getDuration() const override { return -1; }
  const AudioFormat& getFormat() const override { return format_; }
  void addEventListener(IADEventListener* listener) override { listeners_.push_back(listener); }
  void removeEventListener(IADEventListener* listener) override;

 protected:
  static uint64_t SampleCount(unsigned milliseconds, unsigned rate);
  // Writes zeros through writeSamples() until `count` were taken or none is.
  void WriteZeros(uint64_t count, unsigned rate);

  bool hasBackground() const { return !background_.empty(); }
  // `samples` with the background under them, valid until the next call.
  SampleSpan MixBackground(SampleSpan samples);
  // Gives back the end of what was mixed, when it was not taken.
  void RewindBackground(size_t count);

 private:
  void FinishBackground();

  unsigned rate_;
  AudioFormat format_;
  bool ready_ = true;
  float volume_ = 1;
  std::vector<int16_t> background_;
  size_t backgroundPosition_ = 0;
  std::string backgroundName_;
  float backgroundLevel_ = 0;
  bool backgroundPad_ = false;
  std::vector<int16_t> mixed_;
  std::vector<IADEventListener*> listeners_;
};

}  // namespace zuv::port::AudioDestination
