// Where an English sentence ends, and where it pauses.
#pragma once

#include "frontend/output/output_source.h"

namespace zuv::english {

// Whether the last word of `text` is in one of the data's lists of abbreviations.
bool EndsInAbbreviation(const CLanguageData& data, std::string_view text);

// Keeps the phrasing model in `data`, if that has the text of a valid one.
void LoadPhrasingModel(CLanguageData& data);

// Puts breaks after words that punctuation has left undecided: by the phrasing model, or without
// one by the break trees. Neither breaks close to another break or to the edge of the sentence.
_eTypeResult PredictBreaks(const OutputSource& source);

}  // namespace zuv::english
