// Trains a part-of-speech tagger on a small hand-tagged corpus. A mistake in a source throws
// std::runtime_error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

struct TaggedWord {
  std::string word;
  std::string tag;
  std::string lemma;
};

using TaggedSentence = std::vector<TaggedWord>;

// A sentence on each line, of items "word/TAG" or "word/TAG/lemma" between blanks. A line that
// starts with "# " is a comment.
std::vector<TaggedSentence> ReadTaggedSentences(std::string_view text);

// Only the corpus is required. Each of its words may take the tags that it has there.
struct TaggerSources {
  std::string corpus = {};
  std::string lexicon = {};      // more readings: lines of word TAB lemma TAB tag
  std::string openClasses = {};  // the tags for unknown words; by default those of rare words
  std::string wordClasses = {};  // lines of a lower-case word, a blank and a number
};

// The model file, which is also the additional binary section of a language with a tagger.
Bytes TrainTagger(const TaggerSources& sources);

}  // namespace zuv::voicekit
