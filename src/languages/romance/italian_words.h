// What the Italian port class learns about its words before and during tagging: the text between
// them, the grave accents it takes off, the article for "un@", and which words are clitics.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/utterance/utterance.h"

namespace zuv::italian {

// The tagger's full tags ("subst:f:sg"), kept by word, so that they survive the deletion of words.
class WordTags {
 public:
  void Assign(const CUtterance& utterance, const std::vector<std::string>& tags);
  void Clear() { tags_.clear(); }

  std::string_view Of(const CWord* word) const;  // "" for a word without one
  bool HasMain(const CWord* word, std::string_view main) const;
  bool HasAttribute(const CWord* word, std::string_view attribute) const;

 private:
  std::unordered_map<const CWord*, std::string> tags_;
};

// The text that follows each word in the sentence, at most four bytes, found by searching the
// sentence for the word and its neighbour.
std::unordered_map<const CWord*, std::string> FindWordSeparators(const CUtterance& utterance);

// Whether the text after a word holds punctuation, which stops the rules across words.
bool HasPunctuation(std::string_view separator);

// Where an "è" was taken off a word that no lexicon knows.
enum : int {
  kKnownWord = -2,  // the lexicon's pronunciation stands
  kNoGrave = -1,
};
// For each word: kKnownWord, kNoGrave, or the number of plain "e" before its first "è", which then
// became "e" ("caffè" is "caffe", 0).
using GraveAccents = std::unordered_map<const CWord*, int>;
template <typename InLexicons>
GraveAccents DropEGrave(CUtterance& utterance, InLexicons inLexicons);

// "un@" stands for the number one before a noun; it becomes the article that the noun asks for:
// "una casa", "un amico", "uno zio". At the end of a sentence it is "1".
void ExpandDigitOneWithPoS(CUtterance& utterance, const WordTags& tags);

// 0 for an ordinary word; 1, 2 or 3 for the kinds of function word that lean on the next.
int CliticType(const CWord& word, const WordTags& tags);

// Implementation.

// Rewrites a word's "è" to "e", counting the plain "e" before the first; kNoGrave if it has none.
int DropEGraveFromWord(CWord& word);

template <typename InLexicons>
GraveAccents DropEGrave(CUtterance& utterance, InLexicons inLexicons) {
  GraveAccents accents;
  for (CWord& word : utterance.words()) {
    accents[&word] = inLexicons(word) ? kKnownWord : DropEGraveFromWord(word);
  }
  return accents;
}

}  // namespace zuv::italian
