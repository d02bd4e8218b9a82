/*
 * Acts as a host of the global engine: hands it a text, then gathers the audio through a callback
 * or by filling a buffer of its own. Both ways pass their blocks through one collecting step, so a
 * test can compare the two results sample for sample. The rest opens voice data by descriptor and
 * takes over strings that the engine allocated.
 */
#include "engine/speaking.h"

#include <fcntl.h>
#include <unistd.h>

#include <span>

namespace zuv::test {
namespace {

// An origin is compared only with the last one kept: blocks from A, A, B, A leave A, B, A. A block
// without samples can still add its end code, but no origin.
void Keep(Speech& speech, std::span<const short> samples, std::string_view origin,
          _eTypeResult code) {
  speech.samples.insert(speech.samples.end(), samples.begin(), samples.end());
  if (code == kResultEndOfSentence || code == kResultEndOfText) speech.ends.push_back(code);
  const bool isNew = speech.origins.empty() || speech.origins.back() != origin;
  if (!samples.empty() && isNew) speech.origins.emplace_back(origin);
}

}  // namespace

Speech SpeakByCallback(const std::string& text, size_t stopAfter) {
  struct Host {
    const std::string& text;
    size_t stopAfter;
    Speech speech;
  } host{text, stopAfter, {}};
  const auto onAudio = [](const char* pcm, int bytes, int begin, int length, const char*,
                          _eTypeResult code, void* user) {
    Host& host = *static_cast<Host*>(user);
    Keep(host.speech, {reinterpret_cast<const short*>(pcm), bytes / sizeof(short)},
         std::string_view(host.text).substr(begin, length), code);
    // Checked after the block is kept, so the result can hold more than `stopAfter` samples.
    if (host.speech.samples.size() >= host.stopAfter) ENGINE_Stop();
  };
  ENGINE_SetAudioCallback(onAudio, &host);
  host.speech.result = ENGINE_InputText(text.c_str());
  // `host` is a local, so the engine must not keep its address after the return.
  ENGINE_SetAudioCallback(nullptr, nullptr);
  return host.speech;
}

Speech SpeakByPulling(const std::string& text, int bufferSamples) {
  Speech speech{ENGINE_InputText(text.c_str()), {}, {}, {}};
  std::vector<short> buffer(bufferSamples);
  while (speech.result == kResultOk) {
    int count;
    const _T_Origin* origin;
    const _eTypeResult code = ENGINE_Synthesize_1(&count, &origin, buffer.data(), bufferSamples);
    // Codes up to kResultEndOfLabel are progress; a higher one is an error and discards the
    // samples pulled so far.
    if (code > kResultEndOfLabel) return {code, {}, {}, {}};
    Keep(speech, std::span(buffer).first(count), {origin->text, origin->length}, code);
    if (code == kResultEndOfText) break;
  }
  return speech;
}

_VoiceDataFdInfo OpenRecord(_eTypeVoiceFile kind, const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY);
  return {0, kind, descriptor, 0, static_cast<uint64_t>(lseek(descriptor, 0, SEEK_END))};
}

std::string Take(const char* text) {
  // The copy has to come before the release; a null becomes the text "(null)".
  const std::string copy = text ? text : "(null)";
  ENGINE_Free(text);
  return copy;
}

}  // namespace zuv::test
