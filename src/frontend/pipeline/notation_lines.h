// A sentence written out in phonological notation, for people who prepare or check language data:
//
//     It is.<tab>It/PRP[ih t]{NP} is/VBZ[ih z]{LP}
#pragma once

#include <string>
#include <vector>

#include "frontend/pipeline/process_options.h"
#include "frontend/utterance/utterance.h"

namespace zuv {

// Each line starts with the text that its words came from and ends in a line feed. None for a
// sentence without words.
std::vector<std::string> NotationLines(const CUtterance& utterance, const NotationLayout& layout);

}  // namespace zuv
