#include "languages/vietnamese/reading.h"

#include "frontend/pipeline/latin_syllables.h"
#include "frontend/pipeline/pronouncer.h"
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
// Between syllables, and after an English word's reading from a list. The phoneme set reads "."
// as the end of a syllable, which marks the phoneme before it.
constexpr char kBoundary[] = " . ";
constexpr std::string_view kBoundaryName = ".";

// The names of the ids, each followed by a blank; an id without a name adds nothing.
std::string NamesOf(const CLanguageData& data, const auto& ids) {
  std::string names;
  for (const PhonemeId id : ids) {
    const auto name = data.phonemeSet().NameOf(id);
    if (name && !name->empty()) (names += *name) += ' ';
  }
  return names;
}

std::string ReadSyllable(const CLanguageData& data, std::string_view syllable) {
  const CG2PLexicon& lexicon = data.plainLexicon3();
  if (lexicon.loaded()) {
    if (const auto ids = lexicon.Lookup(syllable, IG2PLexicon::kGeneralTag)) {
      return NamesOf(data, *ids);
    }
  }
  return data.cart(kSyllableModel).Process(ModelInput(syllable), kLanguageViVn, kModelMode);
}

// A single letter is spelled whenever the table is there, even if the lexicon knows it. What the
// table or the lexicon gives ends a syllable, which marks its last phoneme.
std::string ReadEnglish(const CLanguageData& data, std::string_view word) {
  if (data.characterReading().loaded() && word.size() == 1) {
    return NamesOf(data, data.characterReading().Lookup(word)) + kBoundary;
  }
  const CG2PLexicon& lexicon = data.plainLexicon3();
  if (lexicon.loaded()) {
    if (const auto ids = lexicon.Lookup(word, IG2PLexicon::kGeneralTag)) {
      return NamesOf(data, *ids) + kBoundary;
    }
  }
  return data.cart(kEnglishModel).Process(word, kLanguageViVn, kModelMode);
}

uint8_t ToneOf(const CLanguageData& data, PhonemeId vowel) {
  const auto name = data.phonemeSet().NameOf(vowel);
  return name && !name->empty() ? static_cast<uint8_t>(name->back()) : kUnknownTone;
}

// The syllables' names between " . ": "h o6 k . s i1 nh". Each piece between '_' is a syllable,
// even one that reads as nothing.
std::string ReadVietnamese(const CLanguageData& data, std::string_view word) {
  std::string names;
  for (size_t begin = 0;;) {
    const size_t end = std::min(word.find('_', begin), word.size());
    if (begin > 0) names += kBoundary;
    names += ReadSyllable(data, word.substr(begin, end - begin));
    if (end == word.size()) return names;
    begin = end + 1;
  }
}

// A syllable begins at each "."; the names of the phonemes fall to them in order, and a vowel is
// its syllable's nucleus and gives it its tone. A word without phonemes has no syllables.
void SyllabifyByMarks(CUtterance& utterance, const CLanguageData& data,
                      const PhonemeClasses& classes, CWord& word, std::string_view names) {
  CPhoneme* phoneme = word.phonemes().first();
  if (!phoneme) return;
  CSyllable* syllable = &utterance.AddSyllable(word);
  for (const std::string_view name : SplitWords(names, " ")) {
    if (name == kBoundaryName) {
      syllable = &utterance.AddSyllable(word);
      continue;
    }
    // A name that made no phoneme takes none.
    const PhonemeId id = data.phonemeSet().IdOf(name).value_or(0);
    if (id == 0 || id == kSyllableBoundaryId || !phoneme) continue;
    utterance.AppendToSyllable(*syllable, *phoneme);
    if (classes.bVowel(phoneme->id)) {
      syllable->nucleus = phoneme;
      syllable->stress = ToneOf(data, phoneme->id);
    }
    phoneme = phoneme->nextInWord();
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
  const Pronouncer pronouncer(utterance, data, kLanguageViVn);
  for (CWord& word : utterance.words()) {
    if (ReadsAsEnglish(word)) {
      pronouncer.SetPhonemesToWord(word, ReadEnglish(data, word.text()));
      SyllabifyLatinWord(utterance, word, classes, kLatinUniformTone);
    } else {
      const std::string names = ReadVietnamese(data, word.text());
      pronouncer.SetPhonemesToWord(word, names);
      SyllabifyByMarks(utterance, data, classes, word, names);
    }
  }
}

}  // namespace zuv::vietnamese
