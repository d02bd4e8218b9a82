// Shapes a task's audio: trims the silence at its start, applies the voice's gain, and passes it to
// the task's callback or, in whole blocks, to its tunnel.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "bridge/audio_tunnel.h"
#include "bridge/speech_sink.h"

namespace zuv {

class TaskSink final : public SpeechSink {
 public:
  static constexpr size_t kBlockSamples = 960;

  struct Shape {
    float gain = 1;
    size_t leadKeep = 0;  // samples of silence before the first sound, no more and no fewer
    int threshold = 0;    // the loudest sample that is still silence
  };

  struct Output {
    SAudioTunnel& tunnel;
    std::function<void(Samples)> callback;  // if there is one, the tunnel is not used
    bool muted;                             // the audio is made and dropped
  };

  // If the tunnel is abandoned and full, the sink sets `stopped` itself.
  TaskSink(const Shape& shape, Output output, std::atomic<bool>& stopped)
      : SpeechSink(stopped), shape_(shape), output_(std::move(output)) {}

  void OnAudio(Samples samples) override;
  void OnEvent(PortEventType type, const void* data) override;
  void OnReadyMade(Samples samples, const _T_Origin& origin) override;
  // Hands over what is still held. The callback is called even if that is nothing.
  void Flush();

 private:
  Samples TrimLead(Samples samples);
  void Stage(int16_t sample);
  void EndBlock();
  void PassOn();
  void Emit(size_t count);

  const Shape shape_;
  const Output output_;
  bool trimming_ = true;
  std::deque<int16_t> lead_;
  std::vector<int16_t> staged_;
};

}  // namespace zuv
