// Writes a whole neural model: as the sub-file "sonacle" of a voice database, or as loose files.
#pragma once

#include "voicekit/neural/block_writer.h"
#include "voicekit/neural/vocoder_writer.h"

namespace zuv::voicekit::nn {

struct NeuralVoice {
  EncoderBlock encoder;
  DecoderBlock decoder;
  PostnetBlock postnet;
  VocoderModel vocoder;
  // By file name: "symbols.txt", "config.txt", "cache.tsv", "spk_to_id.txt" and so on.
  std::map<std::string, std::string> texts;
};

using ModelFiles = std::map<std::string, Bytes>;

ModelFiles WriteModelFiles(const NeuralVoice& voice);
Bytes WriteModelStream(const ModelFiles& files);
inline Bytes WriteModelStream(const NeuralVoice& voice) {
  return WriteModelStream(WriteModelFiles(voice));
}

}  // namespace zuv::voicekit::nn
