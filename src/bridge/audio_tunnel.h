// A bounded buffer of samples between one producing and one consuming thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace zuv {

// Takes memory only as it fills.
class SAudioTunnel {
 public:
  // Bytes at normal speed: nearly three minutes at 24 kHz.
  static constexpr float kNormalCapacity = 8.192e6f;

  struct Delivery {
    std::vector<int16_t> samples;
    bool last = true;     // the producer had finished
    bool waited = false;  // for the producer
  };

  // Empties the tunnel and opens it for a new producer. Until then it is like a finished one to the
  // consumer. `capacity` is in bytes and must hold a sample.
  void Prepare(size_t capacity);

  // Waits for room, as often as it takes. False if it gave up, with the rest dropped.
  bool Append(std::span<const int16_t> samples);
  void Finish();

  // From now on, the producer gives up instead of waiting.
  void Abandon();

  // Takes all that is queued, once there are `least` bytes or the producer can add no more.
  Delivery Fetch(size_t least = 1);
  bool finished() const;

 private:
  enum class State { Unused, Open, Finished };

  mutable std::mutex lock_;
  std::condition_variable hasData_;
  std::condition_variable hasRoom_;
  std::vector<int16_t> queued_;
  size_t capacity_ = 0;  // in samples
  State state_ = State::Unused;
  bool abandoned_ = false;
};

}  // namespace zuv
