// The features by which the Mandarin trees see a word in its sentence.
#pragma once

#include <string>
#include <vector>

#include "frontend/data/decision_tree.h"
#include "frontend/utterance/utterance.h"

namespace zuv {

class CPoSTagSet;

namespace mandarin {

// The break class of a word: its code, with the two SSML breaks counting as long.
uint8_t BreakClass(const CWord& word);
// Whether it is a pause: a short or long break, or an SSML one.
inline bool HasBreak(const CWord& word) { return BreakClass(word) == 1 || BreakClass(word) == 2; }

// Slot 0 is the tree's name. Then the texts of the words from `reach` before to `reach` after
// ("0" beyond the sentence), the last character of the word before and the first of the word
// after ("0" for none or a Latin word), the sentence type, and the tag names and break classes of
// the three words on either side (none and 2 beyond the sentence).
class WordContext {
 public:
  WordContext(const std::vector<CWord*>& words, const CPoSTagSet& tags, _eTypeSentence type,
              size_t reach)
      : words_(words), tags_(tags), type_(type), reach_(reach) {}

  std::span<TreeFeature> Fill(size_t index, std::string_view tree);

 private:
  const CWord* At(size_t index, int offset) const;

  const std::vector<CWord*>& words_;
  const CPoSTagSet& tags_;
  _eTypeSentence type_;
  size_t reach_;
  std::string lastOfPrevious_, firstOfNext_;
  std::vector<TreeFeature> features_;
};

// A tree's answer is its leaf up to the first '|'.
std::string_view AnswerOf(std::string_view leaf);

// The first answer of the named trees, in order; nothing if none answers.
std::optional<std::string_view> AskInTurn(const CDecisionTree& tree, WordContext& context,
                                          size_t index, std::span<const std::string_view> names);

}  // namespace mandarin
}  // namespace zuv
