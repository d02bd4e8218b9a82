// The writer for the short label dialects, whose values are read straight off a phoneme's syllable,
// word and phrases:
//
//   p6 p7, b4 b5, e3 e4, h3 h4  the unit's index in its parent, forwards and backwards, from 1
//   a1 b1 c1                    the stress byte as it is; a2 b2 c2 the accents of the three words
//   a3 b3 c3, b16, d, e1 e2, f  as customary, but a tag without a name is "x"
//   h2, j1 j2, t1               likewise
//
// The other fields are missing, and a pause has p1 to p5 only.
#pragma once

#include "frontend/output/phone_window.h"
#include "frontend/utterance/label_queue.h"

namespace zuv {

struct LinkedLabelDialect {
  EdgeNames edges{};
  // What the queue is told the two edge pauses are called.
  std::string_view openingName = "pau";
  std::string_view closingName = "pau";

  LabelLayout opening;
  LabelLayout pause;  // also the closing one
  LabelLayout phone;

  // Whether a word outside any phrase is an error.
  bool needsPhrases = true;
  // Whether a pause that lies inside a syllable is labelled like any other phone of it.
  bool syllablesMayHoldPauses = false;
  // Whether the model pause (id 8) is a pause; if not, it must belong to a syllable like a phone.
  bool modelPauseIsPause = true;
  std::span<const FieldRule> rules{};
  // Whatever the rules cannot say, after them.
  void (*refine)(const CPhoneme& phoneme, LabelFields& fields, LabelPhone& phone) = nullptr;
};

// Appends a label for each phone and for the opening and closing pauses; none for a sentence
// without phonemes. A phoneme that lacks its syllable, word or phrase ends it with
// kResultPhonemeWithoutSyllable or one of the three codes after that. Starting the queue is the
// caller's business.
_eTypeResult WriteLinkedLabels(const OutputSource& source, const LinkedLabelDialect& dialect,
                               CLabel& queue);

}  // namespace zuv
