/*
 * Follows Indonesian text from phones and syllables through tags and phrases to the finished
 * labels. Most checks use the locale's own data; two replace a tree by file name to see which
 * error the stage that asks it reports. The label test compares whole lines, so a changed field
 * anywhere in them shows.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(Indonesian, ReadsLettersAcronymsAndEnglishWords) {
  FrontEnd indonesian = Locale("id_ID");
  ExpectRows(indonesian, Stage::Phones,
             {
                 {"an acronym letter by letter", "DPR", "D AT0 | P AT0 | AT0 R"},
                 {"not with a vowel or a small letter", "Ada KPK Kl",
                  "a0 D a0 | K AS0 | P AT0 | K AS0 | K L"},
                 {"a letter by its fixed name", "x", "AT0 K S"},
                 {"an English letter from the reading table", "a", "AS0"},
                 {"longer words by the model", "ku bangun", "K u0 | B a0 NG u0 N"},
             });
  // Every vowel's stress byte is the last character of its name: '0' is 48, and counts as stress.
  ExpectRows(
      indonesian, Stage::Syllables,
      {
          {"by the pattern model", "bangun bantu", "48:B a0 . 48:NG u0 N | 48:B a0 N . 48:T u0"},
          {"English by the Latin-word rules, without stress", "email", "IS1 . M AS0 L"},
      });
}

TEST(Indonesian, TagsAndBreaksComeFromTheirTrees) {
  FrontEnd indonesian = Locale("id_ID");
  // Member 17 of the ensembles would make every word UH, but is never asked.
  ExpectRows(indonesian, Stage::Tags,
             {{"number words and small words", "dua tiga dan di rumah",
               "dua/CD tiga/CD dan/CC di/IN rumah/NN"}});
  // The number after a colon is the break that ends the phrase, 2 for long and 1 for short; the
  // last phrase has none.
  ExpectRows(indonesian, Stage::Phrases,
             {{"long after a verb, short before dan", "Saya makan nasi di rumah dan minum teh",
               "[Saya makan:2] [nasi di rumah:1] [dan minum teh]"}});
  // A stage that fails prints its error code in place of the rows, and each tree has a code of its
  // own.
  EXPECT_EQ(Locale("id_ID", {}, {{"tree.txt", ""}}).Print(Stage::Tags, "dua"), "error 14007");
  EXPECT_EQ(Locale("id_ID", {}, {{"tree.1.txt", ""}}).Print(Stage::Phrases, "dua"), "error 14054");
}

// Capital and small x stand for different empty fields, so their case has to match.
TEST(Indonesian, LabelsKeepTheirXs) {
  const std::string pause =
      "@x_x/A:X_X_X/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:X+X+X/D:X_X/E:X+x@x+x&x+x#x+x/F:X_X/"
      "G:X_X/H:x=x^x=x|X/I:X=X/J:X+X-X\n";
  // Stops before the sentence type, which the caller adds. K is at 1_2 and u0 at 2_1, the place
  // from the front and from the back of their syllable.
  const std::string phone =
      "/A:x_x_x/B:1-0-2@1-1&1-1#1-1$1-1!0-0;0-0|u0/C:x+x+x/D:X_x/E:X+1@1+1&1+1#0+0/F:X_x/G:x_x/"
      "H:1=1^1=1|";
  FrontEnd indonesian = Locale("id_ID");
  EXPECT_EQ(indonesian.Print(Stage::Queue, "Ku?"),
            "x^x-pau+K=u0" + pause + "x^pau-K+u0=pau@1_2" + phone + "Q/I:x=x/J:1+1-1\n" +
                "pau^K-u0+pau=x@2_1" + phone + "Q/I:x=x/J:1+1-1\n" + "K^u0-pau+x=x" + pause);
  // Just the end mark differs from the text above, and the type changes from Q to S.
  EXPECT_NE(indonesian.Print(Stage::Queue, "Ku.").find("|S/I:x=x/J:1+1-1\n"), std::string::npos);
}

}  // namespace
}  // namespace zuv::test
