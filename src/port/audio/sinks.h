// The destinations at the end of a chain.
#pragma once

#include "port/audio/destination_base.h"

namespace zuv::port::AudioDestination {

// Hands samples and events to the host's plug-in. Without one, it takes and drops everything.
class TCustomAudioDestination final : public TAudioDestination {
 public:
  using TAudioDestination::TAudioDestination;

  // What arrives while the host is not ready is dropped, and counts as taken.
  size_t writeSamples(SampleSpan samples, unsigned rate) override;
  unsigned writeEvent(const AudioEvent& event) override;
  void open(const PortAudioHost* host) override;
  void close() override;
  bool isReady() const override;
  float getDuration() const override { return duration_; }
  std::string_view getDescription() const override { return "Custom"; }

 private:
  PortAudioHost host_{};
  float duration_ = 0;
};

// Only tells on the standard output what it receives.
class TNullAudioDestination final : public TAudioDestination {
 public:
  using TAudioDestination::TAudioDestination;

  size_t writeSamples(SampleSpan samples, unsigned rate) override;
  unsigned writeEvent(const AudioEvent& event) override;
  void silence(unsigned milliseconds) override;
  std::string_view getDescription() const override { return "null"; }
};

}  // namespace zuv::port::AudioDestination
