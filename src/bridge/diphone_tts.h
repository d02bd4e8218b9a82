// The synthesizer of port-engine voices: its front end writes each sentence as XML, and a port
// speaks that.
#pragma once

#include <memory>
#include <optional>

#include "bridge/bridge_port.h"
#include "bridge/pull_stream.h"
#include "synthesizer/synthesizer.h"
#include "synthesizer/wave_cache.h"

namespace zuv {

class CDiphoneTTS final : public ISynthesizer {
 public:
  CDiphoneTTS(CConfig& config, CProperty& properties);
  // For tasks: it shares the language data of `shared`, and its voice is loaded already.
  CDiphoneTTS(CConfig& config, CProperty& properties, const ILanguage& shared, TTSRESOURCE voice,
              std::shared_ptr<const port::EngineVoice> portVoice);

  // Starts the voice that was selected, or the one in `folder`. A failure leaves nothing loaded,
  // and names memory if that is what was missing.
  _eTypeResult Initialize() override;
  _eTypeResult Initialize(const char* folder) override;
  _eTypeResult Finalize() override;

  // kResultBusy while the last text is still being spoken; kResultEmptyText for a null or empty
  // text, as on every voice.
  _eTypeResult InputText(const char* text) override;
  using ISynthesizer::Synthesize;
  // Once the text has failed, each call gives that failure until the next text or Stop().
  _eTypeResult Synthesize(short* buffer) override;
  // In callback mode it may come from the callback or from any thread; never from the thread that
  // makes the pulled speech, which it would wait for.
  void Stop() override;
  // Also on that thread, where the label listeners of a pulled text run: it reads nothing that the
  // host's thread writes.
  bool busy() const override {
    return PullStream::ProducesHere() || inCallbackMode_ || (pull_ && !pull_->drained());
  }
  _eTypeResult Phoneticize(const char** out) override;
  const _T_Origin* GetSentenceOrigin() const override;

  // Of this synthesizer alone; until the next start.
  _eTypeResult SetSpeakerIndex(int index) override;
  _eTypeResult SetEmotionIndex(int index);

  uint32_t GetNumberOfGeneratedPcms() const override { return generatedPcms_; }
  void ResetNumberOfGeneratedPcms() override { generatedPcms_ = 0; }

  const TTSRESOURCE& voice() const { return voice_; }
  // Speaks a task's text through a port of its own. kResultEmptyText without a text or a port,
  // kResultOutOfMemory if memory for the port ran out.
  _eTypeResult SynthesizeDiphoneTTS(std::string_view text, unsigned sampleRate,
                                    const SpeechSettings& settings, SpeechSink& sink);

 private:
  _eTypeResult Start();
  // With a voice whose every part is ready to speak.
  bool started() const;
  SpeechSettings EngineSettings() const;
  _eTypeResult SpeakToCallback(std::string_view text);
  _eTypeResult Pull(short* buffer);
  void StartPulling();
  _eTypeResult EndPulling();
  void EndPulledText(_eTypeResult failure);

  // Each member needs those above it until it is gone.
  TTSRESOURCE voice_;
  CCache cache_;
  std::shared_ptr<const port::EngineVoice> portVoice_;
  std::unique_ptr<BridgePort> port_;
  std::unique_ptr<PullStream> pull_;
  // Of the last text, while the host may still pull.
  std::optional<_eTypeResult> pullFailure_;

  // Absent: those that the voice was loaded with.
  std::optional<int> speaker_;
  std::optional<int> emotion_;

  std::atomic<bool> inCallbackMode_ = false;  // InputText is running
  std::atomic<bool> stopped_ = false;
  std::atomic<uint32_t> generatedPcms_ = 0;  // also read on the producer's thread
  _T_Origin pulledOrigin_{};
};

}  // namespace zuv
