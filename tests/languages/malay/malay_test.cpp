/*
 * Follows Malay sentences through the ms_MY front end stage by stage: the words left after digits
 * and dates are rewritten, then origins, phones, syllables, tags, phrases and finally whole
 * labels. Most rows use the locale's data as it is; a few take one source file away to show what
 * depends on it, which is either another reading or an error number.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(Malay, RewritesDigitsAndDatesBeforeTokenizing) {
  FrontEnd malay = Locale("ms_MY");
  // The date becomes text before it is cut into words: 12/05/2020 turns into 12/05tahun2020, and
  // then each digit is read by itself. In 05/12/2020 the date check fails, so no tahun is put in
  // and the slashes are simply not said. The trigger No. also keeps tahun out, but Nombor with a
  // capital is no trigger, and its date is rewritten.
  ExpectRows(malay, Stage::Words,
             {
                 {"the second slash of a date says tahun", "tarikh 12/05/2020",
                  "tarikh satu dua kosong lima tahun dua kosong dua kosong"},
                 {"a date that fails its checks is left", "05/12/2020",
                  "kosong lima satu dua dua kosong dua kosong"},
                 {"a telephone number digit by digit, its marks stay", "Tel: 03-12 dan a.com",
                  "Tel kosong tiga satu dua dan a com"},
                 {"a web address names its marks, but not a final stop", "http://a-b.com?x.",
                  "http a tanda sempang b dot com tanda tanya x"},
                 {"an item number has no date", "No. 12/05/2020",
                  "No satu dua kosong lima dua kosong dua kosong"},
                 {"triggers keep their case", "Nombor 1/1/2000",
                  "Nombor satu satu tahun dua kosong kosong kosong"},
             });
  // Tags are no text: the break keeps its place beside the rewritten date, and a trigger in any
  // run of the sentence counts.
  ExpectRows(malay, Stage::Phrases,
             {
                 {"a date before a break", "<speak>hari 1/1/2000<break time=\"500ms\"/>ini</speak>",
                  "[hari satu satu tahun dua kosong kosong kosong:4] [ini]"},
                 {"a trigger after it", "<speak>hari 1/1/2000<break time=\"500ms\"/>nombor</speak>",
                  "[hari satu satu dua kosong kosong kosong:4] [nombor]"},
             });
  // Reading 03 as two words makes the run longer than the text it came from. A word that falls
  // beyond the end of the run gets an empty origin, as tiga does, rather than borrowing from its
  // neighbour: ya after the break still has ya, and Lagi still has Lagi.
  ExpectRows(malay, Stage::Origins,
             {
                 {"words of a lengthened run stay inside it", "<speak>Tel: 03 <break/>ya</speak>",
                  "Tel=Tel kosong=3  tiga= ya=ya"},
                 {"and inside their sentence", "Tel: 03 ya? Lagi",
                  "Tel=Tel kosong=3 ya? tiga= ya= || Lagi=Lagi"},
             });
}

TEST(Malay, ReadsAcronymsEnglishWordsAndMalayWords) {
  FrontEnd malay = Locale("ms_MY");
  // KQ shows the automaton at work: K is spelled, q has no move, and the letters read so far are
  // kept.
  ExpectRows(malay, Stage::Phones,
             {
                 {"two capitals without a vowel are spelled", "KL", "k e1 e1 l"},
                 {"the automaton has no move for q, and the spelling stops", "KQ", "k e1"},
                 {"a vowel or a small letter is no acronym", "Kl", "k l"},
                 {"an English letter by the reading table", "a", "ey1"},
                 {"an English word by its lexicon", "email", "iy1 m ey1 l"},
                 {"the exception lexicon, then the letter rules", "saya kucing",
                  "s a1 y a0 | k u0 c i0 ng"},
             });
  EXPECT_EQ(Locale("ms_MY", {}, {{"pronounceability.txt", ""}}).Print(Stage::Phones, "KQ"),
            "k e1 k y u1");  // without the automaton every letter is spelled
  // Without the spelling table an acronym has no phones at all, and the stage prints a dash.
  EXPECT_EQ(Locale("ms_MY", {}, {{"spelling.txt", ""}}).Print(Stage::Phones, "KL"), "-");
  // Stress is the character '1' for an even id and '0' for an odd one; English words and spelled
  // ones end with a syllable without phonemes.
  ExpectRows(
      malay, Stage::Syllables,
      {
          {"Malay syllables from the pattern model", "saya lampu buah",
           "49:s a1 . 48:y a0 | 48:l a0 m . 48:p u0 | 48:b u0 . 48:a0 h"},
          {"English syllables by the Latin-word rules", "email internet",
           "'iy1 . 'm ey1 l . - | ih0 n . 't eh2 r . 'n eh2 t . -"},
          {"a spelled word keeps its letters' vowels in one syllable", "KL", "k e1 e1 l . -"},
      });
}

TEST(Malay, TagsAndBreaksComeFromTheirTrees) {
  FrontEnd malay = Locale("ms_MY");
  ExpectRows(
      malay, Stage::Tags,
      {
          {"words in small letters, and a capital after nothing", "Tel Satu dua di rumah dan Minum",
           "Tel/FW Satu/CD dua/CD di/IN rumah/NN dan/CC Minum/VB"},
          {"the trees see a word in small letters", "rumah DAN", "rumah/NN DAN/CC"},
      });
  // The count starts again after each break: makan closes the first phrase, rumah the second
  // because dan follows, and minum the third.
  ExpectRows(
      malay, Stage::Phrases,
      {{"long after a verb, short before dan, counts anew after each",
        "Saya makan di rumah dan minum teh", "[Saya makan:2] [di rumah:1] [dan minum:2] [teh]"}});
  // The tags come from tree.txt and the breaks from tree.1.txt. Each is required, and its absence
  // has its own error number.
  EXPECT_EQ(Locale("ms_MY", {}, {{"tree.txt", ""}}).Print(Stage::Tags, "dua"), "error 14007");
  EXPECT_EQ(Locale("ms_MY", {}, {{"tree.1.txt", ""}}).Print(Stage::Phrases, "dua"), "error 14054");
}

TEST(Malay, Labels) {
  // The common tail of the two silences at the ends of the utterance, where the fields hold x
  // because no syllable, word or phrase belongs to them.
  const std::string edge =
      "@x_x/A:x_x_x/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:x+x+x/D:x_x/E:x+x@x+x&x+x#x+x/F:x_x/"
      "G:x_x/H:x=x^x=x|x/I:x=x/J:x+x-x\n";
  const std::string labels = Locale("ms_MY").Print(Stage::Queue, "Saya, email?");
  // One label for each kind of place: the opening silence, a phone inside saya, the pause at the
  // comma, the last phone of email and the closing silence. Each starts with two phones before,
  // the phone itself and two after, with x beyond the ends.
  const std::string expected[] = {
      "x^x-pau+s=a1" + edge,
      "s^a1-y+a0=sp@1_2/A:1_0_2/B:0-0-2@2-1&2-1#1-1$1-1!0-0;0-0|a0/C:1+0+1/D:x_0/E:x+2@1+1&1+1#0+0/"
      "F:x_3/G:0_0/H:2=1^1=2|P/I:3=1/J:5+2-2\n",
      "y^a0-sp+iy1=m@x_0/A:0_0_0/B:0-0-0@0-0&0-0#0-0$0-0!0-0;0-0|x/C:x+0+0/D:x_0/"
      "E:x+0@0+0&x+x#x+x/F:x_0/G:0_0/H:0=0^0=0|x/I:0=0/J:0+0-0\n",
      "m^ey1-l+pau=x@3_1/A:1_0_1/B:1-0-3@2-2&2-2#1-1$1-1!0-0;0-0|ey1/C:0+0+0/D:x_2/"
      "E:x+3@1+1&1+1#0+0/F:x_0/G:2_1/H:3=1^2=1|Q/I:0=0/J:5+2-2\n",
      "ey1^l-pau+x=x" + edge,
  };
  // The lines are searched for one by one, so labels in between may change without failing this
  // test.
  for (const std::string& line : expected) {
    EXPECT_NE(labels.find(line), std::string::npos) << line << "\nin\n" << labels;
  }
}

}  // namespace
}  // namespace zuv::test
