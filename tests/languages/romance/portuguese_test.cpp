#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

std::string Said(std::string_view phonemes) {
  return "<speak><phoneme ph=\"" + std::string(phonemes) + "\">x</phoneme></speak>";
}

TEST(Portuguese, SyllablesOfBrazil) {
  FrontEnd parametric = Locale("pt_BR");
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
  ExpectRows(port, Stage::Syllables,
             {{"a port voice makes one syllable of a word", Said("k a z a1"), "'k a z a1"},
              {"whose last vowel is its nucleus", Said("k a1 z a r t a"), "k a1 z a r t a"}});
}

TEST(Portuguese, CapitalsWithAVowelAtOneEndAreSpelled) {
  FrontEnd port = Locale("pt_BR", kPortVoice);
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
  FrontEnd brazilCapitals = Locale("pt_BR", {}, {capital});
  FrontEnd portugalCapitals = Locale("pt_PT", {}, {capital});
  EXPECT_EQ(brazilCapitals.Print(Stage::Tags, "casa Casa érico ãe"), "casa/V Casa/V érico/V ãe/N");
  EXPECT_EQ(portugalCapitals.Print(Stage::Tags, "casa Casa Érico érico"),
            "casa/N Casa/V Érico/V érico/N");
  // Equal sums go to the lower tag, a missing answer adds nothing, and a leaf must be a score.
  FrontEnd ties = Locale("pt_PT", {}, {{"tree.txt", "0=PoS 1=3 31=2|3 -> 1.0\n0=LPB 1=99 -> 1.0"}});
  EXPECT_EQ(ties.Print(Stage::Tags, "casa"), "casa/V");
  FrontEnd silent = Locale("pt_PT", {}, {{"tree.txt", "0=LPB 1=99 -> 1.0"}});
  EXPECT_EQ(silent.Print(Stage::Tags, "o gato"), "o/N gato/N");
  FrontEnd bytes = Locale("pt_PT", {}, {{"tree.txt", "0=PoS -> 7"}});
  EXPECT_EQ(bytes.Print(Stage::Tags, "casa"), "error 14008");
}

TEST(Portuguese, BreaksKnowTheirPlaceInTheSentence) {
  // Question 27 counts the words after this one in Portugal, and this one too in Brazil.
  const std::pair<std::string, std::string> tree{
      "tree.txt", "0=LPB 1=41 27=1 31=1 -> 1.0\n0=SPB 1=0 4=gato 31=1 -> 1.0"};
  FrontEnd portugal = Locale("pt_PT", {}, {tree});
  FrontEnd brazil = Locale("pt_BR", {}, {tree});
  EXPECT_EQ(portugal.Print(Stage::Phrases, "o gato come"), "[o gato:2] [come]");
  EXPECT_EQ(portugal.Print(Stage::Phrases, "o gato come muito"), "[o gato:1] [come:2] [muito]");
  EXPECT_EQ(brazil.Print(Stage::Phrases, "o gato come muito"), "[o gato:1] [come muito:2]");
  EXPECT_EQ(portugal.Print(Stage::Phones, "o gato come"), "o | g a t o ; | k o m e");
  // The port class of Brazil builds phrases from the breaks it is given.
  FrontEnd port = Locale("pt_BR", kPortVoice, {tree});
  EXPECT_EQ(port.Print(Stage::Phrases, "o gato, come"), "[o gato:1] [come]");
  EXPECT_EQ(Locale("pt_PT", {}, {{"tree.txt", "0=PoS 1=99 -> 1.0\n0=LPB 1=0 -> 7"}})
                .Print(Stage::Phrases, "o gato"),
            "error 14055");
}

}  // namespace
}  // namespace zuv::test
