// Where a Mandarin sentence begins and ends, and what kind it is.
#pragma once

#include <string_view>

#include "frontend/utterance/sentence.h"
#include "zuv/result.h"

namespace zuv::mandarin {

// Past the punctuation, blanks and controls that start no sentence; three dots count, two do
// not. kResultInvalidUtf8 for bytes that do not decode.
_eTypeResult FindSentenceBegin(std::string_view text, size_t& skipped);

// Before an ideographic full stop or an ellipsis, after a danda, a full-width "!" or "?", or after
// a "!" or "?" followed by a blank, a quote, a bracket or a Han character; after 256 characters
// without a blank. A full stop ends a sentence only after a digit, Hangul or an apostrophe:
// "3. 五" ends, "Mr. 李" does not.
_eTypeResult FindSentenceEnd(std::string_view text, size_t& length);

// By the last "?" or "!" (ASCII or full width), or "。"; a "." goes on looking further back, since
// "好吗?..." asks. With none of them the type stays.
void FindSentenceType(std::string_view sentence, _eTypeSentence& type);

}  // namespace zuv::mandarin
