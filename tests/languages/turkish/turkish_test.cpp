/*
 * Checks the Turkish front end stage by stage, from lowering letters to the printed label lines.
 * Rows of text and expected output go through ExpectRows, or through Print where a single string
 * is enough. Several tests give Locale other contents for a named data file, so that one small
 * tree decides the result or the lack of a file shows. The toy trees match on numbered features,
 * and their expected tags and breaks depend on exactly those values.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"
#include "languages/turkish/turkish_letters.h"

namespace zuv::test {
namespace {

TEST(Turkish, LowersTheDottedAndTheDotlessI) {
  // Lowering can change the length in bytes: IŞIK grows from 5 to 7, because ı takes two bytes in
  // UTF-8, and İSTANBUL shrinks from 9 to 8. A result therefore cannot be assumed to fit in the
  // space of its input.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"IŞIK", "ışık"}, {"İSTANBUL", "istanbul"}, {"ÇÖĞÜŞ", "çöğüş"}, {"ışık 42", "ışık 42"}};
  for (const auto& [text, lowered] : cases) EXPECT_EQ(turkish::Letter2Lower(text), lowered);

  FrontEnd turkish = Locale("tr_TR");
  ExpectRows(
      turkish, Stage::Phones,
      {
          {"I is the dotless vowel", "IŞIK", "I0 S I0 k"},
          {"İ is the dotted one", "İZMİR", "i0 z m i0 r"},
          {"spelled letter by letter",
           "<speak><say-as interpret-as=\"spell-out\">TDK</say-as></speak>", "t e0 d e0 k a0"},
      });
}

TEST(Turkish, SyllablesComeFromThePatternModelAndTheLexicons) {
  FrontEnd turkish = Locale("tr_TR");
  ExpectRows(turkish, Stage::Syllables,
             {
                 {"one consonant opens the next syllable", "kalem", "k a0 . l e0 m"},
                 {"two vowels part, a final cluster stays", "saat ant", "s a0 . a0 t | a0 n t"},
                 {"of two consonants the second", "Müdürlüğü", "m ue0 . d ue0 r . l ue0 . G ue0"},
                 {"the lexicon's boundaries, found in small letters", "İstanbul",
                  "i0 s . t a0 n . b u0 l"},
             });
  // Emptying the pattern rules separates the two sources of boundaries: kalem loses its only one,
  // while İstanbul keeps those that the lexicon gives.
  EXPECT_EQ(
      Locale("tr_TR", {}, {{"syllable_rules.1.txt", ""}}).Print(Stage::Syllables, "kalem İstanbul"),
      "k a0 l e0 m | i0 s . t a0 n . b u0 l");
}

TEST(Turkish, TagsComeFromTheTreesAndTheLexicon) {
  FrontEnd turkish = Locale("tr_TR");
  ExpectRows(
      turkish, Stage::Tags,
      {
          // Member 17 of the ensembles would make every word INTERJ, but is never asked.
          {"endings and words", "Ali geldi ve gitti", "Ali/NOUN geldi/VERB ve/CONJ gitti/VERB"},
          {"number words in any case", "Bir kitap BIR", "Bir/NUM kitap/NOUN BIR/NUM"},
          {"a pronunciation with E", "Efes", "Efes/ADJ"},
      });
  // Without the trees the failure already shows at the Words stage, before any tag is asked for.
  EXPECT_EQ(Locale("tr_TR", {}, {{"tree.txt", ""}}).Print(Stage::Words, "su"), "error 14007");
}

TEST(Turkish, TheTaggingTreesSeePlaceholders) {
  // Candidate 4 (INTERJ) for a word alone whose ending of two letters is missing.
  FrontEnd turkish = Locale(
      "tr_TR", {}, {{"tree.txt", "0=PoS 1=0 2=NIL 3=NIL 5=NIL 6=NIL 13=o 15=NIL 31=4 -> 1.0"}});
  // The tree's one leaf needs all its values at once. A second letter or a neighbouring word
  // breaks the match, INTERJ gets no score, and the word comes out as ADJ.
  ExpectRows(turkish, Stage::Tags,
             {
                 {"one letter alone", "o", "o/INTERJ"},
                 {"a longer word has its ending", "ot", "ot/ADJ"},
                 {"a word beside it is no placeholder", "o o", "o/ADJ o/ADJ"},
             });
}

TEST(Turkish, TheBreakTreesSeeThePhraseSoFar) {
  // A long break after the second of five words; the next word then starts a phrase of its own,
  // with nothing before it, and gets a short break.
  FrontEnd turkish = Locale(
      "tr_TR", {},
      {{"tree.txt",
        "0=LPB 1=0 25=5 26=2 27=4 31=1 -> 1.0\n0=SPB 1=41 3=BEG 4=ce 25=3 26=1 31=1 -> 1.0"}});
  EXPECT_EQ(turkish.Print(Stage::Phrases, "a be ce de e"), "[a be:2] [ce:1] [de e]");
}

TEST(Turkish, AbbreviationsKeepTheSentenceGoing) {
  FrontEnd turkish = Locale("tr_TR");
  ExpectRows(turkish, Stage::Sentences,
             {
                 {"listed, in any case", "Prof. Demir geldi. MS. Dr. Ali",
                  "Prof. Demir geldi. || MS. Dr. Ali"},
                 {"a word that is not", "Ankara. Sonra", "Ankara. || Sonra"},
                 {"Turkish letters count by their bytes", "İst. öz. Müdürlüğü. Ali",
                  "İst. || öz. || Müdürlüğü. || Ali"},
             });
}

TEST(Turkish, BreaksStartNewPhrases) {
  FrontEnd turkish = Locale("tr_TR");
  // The final verb gets no break in either row, because no word follows it.
  ExpectRows(turkish, Stage::Phrases,
             {
                 {"long after a verb with words after it", "Ali geldi ve gitti",
                  "[Ali geldi:2] [ve gitti]"},
                 {"the counts start again after a break", "Geldi gitti geldi",
                  "[Geldi:2] [gitti:2] [geldi]"},
             });
}

TEST(Turkish, Labels) {
  const std::string pause =
      "@x_x/A:x_x_x/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:x+x+x/D:x_x/E:x+x@x+x&x+x#x+x/F:x_x/"
      "G:x_x/H:x=x^x=x|x/I:x=x/J:x+x-x\n";
  // Shared by both phonemes of "su", which lie in one syllable; only the window of neighbours and
  // the position, 1_2 or 2_1, differ. It stops before the letter of the sentence type, so that Q
  // can be added for a question.
  const std::string phone =
      "/A:0_0_0/B:0-0-2@1-1&1-1#1-1$1-1!0-0;0-0|u0/C:0+0+0/D:0_0/E:NOUN+1@1+1&1+1#0+0/F:0_0/"
      "G:0_0/H:1=1^1=1|";
  FrontEnd turkish = Locale("tr_TR");
  EXPECT_EQ(turkish.Print(Stage::Queue, "Su?"),
            "x^x-pau+s=u0" + pause + "x^pau-s+u0=pau@1_2" + phone + "Q/I:0=0/J:1+1-1\n" +
                "pau^s-u0+pau=x@2_1" + phone + "Q/I:0=0/J:1+1-1\n" + "s^u0-pau+x=x" + pause);
  EXPECT_TRUE(
      turkish.Print(Stage::Queue, "Su!").ends_with("|S/I:0=0/J:1+1-1\ns^u0-pau+x=x" + pause));
  // A pause inside the sentence has no vowel; only the framing ones print "x".
  EXPECT_NE(turkish.Print(Stage::Queue, "Ali geldi ve gitti")
                .find("-lp+v=e0@x_x/A:x_x_x/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|novowel"),
            std::string::npos);
}

}  // namespace
}  // namespace zuv::test
