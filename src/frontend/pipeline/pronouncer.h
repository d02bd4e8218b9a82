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

// How a language divides a piece of a word by the pronounceability automaton. The defaults keep
// to whole characters and read on where the automaton has no move.
struct ScanRules {
  // Where the automaton has no move for a byte the reading ends, with kResultForwardScanStuck or
  // kResultBackwardScanStuck; otherwise there is nothing to spell.
  bool stuckFails = false;
  // What an accept at the front spells: all of the piece when that is what it took, else the
  // first character; the bytes it took; or the first character whatever it took.
  enum class Prefix { FirstOrAll, Accepted, FirstCharacter } prefix = Prefix::FirstOrAll;
  // What an accept of less than the piece at the back gives back to the rest of the word, so that
  // the piece is judged again without it: its last character, its last byte, or all it took.
  enum class GiveBack { Character, Byte, Suffix } giveBack = GiveBack::Character;
  // A piece of one byte that neither end accepts is spelled all the same.
  bool spellsLoneBytes = false;
  // Nothing is said: a piece that the back rejects gives back as one that it accepts in part does,
  // and at one character is spelled.
  bool saysNothing = false;
};

inline constexpr ScanRules kLenientScan{};
// Bytes are given back one by one, and a missing move ends the reading.
inline constexpr ScanRules kStrictScan{.stuckFails = true, .giveBack = ScanRules::GiveBack::Byte};
// The same, and a lone byte is spelled: for Latin words inside text of another script.
inline constexpr ScanRules kLatinWordScan{
    .stuckFails = true, .giveBack = ScanRules::GiveBack::Byte, .spellsLoneBytes = true};

// What the pronounceability automaton makes of a piece of a word: say it, spell its start, judge a
// shorter start again, or give up with `result`.
struct Judgement {
  enum { Say, Spell, Shorten, Stuck } action;
  size_t size;  // of the start of the piece that is to be said, spelled or judged again
  _eTypeResult result = kResultOk;
};

Judgement JudgePronounceability(const CG2PPronounceability& automaton, std::string_view piece,
                                const ScanRules& rules = kLenientScan);

// A text cut into the pieces that the judge spells or says, from the front: "BBCtwo" can give
// "B", "B" and "C" to spell and "two" to say.
class PronounceabilityWalk {
 public:
  struct Piece {
    std::string_view text;
    bool spelled;
  };

  // The automaton and the text must outlive the walk.
  PronounceabilityWalk(const CG2PPronounceability& automaton, std::string_view text,
                       const ScanRules& rules)
      : automaton_(automaton), rules_(rules), rest_(text) {}

  // Nothing at the end of the text, or once the judge is stuck.
  std::optional<Piece> Next();
  // Why the walk ended before the end of the text; kResultOk if it did not.
  _eTypeResult result() const { return result_; }

 private:
  const CG2PPronounceability& automaton_;
  ScanRules rules_;
  std::string_view rest_;  // from the start of the piece being judged to the end of the text
  size_t pieceSize_ = 0;   // 0 when the piece is all of the rest
  _eTypeResult result_ = kResultOk;
};

// What tells the languages that read words in the default order apart.
struct PronouncerRules {
  ScanRules scan = kLenientScan;
  // The third lexicon is asked for the whole word before the remainder search; otherwise only for
  // its pieces, after the automaton.
  bool asksThirdLexiconForWholeWord = true;
  // Where the letter-to-sound names have no primary stress ('1'), the last secondary one ('2')
  // becomes it.
  bool promotesSecondaryStress = true;
  // The ending after an apostrophe in a spelled stretch ("x's") goes to the language's hook.
  bool readsSpelledEndings = true;
  // A word of one letter for which the letter-to-sound model has nothing, such as "x", is read by
  // the letter's name.
  bool spellsLoneLetters = false;
};

class Pronouncer {
 public:
  // `language` goes to the letter-to-sound models. `hooks` may be null.
  Pronouncer(CUtterance& utterance, const CLanguageData& data, _eTypeLanguage language,
             ILanguageDependent* hooks = nullptr)
      : utterance_(utterance), data_(data), language_(language), hooks_(hooks) {}

  void Follow(const PronouncerRules& rules) { rules_ = rules; }

  // The default order: as the word is marked, an ending after an apostrophe, the lexicons, the
  // remainder search. A word that nothing knows stays without phonemes. Not kResultOk only where
  // the rules let a scan fail; the words after it are then not to be read.
  _eTypeResult Pronounce(CWord& word) const;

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
  // That, then the second list, and unless the rules say otherwise the third lexicon, with the
  // word's text.
  bool LookUpEverywhere(CWord& word) const;

  // By a letter-to-sound model. Marks the word as predicted.
  bool Predict(CWord& word, const CCART& model, std::string_view text, int mode = 1) const;

  // Spells the parts of the word that cannot be said, and looks up or predicts the others, as in
  // "BBCtwo". Fails as a scan does.
  _eTypeResult _SearchRemain(CWord& word) const;

 private:
  _eTypeResult ReadEnding(CWord& word, std::string_view ending) const;
  _eTypeResult SpellPiece(CWord& word, std::string_view piece) const;

  CUtterance& utterance_;
  const CLanguageData& data_;
  _eTypeLanguage language_;
  ILanguageDependent* hooks_;
  PronouncerRules rules_;
};

// Each word of the utterance in order, up to one whose scan fails; its result is the answer.
_eTypeResult PronounceWords(const Pronouncer& pronouncer, CUtterance& utterance);

// The phonemes of each character by the character-reading table, up to a byte that does not decode.
std::vector<PhonemeId> SpellingOf(const CLanguageData& data, std::string_view text);

// Where phoneme names have no primary stress ('1'), their last secondary one ('2') becomes it.
void PromoteSecondaryStress(std::string& names);

}  // namespace zuv
