// One channel of synthesis: an audio destination, a chain of modules, parameters and one job.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "port/audio/mark_writer.h"
#include "port/core/configuration.h"
#include "port/core/jobs.h"
#include "port/core/lexicons.h"
#include "port/database/voice_list.h"

namespace zuv::port {

// Used by one thread at a time; only stopJobs() may come from another.
class TPort final : public IDocumentPort {
 public:
  // Throws if the destination cannot be built.
  explicit TPort(const PortSettings& settings);
  ~TPort();

  // Null content stops the port and its destination.
  void addJob(const char* content, unsigned flags);
  bool areJobsDone();
  void stopJobs() { jobs_.stopJobs(); }
  void resetJobs();
  PortJobError error() const { return jobs_.error(); }

  void reOpenAudio(const PortAudioHost* host);
  IAudioDestination& getAudioDestination() override { return *audio_; }
  bool canProcess() const override { return jobs_.active() && audio_->isReady(); }
  bool processNeural(INode& sentence) override;

  bool getBoolParameter(Name name, const INode* node, bool fallback) const override {
    return parameters_.getBool(name, node, fallback);
  }
  int getIntParameter(Name name, const INode* node, int fallback) const override {
    return parameters_.getInt(name, node, fallback);
  }
  float getFloatParameter(Name name, const INode* node, float fallback) const override {
    return parameters_.getFloat(name, node, fallback);
  }
  OptionalText getStringParameter(Name name, const INode* node) const override {
    return parameters_.getString(name, node);
  }
  void setBoolParameter(Name name, bool value) { parameters_.setBool(name, value); }
  void setIntParameter(Name name, int value) { parameters_.setInt(name, value); }
  void setFloatParameter(Name name, float value) { parameters_.setFloat(name, value); }
  // A file name for "writeMarksTo" ends the marks file that is being written and starts a new one.
  void setStringParameter(Name name, std::string_view value) override;

  // The voice is named by the nearest "voice" element, else by "Voice-Name", else by its language.
  IDiphoneDB* getDiphoneDB(const INode& node) override;
  // Speaks `voice` wherever `name` is asked for, in place of the service's, and apart from the
  // speaker and emotion that others set on it: this is how the engine's ports speak its voice. One
  // voice at a time.
  void keepVoice(const std::string& name, DiphoneDBPtr voice);
  std::optional<std::string> getLanguage(const INode& node) override;
  void setDefaultAttributes(INode& node) override;

  PortLexicons& lexicons() { return lexicons_; }

  // While the host's code may run, inside a job or the destination's closing, a close must wait.
  bool busy() const { return busy_; }
  // Asks the caller that made the port busy to close it once that call returns.
  void closeWhenIdle() { closeWhenIdle_ = true; }
  bool closing() const { return closeWhenIdle_ && !busy_; }
  // A copy that lives as long as the port. Equal texts share one.
  const char* saveTranscoded(std::string_view text) {
    return transcoded_.emplace(text).first->c_str();
  }

 private:
  IDiphoneDB* HoldVoice(const std::string& name, bool fromMarkup);
  bool IsKept(const IDiphoneDB& voice) const;
  void ReleaseVoicesIfIdle();

  std::unique_ptr<TMarkWritter> marks_;
  std::unique_ptr<IAudioDestination> audio_;
  PortParameters parameters_;
  PortLexicons lexicons_;
  std::set<std::string> transcoded_;
  // Those of the running job: it finds them here without a lock, and they outlast an unload. A
  // voice that did not load is none for the rest of the job, so that its files are read once.
  std::map<std::string, DiphoneDBPtr> voices_;
  struct KeptVoice {
    std::string name;
    DiphoneDBPtr voice;
  };
  std::optional<KeptVoice> kept_;
  PortJobs jobs_;
  bool busy_ = false;
  bool closeWhenIdle_ = false;
};

}  // namespace zuv::port
