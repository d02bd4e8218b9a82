// Labels in the layout that a voice describes with a CLabelFormat.
#pragma once

#include <span>

#include "frontend/output/label_format.h"
#include "frontend/output/output_source.h"
#include "frontend/utterance/label_queue.h"

namespace zuv {

// Starts the queue and appends a label for each phone and for the two that frame the sentence; none
// for a sentence without phonemes. An item that fails CheckItem ends it, once a phone needs it.
_eTypeResult WriteDynamicLabels(const OutputSource& source, const CLabelFormat& format,
                                std::span<const uint8_t> contentTags, CLabel& queue);

}  // namespace zuv
