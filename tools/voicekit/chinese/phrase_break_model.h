// Writes the Mandarin module's phrase-break model: a CRF over string features ("#binary,crf").
#pragma once

#include <string>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

struct CrfFeature {
  std::string name;
  // The labels (by index) for which the feature has a weight, and the weights.
  std::vector<std::pair<uint8_t, float>> weights;
};

struct CrfModelSource {
  std::vector<CrfFeature> features;
  std::vector<std::string> labels;
};

Bytes WriteCrfModel(const CrfModelSource& model);

// A model with hand-set weights, since no corpus of phrase breaks is packaged: a long pause ("3")
// on the word before punctuation and before conjunctions, none ("1") elsewhere.
CrfModelSource HandSetPhraseBreakModel();

}  // namespace zuv::voicekit
