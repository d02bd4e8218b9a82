// From a host's request to the files of a voice. Nothing is loaded here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "voice/config.h"
#include "zuv/result.h"
#include "zuv/voice.h"

namespace zuv {

struct _sTypeTTSVoice {
  _eTypeTTSMode mode;
  std::string_view language;  // a name or a code, as the locale tables know them
  std::string_view country;
  std::string_view voice;  // one letter, which tells the kind of voice
  unsigned speaker;
};

SynthesisType _GetSpeechSynthesisType(_eTypeTTSMode mode, std::string_view voice);

// "voice_f00": the property that holds a speaker's index in a multi-speaker voice.
std::string SpeakerProperty(std::string_view voice, unsigned speaker);

// Whether the voice's files open below `root`. No fallback locale is tried.
_eTypeResult _CheckVoice(const _sTypeTTSVoice& request, std::string_view root);
_eTypeResult _CheckVoice(const std::string& folder);

// These store language, synthesis type and files in `config`, which a failure leaves as it was.

// A voice that is missing is replaced by voice "f00" of a fallback locale, if there is one.
_eTypeResult _SetVoice(CConfig& config, const _sTypeTTSVoice& request, std::string_view root);
_eTypeResult _SetVoiceWithFD(CConfig& config, const _sTypeTTSVoice& request,
                             std::span<const _VoiceDataFdInfo> records);
// A folder that holds "cfg", "lng" and the database.
_eTypeResult _SetVoice(CConfig& config, const std::string& folder);

// One property of a voice that is not loaded. `value` is left alone when there is none.
_eTypeResult LoadProperty(std::optional<std::string>& value, std::string_view key,
                          const _sTypeTTSVoice& request, std::string_view root);
_eTypeResult _LoadProperty(std::optional<std::string>& value, std::string_view key,
                           const std::string& configPath);

}  // namespace zuv
