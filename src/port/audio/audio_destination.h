// Where a port's samples and events go. Destinations are used by one thread at a time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "zuv/port_audio.h"

namespace zuv::port {

using SampleSpan = std::span<const int16_t>;

struct AudioEvent {
  PortEventType type;
  const void* data;  // what zuv/port_audio.h names for the type; needed only during the call
  long time;         // milliseconds from the start of the destination's audio
};

class IADEventListener {
 public:
  virtual ~IADEventListener() = default;
  virtual void onEvent(const AudioEvent& event) = 0;
};

class IAudioDestination {
 public:
  virtual ~IAudioDestination() = default;

  // Writes samples recorded at `rate` Hz and returns how many were taken.
  virtual size_t writeSamples(SampleSpan samples, unsigned rate) = 0;
  // Returns the host's answer, which nothing depends on.
  virtual unsigned writeEvent(const AudioEvent& event) = 0;
  // The background goes on during the silence.
  virtual void silence(unsigned milliseconds) = 0;

  // Sounds are regular files of raw 16-bit samples at the destination's own rate. One that does not
  // open is silent.
  virtual bool canPlay(std::string_view file) const = 0;
  virtual void Play(std::string_view file) = 0;
  // Loops a sound under all that follows; an empty name ends it. With `pad`, the sound is played to
  // its end before another takes its place.
  virtual void setBackground(std::string_view file, float level, bool pad) = 0;
  // Scales the background only.
  virtual void setVolume(float volume) = 0;

  // `host` is for the custom destination, and may be null.
  virtual void open(const PortAudioHost* host) = 0;
  virtual void close() = 0;
  virtual void Stop() = 0;
  virtual bool isReady() const = 0;

  // Seconds written since open(); -1 if the destination does not count them.
  virtual float getDuration() const = 0;
  virtual const AudioFormat& getFormat() const = 0;
  virtual std::string_view getDescription() const = 0;

  // Listeners hear of every event that is accepted. They are not owned.
  virtual void addEventListener(IADEventListener* listener) = 0;
  virtual void removeEventListener(IADEventListener* listener) = 0;
};

}  // namespace zuv::port
