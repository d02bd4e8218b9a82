// The French rules that run over the words of a sentence once they have their phonemes: the word
// "tous", number words, "plus", liaison, schwa and the stress of clitics.
#pragma once

#include <optional>
#include <set>
#include <string_view>

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"
#include "languages/french/records.h"

namespace zuv::french {

// Bit 0x1000 of a vowel's id marks its stressed form.
inline constexpr PhonemeId kStressMark = 0x1000;

// The phonemes that the rules reason about, found by name in the language's phoneme set, each with
// its quoted and its stressed ("a1") forms.
struct PhonemeGroups {
  static PhonemeGroups From(const CPhonemeSet& set);

  bool IsVowel(PhonemeId id) const { return vowels.contains(id); }
  bool IsSemiVowel(PhonemeId id) const { return semiVowels.contains(id); }
  bool IsVowelOrSemiVowel(PhonemeId id) const { return IsVowel(id) || IsSemiVowel(id); }
  // Semivowels count as consonants; with no vowels known, everything does.
  bool IsConsonant(PhonemeId id) const { return !IsVowel(id) || IsSemiVowel(id); }

  std::set<PhonemeId> vowels;      // "ax" among them
  std::set<PhonemeId> semiVowels;  // also the glides
  std::set<PhonemeId> rhotics;
  std::set<PhonemeId> laterals;
};

class PostLexical {
 public:
  PostLexical(CUtterance& utterance, const CLanguageData& data, WordRecords& records)
      : utterance_(utterance),
        data_(data),
        records_(records),
        groups_(PhonemeGroups::From(data.phonemeSet())) {}

  // Everything in order. The tokens of the sentence tell hyphens and punctuation.
  void Run();

  const PhonemeGroups& groups() const { return groups_; }

  // Tests that other steps share.
  bool IsAspiratedH(const WordRecord* record) const;
  // Whether lexicon 23 or the fixed lists make the word unstressed where it stands.
  bool IsUnstressedWord(const WordRecord& record) const;

 private:
  // The id of a phoneme name; none for a name that the set lacks, which no rule then writes.
  std::optional<PhonemeId> Id(std::string_view name) const;
  bool Is(const CPhoneme* phoneme, std::string_view name) const;
  // The value of a key in a list of the word lexicon: the number that its text writes ("hommes 0"
  // in list 19 says that the h of "hommes" is mute), 0 for an empty text. Any other text, such as
  // a tagger's tag or a pronunciation, is no number and counts as set.
  struct ListValue {
    std::string_view text;
    std::optional<uint32_t> number;
    bool IsSet() const { return !number || *number != 0; }
  };
  std::optional<ListValue> LookUp(uint32_t list, std::string_view key) const;
  // Whether the list holds the key with a value that is set.
  bool InList(uint32_t list, std::string_view key) const;

  // Editing. An absent id changes nothing.
  void AddToHead(CWord& word, std::optional<PhonemeId> id);
  CPhoneme* AddAfter(CPhoneme& place, std::optional<PhonemeId> id);
  void AddToEnd(CWord& word, std::optional<PhonemeId> id);
  void SetPhonemes(CWord& word, std::span<const std::string_view> names);

  void LinkHyphensAndPunctuation();
  void FixTous();
  void ProcessNumbers();
  void ProcessPlus();
  void ProcessLiaison();
  void InsertSchwa();
  void ProcessSchwa();
  void FixCliticStress();

  // Liaison
  enum class Liaison { None, Full, HOnly, Direct };
  Liaison ChooseLiaison(const WordRecord& first, const WordRecord& second) const;
  Liaison ByGeneralRules(const WordRecord& first, const WordRecord& second) const;
  bool IsIdiomaticExpression(const WordRecord& record) const;
  void MakeLiaison(WordRecord& first, WordRecord& second, char lastLetter, PhonemeId consonant);

  // Schwa
  bool HasFinalSchwaContext(const WordRecord& word, const CPhoneme& last, bool inserting) const;
  bool IsMonosyllabicAndStressed(const CWord& word) const;
  bool IsMonosyllabic(const CWord& word) const;
  bool IsDeletionException(const WordRecord& record) const;
  int ReplaceMonosyllableRun(WordRecord& record);
  void ProcessSchwaInPolysyllable(WordRecord& record);
  bool KeepsInnerSchwa(const WordRecord& record, const CPhoneme& schwa) const;

  bool IsSpelledVowelNamedLetter(const WordRecord& record) const;

  CUtterance& utterance_;
  const CLanguageData& data_;
  WordRecords& records_;
  PhonemeGroups groups_;
};

// "moi" in "dis-moi"; the second ignores case.
bool IsCliticPronoun(std::string_view text);
bool IsCliticPronounFolded(std::string_view text);

// "le", "avec", "pour": words that do not carry the stress of their phrase. Ignores case.
bool IsFunctionWord(std::string_view text);

// Through a pause or punctuation no consonant links.
bool IsPauseAfter(const CWord& word);

}  // namespace zuv::french
