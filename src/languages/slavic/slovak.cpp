// Slovak: like Czech, but sonorants voice the end of the word before them, even across a pause.
#include <utility>

#include "frontend/pipeline/bases/stress.h"
#include "frontend/pipeline/bases/word_lists.h"
#include "languages/factory.h"
#include "languages/slavic/czechoslovak.h"
#include "utilities/folding.h"

namespace zuv {
namespace {

using namespace czechoslovak;

constexpr LanguageDescription kSlovak{.lexerMode = kLexerSlovak,
                                      .classes = kClasses,
                                      .vowelLetters = U"aáäeéiíoóôuúyýåà",
                                      .yod = PHONEME_YOD};

constexpr std::string_view kPrepositions[] = {"bez", "cez", "do",   "na",  "nad", "o",  "od", "po",
                                              "pod", "pre", "pred", "pri", "u",   "vo", "za", "zo"};

bool bSonorant(PhonemeId id) { return id >= PHONEME_m && id <= PHONEME_w; }

Voicing VoicingBefore(PhonemeId id) {
  if (SpreadsVoice(id) || bSonorant(id)) return Voicing::Voiced;
  return kPairs.IsVoiceless(id) || kClasses.bVowel(id) ? Voicing::Voiceless : Voicing::AsItIs;
}

// "so" is said with a z, except in "so mnou".
bool IsSoBeforeMnou(const CWord& word) {
  return EqualsFolded(word.text(), "so") && word.next() &&
         EqualsFolded(word.next()->text(), "mnou");
}

// Those of the next word that has any.
uint32_t SyllablesAfter(const CWord& word) {
  const CWord* next = word.next();
  while (next && next->syllables().empty()) next = next->next();
  return next ? next->syllables().size() : 0;
}

class CSlovak final : public CDescribedLanguage {
 public:
  explicit CSlovak(const LanguageContext& context) : CDescribedLanguage(context, kSlovak) {}

 private:
  bool bPronouncable(const CWord& word) const override {
    return CDescribedLanguage::bPronouncable(word) || IsSaidWithoutVowel(word, U"lrĺŕ");
  }

  bool bSyllableNucleus(PhonemeId id) const override {
    return classes().bVowel(id) || classes().bSyllabicSonorant(id);
  }

  // The last sound of every word agrees with the first of the next: "vlak mešká" has a g. Unless
  // the lexicon knows the word, the change spreads through its cluster.
  void ApplyPostlexicalRules() override {
    Voicing voicing = Voicing::Voiceless;
    bool spreading = false;
    for (CWord* word = utterance().words().last(); word; word = word->prev()) {
      if (word->phonemes().empty()) continue;
      if (IsSoBeforeMnou(*word)) word->phonemes().first()->id = PHONEME_s;
      const bool known = IsInMainLexicon(*word);
      for (CPhoneme* one = word->phonemes().last(); one; one = one->prevInWord()) {
        if (!one->nextInWord() || (spreading && !known)) {
          spreading = kPairs.Apply(voicing, one->id) || (spreading && bSonorant(one->id));
        }
        voicing = spreading || !one->prevInWord() ? VoicingBefore(one->id) : Voicing::AsItIs;
      }
    }
  }

  // First syllables are stressed. A preposition takes over the stress of a short word, except at
  // the start of the sentence.
  void AssignStress() override {
    bool atStart = true;
    bool takenOver = false;
    for (CWord& word : utterance().words()) {
      if (word.syllables().empty() || HasStress(word)) continue;
      if (std::exchange(takenOver, false) || IsInMainLexicon(word)) continue;
      const bool preposition = bArrayMemberCaseInsensitive(word.text(), kPrepositions);
      takenOver = preposition && !atStart && SyllablesAfter(word) <= kLongestLeaningWord;
      if (!preposition || takenOver) SetStress(*word.syllables().first(), kPrimaryStress);
      atStart = false;
    }
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(sk_SK, CSlovak)
