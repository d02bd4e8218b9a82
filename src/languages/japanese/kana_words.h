// Japanese words from a run of kana: the cheapest chain of dictionary words and unknown spans under
// the cost of each word class following another.
#pragma once

#include "frontend/data/language_data.h"
#include "frontend/text/word_builder.h"
#include "frontend/utterance/utterance.h"
#include "languages/japanese/kana_dictionary.h"

namespace zuv::japanese {

// Appends the words of a piece of kana without blanks, in katakana, each tagged with its class's
// attribute. With a tag in `parameters` the piece is one word.
_eTypeResult AddKanaWords(CUtterance& utterance, const KanaModel& model, const CDecisionTree& tree,
                          const _sTypeParameterForAddNewWords& parameters, std::string_view piece);

}  // namespace zuv::japanese
