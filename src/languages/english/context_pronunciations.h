// Pronunciations that a word has only in some places, such as the strong "to" of "Where to?".
#pragma once

#include "frontend/utterance/utterance.h"

namespace zuv {
class CLanguageData;
}

namespace zuv::english {

// Gives the first and the last word the pronunciations listed for those places.
void PronounceSentenceEdges(CUtterance& utterance, const CLanguageData& data);

// The same for the words on both sides of a long break, which have their phonemes already.
void PronounceLongBreaks(CUtterance& utterance, const CLanguageData& data);

// Gives runs of words, such as "used to", the pronunciations of the multi-word tree.
// kResultBadMultiWordLeaf if its answer is malformed.
_eTypeResult PronounceWordGroups(CUtterance& utterance, const CLanguageData& data);

}  // namespace zuv::english
