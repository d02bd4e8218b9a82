// Lets a host pull speech block by block, while a thread of its own makes it.
#pragma once

#include <deque>
#include <functional>
#include <thread>

#include "bridge/audio_tunnel.h"
#include "bridge/speech_sink.h"
#include "zuv/result.h"

namespace zuv {

// Serves one request. Destroying it stops the producer and waits for it.
class PullStream final : private SpeechSink {
 public:
  // Starts `produce` on a new thread. It may run ahead by `capacity` bytes.
  PullStream(size_t capacity, std::function<_eTypeResult(SpeechSink&)> produce);
  ~PullStream();

  // Fills `block`. If the speech ends in it, the rest is zeros and the stream is drained.
  void Read(std::span<int16_t> block);
  bool drained() const { return drained_; }
  // What `produce` returned. Only for a drained stream.
  _eTypeResult result() const { return result_; }
  // The text that the block read last belongs to.
  const _T_Origin& origin() const { return origin_; }

  // Whether this thread is the producer of a stream: one that a host's Read() may wait for, and
  // that must therefore wait for nothing that waits for the host.
  static bool ProducesHere();

 private:
  struct OriginChange {
    uint64_t sample;
    _T_Origin origin;
  };

  void OnAudio(Samples samples) override;
  void OnReadyMade(Samples samples, const _T_Origin& origin) override;
  void OnSentenceBegin(const _T_Origin& origin) override;

  std::atomic<bool> stopping_ = false;
  SAudioTunnel tunnel_;
  std::mutex changesLock_;
  std::deque<OriginChange> changes_;

  // The producer's
  uint64_t produced_ = 0;
  _eTypeResult result_ = kResultOk;

  // The consumer's
  std::vector<int16_t> fetched_;
  Samples unread_;
  uint64_t consumed_ = 0;
  _T_Origin origin_{};
  bool drained_ = false;

  std::thread producer_;
};

}  // namespace zuv
