/*
 * Uses an engine, a port or a task as a host would and reads back what it gives. An engine needs a
 * voice or language data first, which the last two functions can load; then text goes in, and
 * audio or an analysis comes out. Each way of speaking counts samples and asks for a stop at its
 * limit. Strings handed out go through Touch, and a broken promise ends the process through
 * Require.
 */
#include "fuzz/hosts.h"

#include <array>
#include <vector>

#include "fuzz/inputs.h"
#include "port/audio/audio_sink.h"
#include "zuv/port.h"
#include "zuv/tasks.h"

namespace zuv::fuzz {
namespace {

// Subtracting rather than adding keeps huge values from wrapping round. In a text of 10 bytes,
// begin 8 allows a length of 2 but not 3; a negative int from the callback becomes a huge size_t
// and fails.
void CheckOrigin(const std::string& text, size_t begin, size_t length) {
  Require(begin <= text.size() && length <= text.size() - begin, "an origin lies in the text");
}

}  // namespace

bool SpeakByCallback(IEngine& engine, const std::string& text) {
  struct Host {
    IEngine& engine;
    const std::string& text;
    size_t samples = 0;
  } host{engine, text};
  const ZuvAudioCallback onAudio = [](const char* pcm, int bytes, int begin, int length,
                                      const char* origin, _eTypeResult, void* user) {
    Host& host = *static_cast<Host*>(user);
    CheckOrigin(host.text, begin, length);
    Touch({pcm, static_cast<size_t>(bytes)});
    Touch({origin, static_cast<size_t>(length)});
    host.samples += bytes / sizeof(short);
    if (host.samples >= kMostSamples) host.engine.Stop();
  };
  engine.SetAudioCallback(onAudio, &host);
  engine.InputText(text.c_str());
  // The host struct lives in this stack frame, so the engine has to let go of it before the
  // return.
  engine.SetAudioCallback(ZuvAudioCallback(), nullptr);
  return host.samples > 0;
}

bool SpeakByPulling(IEngine& engine, const std::string& text) {
  engine.InputText(text.c_str());  // a host may pull after a refusal too
  std::array<short, 333> buffer;
  size_t samples = 0;
  for (_eTypeResult code = kResultOk; code != kResultEndOfText && code <= kResultEndOfLabel;) {
    int count;
    const _T_Origin* origin;
    code = engine.Synthesize(&count, &origin, buffer.data(), buffer.size());
    if (origin) CheckOrigin(text, origin->begin, origin->length);
    if (origin) Touch({origin->text, origin->length});
    // Counting ends with the block that reaches the limit, so Stop is called just once: 72 full
    // blocks make 23976 samples, one more makes 24309. Pulling goes on until a code ends the loop.
    if (samples < kMostSamples && (samples += count) >= kMostSamples) engine.Stop();
  }
  return samples > 0;
}

bool SpeakXml(const std::string& xml, const char* voice, unsigned sampleRate, size_t mostSamples) {
  test::AudioSink sink;
  PortAudioHost host = sink.host();
  void* const port = openTtSPort(kPortAudioCustom, nullptr, sampleRate, 0);
  sink.onData = [&] {
    if (sink.samples.size() >= mostSamples) portStop(port);
  };
  portSetCustomAudioPlugin(port, nullptr, &host);
  portSetParameter(port, "Voice-Name", voice);
  portSendXml(port, xml.c_str(), 0);
  closePort(port);
  return !sink.samples.empty();
}

void ReadAnswerHeaders(void* task) {
  // Each text has a heap block of its own, so a write past its end does not land unnoticed in the
  // next one.
  std::array<std::vector<char>, 2 * kTaskOptionPairs> buffers;
  std::array<char*, 2 * kTaskOptionPairs> texts;
  for (size_t i = 0; i < buffers.size(); ++i) {
    buffers[i].resize(kTaskTextBytes);
    texts[i] = buffers[i].data();
  }
  if (GetTaskOptionPair(task, &texts[0], &texts[kTaskOptionPairs]) != kTaskOk) return;
  for (const char* text : texts) Touch(text);
}

void Analyse(IEngine& engine, const std::string& text, unsigned choice) {
  // The order gives `choice` its meaning, also in stored inputs: 11 picks Tokenize, as 11 % 9 is
  // 2.
  constexpr std::array kCalls = {
      &IEngine::Normalize,     &IEngine::SentenceBreak, &IEngine::Tokenize,
      &IEngine::Normalieze_NE, &IEngine::PoSTag,        &IEngine::PhraseBreak,
      &IEngine::G2P,           &IEngine::G2P_NN,        &IEngine::G2P_Auto_NN};
  engine.XML(text.c_str());
  const char* const answer = (engine.*kCalls[choice % kCalls.size()])(text.c_str());
  Require(answer, "an analysis gives a string");
  Touch(answer);
  ENGINE_Free(answer);
}

bool StartParametricVoice(IEngine& engine, const std::string& root) {
  return engine.SetVoice(kModePlain, root.c_str(), 0, "en", "US", "f", 0) == kResultOk &&
         engine.Initialize() == kResultOk;
}

bool StartPortVoice(IEngine& engine, const std::string& folder) {
  return engine.SetVoice(folder.c_str()) == kResultOk && engine.Initialize() == kResultOk;
}

}  // namespace zuv::fuzz
