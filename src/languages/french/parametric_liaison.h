// Liaison and final schwa for the French parametric voices, decided while the words get their
// phonemes: "les amis" takes a z, "petit ami" a t, and "table ronde" says no schwa after "table".
// The rules name phonemes by id, so each phoneme set has its own table.
#pragma once

#include <array>
#include <span>
#include <utility>

#include "frontend/data/language_data.h"
#include "languages/french/pronunciation.h"

namespace zuv::french {

struct LiaisonIds {
  PhonemeId schwa;
  PhonemeId schwaMask;                     // bits that the schwa test ignores
  PhonemeId vowelBeforeR;                  // "premier ami": becomes the open vowel
  std::array<PhonemeId, 2> nasalsBeforeN;  // "plein air": become the open vowel
  PhonemeId openVowel;
  PhonemeId lastOfPlus;  // "plus de", said with its vowel, may link
  PhonemeId yod;         // the liaison of a final l; a word that opens with it links only as "yeux"
  PhonemeId w;           // a word that opens with it links only before some vowels
  std::span<const PhonemeId> vowelsAfterW;
  PhonemeId t, d, z, s, j, l, n, g, r, p, k;  // j: the liaison of l
  std::span<const PhonemeId> keepsSchwa;      // between two of these the schwa stays
  std::span<const PhonemeId> dropsSchwa;      // after one of these it may go
};

extern const LiaisonIds kFranceLiaisonIds;
extern const LiaisonIds kCanadaLiaisonIds;

class ParametricLiaison final : public PronunciationFinisher {
 public:
  ParametricLiaison(const CLanguageData& data, const PhonemeClasses& classes, const LiaisonIds& ids)
      : data_(data), classes_(classes), ids_(ids) {}

  void Finish(CWord& word, std::vector<PhonemeId>& ids) const override;

  // Whether the word can carry the tag: by its own tags, else by its ending, which the rewriting
  // automaton of the language data reads backwards.
  bool CheckPoS(const CWord& word, uint8_t code) const;

 private:
  void AddLiaison(CWord& word, std::vector<PhonemeId>& ids) const;
  bool IsAvailable(const CWord& previous, PhonemeId first) const;
  PhonemeId Consonant(const CWord& previous) const;
  std::pair<PhonemeId, PhonemeId> ConsonantsOf(char letter) const;
  bool Reduces(const CWord& previous) const;
  bool IsObligatory(const CWord& previous, PhonemeId first, PhonemeId second) const;
  void Make(CWord& previous, std::vector<PhonemeId>& ids, PhonemeId consonant) const;
  void DropFinalSchwa(const CWord& word, std::vector<PhonemeId>& ids) const;
  PhonemeId PredictedOnset(const CWord& word) const;

  const CLanguageData& data_;
  const PhonemeClasses& classes_;
  const LiaisonIds& ids_;
};

}  // namespace zuv::french
