/*
 * Checks Hungarian stress, syllable division and the voicing of consonants across words. Each test
 * builds one hu_HU front end and gives ExpectRows a table whose rows hold a reason, a text and the
 * expected print of one stage. The rows of a test share that front end.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(Hungarian, StressesFirstSyllables) {
  FrontEnd hungarian = Locale("hu_HU");
  // In the prints ' marks stress, a dot parts syllables and | parts words: in templom, m closes
  // the first syllable and pl opens the second.
  ExpectRows(hungarian, Stage::Syllables,
             {
                 {"but not of function words", "A kutya és a macska",
                  "a | 'k u . ty a | e: s | a | 'm a cs . k a"},
                 {"nor of the lexicon's words", "Írd meg!", "'i: r d | m e g"},
                 {"only the first consonant of a cluster closes", "templom fiú",
                  "'t e m . p l o m | 'f i . u:"},
                 {"s is a word, and other consonants are spelled", "s te, MTV",
                  "s | 't e | 'e m . t e: . v e:"},
             });
}

// The change runs backwards: in "most dobom" the d makes t a d, and s before it becomes zs.
TEST(Hungarian, VoicingSpreadsBackFromTheNextWord) {
  FrontEnd hungarian = Locale("hu_HU");
  ExpectRows(
      hungarian, Stage::Phones,
      {
          {"voicing", "hét barna ló", "h e: d | b a r n a | l o:"},
          {"devoicing, also before h", "nagy kert, nagy hal",
           "n a ty | k e r t , | n a ty | h a l"},
          {"through a cluster", "most dobom", "m o zs d | d o b o m"},
          {"up to a sonorant", "kard van, rajz kell", "k a r d | v a n , | r a j sz | k e l l"},
          {"not from a sonorant or a vowel", "nagy ló, hét alma",
           "n a gy | l o: , | h e: t | a l m a"},
          {"not over a pause, but at the end", "nagy, piros ház", "n a gy , | p i r o s | h a: sz"},
          {"not from inside a word", "vízpart", "v i: z p a r t"},
          {"not into a word of the lexicon", "meg kell", "m e g | k e l l"},
      });
}

}  // namespace
}  // namespace zuv::test
