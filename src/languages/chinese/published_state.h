// What the Mandarin and Taiwanese Mandarin classes show hosts of their last sentence, in the
// process-wide records of zuv/language_globals.h. The classes compute with their own state and
// only write these records, each after the step that makes it; they never read them back.
#pragma once

#include <cstdint>
#include <span>

#include "frontend/data/decision_tree.h"

namespace zuv {

// The sizes of the prosodic words, as pRhymeSentence: one byte each, then zeros.
void PublishRhymes(std::span<const uint8_t> sizes);

// Whether the labels followed the prosodic words to the end, as bRhymeValide.
void PublishRhymeValidity(bool valid);

// The phrase-break trees' features, as Features_break. Each text is copied, so that a host may
// read it after the sentence's words are gone; it lasts until the next sentence shows its own.
void PublishTaiwanBreakFeatures(std::span<const TreeFeature> features);

}  // namespace zuv
