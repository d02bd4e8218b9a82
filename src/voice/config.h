// The configuration that the engine hands to its synthesizers: which voice is selected, what its
// cfg data says, and the controls that the host changes while it speaks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "utilities/byte_reader.h"
#include "voice/config_file.h"
#include "voice/control_parameters.h"
#include "voice/model_files.h"
#include "voice/property.h"
#include "zuv/audio_callback.h"
#include "zuv/locale.h"
#include "zuv/result.h"
#include "zuv/voice.h"

namespace zuv {

// A cfg holds a control block and the voice's properties, which take some kilobytes: a larger file
// is refused as unreadable.
inline constexpr uint64_t kMostConfigBytes = 16 << 20;

enum class SynthesisType : uint32_t {
  Parametric = 0,
  UnitDatabase = 1,  // such voices can be selected, but no synthesizer speaks them
  Port = 2,
  None = 3,
};

// Port when the property "_synthesis_type" says so, else Parametric.
SynthesisType SynthesisTypeOf(const CProperty& properties);

class CConfig {
 public:
  explicit CConfig(CProperty* properties) : properties_(properties) {}
  // A copy over `properties`, for a voice loaded on a trial: its model files share the host's
  // records with these.
  CConfig(const CConfig& other, CProperty* properties) : CConfig(other) {
    properties_ = properties;
  }
  CConfig& operator=(const CConfig&) = delete;

  // Puts what `other` holds in place of what this holds, and the other way round, but for the
  // property store that each reads: so a voice loaded on a trial goes into place without a step
  // that could fail.
  void ExchangeLoaded(CConfig& other) noexcept;

  _eTypeLanguage language = kLanguageUnsupported;
  SynthesisType synthesisType = SynthesisType::None;

  // A parametric voice multiplies durations by it; a port-engine voice, its rate.
  float speedFactor = 1.0f;
  float pitchOffset = 0.0f;
  float spectralFactor = 0.42f;  // of a parametric voice: the all-pass constant in use
  bool generatesF0 = true;       // cleared: a fixed pitch
  bool overridesWarping = false;

  // A parametric voice's pause switch, and a port-engine voice's ending-silence switch.
  bool controlsSilence = true;
  int32_t endingSilenceMs = 0;

  // The cfg's extra data: extraItemCount records of extraItemSize bytes.
  Bytes extraData;

  // New synthesizers copy these.
  ZuvAudioCallback audioCallback = nullptr;
  void* audioCallbackUser = nullptr;

  _TypeModelFiles& GetModelFiles() { return modelFiles_; }
  _TypeCtrlParam& GetCtrlParam() { return control_; }
  const _TypeCtrlParam& GetCtrlParam() const { return control_; }

  // Loads the cfg data for a parametric voice: language, control parameters, extra data and
  // properties, with the integrity check and the range check. kResultConfigNotOpened without a
  // file.
  _eTypeResult LoadCtrlParam_2(const std::optional<VoiceFile>& file);
  // The same from the model files' cfg.
  _eTypeResult LoadCtrlParam() { return LoadCtrlParam_2(modelFiles_.Open(kVoiceFileConfig)); }

  // Loads language, control parameters and properties without the integrity check, for a front end
  // or a port-engine voice. kResultConfigMissing without a file. Nothing changes when the file is
  // missing or short.
  _eTypeResult LoadUnchecked(const std::optional<VoiceFile>& file);

  // Loads the cfg of a voice folder, unchecked, and tells the synthesis type from its properties.
  _eTypeResult Load(const std::string& path);

  // Writes the cfg data with its integrity hash. False if that failed.
  bool SaveCtrlParam(const std::string& path);
  bool SaveCtrlParam(FILE* stream);

  void CheckCtrlParamRange();

  void SetSpeechSpeed(etypeSpeechSpeed preset);
  // All three in percent; 100 is the voice's own.
  void VoiceControl(int pitch, int spectrum, int speed);
  void VoiceSelect(eVoiceType type);

 private:
  CConfig(const CConfig&) = default;
  CConfig(CConfig&&) noexcept = default;
  CConfig& operator=(CConfig&&) noexcept = default;

  void Adopt(const ConfigHead& head);

  _TypeModelFiles modelFiles_;
  _TypeCtrlParam control_;
  CProperty* properties_;
};

}  // namespace zuv
