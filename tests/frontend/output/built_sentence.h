// An analysed sentence written out by hand, for testing what is made of it.
#pragma once

#include <string>
#include <vector>

#include "frontend/output/output_source.h"
#include "frontend/utterance/label_queue.h"
#include "voice/property.h"

namespace zuv::test {

// Words stand between blanks, each as text/TAG=syllable.syllable with one letter for a phoneme:
//
//     "hello/UH=he.lO , world/NN=wErld ?"
//
// A capital vowel has primary stress, and "Y" is an "i" with secondary stress. "," ";" and "~" end
// a phrase with a short, long or predicted pause ("sp", "lp", "mp"), and a last "?" or "!" sets the
// sentence type. A word's origin is its place in the description.
class BuiltSentence {
 public:
  explicit BuiltSentence(std::string_view description,
                         std::vector<CProperty::Entry> properties = {});

  CWord& word(size_t index);
  std::vector<std::string> labels() const;

  OutputSource source();

  CUtterance utterance;
  CLabel queue;

 private:
  CWord& AddWord(std::string_view description);

  CProperty properties_;
};

}  // namespace zuv::test
