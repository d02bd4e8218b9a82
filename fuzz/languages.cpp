/*
 * Turns a stored pair of language and voice kind into a running front end. The voice kind selects
 * a set of properties, which both the class lookup and the written config use, so a class found by
 * hasClass is looked up with the same properties that Start hands to the engine.
 * AllLanguageChoices tries the pairs and keeps those that have a class.
 */
#include "fuzz/languages.h"

#include "languages/registry.h"
#include "utilities/files.h"
#include "voicekit/demo/english_labels.h"
#include "voicekit/voice/config_writer.h"

namespace zuv::fuzz {
namespace {

using Voice = LanguageChoice::Voice;

constexpr uint32_t kLanguageValues = 0x4000;
constexpr uint8_t kVoices = static_cast<uint8_t>(Voice::Count);

voicekit::Properties PropertiesOf(Voice voice) {
  switch (voice) {
    case Voice::Port:
      return {{"_synthesis_type", "UC_M"}, {"emotion_index_normal", "0"}, {"multispeaker_1", "a"}};
    case Voice::TinyPort:
      return {{"_synthesis_type", "UC_M"},
              {"_DB_name", "tiny"},
              {"_XML_Show_SecondaryStress", "true"},
              {"language_dependent_additional_stress", "true"},
              {"sentence_break_maximum_number_of_words", "5"},
              {"sentence_break_maximum_number_of_characters_in_word", "9"}};
    case Voice::OwnLabels:
      return {{"label-format", std::string(voicekit::kEnglishLabelFormat)},
              {"language_dependent_do_not_predict_phrase_break", "true"},
              {"multilingual", "true"}};
    default:
      return {{"version", "1"}};
  }
}

}  // namespace

// Braces evaluate from left to right, so the language is read before the voice, in the order that
// Write puts them. The remainder makes any byte a valid voice: 6 gives TinyPort, as 6 % 4 is 2.
LanguageChoice LanguageChoice::Read(ByteReader& in) {
  return {in.read<_eTypeLanguage>(), static_cast<Voice>(in.u8() % kVoices)};
}

voicekit::ByteWriter LanguageChoice::Write() const {
  voicekit::ByteWriter out;
  out.u32(language).u8(static_cast<uint8_t>(voice));
  return out;
}

bool LanguageChoice::hasClass() const {
  const CProperty properties = voicekit::MakePropertyStore(PropertiesOf(voice));
  return FindLanguageFactory(language, &properties);
}

std::string LanguageChoice::dataPath() const {
  const std::string folder = test::VoiceRoot() + "/languages/";
  const std::string_view name = LanguageClassName(language, nullptr);
  // The longer prefix goes first, so that a file for the very region wins over one that shares
  // just the language. An empty class name makes both prefixes empty, and the first file listed is
  // taken.
  for (const std::string_view prefix : {name.substr(0, sizeof "en_US" - 1), name.substr(0, 2)}) {
    for (const std::string& file : ListFolder(folder)) {
      if (file.starts_with(prefix)) return folder + file;
    }
  }
  return folder + "en_US.lng";
}

bool LanguageChoice::Start(IEngine& engine, const test::TempFolder& root,
                           const std::string& data) const {
  const Bytes config =
      voicekit::WriteConfig({.language = language, .properties = PropertiesOf(voice)});
  return engine.Initialize(root.write("cfg", config).c_str(), data.c_str()) == kResultOk;
}

std::vector<LanguageChoice> AllLanguageChoices() {
  std::vector<LanguageChoice> choices;
  const auto add = [&](_eTypeLanguage language) {
    // A value without a class name is dropped here, which spares building four property stores for
    // it.
    if (LanguageClassName(language, nullptr).empty()) return;
    for (uint8_t voice = 0; voice < kVoices; ++voice) {
      const LanguageChoice choice{language, static_cast<Voice>(voice)};
      if (choice.hasClass()) choices.push_back(choice);
    }
  };
  for (uint32_t value = 0; value < kLanguageValues; ++value) add(_eTypeLanguage{value});
  add(kLanguageEnUsDict);
  return choices;
}

}  // namespace zuv::fuzz
