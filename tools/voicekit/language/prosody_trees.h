// Compiles the two prosody trees of a Hindi voice: first the phrase-break tree, then the accent
// tree, each as a list of rules of which the first that fits answers:
//
//     tree breaks
//     1=others 4=NN -> B
//     -> N
//     tree accents
//     -> N
//
// A condition is a feature number and the text that it must equal. Each tree ends with a rule
// without conditions. A mistake throws std::runtime_error.
#pragma once

#include "voicekit/language/sources.h"

namespace zuv::voicekit {

Bytes CompileProsodyTrees(std::string_view text);

}  // namespace zuv::voicekit
