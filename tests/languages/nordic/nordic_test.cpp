/*
 * Covers Swedish, Norwegian, Danish and Finnish with whole sentences, because much of what is
 * tested depends on the neighbouring word: lost stress, merged or doubled consonants and dropped
 * vowels. The rows compare phones or syllables; in the latter a bar parts words, a dot parts
 * syllables, and the marks ' and , before a syllable show main and secondary stress. Where a rule
 * has limits, a row that triggers it is usually followed by one that looks similar and must stay
 * as it is.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(Swedish, WeakensSmallWordsAndEndings) {
  FrontEnd swedish = Locale("sv_SE");
  // upp is a single syllable, so its stress prints as main stress. In solsken the second syllable
  // keeps the secondary mark, because the word has a main stress already.
  ExpectRows(swedish, Stage::Syllables,
             {
                 {"function words lose their stress", "Hon talar svenska.",
                  "h U n | 't a: . l a r | 's v E n . s k a"},
                 {"four words have a reduced reading, in any case", "Och vad läser han?",
                  "O | v a | 'l E: . s @ r | h a n"},
                 {"-igt loses its k", "Det är roligt.", "d e: | E: r | 'r u: . l I t"},
                 {"only a lone syllable's secondary stress is promoted", "upp solsken",
                  "'8 p | 's u: l . ,sj e: n"},
                 {"j takes the consonant before it along", "en kedja", "E n | 'tj e: . d j a"},
                 {"a word without a vowel is spelled", "SJ", "'E . 's j i:"},
             });
}

TEST(Norwegian, MergesRAndSBetweenCloseWords) {
  FrontEnd norwegian = Locale("nb_NO");
  // The r leaves the first word and the second begins with rs: har sin gives h a: and rs i: n. Har
  // with a capital is not the listed pair and keeps its r, while seg is recognised in capitals
  // too. NR keeps its r before seg because it was spelled.
  ExpectRows(
      norwegian, Stage::Syllables,
      {
          {"a listed pair", "Hun har sin bil.", "h } n | 'h a: | rs i: n | 'b i: l"},
          {"pairs keep their case", "Har sin", "'h a: r | s i: n"},
          {"any word before seg", "Han vasker SEG.", "h a n | 'v a s . k @ | rs {i"},
          {"no other pair", "Det er sol.", "d e: | {: r | 's u: l"},
          {"nor a spelled word", "NR seg", "'E . 'n { r | s {i"},
          {"a syllabic consonant is a nucleus", "Natten er kald.", "'n a . t n= | {: r | 'k a l"},
          {"j takes the consonant before it along", "midje", "'m I . d j @"},
          {"no rule gives stress", "banan solskinn", "b a . n a n | 's u: l . ,rs I n"},
      });
}

TEST(Danish, ChoosesReadingsByTheNeighbours) {
  FrontEnd danish = Locale("da_DK");
  // Leaving out er needs a word on both sides: in det er godt it goes, and det is said with a long
  // vowel; at the end of the sentence it stays. The comma starts a new phrase, so both cases of
  // sig noget, sig det are the verb.
  ExpectRows(danish, Stage::Phones,
             {
                 {"er is dropped after its subject", "det er godt", "d e: | g V d"},
                 {"but not at the end", "det er", "d e: | E R"},
                 {"pairs keep their case", "Det er godt", "d e | E R | g V d"},
                 {"at is reduced", "Han prøver at stå.", "h a n | p r 2: w 6 | V | s d O ?"},
                 {"sig is a verb at the start of a phrase", "sig noget, sig det",
                  "s i ? | n O: @ D , | s i ? | d e"},
                 {"and elsewhere a pronoun", "Han vasker sig.", "h a n | v a s g 6 | s A j"},
             });
}

TEST(Danish, Syllables) {
  FrontEnd danish = Locale("da_DK");
  // In Han se imod the vowel of se gives way to the i. Its s then has no vowel and joins Han,
  // which leaves se without a syllable, printed as a dash. In se i the second word has one
  // syllable only, so both vowels stay.
  ExpectRows(danish, Stage::Syllables,
             {
                 {"function words lose their stress, in any case", "Og du taler dansk.",
                  "V w | d u | 't a: . l 6 | 'd a n ? s g"},
                 {"the longest onset", "ekstra april vinter",
                  "'E g . s d r A | a . 'p r i ? l | 'v e n . d 6"},
                 {"the stød stays behind", "hunden", "'h u n ? . @ n"},
                 {"a schwa gives way to the next vowel", "kaffe op", "'k A f | 'V b"},
                 {"a weak vowel absorbs the one before", "lærere", "'l E: . 6"},
                 {"across words only if the second has two syllables", "Han se imod, se i",
                  "h a n s | - | i . 'm o ? D | 's e | i"},
             });
}

TEST(Finnish, SyllablesAndStress) {
  FrontEnd finnish = Locale("fi_FI");
  // Of a long consonant one half closes a syllable and the other opens the next, as in k u k . k
  // a. In kupla the p and l open the second syllable together, but in kulma the l stays behind.
  ExpectRows(
      finnish, Stage::Syllables,
      {
          {"first syllables, but not of the lexicon's words", "Talo on suuri.",
           "'t a . l o | o n | 's u: . r i"},
          {"the lexicon may stress another", "ahaa", "a . 'h a:"},
          {"long consonants are split", "kirkko kukka", "'k i r k . k o | 'k u k . k a"},
          {"diphthongs are not, other vowels are", "laulu korkea",
           "'l a u^ . l u | 'k o r . k e . a"},
          {"a liquid takes an obstruent along", "kupla kulma", "'k u . p l a | 'k u l . m a"},
      });
}

TEST(Finnish, AStressedVowelWithoutATwinIsHalfADiphthong) {
  // The one line replaces the whole lexicon, so the reading of hui is exactly this one. Its last
  // vowel is given by number and has to print as i^, like the second half of the diphthong in
  // laulu.
  FrontEnd finnish = Locale("fi_FI", {}, {{"word_lexicon.txt", "hui h u 0xB012"}});
  EXPECT_EQ(finnish.Print(Stage::Phones, "hui"), "h u i^");
}

TEST(Finnish, DoublesTheConsonantAfterSomeWords) {
  FrontEnd finnish = Locale("fi_FI");
  // The doubled consonant is a copy of the next word's first one and closes the word before: kolme
  // ends in k before kissaa, and talolle in m before menee. The second word keeps its own.
  ExpectRows(finnish, Stage::Syllables,
             {
                 {"a listed word", "Kolme kissaa", "'k o l . m e k | 'k i s . s a:"},
                 {"a listed ending", "talolle menee", "'t a . l o l . l e m | 'm e . n e:"},
                 {"not the ending alone", "lle se", "'l l e | 's e"},
                 {"not a vowel or h", "sinne asti, sinne he",
                  "'s i n . n e | 'a s . t i | 's i n . n e | 'h e"},
                 {"not after a word of the lexicon", "asti se", "'a s . t i | 's e"},
             });
}

TEST(Finnish, TheGenitiveAfterAColonJoinsItsWord) {
  FrontEnd finnish = Locale("fi_FI");
  // Three words go in and two come out: _n adds its n to the last syllable of the spelled TV. With
  // two of them, both are added to that same syllable.
  EXPECT_EQ(PrintHandBuilt(finnish, Stage::Syllables, {"TV", "_n"}, "ääni"),
            "'t e: . v e: n | 'ae: . n i");
  EXPECT_EQ(PrintHandBuilt(finnish, Stage::Syllables, {"TV", "_n", "_n"}, "on"),
            "'t e: . v e: n n | o n");
}

}  // namespace
}  // namespace zuv::test
