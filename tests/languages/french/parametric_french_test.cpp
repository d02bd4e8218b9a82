/*
 * Runs French text through a complete front end for a parametric voice and compares what it prints
 * at a chosen stage: tags, phonemes or labels. One helper builds the front end from the fr_FR data
 * with a few sources replaced, and a test can replace more to provoke an error. The last test does
 * the same for Canadian French, with the settings of a port voice.
 */
#include <gmock/gmock.h>

#include "frontend/pipeline/rows.h"
#include "frontend/pipeline/toy_language.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// As the voices' own data would: words with apostrophes stay whole, and there is no tagger.
FrontEnd ParametricFrench(voicekit::LanguageSources changes = {}) {
  // Inserting only where the key is absent lets a caller's own version of these two sources win
  // over the defaults here.
  changes.try_emplace("tagger_corpus.txt", "");
  // The join rule makes one word of a Latin piece, an apostrophe and another Latin piece, so
  // "l'amis" reaches the tagging stage whole. The shared patterns still follow through the
  // include.
  changes.try_emplace("patterns.txt",
                      "section words\nw:LATIN \"'\" v:LATIN -> join(w \"'\" v)\n"
                      "include fr_FR/patterns/shared.txt\n");
  return Locale("fr_FR", {}, changes);
}

TEST(ParametricFrench, TagsEachPartOfAWordAndThenTheWord) {
  FrontEnd french = ParametricFrench();
  // "l'" is 3 and "amis" 2, so "l'amis" is 0x32; an unknown part is 2.
  EXPECT_EQ(french.Print(Stage::Tags, "l'amis les vite"), "l'amis/subst:sg:f les/? vite/subst");
  // An empty tree and a tree that is present but refused are told apart by their error numbers.
  // Both show up when text is processed, not when the front end is built.
  EXPECT_EQ(ParametricFrench({{"tree.txt", ""}}).Print(Stage::Tags, "amis"), "error 14007");
  EXPECT_EQ(ParametricFrench({{"tree.txt", "0=PoS -> 1.0"}}).Print(Stage::Tags, "amis"),
            "error 14008");
}

TEST(ParametricFrench, SpellsOnlyWordsWithoutAVowelLetter) {
  FrontEnd french = ParametricFrench();
  // Spelling gives each letter its own stress, so BBC has three stressed vowels. The last row has
  // no vowel letter in "pfff" either, yet the phonemes in the markup win.
  ExpectRows(french, Stage::Phones,
             {
                 {"consonants only", "BBC", "b e1 b e1 s e1"},
                 {"an accented vowel is a vowel", "père", "p eh1 r"},
                 {"Hangul by its letters", "한", "a n"},
                 {"a given pronunciation stays given",
                  Speak("<phoneme ph=\"m w a1\">pfff</phoneme>"), "m w a1"},
             });
}

TEST(ParametricFrench, LinksWhileItPronounces) {
  FrontEnd french = ParametricFrench();
  // The linking consonant is written at the start of the second word: "les amis" gives "l e" and
  // then "z a m i1". In "ancien amis" the n moves over in the same way, and the vowel left behind
  // turns from nasal into eh. The last row has no z because the word after "les" begins with the l
  // of "l'".
  ExpectRows(french, Stage::Phones,
             {
                 {"after a determiner of the list", "les amis", "l e | z a m i1"},
                 {"not where the tree says the h is aspirated", "les haricots", "l e | a r i k o1"},
                 {"an adjective before a noun", "petits amis", "p ax t i1 | z a m i1"},
                 {"which loses its nasal vowel", "ancien amis", "a n s j eh | n a m i1"},
                 {"a pronoun before a verb", "ils ont", "i l | z on1"},
                 {"not through a pause", "les, amis", "l e , | a m i1"},
                 {"dix- before huit, whatever the tags", "dix-huit", "d i1 | z wh i1 t"},
                 {"the first piece of a word decides", "les l'amis", "l e | l a m i1"},
             });
}

TEST(ParametricFrench, DropsAFinalSchwaAfterAVowelAndAConsonant) {
  FrontEnd french = ParametricFrench();
  // In "vite dit" dropping the schwa would bring t and d together, so ax stays; before the f of
  // "fait" it goes. In "arbre" both b and r stand before the schwa, which keeps it.
  ExpectRows(french, Stage::Phones,
             {
                 {"after r", "père fait", "p eh1 r | f eh1"},
                 {"kept between t and d", "vite dit", "v i1 t ax | d i1"},
                 {"dropped between t and f", "vite fait", "v i1 t | f eh1"},
                 {"kept after two consonants", "arbre", "a1 r b r ax"},
             });
}

TEST(ParametricFrench, WritesFrenchLabels) {
  const std::string labels = ParametricFrench().Print(Stage::Queue, "les amis");
  // The pause's /I:3=2 counts the three syllables and two words of "les amis". The next line
  // already has z as the phoneme after e, so the labels are written from the linked phonemes and
  // not from the single words.
  EXPECT_THAT(labels,
              StartsWith("x^x-pau+l=e@x_x/A:0_0_0/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:0+0+2/D:0_0"
                         "/E:x+x@x+x&x+x#x+x/F:_1/G:0_0/H:x=x@x=x|0/I:3=2/J:3+2-1\n"
                         "x^pau-l+e=z@1_2/A:0_0_0/B:0-0-2@1-1&0-2#1-2$1-1!0-2;0-0|e/C:0+0+2"));
  EXPECT_THAT(labels, HasSubstr("m^i1-pau+x=x@x_x/A:1_0_2/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x"
                                "/C:0+0+0/D:subst_2/E:x+x@x+x&x+x#x+x/F:0_0/G:3_2/H:x=x@x=x|0"));
}

TEST(CanadianFrench, ReadsWithItsOwnIdsAndNeverKeepsHyphens) {
  FrontEnd canadian = Locale("fr_CA", kPortVoice);
  // "est-ce" becomes two words, and the schwa of the second falls because a vowel and one
  // consonant stand before it, across the word boundary. In "mon amis" the n links but the nasal
  // vowel stays, unlike that of "ancien" in the test above.
  ExpectRows(canadian, Stage::Phones,
             {
                 {"hyphens go even for a port voice, and so the schwa of ce", "est-ce", "eh | s"},
                 {"an elision is a piece of the word", "l'arbre", "l a1 r b r ax"},
                 {"its own schwa", "père", "p eh1 r"},
                 {"its own liaison consonant", "les amis", "l e | z a m i1"},
                 {"a nasal keeper keeps its vowel", "mon amis", "m on | n a m i1"},
             });
}

}  // namespace
}  // namespace zuv::test
