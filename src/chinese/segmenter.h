// Word segmentation: of all ways to cut a sentence, one that covers the most characters with
// dictionary words; ties go to the longest word, settled from the end of the sentence.
#pragma once

#include <string_view>

#include "chinese/word.h"

namespace zuv::chinese {

// `normalised` and `source` are the normaliser's two texts. A marked run is one word however long,
// and no word crosses a run's marks. 研究生命起源 gives 研究 / 生命 / 起源.
Sentence SegmentSentence(std::string_view normalised, std::string_view source);

}  // namespace zuv::chinese
