// Which synthesizer speaks which type of voice.
#include <algorithm>

#include "bridge/diphone_tts.h"
#include "chinese/label_source.h"
#include "engine/engine_state.h"
#include "parametric/parametric_tts.h"

namespace zuv {
namespace {

// Given to the parametric synthesizer as a function, so that it can get its label source by
// language. Chinese has a creator of its own; other languages share the general one.
std::unique_ptr<ILabelSource> LabelSourceOf(_eTypeLanguage language, ILanguage& frontEnd) {
  if (language == kLanguageZhCn) return chinese::CreateLabelSource(frontEnd);
  return CreateLabelSource(language, frontEnd);
}

struct SynthesizerFactory {
  SynthesisType type;
  // A plain function pointer suffices, since the lambdas below capture nothing, and it lets the
  // table be a constant.
  std::unique_ptr<ISynthesizer> (*create)(CConfig& config, CProperty& properties);
};

// A type that is missing here can be selected, but nothing speaks it.
constexpr SynthesizerFactory kFactories[] = {
    {SynthesisType::Parametric,
     [](CConfig& config, CProperty& properties) -> std::unique_ptr<ISynthesizer> {
       return std::make_unique<CParametricTTS>(config, properties, LabelSourceOf);
     }},
    {SynthesisType::Port,
     [](CConfig& config, CProperty& properties) -> std::unique_ptr<ISynthesizer> {
       return std::make_unique<CDiphoneTTS>(config, properties);
     }},
};

const SynthesizerFactory* FactoryFor(SynthesisType type) {
  // Compares the `type` member of each entry; the first match would win if a type were listed
  // twice.
  const auto found = std::ranges::find(kFactories, type, &SynthesizerFactory::type);
  return found == std::end(kFactories) ? nullptr : found;
}

}  // namespace

// Asks the same table that CreateSynthesizer uses, so the two cannot disagree about a type.
bool HasSynthesizer(SynthesisType type) { return FactoryFor(type) != nullptr; }

std::unique_ptr<ISynthesizer> CreateSynthesizer(CConfig& config, CProperty& properties) {
  // The type is read from the configuration at this moment, so the voice must have been selected
  // before.
  const SynthesizerFactory* const factory = FactoryFor(config.synthesisType);
  return factory ? factory->create(config, properties) : nullptr;
}

}  // namespace zuv
