/*
 * Joins one port's destination, parameters, voices and jobs. Calls that may reach the host's code
 * raise busy_, so that a close from inside them is put off. Modules and the sentence builder ask
 * for voices by node; the search settles on a name, and HoldVoice turns it into a voice that stays
 * cached until the job is replaced or the port is idle.
 */
#include "port/core/port.h"

#include "port/audio/resampler.h"
#include "port/audio/sinks.h"
#include "port/core/report.h"
#include "port/database/diphone_db.h"
#include "port/database/language_table.h"
#include "utilities/raised_flag.h"
#include "zuv/port_vocabulary.h"

namespace zuv::port {
namespace {

// The rate of played sounds and backgrounds, and of a port that names none.
constexpr unsigned kEngineRate = 44100;
constexpr int kResamplingQuality = 10;

std::unique_ptr<IAudioDestination> MakeDestination(const PortSettings& settings) {
  using namespace AudioDestination;
  const unsigned rate = settings.sampleRate ? settings.sampleRate : kEngineRate;
  if (settings.audioType == kPortAudioCustom) {
    // The resampler owns the host's destination and stands in front of it: a setting of 22050
    // builds the destination for 22050 behind a resampler built with 44100.
    return std::make_unique<TSpeexResampler>(
        kEngineRate, std::make_unique<TCustomAudioDestination>(rate), kResamplingQuality);
  }
  // An unsupported type is only reported; the port still opens, with the null destination.
  if (settings.audioType != kPortAudioNull) PrintError("Invalid audio destination!");
  return std::make_unique<TNullAudioDestination>(rate);
}

std::string_view VoiceNameOf(const INode& voice) {
  const std::string_view file = voice.getAttribute("kvx").value_or("");
  // An empty "kvx" counts as absent, so "name" is used.
  return file.empty() ? voice.getAttribute("name").value_or("") : file;
}

// A voice whose side files fail it is missing for the job, as a damaged one is: its sentences are
// passed over and the others spoken.
DiphoneDBPtr LoadForJob(const VoiceRequest& request) {
  try {
    return LoadDiphoneDB(request);
  } catch (const SideFileError& failure) {
    PrintError(failure);
    return nullptr;
  }
}

}  // namespace

// Member order matters here: jobs_ is declared after audio_ and parameters_, so both exist before
// it and outlive it. Likewise marks_ outlives audio_, which holds a bare pointer to it as a
// listener.
TPort::TPort(const PortSettings& settings)
    : audio_(MakeDestination(settings)),
      jobs_(settings.modules.empty() ? TModules::instance().allModules() : settings.modules, *this,
            parameters_) {}

// Closing hands the last samples to the host, whose code may throw.
TPort::~TPort() {
  // Never lowered again: if the host calls closePort while the destination closes, the call only
  // leaves a note and does not delete the port a second time.
  busy_ = true;
  Guard([this] { audio_->close(); });
}

void TPort::addJob(const char* content, unsigned flags) {
  const RaisedFlag busy(busy_);
  if (content) {
    // What the job that this replaces held, or failed to load, is not the new job's.
    jobs_.RefuseInsideStep();
    // The refusal has to come first, because a running step may still use bare pointers to these
    // voices.
    voices_.clear();
    jobs_.addJob(content, flags);
    ReleaseVoicesIfIdle();
  } else {
    jobs_.stopJobs();
    audio_->Stop();
  }
}

bool TPort::areJobsDone() {
  const RaisedFlag busy(busy_);
  const bool done = jobs_.areJobsDone();
  ReleaseVoicesIfIdle();
  return done;
}

void TPort::resetJobs() {
  const RaisedFlag busy(busy_);
  jobs_.resetJobs();
  ReleaseVoicesIfIdle();
}

void TPort::reOpenAudio(const PortAudioHost* host) {
  // Checked before anything is closed, so a running step does not lose its destination halfway.
  jobs_.RefuseInsideStep();
  const RaisedFlag busy(busy_);
  audio_->close();
  audio_->open(host);
}

void TPort::setStringParameter(Name name, std::string_view value) {
  parameters_.setString(name, value);
  // An empty name is stored too, but leaves the current marks writer at work.
  if (name.text() != ssml_writeMarksTo || value.empty()) return;
  audio_->removeEventListener(marks_.get());
  // The old writer goes before the new one is made. Plain assignment would construct the new one
  // first, and both would be open at once, perhaps on the same file.
  marks_.reset();
  marks_ = std::make_unique<TMarkWritter>(std::string(value));
  audio_->addEventListener(marks_.get());
}

IDiphoneDB* TPort::getDiphoneDB(const INode& node) {
  const INode* const voice = node.getAncestor(ssml_voice);
  // A voice named in markup settles the search: if it cannot be loaded the result is null, and
  // neither "Voice-Name" nor the language is tried.
  if (voice && !VoiceNameOf(*voice).empty()) {
    return HoldVoice(std::string(VoiceNameOf(*voice)), true);
  }
  const std::string_view name = getStringParameter("Voice-Name", nullptr).value_or("");
  // Read without a node, so this name comes from the port or the global configuration and, unlike
  // one from markup, may be a path.
  if (!name.empty()) return HoldVoice(std::string(name), false);

  const OptionalText language = node.getRecAttribute(xchar_lang);
  if (!language) return nullptr;
  OptionalText variant = voice ? voice->getAttribute("variant") : std::nullopt;
  if (!variant) variant = getStringParameter("Voice-Variant", nullptr);
  const auto installed = VoiceOfLanguage(*language, variant.value_or(""));
  return installed ? HoldVoice(*installed, false) : nullptr;
}

std::optional<std::string> TPort::getLanguage(const INode& node) {
  OptionalText language = getStringParameter(xchar_lang, &node);
  // With no language in any attribute, getDiphoneDB can succeed here only through a voice's name.
  // The voice's own language attribute then goes before its language ID.
  if (const IDiphoneDB* voice = language ? nullptr : getDiphoneDB(node)) {
    const auto own = voice->getAttributes().find(xchar_lang);
    if (own != voice->getAttributes().end()) return own->second;
    language = languageIDToString(voice->getLanguageID());
  }
  return std::optional<std::string>(language);
}

void TPort::setDefaultAttributes(INode& node) {
  const IDiphoneDB* const voice = getDiphoneDB(node);
  if (!voice) return;
  for (const auto& [name, value] : voice->getAttributes()) {
    if (!node.getRecAttribute(name)) node.setAttribute(name, value);
  }
}

void TPort::keepVoice(const std::string& name, DiphoneDBPtr voice) {
  kept_ = KeptVoice{name, std::move(voice)};
}

// Compares addresses, as a voice loaded from the service may bear the same name.
bool TPort::IsKept(const IDiphoneDB& voice) const { return kept_ && kept_->voice.get() == &voice; }

IDiphoneDB* TPort::HoldVoice(const std::string& name, bool fromMarkup) {
  // The kept voice is matched before the path check, so markup can reach it whatever its name
  // contains.
  if (kept_ && kept_->name == name) return kept_->voice.get();
  if (fromMarkup && name.find_first_of("/\\") != std::string::npos) return nullptr;
  const auto [held, added] = voices_.try_emplace(name);
  if (added) {
    try {
      held->second = LoadForJob({.name = name, .mayBePath = !fromMarkup});
    } catch (...) {
      // Drops the null placeholder, so that a failure such as lack of memory is not remembered as
      // a missing voice and the next request tries again. A SideFileError does not get here:
      // LoadForJob turns it into null, which stays.
      voices_.erase(held);
      throw;
    }
  }
  return held->second.get();
}

void TPort::ReleaseVoicesIfIdle() {
  // An unfinished job keeps its voices between calls, since callers hold bare pointers to them.
  if (jobs_.idle()) voices_.clear();
}

}  // namespace zuv::port
