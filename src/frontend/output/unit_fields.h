// The groups of label fields that recur for a unit and for its two neighbours. Each leaves the
// fields as they are for a null unit.
#pragma once

#include "frontend/output/label_fields.h"
#include "frontend/output/output_source.h"
#include "frontend/output/phrases.h"

namespace zuv {

// `first` is a1, b1 or c1: the stress byte, and two fields on, the number of phones.
inline void DescribeSyllable(const CSyllable* syllable, field::Field first, LabelFields& fields) {
  if (!syllable) return;
  fields[first] = syllable->stress;
  fields[first + 2] = syllable->phonemes().size();
}

// `first` is d1, e1 or f1: the name of the tag, then the number of syllables.
inline void DescribeWord(const OutputSource& source, const CWord* word, field::Field first,
                         LabelFields& fields, std::string_view unnamedTag = {}) {
  if (!word) return;
  fields[first] = source.TagName(word->posTag, unnamedTag);
  fields[first + 1] = word->syllables().size();
}

// `first` is g1, h1 or i1: the numbers of syllables and of words.
inline void DescribePhrase(const Phrase* phrase, field::Field first, LabelFields& fields) {
  if (!phrase) return;
  fields[first] = phrase->syllables.size();
  fields[first + 1] = phrase->words.size();
}

}  // namespace zuv
