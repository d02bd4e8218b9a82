/*
 * Copies a voice's properties into plain options once, and later answers from those copies which
 * index an emotion or a speaker name stands for. From builds the property keys out of fixed
 * prefixes and names or numbers, and the two lookups read only the arrays that it filled.
 */
#include "frontend/pipeline/process_options.h"

#include <algorithm>

#include "utilities/ascii.h"
#include "utilities/folding.h"
#include "utilities/numbers.h"
#include "voice/property.h"

namespace zuv {
namespace {

// In the order of _eTypeEmotion.
constexpr std::string_view kEmotionNames[] = {
    "normal",  "angry",      "bored", "calm",    "content", "delighted", "depressed",
    "excited", "frustrated", "happy", "relaxed", "tense",   "tired"};

// Keeps a missing property apart from one that is present, since the lookups below test for
// presence and not for content.
std::optional<std::string> Copy(const CProperty& properties, std::string_view key) {
  const char* value = properties.GetProperty(key);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

bool IsTrue(const CProperty& properties, std::string_view key) {
  return EqualsFolded(properties.text(key), "true");
}

// A limit of 0 leaves the default.
void ReadLimit(const CProperty& properties, std::string_view of, uint32_t& limit) {
  const std::string key = "sentence_break_maximum_number_of_" + std::string(of);
  if (const uint32_t value = LeadingDigits(properties.text(key)).value) limit = value;
}

}  // namespace

VoiceOptions VoiceOptions::From(const CProperty* properties) {
  VoiceOptions options;
  if (!properties) return options;
  const CProperty& voice = *properties;

  options.bPortVoice = voice.text("_synthesis_type") == "UC_M";
  options.bMultilingual = IsTrue(voice, "multilingual");
  options.bNoPhraseBreak = IsTrue(voice, "language_dependent_do_not_predict_phrase_break");
  options.bAdditionalStress = IsTrue(voice, "language_dependent_additional_stress");
  options.sLocale = Copy(voice, "_locale");
  options.sLanguage = Copy(voice, "_language");
  options.sCountry = Copy(voice, "_country");
  ReadLimit(voice, "words", options.limits.words);
  ReadLimit(voice, "characters_in_sentence", options.limits.characters);
  ReadLimit(voice, "characters_in_word", options.limits.charactersInWord);
  // The key comes from the name, so slot 3 reads "emotion_index_calm". The 13 names and the 13
  // slots must stay in step with _eTypeEmotion, whose value is used as the index.
  for (size_t i = 0; i < options.sEmotionIndex.size(); ++i) {
    options.sEmotionIndex[i] = Copy(voice, "emotion_index_" + std::string(kEmotionNames[i]));
  }
  for (size_t i = 0; i < options.sMultiSpeaker.size(); ++i) {
    options.sMultiSpeaker[i] = Copy(voice, "multispeaker_" + std::to_string(i));
  }
  return options;
}

int VoiceOptions::GetEmotionOption_Index(_eTypeEmotion emotion) const {
  const std::optional<std::string>& normal = sEmotionIndex.front();
  // The normal emotion decides whether the voice has emotions at all: without it the answer is -1
  // even if another slot is filled. With it, an emotion that has no slot of its own or lies beyond
  // the array gets the normal index.
  if (!normal) return -1;
  const auto index = static_cast<size_t>(emotion);
  const bool hasOwn = index < sEmotionIndex.size() && sEmotionIndex[index];
  return UncheckedDecimal(hasOwn ? *sEmotionIndex[index] : *normal);
}

// Lists are searched from 0 up, so a name in two lists gets the lower index. A list wins over a
// number: if list 2 is "a:7", the name "7" gives 2, while "8", in no list, gives 8.
int VoiceOptions::GetMultiSpeakerOption_Index(std::string_view name) const {
  for (size_t i = 0; i < sMultiSpeaker.size(); ++i) {
    if (!sMultiSpeaker[i]) continue;
    const std::vector<std::string_view> names = SplitFields(*sMultiSpeaker[i], ':');
    if (std::find(names.begin(), names.end(), name) != names.end()) return static_cast<int>(i);
  }
  return IsAllDigits(name) ? UncheckedDecimal(name) : -1;
}

}  // namespace zuv
