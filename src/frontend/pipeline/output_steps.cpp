// The default steps that hand an analysed sentence on.
#include "frontend/output/context_labels.h"
#include "frontend/output/dynamic_labels.h"
#include "frontend/output/phonetic_string.h"
#include "frontend/output/xml_writer.h"
#include "frontend/pipeline/language.h"

namespace zuv {
namespace {

std::optional<int> IfFound(int index) { return index >= 0 ? std::optional(index) : std::nullopt; }

}  // namespace

OutputSource ILanguage::outputSource() {
  OutputSource source{utterance_, GetLanguageData(), rules().classes(), properties_};
  if (options_.bMultilingual) {
    source.locale = options_.sLocale ? *options_.sLocale : std::string_view();
  }
  return source;
}

SpeakingStyle ILanguage::speakingStyle() const {
  SpeakingStyle style;
  const CWord* first = utterance_.words().first();
  if (first && first->emotion) {
    style.emotion = IfFound(options_.GetEmotionOption_Index(*first->emotion));
  }
  if (first && first->speaker) {
    style.speaker = IfFound(options_.GetMultiSpeakerOption_Index(*first->speaker));
  }
  return style;
}

_eTypeResult ILanguage::GenerateLabel() {
  labels_->Initialize();  // labels may be added to those that are still queued
  return WriteLabels(outputSource(), kDefaultLabelDialect, *labels_);
}

_eTypeResult ILanguage::DynamicLabel(std::span<const uint8_t> contentTags) {
  if (!labelFormat_) return kResultBadLabelFormat;
  return WriteDynamicLabels(outputSource(), *labelFormat_, contentTags, *labels_);
}

_eTypeResult ILanguage::GenerateXML() {
  const _eTypeResult started = labels_->Initialize();
  if (utterance_.words().empty()) return kResultOk;
  if (started != kResultOk) return started;
  const OutputSource source = outputSource();
  return QueueXml(ComposeXml(source, XmlDialect::Default(source)), speakingStyle(), *labels_);
}

_eTypeResult ILanguage::GenerateDurationLabel() {
  WriteDurationRecords(utterance_, *labels_);
  return kResultOk;
}

_eTypeResult ILanguage::GeneratePhonemeLabel() {
  DumpPhonemes(outputSource());
  return kResultOk;
}

_eTypeResult ILanguage::Phoneticize() {
  zuv::Phoneticize(outputSource(), *labels_);
  return kResultOk;
}

_eTypeResult ILanguage::BypassXML() {
  if (const _eTypeResult result = labels_->Initialize()) return result;
  return labels_->Add(utterance_.input());
}

}  // namespace zuv
