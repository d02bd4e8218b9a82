/*
 * Pins down the features that the taggers derive from a word and its neighbours. Context names are
 * compared as one joined string, so a changed, missing or reordered name fails the test.
 * ShapeAndAffixes narrows them to those of the word itself, and the neural features are compared
 * as whole vectors.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "tagger/context.h"
#include "tagger/neural_features.h"
#include "utilities/ascii.h"

namespace zuv::metagger {
namespace {

// The names that begin with a capital are those of the word's shape.
std::string ShapeAndAffixes(std::string_view word) {
  const Dictionary dictionary;
  const DRoW classes;
  ContextBuilder builder(dictionary, classes);
  // The word stands third, behind two empty neighbours. The window may end there, without
  // following words.
  const DictionaryItem window[] = {{}, {}, dictionary.lookUp(word)};
  std::vector<std::string_view> names;
  for (const std::string_view name : builder.createContext_(window, "")) {
    // "fix=" catches both currPrefix= and currSuffix=.
    if (IsAsciiUpper(name[0]) || Contains(name, "fix=")) names.push_back(name);
  }
  return Join(names, " ");
}

TEST(Context, NamesTheWholeWindowInOrder) {
  const Dictionary dictionary;
  DRoW classes;
  // Classes are found by the lower-case word. The -1 yields no class name for est, and 12x is read
  // as 12.
  std::istringstream text("paris 7\nest -1\nbelle 12x \n");
  classes.load_classes_txt(text);
  // Two words before, the word itself and two after. The order matters, as the position alone
  // decides between prev, curr and next.
  const DictionaryItem window[] = {Dictionary::beginOfText(),
                                   Dictionary::beginOfSentence(),
                                   {"Paris", false, {{"pari", "NP"}, {"Paris", "NP"}}},
                                   {"est", false, {{"être", "V"}}},
                                   dictionary.lookUp("Belle")};
  EXPECT_EQ(Join(ContextBuilder(dictionary, classes).createContext_(window, "<s>"), " "),
            "ContainsLetter HasNoFix UpperCaseFirst currClass=7 currHasLemma=Paris "
            "currHasLemma=pari currHasTag=NP currSuffix=aris currSuffix=is currSuffix=ris "
            "currSuffix=s currWord=Paris currWordLength=5 next1HasLemma=être next1HasTag=V "
            "next1Word=est next2Class=12 next2HasLemma=Belle next2HasTag=unknown next2Word=Belle "
            "prev1HasTag=<s> prev1Word=<s> prev2HasTag=<tagger> prev2Word=<tagger> prevTag=<s>");
}

TEST(Context, ShapesAndAffixes) {
  // Lengths are in bytes and only ASCII letters count, so É is no letter and the first prefix of
  // über- is half a character. In these cases words under four bytes get no affixes, 2.5% gets
  // suffixes of one to four bytes, and the six bytes of über- also give prefixes of one to three.
  const std::pair<const char*, const char*> cases[] = {
      {"35", "ContainsNumber HasNoFix"},
      {"3,5", "ContainsNumber ContainsPunctAndNumber HasNoFix IsNumber"},
      {"3.", "ContainsNumber ContainsPunctAndNumber HasNoFix"},
      {"3^5", "ContainsNumber HasNoFix"},
      {"2.5%",
       "ContainsNumber ContainsPunctAndNumber HasNoFix IsNumber currSuffix=% currSuffix=.5% "
       "currSuffix=2.5% currSuffix=5%"},
      {"USA", "ContainsLetter HasNoFix UpperCaseAll UpperCaseFirst"},
      {"--", "ContainsNoLetterAndNoNumber HasFix"},
      {"É", "ContainsNoLetterAndNoNumber HasNoFix"},
      {"", "ContainsNoLetterAndNoNumber HasNoFix"},
      {"über-",
       "ContainsLetter HasFix currPrefix=\xC3 currPrefix=ü currPrefix=üb currSuffix=- "
       "currSuffix=ber- currSuffix=er- currSuffix=r-"},
  };
  for (const auto& [word, names] : cases) EXPECT_EQ(ShapeAndAffixes(word), names) << word;
}

TEST(NeuralFeatures, SetTheTestsAndOneShape) {
  // Lists the indexes that must be 1 besides the length. A4 sets none of them, and the empty token
  // must work too.
  const std::pair<std::string_view, std::vector<size_t>> cases[] = {
      {"Hello", {3, 17}}, {"", {1, 2, 3, 4, 5}}, {"A", {2, 3, 16}}, {"  ", {27}},
      {"É", {5, 6, 27}},  {"3.14", {6, 10}},     {"A4", {}},        {"'Ab-Cd", {6, 31}},
  };
  for (const auto& [token, ones] : cases) {
    // Index 0 holds the length in bytes, such as 5 for Hello and 2 for É; the others start at 0.
    NeuralFeatures::Vector expected{std::ssize(token)};
    for (const size_t index : ones) expected[index] = 1;
    EXPECT_EQ(NeuralFeatures::get_additional_features(token), expected) << token;
  }
}

}  // namespace
}  // namespace zuv::metagger
