// A small English corpus, tagged by hand, in which many words have more than one part of speech.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tagger/me_tagger.h"

namespace zuv::test {

// Both are in the form of voicekit::ReadTaggedSentences, and have no sentence in common.
extern const std::string_view kTaggerCorpus;
extern const std::string_view kUnseenSentences;

// The model file of a tagger trained on kTaggerCorpus. Each of its sections has something in it.
std::string SampleTaggerImage();

std::vector<metagger::Tagged> TagAll(const metagger::MeTagger& tagger,
                                     const std::vector<std::string>& tokens);

}  // namespace zuv::test
