/*
 * Gathers a voice's parts as named files and joins such files into one stream of typed records.
 * Both forms hold the same bytes per file, since the stream is made from the file map.
 */
#include "voicekit/neural/voice_writer.h"

namespace zuv::voicekit::nn {

ModelFiles WriteModelFiles(const NeuralVoice& voice) {
  ModelFiles files = {{"encoder.bin", WriteBlock(voice.encoder)},
                      {"decoder.bin", WriteBlock(voice.decoder)},
                      {"postnet.bin", WriteBlock(voice.postnet)},
                      {"lpcnet.data", WriteVocoder(voice.vocoder)}};
  // A text with the name of a model file would replace that file.
  for (const auto& [name, text] : voice.texts) files[name].assign(text.begin(), text.end());
  return files;
}

Bytes WriteModelStream(const ModelFiles& files) {
  // The cache comes last, since it is read with the names that are known by then.
  constexpr std::pair<const char*, uint32_t> kRecordTypes[] = {
      {"encoder.bin", 1},      {"decoder.bin", 2},           {"postnet.bin", 3},
      {"symbols.txt", 5},      {"lpcnet.data", 6},           {"config.txt", 8},
      {"emo_to_id.txt", 9},    {"spk_to_id.txt", 10},        {"lang_to_id.txt", 11},
      {"spk_to_lang.txt", 12}, {"spk_to_id_lpcnet.txt", 13}, {"cache.tsv", 7}};
  ByteWriter out;
  out.u32(0);
  // The table, not the map, sets the order. A file missing from the map is skipped, and one that
  // is not in the table is left out of the stream. Each record is its type, its size and its
  // bytes, and a 0 stands before the first and after the last.
  for (const auto& [name, type] : kRecordTypes) {
    const auto file = files.find(name);
    if (file != files.end()) out.u32(type).u32(file->second.size()).bytes(file->second);
  }
  return out.u32(0).take();
}

}  // namespace zuv::voicekit::nn
