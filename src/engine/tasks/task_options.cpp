/*
 * Reads the name and value pairs that a host sets on a task, and writes the audio settings back as
 * one line of text. Set() chooses by the beginning of the name; only Accept and MultiSpeaker
 * change the options, the other names are merely checked. An Accept value goes segment by segment
 * through SetAudioKey(), on a copy that replaces the options once the whole is valid.
 */
#include "engine/tasks/task_options.h"

#include <fmt/format.h>

#include <cmath>

#include "port/audio/resampler.h"
#include "port/xml/xstring.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv {
namespace {

using Coding = TaskOptions::Coding;
constexpr auto Is = EqualsIgnoringAsciiCase;
// The second argument is the beginning looked for. CheckContentType() puts the host's text there,
// so "text" passes for "text/plain".
constexpr auto Begins = port::StartsWithIgnoringAsciiCase;
constexpr auto CanConvert = port::AudioDestination::TSpeexResampler::CanConvert;

// Describe() indexes this by Coding, so the order must stay that of the enum.
constexpr std::string_view EngineOutputType[] = {"pcm", "wav", "silk", "opus"};
constexpr size_t kLongestLocale = 15;
// A voice with this code stands in for any speaker.
constexpr std::string_view kAnySpeaker = "F01";

// Splits "type;key=value;..." one segment at a time.
std::string_view TakeSegment(std::string_view& rest) { return Trim(TakeField(rest, ';')); }

// Both kinds of content are read as text. A type or a charset may be cut short.
TaskResult CheckContentType(std::string_view value) {
  const std::string_view type = TakeSegment(value);
  if (!Begins("text/plain", type) && !Begins("application/json", type)) return kTaskBadContentType;
  while (!value.empty()) {
    std::string_view setting = TakeSegment(value);
    if (Is(TakeField(setting, '='), "charset") && !Begins("utf-8", setting)) {
      return kTaskBadContentType;
    }
  }
  return kTaskOk;
}

void SetAudioKey(TaskOptions& options, std::string_view key, std::string_view value,
                 const VoiceDefaults& voice) {
  if (Is(key, "coding")) {
    options.coding = Is(value, "silk")   ? Coding::Silk
                     : Is(value, "opus") ? Coding::Opus
                                         : Coding::Pcm;
  } else if (Is(key, "samplerate")) {
    options.sampleRate = LeadingInt(value).value;
  } else if (Is(key, "bitrate")) {
    options.bitRate = LeadingInt(value).value;
  } else if (Is(key, "speedrate")) {
    // Relative to the voice, with 1 as no change: 1.5 on a voice speed of 1.2 gives 1.7.
    options.speedRate = LeadingDouble(value).value + voice.speed - 1.0;
  } else if (Is(key, "f0rate")) {
    // Added whole, unlike the speed, so 0 leaves the voice's pitch.
    options.f0Rate = LeadingDouble(value).value + voice.pitch;
  } else if (Is(key, "ending_silence_duration")) {
    options.endingSilence = LeadingInt(value).value;
    // A duration switches the control on by itself; a later control_ending_silence=false switches
    // it off but keeps the number.
    options.controlEndingSilence = true;
  } else if (Is(key, "control_ending_silence") && (Is(value, "true") || Is(value, "false"))) {
    options.controlEndingSilence = Is(value, "true");
  }
}

TaskResult SetAccept(TaskOptions& options, std::string_view value, const VoiceDefaults& voice) {
  TaskOptions changed = options;
  changed.coding = Coding::Pcm;
  if (value.empty() || value.starts_with("*/*")) {
    changed.sampleRate = changed.bitRate = TaskOptions::kDefaultRate;
  } else {
    if (!Is(TakeSegment(value), "audio/raw")) return kTaskBadAccept;
    while (!value.empty()) {
      std::string_view setting = TakeSegment(value);
      // Taken in a statement of its own, since TakeField() shortens `setting` to the value and the
      // order in which arguments are evaluated is not fixed.
      const std::string_view key = TakeField(setting, '=');
      SetAudioKey(changed, key, setting, voice);
    }
    const bool portsOwnRate = changed.sampleRate == 0;
    // Tested with the voice's speed included: 0.5 on a voice speed of 0.4 comes to -0.1 and is
    // refused.
    if (!std::isfinite(changed.speedRate) || changed.speedRate <= 0 ||
        !(portsOwnRate || CanConvert(static_cast<unsigned>(changed.sampleRate)))) {
      return kTaskBadAccept;
    }
  }
  options = changed;
  return kTaskOk;
}

// "M05" is the speaker of the property "voice_g05".
TaskResult SetMultiSpeaker(TaskOptions& options, std::string_view value) {
  if (value.size() != 3) return kTaskBadMultiSpeaker;
  const char kind = value[0] == 'M' ? 'g' : value[0] == 'F' ? 'l' : value[0];
  // Whether the voice has this property is not asked here; SettingsFor() keeps the voice's own
  // speaker if it does not.
  options.speakerKey = fmt::format("voice_{}{}", kind, value.substr(1));
  return kTaskOk;
}

}  // namespace

TaskResult TaskOptions::Set(std::string_view name, std::string_view value,
                            const VoiceDefaults& voice) {
  if (Begins(name, "Content-Type")) return CheckContentType(value);
  if (Begins(name, "Accept")) return SetAccept(*this, value, voice);
  if (Begins(name, "locale")) return value.size() <= kLongestLocale ? kTaskOk : kTaskBadOption;
  if (Begins(name, "MultiSpeaker")) return SetMultiSpeaker(*this, value);
  if (Begins(name, "speaker")) {
    return Is(value, voice.code) || Is(voice.code, kAnySpeaker) ? kTaskOk : kTaskBadSpeaker;
  }
  return kTaskBadOption;
}

std::string TaskOptions::Describe() const {
  // The speed and pitch told include the voice's share. Without a controlled ending silence the
  // text ends in a semicolon.
  return fmt::format(
      "audio/raw;coding={};bitrate={};samplerate={};speedrate={:.2f};f0rate={:.2f};{}",
      EngineOutputType[static_cast<size_t>(coding)], bitRate, sampleRate, speedRate, f0Rate,
      controlEndingSilence ? fmt::format("ending_silence_duration={}", endingSilence) : "");
}

}  // namespace zuv
