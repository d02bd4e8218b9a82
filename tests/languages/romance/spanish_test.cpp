/*
 * Checks the Spanish of Spain, Mexico and the United States, in parametric and port classes.
 * Syllable division is tested on phonemes given in SSML, while stress and the sounds at word
 * borders are tested mainly on plain text, which also passes through the lexicon and the letter
 * rules. Rows that hold for two locales run on both, and separate rows show where locales or
 * classes part. The hum rule is called as a plain function, without a front end.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"
#include "languages/romance/spanish_rules.h"

namespace zuv::test {
namespace {

// A word said as the given phonemes.
std::string Said(std::string_view phonemes) {
  return "<speak><phoneme ph=\"" + std::string(phonemes) + "\">x</phoneme></speak>";
}

TEST(Spanish, SyllablesEndBeforeTheirOnsets) {
  FrontEnd spain = Locale("es_ES");
  FrontEnd mexico = Locale("es_MX");
  // The list holds pointers because a braced list copies its elements, and the front ends are to
  // be used in place.
  for (FrontEnd* spanish : {&spain, &mexico}) {
    // A plosive or f opens a syllable together with a following r. In the other rows with a vowel
    // on both sides just the last consonant of the run opens, so i n s t a n t e gives i n s . t a
    // n . t e.
    ExpectRows(*spanish, Stage::Syllables,
               {
                   {"one consonant opens", Said("p a s t a"), "p a s . t a"},
                   {"a plosive and a liquid open together", Said("o t r o"), "o . t r o"},
                   {"and after a fricative too", Said("a f r i k a"), "a . f r i . k a"},
                   {"s closes before a plosive", Said("i n s t a n t e"), "i n s . t a n . t e"},
                   {"a glide and a nasal stay", Said("a w n k e"), "a w n . k e"},
                   {"z closes", Said("i z l a"), "i z . l a"},
                   {"before a trill", Said("o n rr a"), "o n . rr a"},
                   {"consonants after the last vowel stay", Said("b a n k s"), "b a n k s"},
                   {"no vowel, one syllable", Said("p s t"), "p s t"},
               });
  }
  ExpectRows(spain, Stage::Syllables,
             {{"tS opens in Spain", Said("m u tS o"), "m u . tS o"},
              {"and rr", Said("p e rr o"), "p e . rr o"}});
  // Between two vowels Mexico leaves tS and rr in the syllable before, where Spain lets them open
  // the next one.
  ExpectRows(mexico, Stage::Syllables,
             {{"tS closes in Mexico", Said("m u tS o"), "m u tS . o"},
              {"and rr", Said("p e rr o"), "p e rr . o"},
              {"t does not", Said("m a t o"), "m a . t o"},
              {"nor rr before a consonant", Said("a rr k a"), "a rr . k a"},
              {"stress comes from its own bits", Said("m a1 t o"), "'m a1 . t o"}});
}

TEST(Spanish, StressRulesOfThePortClass) {
  FrontEnd spanish = Locale("es_ES", kPortVoice);
  // In ásálto one vowel follows the last accent, so the stress goes to the vowel one place from
  // the end, that of sál. In rápidamente the accent keeps rá stressed and the base rápida, ending
  // in a vowel, adds its next to last syllable, pi. The z of es before mi shows that border
  // changes are already made at this stage.
  ExpectRows(
      spanish, Stage::Syllables,
      {
          {"next to last after a vowel, n or s", "casa joven lunes",
           "'k a1 . s a | 'x o1 . b e n | 'l u1 . n e s"},
          {"else the last", "papel ciudad", "p a . 'p e1 l | T j u . 'd a1 d"},
          {"function words have none", "el de la con", "e l | d e | l a | k o n"},
          {"a possessive only at the end", "mi casa es mi", "m i | 'k a1 . s a | 'e1 z | 'm i1"},
          {"the lexicon's words keep theirs", "mama café", "'m a1 . m a | k a . 'f e1"},
          {"the accent keeps its stress", "sábado", "'s a1 . b a . d o"},
          {"of two, the one as far from the end as vowels follow the last accent", "ásálto",
           "a . 's a1 l . t o"},
          {"an adverb's base gets one more", "rápidamente", "'rr a1 . 'p i1 . d a . m e n . t e"},
          {"mente alone is left", "mente", "'m e1 n . t e"},
      });
}

TEST(Spanish, SoundsChangeWhereWordsMeet) {
  FrontEnd port = Locale("es_ES", kPortVoice);
  FrontEnd parametric = Locale("es_ES");
  // The changes belong to word borders. The first d of dedo stays because of the l before it, but
  // the second follows a vowel and stays too. Likewise the s of los is voiced before m, while the
  // s inside mismos is not.
  ExpectRows(
      port, Stage::Phones,
      {
          {"n before a labial", "un mes", "u1 m | m e1 s"},
          // The rules see the names from before the pass, so the g after "ng" still softens.
          {"n and m before a velar", "un gato", "u1 ng | gh a1 t o"},
          {"m before a dental", "álbum de", "a1 l b u n | dh e"},
          {"b d g soften after a vowel", "la boca de gato", "l a | bh o1 k a | dh e | gh a1 t o"},
          {"d stays after n and l", "el dedo", "e l | d e1 d o"},
          {"s voices before a voiced consonant", "los mismos", "l o z | m i1 s m o s"},
          {"y glides before a vowel", "tú y ella", "t u1 | j | e1 L a"},
          {"and is a vowel between consonants", "pan y sal", "p a1 n | i | s a1 l"},
          {"and before i", "tú y ira", "t u1 | i | i1 r a"},
          {"a lone j is the vowel i, and the j after it then stays", Said("k j j k"), "k i1 j k"},
      });
  // Unlike the port class, this one keeps the n of un before mes. Before beso it does turn n into
  // m, and the b softens as well.
  ExpectRows(parametric, Stage::Phones,
             {
                 {"n stays before m", "un mes", "u n | m e s"},
                 {"b after n softens", "un beso", "u m | bh e s o"},
             });
}

TEST(Spanish, TagsAndSentences) {
  FrontEnd spanish = Locale("es_ES", kPortVoice);
  ExpectRows(spanish, Stage::Tags,
             {{"a word the tree lacks is 17", "el perro come", "el/DET perro/NOUN come/VERB"}});
  // The double bar parts sentences: the full stop of Sr. does not end one, that of Pérez does.
  ExpectRows(spanish, Stage::Sentences,
             {{"an abbreviation goes on", "El Sr. Pérez. Ya.", "El Sr. Pérez. || Ya."}});
  EXPECT_EQ(Locale("es_ES", kPortVoice, {{"tree.txt", ""}}).Print(Stage::Words, "casa"),
            "error 14007");
}

TEST(Spanish, AmericanTagsAndBreaksFromBoostedTrees) {
  FrontEnd mexico = Locale("es_MX");
  ExpectRows(mexico, Stage::Tags,
             {{"words, endings, capitals and numbers", "El perro come Dos",
               "El/DET perro/NOUN come/VERB Dos/NUM"}});
  // After come five words remain in the first row, and the break falls before y. In the second
  // just y and tu are left at that point, too few for a break.
  ExpectRows(mexico, Stage::Phrases,
             {
                 {"a long break where much follows", "el perro come y la casa es grande",
                  "[el perro come:2] [y la casa es grande]"},
                 {"but not near the end", "el perro come mucho la casa y tu",
                  "[el perro come mucho la casa y tu]"},
                 {"a short one after a number", "come dos perros", "[come dos:1] [perros]"},
             });
  // A tree with a tag rule but no break rules is no error; the sentence stays one phrase.
  EXPECT_EQ(Locale("es_US", {}, {{"tree.txt", "0=PoS 1=0 31=0 -> 1.0"}})
                .Print(Stage::Phrases, "el perro"),
            "[el perro]");
}

TEST(Spanish, AHumBeforeAnEllipsis) {
  using spanish::UtteranceBreak_WhetherToBreak_ELLIPSIS;
  // False means the ellipsis does not break. Three m's count as a hum in any mix of cases, with or
  // without a leading u; two m's, or another letter at the end, do not.
  EXPECT_FALSE(UtteranceBreak_WhetherToBreak_ELLIPSIS("mMm"));
  EXPECT_FALSE(UtteranceBreak_WhetherToBreak_ELLIPSIS("ummM"));
  EXPECT_TRUE(UtteranceBreak_WhetherToBreak_ELLIPSIS("mm"));
  EXPECT_TRUE(UtteranceBreak_WhetherToBreak_ELLIPSIS("mmmo"));
}

TEST(Spanish, HangulWords) {
  FrontEnd spanish = Locale("es_ES");
  // The spaces belong to the output and must match exactly. The same final is s before the silent
  // initial of 어 and t before 다.
  ExpectRows(spanish, Stage::Words,
             {
                 {"a final before a silent initial is its onset", "있어", " i s  o  "},
                 {"else not", "있다", " i t d a  "},
                 {"ㅌ before ㅇ is ch", "밭이", "b a ch  i  "},
             });
}

}  // namespace
}  // namespace zuv::test
