/*
 * Runs Dutch text through the front ends for the Netherlands and Belgium and compares the printed
 * stages. In the rows "|" parts words, "." parts syllables and an apostrophe stands before a
 * stressed syllable. Some words appear in both locales on purpose, since the rules for stress and
 * for splitting consonants differ. PrintHandBuilt supplies words that plain text would not
 * produce, such as the plural marker "_s".
 */
#include <gmock/gmock.h>

#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;

TEST(Dutch, SyllablesAndStress) {
  FrontEnd dutch = Locale("nl_NL");
  ExpectRows(
      dutch, Stage::Syllables,
      {
          {"j and w take a consonant along", "radio aquarium",
           "'r aa . d j oo | aa . 'k w aa . r ii . j y m"},
          {"of two stresses the first stays", "gemeentehuis", "hx ax . 'm eh n . t ax . h oey s"},
          {"without one, the last syllable but one", "De minister komt.",
           "d ax | m i . 'n i s . t ax r | k o m t"},
          {"but the last of a spelled word", "KLM", "k aa . e . 'l e m"},
      });
}

TEST(Dutch, HetIsWeakInsideAPhrase) {
  FrontEnd dutch = Locale("nl_NL");
  ExpectRows(dutch, Stage::Syllables,
             {
                 {"after a word", "Ik zie het huis.", "i k | 'z ii | ax t | 'h oey s"},
                 {"not first, after a pause or with a capital", "het, het Het",
                  "'h e t | 'h e t | 'h e t"},
             });
  // Here the lexicon reads "het" as a bare t, and that reading comes out inside the phrase without
  // the weak vowel.
  FrontEnd clipped = Locale("nl_NL", {}, {{"word_lexicon.txt", "het t"}});
  EXPECT_EQ(clipped.Print(Stage::Phones, "in het bos"), "i n | t | b o s");
}

TEST(Dutch, PluralMarkersJoinTheWordBefore) {
  FrontEnd dutch = Locale("nl_NL");
  // Both markers end up in the word before them, one s each. With no word in front, as in the next
  // check, the marker stays a word of its own.
  EXPECT_EQ(PrintHandBuilt(dutch, Stage::Phones, {"radio", "_s", "_s"}, "zie"),
            "r aa d j oo s s | z ii");
  EXPECT_EQ(PrintHandBuilt(dutch, Stage::Words, {"_s"}, "zie"), "_s zie");
}

TEST(BelgianDutch, SyllablesAndStress) {
  // Compare with the Dutch rows: "minister" stays without stress here but gets one there, and
  // "aquarium" is split between k and w instead of before both. "inkt" keeps its stress although
  // it begins with the function word "in".
  FrontEnd flemish = Locale("nl_BE");
  ExpectRows(flemish, Stage::Syllables,
             {
                 {"function words lose their stress", "Ik woon IN Gent.",
                  "i k | 'w oo n | i n | 'hh e n t"},
                 {"whole words only", "onder inkt", "o n . d ax r | 'i ng k t"},
                 {"none is added", "minister", "m i . n i s . t ax r"},
                 {"only j takes a consonant along", "radio aquarium",
                  "'r aa . d j oo | aa k . 'w aa . r ii . j y m"},
                 {"y is no vowel letter", "gym", "hh eh . ei . e m"},
             });
}

TEST(BelgianDutch, MarkupShowsTheStressOfTheIdsAndEscapesText) {
  // With kPortVoice the queue stage prints markup instead of labels. The stress shows as a digit
  // on the vowel, aa1, and the sentence's closing mark is the last piece of the alias.
  FrontEnd flemish = Locale("nl_BE", kPortVoice);
  const std::string xml = flemish.Print(Stage::Queue, "De radio?");
  EXPECT_THAT(xml, HasSubstr("<s >"));
  EXPECT_THAT(xml, HasSubstr("\"r|aa1|d|j|oo|?\""));
  EXPECT_THAT(PrintHandBuilt(flemish, Stage::Queue, {"a<b&c"}, "radio"), HasSubstr("a&lt;b&amp;c"));
}

}  // namespace
}  // namespace zuv::test
