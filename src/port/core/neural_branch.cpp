// Sentences that a voice's neural model speaks in place of the modules.
#include <cstdio>

#include "port/core/port.h"
#include "port/neural/driver/sentence_road.h"
#include "port/xml/xstring.h"

namespace zuv::port {
namespace {

// Each sentence's driver starts from this same seed.
constexpr int kSeed = 42;
constexpr int kEndSilenceMs = 500;
// That of a voice as it was loaded, before anyone set one.
constexpr int kVoicesOwnVocoderSpeaker = -1;

// The callbacks hold references to the port and its destination, so both must outlive the driver
// that uses them.
neural::SynthesisCallbacks CallbacksInto(IPort& port) {
  IAudioDestination& audio = port.getAudioDestination();
  const auto onAudio = [&audio](SampleSpan samples, unsigned rate) {
    if (audio.writeSamples(samples, rate) != samples.size()) {
      std::fputs("Samples not written\n", stderr);
    }
  };
  // The duration is read once, when the callbacks are made and before the sentence has written any
  // audio, so it marks where the sentence starts.
  const auto onSymbol = [&audio, sentenceStart = audio.getDuration()](
                            const std::string& text, uint64_t start, uint64_t length,
                            unsigned rate) {
    const PortSymbolEvent symbol{text.c_str(), start, length};
    // A symbol at sample 8000 of 16000 Hz, in a sentence that starts at 2 s, is reported at 2500
    // ms.
    const double seconds = static_cast<double>(start) / rate + sentenceStart;
    audio.writeEvent(
        {kPortEventSymbol, &symbol, TruncateToInt(static_cast<float>(seconds) * 1000)});
  };
  return {.onAudio = onAudio, .onSymbol = onSymbol, .isStopping = [&port] {
            return !port.canProcess();
          }};
}

}  // namespace

// False means that nothing has been spoken: the tests for tokens, voice and model come before any
// audio is written.
bool TPort::processNeural(INode& sentence) {
  if (sentence.getAttribute("neural_tokens").value_or("").empty()) return false;
  IDiphoneDB* voice = getDiphoneDB(sentence);
  neural::Tacotron* model = voice ? voice->getNeuralEngine() : nullptr;
  if (!model || !model->canSpeak()) return false;

  neural::TacotronLPCNet driver(*model, CallbacksInto(*this));
  neural::DriverOptions& options = driver.options();
  options.seed = kSeed;
  // Pitch is given as an offset and moved to a scale around 100, so -20 becomes 80. Rate and
  // volume are passed on as they are.
  options.controls.pitch = static_cast<float>(getIntParameter("pitch", &sentence, 0)) + 100;
  options.controls.rate = static_cast<float>(getIntParameter("rate", &sentence, 100));
  options.controls.volume = static_cast<float>(getIntParameter("volume", &sentence, 100));

  // Looked up without the sentence node, with -1 for an index that is not set.
  const auto ownIndex = [&](Name name) { return getIntParameter(name, nullptr, -1); };
  const int vocoderSpeaker = ownIndex(ZUV_PORT_VOCODER_SPEAKER_INDEX);
  const bool apart = IsKept(*voice);
  const int sharedVocoderSpeaker =
      apart ? kVoicesOwnVocoderSpeaker : voice->getLPCNetSpeakerIndex();
  // An index of 0 or more from the port wins. Otherwise a kept voice gets -1, and another voice
  // the index set on it.
  driver.vocoder().set_lpcnet_spk_id(vocoderSpeaker >= 0 ? vocoderSpeaker : sharedVocoderSpeaker);
  neural::SpeakSentence(sentence, *this, *model,
                        {ownIndex(ZUV_PORT_SPEAKER_INDEX), ownIndex(ZUV_PORT_EMOTION_INDEX), apart},
                        driver);
  // A negative value is raised to 0, since silence() takes an unsigned number and would see an
  // enormous pause.
  audio_->silence(std::max(getIntParameter("end_silence", &sentence, kEndSilenceMs), 0));
  return true;
}

}  // namespace zuv::port
