/*
 * Checks the Russian front end from tags to labels: pronunciations chosen by tag, foreign words
 * turned into Russian sounds, and breaks that depend on a word's place in its clause. Most rows
 * use the locale's data as it stands. Single tests replace the letter rules, patterns or trees to
 * single out one rule or to cause an error.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(Russian, TagsChooseThePronunciation) {
  FrontEnd russian = Locale("ru_RU");
  ExpectRows(russian, Stage::Tags,
             {{"by words and endings", "Мама спит, а я мою.",
               "Мама/NOUN спит/VERB а/CONJ я/PRON мою/VERB"}});
  // The two words мою are spelled alike: the verb after я is stressed on the first syllable, the
  // pronoun before книгу on the second.
  ExpectRows(russian, Stage::Syllables,
             {{"verb and pronoun", "Я мою мою книгу.",
               "j a0 | 'm o1 . j u0 | m a0 . 'j u1 | 'k n' i1 . g u0"}});
}

TEST(Russian, ForeignWordsGetRussianSounds) {
  FrontEnd russian = Locale("ru_RU");
  ExpectRows(
      russian, Stage::Phones,
      {
          {"from the lexicon", "Мама читает news.", "m a1 m a0 | tS' i0 t a1 j e0 t | n i0 u1 z"},
          {"from the letter rules", "web", "u0 e1 b"},
          {"Hangul", "김치 값", "g i1 m' tS' i1 | g a1 b"},
          {"a spelled word is left alone",
           "<speak><say-as interpret-as=\"spell-out\">file</say-as></speak>", "-"},
          {"and so is a break", "<speak>мама<break time=\"1s\"/>спит</speak>",
           "m a1 m a0 | s p' i1 t"},
      });
  // The hyphen and the digit give no phones, and the letters on both sides are read as one word.
  EXPECT_EQ(PrintHandBuilt(russian, Stage::Phones, {"file-2web"}, "."), "f a0 i1 l' u0 e1 b");

  FrontEnd withoutRules = Locale("ru_RU", {}, {{"letter_rules.txt", ""}});
  // Without letter rules web stays in Latin letters, while file still gets its phonemes, which
  // therefore do not depend on them. The space at the end is part of the output.
  EXPECT_EQ(withoutRules.Print(Stage::Words, "web file"), "web f a0 i1 l' ");
}

TEST(Russian, BreaksKnowTheirPlaceInTheClause) {
  FrontEnd russian = Locale("ru_RU");
  // In the first row three words stand on each side of the break. A comma after Мама leaves two
  // before и, and a comma after папа leaves two from и onwards, so neither row breaks there.
  ExpectRows(russian, Stage::Phrases,
             {
                 {"between long halves", "Мама читает книгу и папа спит.",
                  "[Мама читает книгу:1] [и папа спит]"},
                 {"counted from the comma", "Мама, читает книгу и папа спит.",
                  "[Мама:1] [читает книгу и папа спит]"},
                 {"and up to the next", "Мама читает книгу и папа, спит.",
                  "[Мама читает книгу и папа:1] [спит]"},
             });
}

TEST(Russian, WordsBeyondTheLastTokenHaveNoPlace) {
  // The pattern makes two words of the token 21, so three words stand against two tokens. The
  // third, книгу, is past the last token; it meets the zeros of the long break rule and prints 2.
  FrontEnd russian =
      Locale("ru_RU", {},
             {{"patterns.txt",
               "section words\n\"21\" -> \"двадцать один\"\ninclude common/basic_patterns.txt"},
              {"tree.txt", "0=LPB 1=43 31=0 32=0 33=1 -> 1.0\n0=SPB 1=0 31=1 33=1 -> 1.0"}});
  EXPECT_EQ(russian.Print(Stage::Phrases, "21 книгу"), "[двадцать один:1] [книгу:2]");
}

TEST(Russian, NeedsItsTrees) {
  EXPECT_EQ(Locale("ru_RU", {}, {{"tree.txt", ""}}).Print(Stage::Words, "мама"), "error 14007");
}

TEST(Russian, Labels) {
  const std::string pause = "@x_x/A:x_x/B:x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x@x=x/T:x\n";
  // Syllables are counted across the pause: A of the v is 1_2, the stressed syllable of two phones
  // that ends Уже. The word в has no vowel, hence nv, and T is 1 only after the comma, in the part
  // that ends in the question mark.
  EXPECT_EQ(Locale("ru_RU").Print(Stage::Queue, "Уже, в?"),
            "x^x-pau+u0=Z" + pause +
                "x^pau-u0+Z=e1@1_1/A:x_0/B:0-1@1-2|u0/C:1+2/D:x/E:NOUN+2@1+1/F:PREP/H:1@1=2/T:0\n"
                "pau^u0-Z+e1=sp@1_2/A:0_1/B:1-2@2-1|e1/C:0+1/D:x/E:NOUN+2@1+1/F:PREP/H:1@1=2/T:0\n"
                "u0^Z-e1+sp=v@2_1/A:0_1/B:1-2@2-1|e1/C:0+1/D:x/E:NOUN+2@1+1/F:PREP/H:1@1=2/T:0\n"
                "Z^e1-sp+v=pau" +
                pause +
                "e1^sp-v+pau=x@1_1/A:1_2/B:0-1@1-1|nv/C:x+0/D:NOUN/E:PREP+1@1+1/F:x/H:1@2=1/T:1\n"
                "sp^v-pau+x=x" +
                pause);
}

}  // namespace
}  // namespace zuv::test
