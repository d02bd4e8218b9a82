/*
 * Checks the parametric classes of Brazil and Portugal and the port class of Brazil, from
 * syllables to labels. Syllable tests give the phonemes directly in SSML, so neither lexicon nor
 * letter rules affect them. Tests of tags and breaks often swap tree.txt for one or two tiny
 * rules, and the printed tag or break then tells how a question was answered. Errors come back
 * from the same print call as text.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

// The phonemes go into a double-quoted attribute as they are, so they must not contain a double
// quote.
std::string Said(std::string_view phonemes) {
  return "<speak><phoneme ph=\"" + std::string(phonemes) + "\">x</phoneme></speak>";
}

TEST(Portuguese, SyllablesOfBrazil) {
  FrontEnd parametric = Locale("pt_BR");
  // The cut depends on how many consonants lie between two vowels. A single one opens the next
  // syllable; of two or three the first stays behind, so i n s t a gives i n . s t a.
  ExpectRows(parametric, Stage::Syllables,
             {
                 {"one consonant opens", Said("k a z a"), "k a . z a"},
                 {"of two the first closes", Said("a r t a"), "a r . t a"},
                 {"of three too", Said("i n s t a"), "i n . s t a"},
                 {"two vowels part", Said("a i"), "a . i"},
                 {"the last vowel keeps the rest", Said("m a r"), "m a r"},
                 {"stress is 0x8100", Said("k a1 z a"), "'k a1 . z a"},
                 {"no vowel, no nucleus", Said("p s t"), "p s t"},
             });
  FrontEnd port = Locale("pt_BR", kPortVoice);
  // The word's one syllable shows stress when its last vowel has it. In the second row the
  // stressed a1 is not the last vowel, so no apostrophe is printed.
  ExpectRows(port, Stage::Syllables,
             {{"a port voice makes one syllable of a word", Said("k a z a1"), "'k a z a1"},
              {"whose last vowel is its nucleus", Said("k a1 z a r t a"), "k a1 z a r t a"}});
}

TEST(Portuguese, CapitalsWithAVowelAtOneEndAreSpelled) {
  FrontEnd port = Locale("pt_BR", kPortVoice);
  // CASA has a vowel at one end too, so it would be spelled if the lexicon did not come first.
  ExpectRows(port, Stage::Phones,
             {
                 {"a vowel at one end", "OBS", "O1 b e1 E1 s i"},
                 {"at both", "ONU", "o n u"},
                 {"in small letters it is read", "obs", "o b s"},
                 {"none at all", "bd", "b e1 d e1"},
                 {"the lexicon knows it", "CASA", "k a1 z a"},
             });
}

TEST(Portuguese, TagsFromBoostedTrees) {
  FrontEnd brazil = Locale("pt_BR");
  ExpectRows(brazil, Stage::Tags,
             {
                 {"by word, ending and number", "o gato come dois", "o/ART gato/N come/V dois/NUM"},
                 {"a number word in any case", "DoIs", "DoIs/NUM"},
                 {"com sede is one entry", "com sede", "com/PREP sede/N"},
             });
  // A small letter counts as a capital in Brazil only.
  const std::pair<std::string, std::string> capital{"tree.txt", "0=PoS 1=0 20=1 31=2 -> 1.0"};
  // The rule adds 1.0 to tag 2, printed as V, when question 20 answers 1. Otherwise the sums stay
  // equal and N, the lower tag, wins.
  FrontEnd brazilCapitals = Locale("pt_BR", {}, {capital});
  FrontEnd portugalCapitals = Locale("pt_PT", {}, {capital});
  EXPECT_EQ(brazilCapitals.Print(Stage::Tags, "casa Casa érico ãe"), "casa/V Casa/V érico/V ãe/N");
  EXPECT_EQ(portugalCapitals.Print(Stage::Tags, "casa Casa Érico érico"),
            "casa/N Casa/V Érico/V érico/N");
  // Equal sums go to the lower tag, a missing answer adds nothing, and a leaf must be a score.
  FrontEnd ties = Locale("pt_PT", {}, {{"tree.txt", "0=PoS 1=3 31=2|3 -> 1.0\n0=LPB 1=99 -> 1.0"}});
  // Tags 2 and 3 both get 1.0, and the lower one is V.
  EXPECT_EQ(ties.Print(Stage::Tags, "casa"), "casa/V");
  FrontEnd silent = Locale("pt_PT", {}, {{"tree.txt", "0=LPB 1=99 -> 1.0"}});
  // This tree has no rule for tags at all, so the sums never differ and both words get N.
  EXPECT_EQ(silent.Print(Stage::Tags, "o gato"), "o/N gato/N");
  FrontEnd bytes = Locale("pt_PT", {}, {{"tree.txt", "0=PoS -> 7"}});
  // The leaf is the number 7 where a score such as 1.0 is needed.
  EXPECT_EQ(bytes.Print(Stage::Tags, "casa"), "error 14008");
}

TEST(Portuguese, BreaksKnowTheirPlaceInTheSentence) {
  // Question 27 counts the words after this one in Portugal, and this one too in Brazil.
  const std::pair<std::string, std::string> tree{
      "tree.txt", "0=LPB 1=41 27=1 31=1 -> 1.0\n0=SPB 1=0 4=gato 31=1 -> 1.0"};
  FrontEnd portugal = Locale("pt_PT", {}, {tree});
  FrontEnd brazil = Locale("pt_BR", {}, {tree});
  // Here gato fits both rules: one word follows it, and it is the word the short break names. The
  // long break, printed as 2, wins.
  EXPECT_EQ(portugal.Print(Stage::Phrases, "o gato come"), "[o gato:2] [come]");
  // Now come has one word after it and takes the long break, while gato is left with the short
  // one. In Brazil the count of one is reached at muito, the last word, so the 2 moves there.
  EXPECT_EQ(portugal.Print(Stage::Phrases, "o gato come muito"), "[o gato:1] [come:2] [muito]");
  EXPECT_EQ(brazil.Print(Stage::Phrases, "o gato come muito"), "[o gato:1] [come muito:2]");
  EXPECT_EQ(portugal.Print(Stage::Phones, "o gato come"), "o | g a t o ; | k o m e");
  // The port class of Brazil builds phrases from the breaks it is given.
  FrontEnd port = Locale("pt_BR", kPortVoice, {tree});
  EXPECT_EQ(port.Print(Stage::Phrases, "o gato, come"), "[o gato:1] [come]");
  // The same kind of bad leaf gives another code when it sits in a break rule instead of a tag
  // rule.
  EXPECT_EQ(Locale("pt_PT", {}, {{"tree.txt", "0=PoS 1=99 -> 1.0\n0=LPB 1=0 -> 7"}})
                .Print(Stage::Phrases, "o gato"),
            "error 14055");
}

TEST(Portuguese, CompactLabelsOfPortugal) {
  FrontEnd portugal = Locale("pt_PT");
  const std::string pause = "@x_x/A:x_x/B:x-x-x@x-x|x/C:x+x/E:x@x+x/H:x/T:x\n";
  // E holds the word's syllable count and its place from the front and from the end: gato has two
  // syllables and is second either way, 2@2+2. T is 1 in the last word of the question alone.
  EXPECT_EQ(portugal.Print(Stage::Queue, "o gato come?"),
            "x^x-pau+o=g" + pause +
                "x^pau-o+g=a@1_1/A:x_x/B:0-0-1@1-1|o/C:0+0/E:1@1+3/H:1/T:0\n"
                "pau^o-g+a=t@1_2/A:0_0/B:0-0-2@1-2|a/C:0+0/E:2@2+2/H:1/T:0\n"
                "o^g-a+t=o@2_1/A:0_0/B:0-0-2@1-2|a/C:0+0/E:2@2+2/H:1/T:0\n"
                "g^a-t+o=k@1_2/A:0_0/B:0-0-2@2-1|o/C:0+0/E:2@2+2/H:1/T:0\n"
                "a^t-o+k=o@2_1/A:0_0/B:0-0-2@2-1|o/C:0+0/E:2@2+2/H:1/T:0\n"
                "t^o-k+o=m@1_2/A:0_0/B:0-0-2@1-2|o/C:0+x/E:2@3+1/H:1/T:1\n"
                "o^k-o+m=e@2_1/A:0_0/B:0-0-2@1-2|o/C:0+x/E:2@3+1/H:1/T:1\n"
                "k^o-m+e=pau@1_2/A:0_0/B:0-0-2@2-1|e/C:x+x/E:2@3+1/H:1/T:1\n"
                "o^m-e+pau=x@2_1/A:0_0/B:0-0-2@2-1|e/C:x+x/E:2@3+1/H:1/T:1\n"
                "m^e-pau+x=x" +
                pause);
  // A word without a vowel is still one syllable, and its vowel field reads no.
  EXPECT_EQ(
      portugal.Print(Stage::Queue, Said("p s")),
      "x^x-pau+p=s" + pause + "x^pau-p+s=pau@1_2/A:x_x/B:0-0-2@1-1|no/C:x+x/E:1@1+1/H:1/T:0\n" +
          "pau^p-s+pau=x@2_1/A:x_x/B:0-0-2@1-1|no/C:x+x/E:1@1+1/H:1/T:0\n" + "p^s-pau+x=x" + pause);
}

TEST(Portuguese, CompactLabelsCountAtMostSixPhrasesAhead) {
  // A short break after every word: eight phrases, each with one word "o".
  FrontEnd portugal = Locale("pt_PT", {}, {{"tree.txt", "0=SPB 1=0 31=1 -> 1.0"}});
  const std::string labels = portugal.Print(Stage::Queue, "o o o o o o o o");
  std::string ahead;
  // Collects the character after the three of the H mark from each label, passing over the x that
  // pauses have. One character is enough because the count stops at six.
  for (size_t at = labels.find("/H:"); at != std::string::npos; at = labels.find("/H:", at + 1)) {
    if (labels[at + 3] != 'x') ahead += labels[at + 3];
  }
  // Uncapped, the counts would run from 8 down to 1, as a phrase counts itself. The cap turns 8
  // and 7 into 6.
  EXPECT_EQ(ahead, "66654321");
}

}  // namespace
}  // namespace zuv::test
