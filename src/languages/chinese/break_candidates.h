// Phrase breaks of Cantonese and Taiwanese Mandarin. Breaks already there (short and long) cut the
// sentence into stretches; in one of more than twelve syllables an ensemble of trees scores a
// break after each undecided word. The Taiwanese class then weighs each candidate by the
// syllables on either side and a few function words before it becomes a pause; the Cantonese one
// makes a won break a pause at once.
#pragma once

#include <span>
#include <string_view>

#include "frontend/data/decision_tree.h"
#include "frontend/utterance/utterance.h"

namespace zuv {

class CLanguageData;

struct BreakCandidatePolicy {
  Break won;                // what a break that the trees choose becomes
  bool staleCounts;         // the words and syllables still to come count the word itself
  bool longPhraseAlone;     // a phrase of nine syllables keeps a candidate, whatever follows
  bool endKeepsLongPhrase;  // a candidate on the last word after nine syllables stays a pause
  std::span<const std::string_view> takeBreakBehind;  // a break before such a word moves after it
  uint8_t numeralTag;  // a candidate after a numeral goes; 0 for none
  std::span<const std::string_view> pullBreakBefore;  // a candidate on such a word moves before it
  // Is shown the trees' feature record as the sentence leaves it, when set.
  void (*shows)(std::span<const TreeFeature> features) = nullptr;
};

extern const BreakCandidatePolicy kCantoneseBreaks;
extern const BreakCandidatePolicy kTaiwanBreaks;

// kResultNoBreakTree without the trees, kResultBadBreakLeaf for a leaf that is no score; the
// phrases are built only on success.
_eTypeResult PredictBreakCandidates(CUtterance& utterance, const CLanguageData& data,
                                    const BreakCandidatePolicy& policy);

}  // namespace zuv
