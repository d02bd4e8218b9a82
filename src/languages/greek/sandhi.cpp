/*
 * Changes phoneme ids in place where one word's last phoneme meets the phoneme after it.
 * AssimilateN reacts only to voiced ids, so an n before a plosive that VoicePlosives makes voiced
 * is changed only if VoicePlosives has run first.
 */
#include "languages/greek/sandhi.h"

#include "frontend/pipeline/bases/word_lists.h"
#include "languages/common/voicing_pairs.h"

namespace zuv::greek {
namespace {

enum : PhonemeId { kP = 0x4000, kB, kT, kD, kPalatalK, kPalatalG, kK, kG };
enum : PhonemeId { kM = 0x4012, kN = 0x4013, kNg = 0x4015 };

constexpr VoicingPair kPlosives[] = {{kP, kB}, {kT, kD}, {kPalatalK, kPalatalG}, {kK, kG}};
constexpr std::string_view kArticles[] = {"τιν", "στιν", "τον", "στον"};

// Null for a word without phonemes or with nothing after it. Otherwise the result's prev() is the
// word's own last phoneme, through which AssimilateN writes.
CPhoneme* PhonemeAfter(const CWord& word) {
  return word.phonemes().empty() ? nullptr : word.phonemes().last()->next();
}

}  // namespace

void AssimilateN(CUtterance& utterance) {
  for (const CWord& word : utterance.words()) {
    const CPhoneme* next = PhonemeAfter(word);
    if (!next || next->prev()->id != kN) continue;
    if (next->id == kB) next->prev()->id = kM;
    if (next->id == kPalatalG || next->id == kG) next->prev()->id = kNg;
  }
}

void VoicePlosives(CUtterance& utterance) {
  for (const CWord& word : utterance.words()) {
    CPhoneme* next = PhonemeAfter(word);
    if (next && bArrayMemberCaseInsensitive(word.text(), kArticles)) {
      next->id = VoicingPairs(kPlosives).Voiced(next->id);
    }
  }
}

}  // namespace zuv::greek
