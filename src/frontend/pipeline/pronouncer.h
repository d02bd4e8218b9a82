// The ways of giving a word its phonemes, as steps that a language can put in an order of its own.
// Each adds to the phonemes that the word has, and says whether its source knew the word.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/pipeline/language_dependent.h"
#include "zuv/locale.h"

namespace zuv {

class CCART;
class CG2PPronounceability;
class IG2PLexicon;

// What the pronounceability automaton makes of a piece of a word: say it, spell its start, or
// judge a shorter start again.
struct Judgement {
  enum { Say, Spell, Shorten } action;
  size_t size;  // of the start of the piece that is to be said, spelled or judged again
};

// A walk without a transition is nothing to spell. Each judgement moves on by whole characters.
Judgement JudgePronounceability(const CG2PPronounceability& automaton, std::string_view piece);

class Pronouncer {
 public:
  // `language` goes to the letter-to-sound models. `hooks` may be null.
  Pronouncer(CUtterance& utterance, const CLanguageData& data, _eTypeLanguage language,
             ILanguageDependent* hooks = nullptr)
      : utterance_(utterance), data_(data), language_(language), hooks_(hooks) {}

  // The default order: as the word is marked, an ending after an apostrophe, the lexicons, the
  // remainder search. A word that nothing knows stays without phonemes.
  void Pronounce(CWord& word) const;

  // Phoneme names between blanks. Unknown ones are skipped.
  void SetPhonemesToWord(CWord& word, std::string_view names) const;
  // Replaces the ids of the word's phonemes in order. Refused unless `names` has two bytes for
  // each.
  _eTypeResult UpdatePhonemesToWord(CWord& word, std::string_view names) const;

  // A word whose pronunciation is given, or that is to be spelled and can be. False for a phoneme
  // element that names no phoneme of the language, so that its text is read.
  bool AsMarked(CWord& word) const;
  // Character by character. False without a reading table.
  bool Spell(CWord& word, std::string_view text) const;

  // In any one lexicon, which may be null, with the word's lookup tag.
  bool LookUp(CWord& word, const IG2PLexicon* lexicon, std::string_view text) const;
  // The first list of lexicons, with the word as the input has it.
  bool LookUpOrigin(CWord& word) const;
  // That, then the second list and the third lexicon with the word's text.
  bool LookUpEverywhere(CWord& word) const;

  // By a letter-to-sound model. Marks the word as predicted.
  bool Predict(CWord& word, const CCART& model, std::string_view text, int mode = 1) const;

  // Spells the parts of the word that cannot be said, and looks up or predicts the others, as in
  // "BBCtwo".
  void _SearchRemain(CWord& word) const;

  // A word of one letter for which the letter-to-sound model has nothing, such as "x", is read by
  // the letter's name.
  void SpellLoneLettersUnpredicted(bool spells) { spellsLoneLetters_ = spells; }

 private:
  _eTypeResult ReadEnding(CWord& word, std::string_view ending) const;
  _eTypeResult SpellPiece(CWord& word, std::string_view piece) const;

  CUtterance& utterance_;
  const CLanguageData& data_;
  _eTypeLanguage language_;
  ILanguageDependent* hooks_;
  bool spellsLoneLetters_ = false;
};

// The phonemes of each character by the character-reading table, up to a byte that does not decode.
std::vector<PhonemeId> SpellingOf(const CLanguageData& data, std::string_view text);

// Where phoneme names have no primary stress ('1'), their last secondary one ('2') becomes it.
void PromoteSecondaryStress(std::string& names);

}  // namespace zuv
