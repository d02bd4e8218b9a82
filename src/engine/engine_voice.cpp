// The engine's calls that select a voice and read its properties.
#include "engine/engine_state.h"
#include "utilities/ascii.h"
#include "utilities/c_strings.h"
#include "utilities/locales.h"
#include "utilities/numbers.h"
#include "voice/selection.h"

using namespace zuv;

namespace {

// Gathers what names a voice into one request, or gives none if one of the three strings is null.
// An empty string passes, and so do the mode and speaker, whatever their values.
std::optional<_sTypeTTSVoice> Request(_eTypeTTSMode mode, const char* language, const char* country,
                                      const char* voice, unsigned speaker) {
  if (!language || !country || !voice) return std::nullopt;
  return _sTypeTTSVoice{mode, language, country, voice, speaker};
}

// Runs `load` and hands the host a copy of the value that it finds.
template <typename Load>
_eTypeResult HandOutProperty(const char** out, bool hasArguments, Load load) {
  // With nowhere to write, the host's arguments are not looked at and `load` does not run. Past
  // this check the output is null until a copy succeeds, so a failed call leaves no stale pointer
  // in it.
  if (!out) return kResultPropertyOutputNull;
  *out = nullptr;
  // `load` may use its arguments without checking them again, since it runs only after this test.
  if (!hasArguments) return kResultPropertyArgumentNull;
  std::optional<std::string> value;
  const _eTypeResult result = load(value);
  // Decided by whether a value was found, not by the result: a value that is present but empty is
  // still copied.
  if (!value) return result;
  *out = NewCString(*value);
  // A copy goes out with `load`'s own result; only a copy that could not be made replaces it.
  return *out ? result : kResultPropertyNotCopied;
}

}  // namespace

_eTypeResult IEngine::SetVoice(_eTypeTTSMode mode, const char* language, const char* country,
                               const char* voice, unsigned speaker, const char* root,
                               const _VoiceDataFdInfo* records, int count) {
  // A callback may not choose another voice while its own speaks.
  if (state_->speaking) return kResultBusy;
  const auto request = Request(mode, language, country, voice, speaker);
  // The voice comes either from a folder or from the host's descriptors, so one of the two must be
  // given.
  if (!request || (!root && !records)) return kResultBadRequest;
  // A folder wins where both are given, and the records are then ignored. A negative count becomes
  // an empty array before it reaches the selection.
  return root ? _SetVoice(state_->config, *request, root)
              : _SetVoiceWithFD(state_->config, *request, HostArray(records, count));
}

_eTypeResult IEngine::SetVoice(int mode, const char* root, char, const char* language,
                               const char* country, const char* voice, unsigned speaker) {
  // The unnamed char is ignored. No records are passed on, so a null root gives kResultBadRequest
  // unless a text is being spoken, which gives kResultBusy first.
  return IEngine::SetVoice(static_cast<_eTypeTTSMode>(mode), language, country, voice, speaker,
                           root, nullptr, 0);
}

_eTypeResult IEngine::SetVoice(const char* folder) {
  // Checked here too, since this overload does not go through the one above.
  if (state_->speaking) return kResultBusy;
  return folder ? _SetVoice(state_->config, folder) : kResultBadRequest;
}

_eTypeResult IEngine::CheckVoice(_eTypeTTSMode mode, const char* language, const char* country,
                                 const char* voice, unsigned speaker, const char* root) {
  const auto request = Request(mode, language, country, voice, speaker);
  // Works on the arguments alone: the engine's configuration is not passed on, so the check needs
  // no test for a text being spoken.
  return request && root ? _CheckVoice(*request, root) : kResultBadRequest;
}

_eTypeResult IEngine::CheckVoiceAvailable(int mode, const char* root, char, const char* language,
                                          const char* country, const char* voice,
                                          unsigned speaker) {
  return CheckVoice(static_cast<_eTypeTTSMode>(mode), language, country, voice, speaker, root);
}

_eTypeResult IEngine::CheckVoiceAvailable(const char* folder) {
  return folder ? _CheckVoice(folder) : kResultBadRequest;
}

const char* IEngine::GetDefaultVoice(int mode, const char* language, const char* country) {
  const bool known = language && country && MakeLocale(language, country);
  // "f01" needs both the dictionary mode and a locale that MakeLocale accepts; a null string or
  // another mode gives "f00". Both are literals, which the host must not free.
  return known && mode == kModeDictionary ? "f01" : "f00";
}

// Ignores its arguments and changes nothing, yet reports success.
_eTypeResult IEngine::Set_Language(_eTypeLanguage, int, int) { return kResultOk; }

_eTypeResult IEngine::ChangeSpeaker(const char*, const char*, const char* voice, unsigned speaker) {
  const CProperty& properties = state_->properties;
  // The voice and speaker together form the key of a property whose value is the speaker's index,
  // written as a decimal number.
  const char* index = properties.GetProperty(SpeakerProperty(ViewOf(voice), speaker));
  if (properties.text("_DB_name") != "multi" || !index) return kResultNotSupported;
  return SetSpeakerIndex(UncheckedDecimal(index));
}

_eTypeResult IEngine::LoadProperty(const char** out, const char* key, const char* root,
                                   const char* language, const char* country, const char* voice,
                                   unsigned speaker) {
  // The host gives no mode here, so the request carries the plain one.
  const auto request = Request(kModePlain, language, country, voice, speaker);
  return HandOutProperty(out, key && request, [&](auto& value) {
    // Without the qualifier, the name would find the member overloads, which hide the function of
    // the namespace. The root may be null, as it is not among the arguments tested above.
    return zuv::LoadProperty(value, key, *request, ViewOf(root));
  });
}

_eTypeResult IEngine::LoadProperty(const char** out, const char* key, const char* root, char,
                                   const char* language, const char* country, const char* voice,
                                   unsigned speaker) {
  return LoadProperty(out, key, root, language, country, voice, speaker);
}

_eTypeResult IEngine::LoadProperty_1(const char** out, const char* key, const char* folder,
                                     const char* file) {
  return HandOutProperty(out, key && folder && file, [&](auto& value) {
    // The separator is added as it stands: folder "a/b" and file "c" give "a/b/c".
    return _LoadProperty(value, key, std::string(folder) + '/' + file);
  });
}

const char* IEngine::GetProperty(const char* key) {
  // Hands out the pointer that the properties give, without the copy that LoadProperty makes for
  // the host.
  return key ? state_->properties.GetProperty(key) : nullptr;
}

_eTypeResult IEngine::SetProperty(const char*, const char*) { return kResultPropertiesReadOnly; }

const char* IEngine::GetInventoryVersion() { return GetProperty("version"); }

const char* IEngine::GetLanguage() { return GetProperty("_language"); }

const char* IEngine::GetCountry() { return GetProperty("_country"); }
