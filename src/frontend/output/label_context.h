// Walks a sentence phone by phone and gives the 53 customary label fields for each, counted but not
// yet adjusted to a dialect:
//
//   p6 b4 h3       count from 1, and b6 e3 from 0
//   p7 b5 e4       include the current unit, and b7 h4 do not
//   a1 b1 c1       1 for any stress; a2 b2 c2 are the accents of the three *words*
//   b10 b11 e5-e8  never count the last word of a phrase
//   b12 b13 e7 e8  0 when the phrase has no such neighbour; b14 b15 are always 0
//   h5             "L*" before another phrase unless a long break lies between; else "H" in a
//                  question and "L" otherwise
//
// A pause has only its neighbours (a1 a3 c1 c3, d, f, g, i) and the sentence (j).
#pragma once

#include <span>

#include "frontend/output/phone_window.h"
#include "frontend/output/phrases.h"
#include "frontend/output/tallies.h"
#include "frontend/utterance/label_queue.h"

namespace zuv {

struct LabelCounting {
  std::string_view pauseName = "pau";  // of the opening and closing pauses
  PhraseKind phrase = PhraseKind::Accentual;
  std::span<const uint8_t> contentTags{};
};

class LabelContext {
 public:
  // Starts on the opening pause. The sentence must not change while the context lives.
  LabelContext(const OutputSource& source, const LabelCounting& counting);

  // False after the closing pause.
  bool Step();

  LabelFields Fields() const;
  // The current phone as the queue wants it.
  LabelPhone Phone() const;

  const OutputSource& source() const { return source_; }
  const PhoneWindow& window() const { return window_; }
  // In a pause these are the units before it, and null at the start.
  const CSyllable* syllable() const { return syllable_; }
  const CWord* word() const { return word_; }

 private:
  void FillPause(LabelFields& fields) const;
  void FillSyllable(LabelFields& fields) const;
  void FillWord(LabelFields& fields) const;
  void FillPhrase(const Phrase& phrase, LabelFields& fields) const;

  const OutputSource& source_;
  PhoneWindow window_;
  Phrases phrases_;
  Tallies<CSyllable> stresses_;
  Tallies<CWord> accents_;
  Tallies<CWord> contentWords_;
  const CSyllable* syllable_ = nullptr;
  const CWord* word_ = nullptr;
  int placeInSyllable_ = 0;
  int placeInWord_ = 0;
};

// The boundary tone of a phrase, as in h5.
std::string_view BoundaryTone(bool phraseFollows, const CWord* lastWord, bool question);

}  // namespace zuv
