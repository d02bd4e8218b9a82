// The units that a sentence is analysed into. Tokens lie in a list of their own; the others form a
// tree: intonation phrase, accentual phrase, word, syllable, phoneme. CUtterance owns them all.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/markup/notation.h"
#include "frontend/markup/ssml_token.h"
#include "frontend/utterance/phoneme_classes.h"
#include "frontend/utterance/unit_links.h"
#include "zuv/origin.h"

namespace zuv {

class CAP;
class CIP;
class CSyllable;
class CWord;

// The pause after a word. Language data may store other byte values too.
enum class Break : uint8_t {
  None = 0,
  Short = 1,
  Long = 2,
  Ssml = 3,         // the word stands for a break element
  SsmlSilence = 4,  // a break element follows the word
  Model = 8,        // placed by a phrasing model
  Undecided = 255,
};

enum class G2PKind : uint8_t { Ordinary, Given, Spelled, Hangul };

enum class SyllableHint : uint8_t {
  None,
  Spelled,  // part of the word was read letter by letter
  Marked,   // its phonemes came with syllable boundaries
};

// The tag of a word that nothing has tagged; in a lexicon, an entry that fits any tag.
inline constexpr uint8_t kUntagged = 1;

// Stress is a plain byte, since tone languages keep the tone there.
inline constexpr uint8_t kUnstressed = 0;
inline constexpr uint8_t kPrimaryStress = 1;
inline constexpr uint8_t kSecondaryStress = 2;

// The smallest origin that covers both, which must point into the same text.
std::optional<_T_Origin> JoinOrigins(const std::optional<_T_Origin>& a,
                                     const std::optional<_T_Origin>& b);

// Where a token or word came from. During analysis the origin lies in the sentence's text; before
// the output steps those of the words are moved to the host's text.
struct CLinguisticOrigin {
  std::optional<_T_Origin> origin;
  uint16_t lidType = 0;  // the language that its script suggests

  std::string_view originText() const;  // empty without an origin
  void SetLIDType(uint16_t type) { lidType = type; }
  std::string_view lidLocale() const;  // "init" for a type that names none
};

class CToken : public CLinguisticOrigin, public CLinguisticUnit<CToken, CToken> {
 public:
  static constexpr int kNoNotationLevel = -1;

  uint16_t type = 0;
  std::string text;
  CNotation notation;
  const CSSMLToken* ssml = nullptr;
  int notationLevel = kNoNotationLevel;  // of the named-entity tree that rewrote the token
  std::string_view notationText;         // that tree's answer, in the language data
};

class CPhoneme : public CLinguisticUnit<CSyllable, CPhoneme> {
 public:
  PhonemeId id = 0;
  uint8_t stress = kUnstressed;
  bool longVowel = false;
  bool boundaryAfter = false;  // the pronunciation ends a syllable here

  CSyllable* syllable() const { return parent(); }
  // Known before there are syllables. Null for a pause that phrasing put between words.
  CWord* word() const { return word_; }
  uint32_t indexInWord() const { return indexInWord_; }  // from 1
  CPhoneme* prevInWord() const { return InSameWord(prev()); }
  CPhoneme* nextInWord() const { return InSameWord(next()); }

 private:
  friend class CUtterance;

  CPhoneme* InSameWord(CPhoneme* other) const {
    return word_ && other && other->word_ == word_ ? other : nullptr;
  }

  CWord* word_ = nullptr;
  uint32_t indexInWord_ = 0;
};

using WordPhonemes = UnitRange<CPhoneme, StepInWord{}>;

// It may lack a nucleus, and even phonemes.
class CSyllable : public CLinguisticUnit<CWord, CSyllable> {
 public:
  std::string text;  // for the languages that write syllables
  uint8_t stress = kUnstressed;
  CPhoneme* nucleus = nullptr;

  CWord* word() const { return parent(); }
  const Children<CPhoneme>& phonemes() const { return children_; }

 private:
  friend class CUtterance;

  Children<CPhoneme> children_;
};

struct WordCharacter {
  uint32_t offset;  // in the word's text
  uint32_t size;
  char32_t codePoint;
};

struct Morpheme {
  uint32_t offset = 0;  // in the word's text
  uint32_t size = 0;
  uint8_t tag = 0;
  uint32_t jasoCount = 0;
  uint32_t phonemeCount = 0;
};

// It may lack phonemes and syllables.
class CWord : public CLinguisticOrigin, public CLinguisticUnit<CAP, CWord> {
 public:
  CNotation notation;
  uint8_t posTag = kUntagged;
  uint8_t lookupTag = kUntagged;  // what the lexicons are asked with
  uint8_t wordClass = 0;
  bool accented = false;
  Break breakAfter = Break::Undecided;
  uint32_t breakTime = 0;  // in milliseconds, for the two SSML breaks

  G2PKind kind = G2PKind::Ordinary;
  std::string pronunciation;  // of G2PKind::Given: phoneme names between blanks
  SyllableHint syllableHint = SyllableHint::None;
  bool predicted = false;  // letter-to-sound rules gave its phonemes

  std::vector<Morpheme> morphemes;
  uint32_t jasoCount = 0;

  const CToken* sourceToken = nullptr;
  const CSSMLToken* ssml = nullptr;
  std::optional<SsmlEffect> prosody;
  std::optional<_eTypeEmotion> emotion;
  std::optional<std::string_view> speaker;
  std::optional<SsmlPhonemes> ssmlPhonemes;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  // Bytes that do not decode are left out.
  std::span<const WordCharacter> characters() const { return characters_; }
  std::string_view TextOf(const WordCharacter& character) const;
  std::string_view TextOf(const Morpheme& morpheme) const;

  void GivePronunciation(std::string_view names);

  const Children<CSyllable>& syllables() const { return children_; }
  const WordPhonemes& phonemes() const { return phonemes_; }

 private:
  friend class CUtterance;

  std::string text_;
  std::vector<WordCharacter> characters_;
  Children<CSyllable> children_;
  WordPhonemes phonemes_;
};

// The last of the pauses after `word`, else its own last phoneme. Null for a word without phonemes.
CPhoneme* LastPhonemeWith(const CWord& word);

// An accentual phrase.
class CAP : public CLinguisticUnit<CIP, CAP> {
 public:
  const Children<CWord>& words() const { return children_; }

 private:
  friend class CUtterance;

  Children<CWord> children_;
};

// An intonation phrase.
class CIP : public CLinguisticUnit<CIP, CIP> {
 public:
  const Children<CAP>& accentualPhrases() const { return children_; }

 private:
  friend class CUtterance;

  Children<CAP> children_;
};

}  // namespace zuv
