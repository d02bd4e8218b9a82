/*
 * Runs text through the engine with a voice file placed in a temporary root. Speak goes through
 * the public C functions and collects audio, while Rewrite runs a chosen chain of modules and
 * returns the nodes that come out of it.
 */
#include "port/modules/served_voice.h"

#include "port/core/port.h"

namespace zuv::test {
namespace {

constexpr char kVoiceName[] = "served";

struct Keeper final : port::IModule {
  void handle(port::INode& node, port::IPort&) const override {
    // A deep copy, so that the result can outlive the job's document.
    kept.push_back(node.cloneNode(true));
  }
  std::string_view name() const override { return "Keeper"; }

  mutable std::vector<port::NodePtr> kept;
};

std::string Document(const std::string& content) { return "<speak>" + content + "</speak>"; }

}  // namespace

ServedVoice::ServedVoice(ByteSpan file) {
  // The voice must be in place before the engine is initialised.
  root_.root.write(std::string("data/voices/") + kVoiceName + ".kvx", file);
  initialize(nullptr, nullptr);
}

AudioSink ServedVoice::Speak(const std::string& content) const {
  AudioSink sink;
  // The sink stops being ready once it holds kLongestSpeech samples, which bounds runaway output.
  sink.onData = [&] { sink.ready = sink.samples.size() < kLongestSpeech; };
  PortAudioHost host = sink.host();
  void* const port = openTtSPort(kPortAudioCustom, nullptr, kTinyVoiceRate, 0);
  portSetCustomAudioPlugin(port, nullptr, &host);
  portSetParameter(port, "Voice-Name", kVoiceName);
  portSendXml(port, Document(content).c_str(), 0);
  closePort(port);
  // The callback refers to this local sink, so it is replaced before the sink is returned.
  sink.onData = [] {};
  return sink;
}

std::vector<port::NodePtr> ServedVoice::Rewrite(port::ModuleChain modules,
                                                const std::string& content) const {
  Keeper keeper;
  // Keeper goes last, so it sees what the other modules made.
  modules.push_back(&keeper);
  port::TPort port({kPortAudioCustom, kTinyVoiceRate, modules});
  port.setStringParameter("Voice-Name", kVoiceName);
  port.addJob(Document(content).c_str(), kPortJobXml | kPortJobComplete | kPortJobRunNow);
  return std::move(keeper.kept);
}

std::string Phones(const std::string& alias) { return "<phoneme alias='" + alias + "'/>"; }

}  // namespace zuv::test
