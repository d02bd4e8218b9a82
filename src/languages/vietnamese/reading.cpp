#include "languages/vietnamese/reading.h"

#include "frontend/pipeline/latin_syllables.h"
#include "languages/vietnamese/spelling.h"
#include "utilities/ascii.h"

namespace zuv::vietnamese {
namespace {

// The letter-to-sound models: one for Vietnamese syllables, one for English words.
constexpr size_t kSyllableModel = 0;
constexpr size_t kEnglishModel = 1;
constexpr int kModelMode = 1;
// A vowel whose name does not end in its tone.
constexpr uint8_t kUnknownTone = 'X';

// Names that the phoneme set lacks are left out.
Pronunciation IdsOf(const CLanguageData& data, std::string_view names) {
  Pronunciation ids;
  for (const std::string_view name : SplitWords(names, " ")) {
    if (const auto id = data.phonemeSet().IdOf(name)) ids.push_back(*id);
  }
  return ids;
}

Pronunciation ReadSyllable(const CLanguageData& data, std::string_view syllable) {
  const CG2PLexicon& lexicon = data.plainLexicon3();
  if (lexicon.loaded()) {
    if (auto ids = lexicon.Lookup(syllable, IG2PLexicon::kGeneralTag)) return std::move(*ids);
  }
  const std::string input = ModelInput(syllable);
  return IdsOf(data, data.cart(kSyllableModel).Process(input, kLanguageViVn, kModelMode));
}

// A single letter is spelled whenever the table is there, even if the lexicon knows it.
Pronunciation ReadEnglish(const CLanguageData& data, std::string_view word) {
  if (data.characterReading().loaded() && word.size() == 1) {
    Pronunciation ids;
    for (const PhonemeId id : data.characterReading().Lookup(word)) ids.push_back(id);
    return ids;
  }
  const CG2PLexicon& lexicon = data.plainLexicon3();
  if (lexicon.loaded()) {
    if (auto ids = lexicon.Lookup(word, IG2PLexicon::kGeneralTag)) return std::move(*ids);
  }
  return IdsOf(data, data.cart(kEnglishModel).Process(word, kLanguageViVn, kModelMode));
}

uint8_t ToneOf(const CLanguageData& data, PhonemeId vowel) {
  const auto name = data.phonemeSet().NameOf(vowel);
  return name && !name->empty() ? static_cast<uint8_t>(name->back()) : kUnknownTone;
}

// One syllable for each piece between '_', even for one that reads as nothing, unless the whole
// word does.
void ReadVietnamese(CUtterance& utterance, const CLanguageData& data, const PhonemeClasses& classes,
                    CWord& word) {
  std::vector<Pronunciation> syllables;
  bool any = false;
  for (size_t begin = 0;;) {
    const size_t end = std::min(word.text().find('_', begin), word.text().size());
    syllables.push_back(
        ReadSyllable(data, std::string_view(word.text()).substr(begin, end - begin)));
    any = any || !syllables.back().empty();
    if (end == word.text().size()) break;
    begin = end + 1;
  }
  if (!any) return;
  for (const Pronunciation& ids : syllables) {
    CSyllable& syllable = utterance.AddSyllable(word);
    for (const PhonemeId id : ids) {
      CPhoneme& phoneme = utterance.AddPhone(word, id);
      utterance.AppendToSyllable(syllable, phoneme);
      if (!classes.bVowel(id)) continue;
      syllable.nucleus = &phoneme;
      syllable.stress = ToneOf(data, id);
    }
  }
}

bool IsEnglish(const CWord* word) { return word && LooksEnglish(word->text()); }

// A single plain letter takes the side of a longer English word beside it: "tôi a bạn" reads the
// a as Vietnamese, "plan a trip" as English.
bool ReadsAsEnglish(const CWord& word) {
  if (!IsEnglish(&word)) return false;
  if (word.text().size() > 1) return true;
  const auto longEnglish = [](const CWord* other) {
    return IsEnglish(other) && other->text().size() > 1;
  };
  return longEnglish(word.next()) || longEnglish(word.prev());
}

}  // namespace

void ReadWords(CUtterance& utterance, const CLanguageData& data, const PhonemeClasses& classes) {
  for (CWord& word : utterance.words()) {
    if (ReadsAsEnglish(word)) {
      utterance.SetPhonemesToWord(word, ReadEnglish(data, word.text()));
      SyllabifyLatinWord(utterance, word, classes, kLatinUniformTone);
    } else {
      ReadVietnamese(utterance, data, classes, word);
    }
  }
}

}  // namespace zuv::vietnamese
