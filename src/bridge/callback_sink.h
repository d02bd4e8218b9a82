// Hands a request's audio to the host's callback, in pieces that fit its buffer, each with the
// stretch of text that it speaks.
#pragma once

#include <vector>

#include "bridge/speech_sink.h"
#include "frontend/utterance/label_queue.h"
#include "zuv/audio_callback.h"

namespace zuv {

class CallbackSink final : public SpeechSink {
 public:
  struct Host {
    ZuvAudioCallback callback;
    void* user;
    size_t maxSamples;  // of one piece; at least 1
  };

  // `labels` holds the duration records of the sentence that is being spoken.
  CallbackSink(const Host& host, CLabel& labels, std::atomic<bool>& stopped);

  void OnAudio(Samples samples) override;
  void OnEvent(PortEventType type, const void* data) override;
  void OnReadyMade(Samples samples, const _T_Origin& origin) override;
  void OnSentenceBegin(const _T_Origin& origin) override;
  void OnSentenceEnd(const _T_Origin& origin) override;
  void OnEndOfText();
  // Instead of the end of the text, when an error cut it short: the audio that waits, which memory
  // may have cut off in the middle of a sound, is dropped, and the host is told the error with no
  // audio.
  void OnFailure(_eTypeResult failure);

 private:
  void FollowSpans(size_t count);
  Samples FlushStaged(Samples more);
  Samples DeliverDownTo(size_t most, Samples samples);
  void DeliverAll(Samples samples, const _T_Origin& origin, _eTypeResult code);
  void Deliver(Samples samples, const _T_Origin& origin, _eTypeResult code);

  const Host host_;
  CLabel& labels_;
  std::vector<int16_t> staged_;
  _T_Origin sentence_{};
  DurationRecord span_;
  uint64_t spanPosition_ = 0;
};

}  // namespace zuv
