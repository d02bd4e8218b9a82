// A voice database that carries a neural model, and a port that speaks with it.
#pragma once

#include "port/audio/audio_sink.h"
#include "voicekit/neural/seeded_models.h"

namespace zuv::test {

inline constexpr unsigned kNeuralRate = 24000;

// Two speakers and two emotions, and ten frames for every symbol.
voicekit::nn::NeuralVoice EvenVoiceOfTwo();

// The tiny unit voice under that name, with its sentences marked neural. An empty `modelStream` is
// left out.
Bytes NeuralDatabase(const std::string& name, const Bytes& modelStream);

class NeuralPort {
 public:
  explicit NeuralPort(const char* voiceName);
  ~NeuralPort();
  NeuralPort(const NeuralPort&) = delete;

  // The samples of one sentence with these attributes and this content.
  std::vector<int16_t> Say(const std::string& attributes = "",
                           const std::string& content = "<phoneme alias='m|a'/>");

  AudioSink sink;
  PortAudioHost host = sink.host();
  void* const handle;
};

}  // namespace zuv::test
