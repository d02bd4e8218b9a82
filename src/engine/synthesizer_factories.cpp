// Which synthesizer speaks which type of voice.
#include "bridge/diphone_tts.h"
#include "chinese/label_source.h"
#include "engine/engine_state.h"
#include "parametric/parametric_tts.h"

namespace zuv {
namespace {

std::unique_ptr<ILabelSource> LabelSourceOf(_eTypeLanguage language, ILanguage& frontEnd) {
  if (language == kLanguageZhCn) return chinese::CreateLabelSource(frontEnd);
  return CreateLabelSource(language, frontEnd);
}

}  // namespace

bool HasSynthesizer(SynthesisType type) {
  return type == SynthesisType::Parametric || type == SynthesisType::Port;
}

std::unique_ptr<ISynthesizer> CreateSynthesizer(CConfig& config, CProperty& properties) {
  switch (config.synthesisType) {
    case SynthesisType::Parametric:
      return std::make_unique<CParametricTTS>(config, properties, LabelSourceOf);
    case SynthesisType::Port:
      return std::make_unique<CDiphoneTTS>(config, properties);
    default:
      return nullptr;
  }
}

}  // namespace zuv
