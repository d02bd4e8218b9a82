/*
 * Ends a chain either in the host's callbacks or in lines on the standard output. For the host,
 * open() copies its table into host_, which the write methods and isReady() consult at each call,
 * and close() empties it again. An empty table counts as ready, so writing then still succeeds and
 * advances the duration.
 */
#include "port/audio/sinks.h"

#include <algorithm>
#include <cstdio>

namespace zuv::port::AudioDestination {
namespace {

const char* Describe(PortEventType type) {
  switch (type) {
    case kPortEventSentence:
      return "sentence boundary event";
    case kPortEventWord:
      return "word boundary event";
    case kPortEventViseme:
      return "viseme event";
    case kPortEventMark:
      return "mark event";
    case kPortEventRename:
      return "rename event";
    default:
      return "event";
  }
}

}  // namespace

size_t TCustomAudioDestination::writeSamples(SampleSpan samples, unsigned rate) {
  if (samples.empty()) return 0;
  samples = MixBackground(samples);
  AudioFormat format = MonoFormat(rate);
  size_t taken = samples.size();
  if (isReady() && host_.plugin.writeData) {
    // The host answers in bytes, so 101 bytes count as 50 whole samples. The minimum keeps an
    // answer larger than the block from making the rewind below wrap around.
    const unsigned bytes = host_.plugin.writeData(
        host_.context, const_cast<int16_t*>(samples.data()), samples.size_bytes(), &format);
    taken = std::min(taken, bytes / sizeof(int16_t));
  }
  duration_ += static_cast<float>(taken) / static_cast<float>(rate);
  RewindBackground(samples.size() - taken);
  return taken;
}

unsigned TCustomAudioDestination::writeEvent(const AudioEvent& event) {
  if (!isReady()) return 0;
  // The base class hears of the event even if the plug-in has no writeEvent, in which case the
  // result is 0.
  TAudioDestination::writeEvent(event);
  if (!host_.plugin.writeEvent) return 0;
  return host_.plugin.writeEvent(host_.context, event.type, const_cast<void*>(event.data),
                                 event.time);
}

void TCustomAudioDestination::open(const PortAudioHost* host) {
  duration_ = 0;
  // A null host restarts the duration but leaves the present table in place.
  if (host) host_ = *host;
}

void TCustomAudioDestination::close() {
  setBackground({}, 0, false);
  host_ = {};
}

bool TCustomAudioDestination::isReady() const {
  return !host_.plugin.canWrite || host_.plugin.canWrite(host_.context) != 0;
}

size_t TNullAudioDestination::writeSamples(SampleSpan samples, unsigned) {
  std::printf("Null audio: %zu bytes\n", samples.size_bytes());
  return samples.size();
}

unsigned TNullAudioDestination::writeEvent(const AudioEvent& event) {
  std::printf("Null audio: %s\n", Describe(event.type));
  return TAudioDestination::writeEvent(event);
}

void TNullAudioDestination::silence(unsigned milliseconds) {
  // Zeros are not written here, so a pause shows as this one line.
  std::printf("Null audio: silence %ums\n", milliseconds);
}

}  // namespace zuv::port::AudioDestination
