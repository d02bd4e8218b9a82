// A host's audio plug-in that keeps what it is given.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zuv/port_audio.h"

namespace zuv::test {

struct AudioSink {
  struct Event {
    unsigned type;
    std::string text;  // of a word or a mark; of a viseme, its id and the next
    long time;
  };

  std::vector<int16_t> samples;
  std::vector<Event> events;
  bool ready = true;
  // Samples taken in one call: a small number makes a slow host, 0 one that takes nothing.
  size_t mostPerCall = SIZE_MAX;
  std::function<void()> onData = [] {};

  // The host keeps a pointer to this sink, so the sink must outlive it and stay where it is.
  PortAudioHost host() { return {this, {WriteData, WriteEvent, CanWrite}}; }

 private:
  static unsigned WriteData(void* context, void* data, unsigned bytes, void*) {
    auto& sink = *static_cast<AudioSink*>(context);
    const auto* first = static_cast<const int16_t*>(data);
    const size_t count = std::min(bytes / sizeof(int16_t), sink.mostPerCall);
    // Samples are stored before onData runs, so a callback that closes the port finds them already
    // there.
    sink.samples.insert(sink.samples.end(), first, first + count);
    sink.onData();
    // The interface counts in bytes: a limit of 300 samples answers 600.
    return count * sizeof(int16_t);
  }

  static unsigned WriteEvent(void* context, unsigned type, void* data, long time) {
    // Data of other types need not be a string, so only words and marks are read as one; null
    // gives an empty text.
    const bool named = data && (type == kPortEventWord || type == kPortEventMark);
    std::string text = named ? static_cast<const char*>(data) : "";
    if (data && type == kPortEventViseme) {
      const auto& viseme = *static_cast<const PortVisemeEvent*>(data);
      text = std::to_string(viseme.id) + " " + std::to_string(viseme.nextId);
    }
    static_cast<AudioSink*>(context)->events.push_back({type, text, time});
    return 1;
  }

  static int CanWrite(void* context) { return static_cast<AudioSink*>(context)->ready; }
};

}  // namespace zuv::test
