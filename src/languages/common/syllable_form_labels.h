// The labels of the languages whose voices were trained around the syllable and its tone (Thai,
// Taiwanese Mandarin, Vietnamese). A line names the phone and two neighbours on each side, then
// its place in the syllable, the tones and sizes of the syllables around it, the syllable's place
// in its word and phrase, the neighbouring words and phrases, and the sentence's counts:
//
//   X^pau-k+a=t@1_2/A:X_X_X/B:1-X-2@1-1&1-2#1-1$1-1!0-0;0-0|a/C:2+X+3/D:X_X/E:N+1@1+2&1+1#0+0/...
//
// The members differ only in what the dialect below says.
#pragma once

#include <string_view>

#include "frontend/output/label_fields.h"
#include "frontend/output/output_source.h"
#include "frontend/utterance/label_queue.h"

namespace zuv {

// What the pair after "!0-0;" says, where the layout has it.
enum class SyllableEdges : uint8_t {
  Boundary,   // twice the level of the boundary before the syllable: 0 inside a word, 1 between
              // words, 2 between phrases and 3 at the start of an intonation phrase
  PauseSides  // how the syllable stands to its word's edges, to pauses and to the sentence's ends
};

// How the syllables still to come in the phrase are counted.
enum class PhraseCount : uint8_t {
  PerPhrase,  // down from the phrase's total, which is taken once until the next pause
  Running,    // one count for the sentence that every line raises by its phrase's total
};

struct SyllableLabelDialect {
  LabelLayout line;           // of a phoneme of a syllable
  LabelLayout pause;          // of a pause, the edge pauses included
  std::string_view beyond;    // the phones beyond the edge pauses
  char missingNeighbourTone;  // of the syllables before and after
  std::string_view noNucleus;
  bool tagsWords;              // false: D and F give the next word's size, and no word has a tag
  std::string_view noWordTag;  // of a missing neighbour word, or of every word
  std::string_view noPhrase;   // both values of a missing neighbour phrase
  SyllableEdges edges;
  PhraseCount count;
  int most;  // the counts of syllables in the phrase and the sentence stop here; 0 for none
  bool limitsPlaceInWord;  // to 2
  bool firstWordOrigin;    // every line has the origin of the sentence's first word
};

extern const SyllableLabelDialect kThaiSyllableLabels;
extern const SyllableLabelDialect kTaiwanSyllableLabels;
extern const SyllableLabelDialect kVietnameseSyllableLabels;

// Starts the queue's sentence and adds one line for each phone, the edge pauses included.
// kResultPhonemeWithoutSyllable for a phoneme that lacks its syllable, word or phrases.
_eTypeResult WriteSyllableLabels(const OutputSource& source, const SyllableLabelDialect& dialect,
                                 CLabel& queue);

}  // namespace zuv
