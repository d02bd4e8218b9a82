#include "frontend/pipeline/linguistic_process.h"

#include "frontend/output/debug_stream.h"
#include "utilities/ascii.h"
#include "zuv/switches.h"

int gCtrl_bGenerateWordLabel = 0;
int gCtrl_bGeneratePhonemeLabel = 0;
int gCtrl_bEnabled_PhraseBreak = 1;
FILE* gWordLabel_fp = nullptr;

namespace zuv {
namespace {

using Step = ILinguisticProcess::Step;
using Own = ILanguageDependent;

constexpr Step kTextSteps[] = {
    {&Own::PreTokenize, &ILanguage::PreTokenize},
    {&Own::Tokenize, &ILanguage::Tokenize},
    {&Own::PostTokenize},
    {&Own::Token_Notation, &ILanguage::Token_Notation},
    {&Own::PreNormalize},
    {&Own::Normalize, &ILanguage::Normalize},
    {&Own::PostNormalize},
    {&Own::Word_Notation, &ILanguage::Word_Notation},
    {&Own::PrePoSTag},
    {&Own::PoSTag, &ILanguage::PoSTag},
    {&Own::PostPoSTag},
    {&Own::PoS_Notation, &ILanguage::PoS_Notation},
};

constexpr Step kSoundSteps[] = {
    {&Own::PreG2P},
    {&Own::G2P, &ILanguage::G2P},
    {&Own::PostG2P},
    {&Own::PreSyllabify},
    {&Own::Syllabify, &ILanguage::Syllabify},
    {&Own::PostSyllabify},
    {&Own::Phoneme_Notation, &ILanguage::Phoneme_Notation},
    {&Own::PrePhraseBreak},
    {&Own::PhraseBreak, &ILanguage::PhraseBreak},
    {&Own::PostPhraseBreak},
    {&Own::Phrasing_Notation, &ILanguage::Phrasing_Notation},
    {&Own::PreTone},
    {&Own::Tone},
    {&Own::PostTone},
};

constexpr Step kPhonemeLabelSteps[] = {
    {&Own::PreGeneratePhonemeLabel},
    {&Own::GeneratePhonemeLabel, &ILanguage::GeneratePhonemeLabel},
    {&Own::PostGeneratePhonemeLabel},
};

constexpr Step kNotationSteps[] = {{&Own::GenerateNotation, &ILanguage::GenerateNotation}};

constexpr Step kXmlSteps[] = {
    {&Own::PreGenerateXML},
    {&Own::GenerateXML, &ILanguage::GenerateXML},
    {&Own::PostGenerateXML},
    {&Own::GenerateDurationLabel, &ILanguage::GenerateDurationLabel},
};

constexpr Step kLabelSteps[] = {
    {&Own::PreGenerateLabel},
    {&Own::GenerateLabel, &ILanguage::GenerateLabel},
    {&Own::PostGenerateLabel},
};

constexpr Step kPhoneticizeSteps[] = {
    {&Own::PrePhoneticize},
    {&Own::Phoneticize, &ILanguage::Phoneticize},
    {&Own::PostPhoneticize},
};

void DumpWords(const CUtterance& utterance) {
  if (!gCtrl_bGenerateWordLabel || !gWordLabel_fp) return;
  std::string line;
  for (const CWord& word : utterance.words()) {
    if (word.text().empty()) continue;
    line += SpellDigits(word.text());
    if (!IsAsciiDigit(word.text().back())) line += ' ';
  }
  WriteDebugLine(gWordLabel_fp, line);
}

}  // namespace

_eTypeResult ILinguisticProcess::Process() {
  CUtterance& utterance = frontEnd_.GetUtterance();
  const ProcessOptions& options = frontEnd_.options();
  if (utterance.ssml().isEngineXml() && options.bPortVoice) return frontEnd_.BypassXML();

  _eTypeResult result = Run(kTextSteps);
  DumpWords(utterance);
  if (result == kResultOk) result = Run(kSoundSteps);
  if (!options.bAnalysisOnly) {
    utterance.RebaseWordOrigins();
    if (result == kResultOk) result = WriteOutput();
  }
  if (result == kResultOk && options.bPhoneticize) result = Run(kPhoneticizeSteps);
  return result;
}

_eTypeResult ILinguisticProcess::Run(std::span<const Step> steps) {
  for (const Step& step : steps) {
    _eTypeResult result = (language_.*step.own)();
    if (result == kResultNotHandled) {
      result = step.fallback ? (frontEnd_.*step.fallback)() : kResultOk;
    }
    if (result != kResultOk) return result;
  }
  return kResultOk;
}

_eTypeResult ILinguisticProcess::WriteOutput() {
  if (gCtrl_bGeneratePhonemeLabel) return Run(kPhonemeLabelSteps);
  if (frontEnd_.options().notation) return Run(kNotationSteps);
  if (frontEnd_.options().bPortVoice) return Run(kXmlSteps);
  return frontEnd_.hasLabelFormat() ? WriteFormattedLabels() : Run(kLabelSteps);
}

// The voice's format holds over the labels of the language class, whose two hooks still run.
_eTypeResult ILinguisticProcess::WriteFormattedLabels() {
  const std::span<const Step> steps = kLabelSteps;
  _eTypeResult result = Run(steps.first(1));
  if (result == kResultOk) result = frontEnd_.DynamicLabel();
  return result == kResultOk ? Run(steps.last(1)) : result;
}

std::string SpellDigits(std::string_view text) {
  static constexpr std::string_view kNames[] = {"zero ", "one ", "two ",   "three ", "four ",
                                                "five ", "six ", "seven ", "eight ", "nine "};
  std::string spelled;
  for (const char& byte : text) {
    spelled += IsAsciiDigit(byte) ? kNames[byte - '0'] : std::string_view(&byte, 1);
  }
  return spelled;
}

}  // namespace zuv
