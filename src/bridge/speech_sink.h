// Where the speech of one request goes: to a host's callback, to a pulling host or to a task.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "zuv/origin.h"
#include "zuv/port_audio.h"

namespace zuv {

// Called on the thread that speaks. Once the request is stopped, nothing more arrives.
class SpeechSink {
 public:
  using Samples = std::span<const int16_t>;

  explicit SpeechSink(std::atomic<bool>& stopped) : stopped_(stopped) {}
  bool stopped() const { return stopped_; }

  // From the port.
  virtual void OnAudio(Samples samples) = 0;
  virtual void OnEvent(PortEventType, const void*) {}

  // Silence or a prerecorded wave, which stands for a piece of the text by itself.
  virtual void OnReadyMade(Samples samples, const _T_Origin& origin) = 0;

  // The sentence has been analysed, and its audio follows.
  virtual void OnSentenceBegin(const _T_Origin&) {}
  virtual void OnSentenceEnd(const _T_Origin&) {}

 protected:
  ~SpeechSink() = default;
  void Stop() { stopped_ = true; }

 private:
  std::atomic<bool>& stopped_;
};

}  // namespace zuv
