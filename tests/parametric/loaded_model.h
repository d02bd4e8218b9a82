// A voice written to a temporary folder, with a configuration and a model that point at it.
#pragma once

#include "parametric/model/model.h"
#include "parametric/tiny_voice.h"
#include "support/folders.h"

namespace zuv::test {

// Selects `stem` + ".dt", ".qs", ".am" and ".cfg".
inline void SelectVoiceFiles(CConfig& config, const std::string& stem) {
  config.synthesisType = SynthesisType::Parametric;
  _TypeModelFiles& files = config.GetModelFiles();
  files.setPath(kVoiceFileTrees, stem + ".dt");
  files.setPath(kVoiceFileQuestions, stem + ".qs");
  files.setPath(kVoiceFileModel, stem + ".am");
  files.setPath(kVoiceFileConfig, stem + ".cfg");
}

struct ModelOnDisk {
  explicit ModelOnDisk(const voicekit::ModelImages& images = voicekit::WriteModel(TinyModel()),
                       const voicekit::VoiceConfig& voice = TinyConfig(), bool inMemory = true) {
    voicekit::SaveParametricVoice(stem, images, voice);
    SelectVoiceFiles(config, stem);
    config.GetModelFiles().inMemory = inMemory;
  }

  TempFolder folder;
  std::string stem = folder.path("voice");
  CProperty properties;
  CConfig config{&properties};
  CModel model{config};
};

inline std::string LabelOf(std::string_view phone) { return "x^x-" + std::string(phone) + "+x"; }

}  // namespace zuv::test
