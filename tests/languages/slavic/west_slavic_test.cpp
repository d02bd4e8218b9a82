/*
 * Checks Czech, Slovak and Polish where neighbouring words act on each other: prepositions that
 * take the stress of the next word, clitics that lose theirs, and final consonants that change
 * their voice to suit the next sound. Stress is read from the syllable stage and voicing from the
 * phones. Similar inputs give different results in the three languages, so a rule proved for one
 * must not be carried over to another. Two tests replace the lexicon to put chosen phonemes into a
 * word.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(Czech, StressAndSyllables) {
  FrontEnd czech = Locale("cs_CZ");
  // In this output ir is a syllabic r and serves as a nucleus, so krk is one syllable. The r of rk
  // stands at the edge and gives no nucleus, so that word is spelled. The preposition na takes the
  // stress from stole, with two syllables, but not from univerzitu, with five.
  ExpectRows(czech, Stage::Syllables,
             {
                 {"a preposition takes the stress of a short word", "Kniha je na stole.",
                  "'k ni i . h a | 'j e | 'n a | s t o . l e"},
                 {"but not of a long one", "na univerzitu", "n a | 'u . ni i . v e r . z i . t u"},
                 {"clitics", "Umyl jsem se.", "'u . m i l | j s e m | s e"},
                 {"a demonstrative before a pause", "To, to ano.", "t o | 't o | 'a . n o"},
                 {"the lexicon has the last word", "když", "g d i sh"},
                 {"syllabic liquids", "Strč prst skrz krk.",
                  "'s t ir tsh | 'p ir s t | 's k ir s | 'k ir k"},
                 {"in capitals such a word is spelled", "KRK", "'k aa . e r . k aa"},
                 {"a liquid at the edge does not count", "rk", "'e r . k aa"},
                 {"t stays before s, and j takes a consonant along", "studentský oběd",
                  "'s t u . d e n t . s k ii | 'o . b j e t"},
             });
}

TEST(Czech, LiquidBesideAVowelIsAConsonantOfTheSameWord) {
  // These entries put a syllabic liquid next to a vowel on purpose. Taken as written, bratra would
  // have three nuclei, a, ir and a; the rows expect a plain r and two syllables.
  FrontEnd czech = Locale(
      "cs_CZ", {},
      {{"lexicon.txt", "bratra b r a t ir a\ntrasa t ir a s a\nparta p a ir t a\nkolt k o il t"}});
  ExpectRows(czech, Stage::Syllables,
             {
                 {"before a vowel", "bratra", "'b r a t . r a"},
                 {"after one", "parta", "'p a r . t a"},
                 {"at the start of a word", "trasa trasa", "'t r a . s a | 't r a . s a"},
                 {"at its end", "kolt kolt", "'k o l t | 'k o l t"},
             });
}

TEST(Czech, Voicing) {
  FrontEnd czech = Locale("cs_CZ");
  // In hvozd both z and d lose their voice. Before v and l a final consonant stays as it is, s in
  // pes and d in had, whereas before a vowel had ends in t.
  ExpectRows(
      czech, Stage::Phones,
      {
          {"a whole cluster at the end", "hvozd", "h v o s t"},
          {"before a pause", "lev, býk", "l e f , | b ii k"},
          {"before a voiced sound", "Pes běží.", "p e z | b j e zh ii"},
          {"ř voices too", "pět řek", "p j e d | rz e k"},
          {"v and sonorants do not", "pes vyje, had leze", "p e s | v i j e , | h a d | l e z e"},
          {"before a vowel", "had a pes", "h a t | a | p e s"},
          {"a preposition of one letter is read", "v Praze k domu", "f | p r a z e | g | d o m u"},
          {"a known word stays, but acts on the one before", "zas jazz", "z a z | dzh e z"},
      });
}

TEST(Slovak, Stress) {
  FrontEnd slovak = Locale("sk_SK");
  // At the start of the sentence na leaves hore its stress, while pri further on takes that of
  // vode. A word of four syllables, dovolenke, keeps its own.
  ExpectRows(
      slovak, Stage::Syllables,
      {
          {"only a later preposition takes the stress", "Na hore pri vode.",
           "n a | 'h o . r e | 'p r i | v o . di e"},
          {"not from a long word", "Bol na dovolenke.", "'b o l | n a | 'd o . v o . l e ng . k e"},
          {"two prepositions", "Ide do za hory.", "'i . di e | 'd o | z a | 'h o . r i"},
          {"known words are passed over", "Sme na hore.", "z m e | n a | 'h o . r e"},
          {"long syllabic liquids", "vŕba stĺp", "'v irr . b a | 's t ill p"},
      });
}

TEST(Slovak, Voicing) {
  FrontEnd slovak = Locale("sk_SK");
  // Here a following m voices a final k, and voicing passes a comma: most ends in z d before dom,
  // where Czech has an f in lev before býk. In text only the last sound changes, so the s before
  // the d stays.
  ExpectRows(slovak, Stage::Phones,
             {
                 {"a sonorant voices", "Vlak mešká.", "v l a g | m e sh k aa"},
                 {"even across a pause", "most, dom", "m o z d , | d o m"},
                 {"a vowel and the end devoice", "hrad a drozd", "h r a t | a | d r o s t"},
                 {"v is devoiced but does not voice", "pes vie v tom", "p e s | v j e | f | t o m"},
                 {"only the last sound of a known word", "text bol", "t e k s d | b o l"},
                 {"so mnou", "so mnou so psom", "s o | m n o w | z o | p s o m"},
             });
}

TEST(Polish, Stress) {
  FrontEnd polish = Locale("pl_PL");
  // The word nie is stressed when one syllable follows, as in wiem, but not before the two of
  // mogę. The row with noc differs in one capital: Na leaves the stress on noc, na takes it.
  ExpectRows(
      polish, Stage::Syllables,
      {
          {"the last syllable but one", "Kobieta ma kota.",
           "k o . 'b j e . t a | 'm a | 'k o . t a"},
          {"the third from the end", "opera ośmiuset", "'o . p e . r a | 'o si . m j u . s e t"},
          {"the fourth", "zrobilibyśmy", "z r o . 'b i . l i . b y si . m y"},
          {"if there are four", "żebyśmy", "zh e . 'b y si . m y"},
          {"a spelled word", "PKP", "p e . k a . 'p e"},
          {"nie before one syllable", "Nie wiem.", "'ni e | v j e m"},
          {"not before more, or a clitic", "nie mogę nie to", "ni e | 'm o . g e | ni e | t o"},
          {"na noc, with a small n", "Na noc, na noc", "n a | 'n o ts | 'n a | n o ts"},
          {"a preposition before a pronoun", "do mnie do domu", "'d o | m ni e | d o | 'd o . m u"},
          {"clitics with nothing to lean on", "to, ale się za", "'t o | 'a . l e | si e | 'z a"},
          {"the lexicon's stress stays", "muzyka", "'m u . z y . k a"},
      });
}

TEST(Polish, VoicingAndWordsWithoutVowels) {
  FrontEnd polish = Locale("pl_PL");
  // In ogród w polu the p turns w into f, and that f in turn makes the d of ogród a t, so the
  // change travels backwards through the short word. The d of sad stays before bez but becomes t
  // before the vowel of ojca.
  ExpectRows(polish, Stage::Phones,
             {
                 {"clusters at a pause and at the end", "zjazd, zjazd", "z j a s t , | z j a s t"},
                 {"before a voiced sound", "brat Basi", "b r a d | b a si i"},
                 {"before a vowel only prepositions keep their voice", "sad bez ojca",
                  "s a d | b e z | o j ts a"},
                 {"other words do not", "sad ojca", "s a t | o j ts a"},
                 {"w hands on what it takes", "ogród w polu", "o g r u t | f | p o l u"},
                 {"ch devoices", "pod chatą", "p o t | x a t on"},
                 {"only the end of a word starts a change", "babka", "b a b k a"},
                 {"a known word stays", "jazz", "dzh e z"},
                 {"a last w is a letter, a hum is not", "hm w", "x m | v u"},
             });
  // Both entries sound as a bare r and differ only in spelling.
  FrontEnd bareR = Locale("pl_PL", {}, {{"lexicon.txt", "r r\nrr r"}});
  // As the sounds are equal, the result depends on the written word: through rr the d of dom
  // voices the t of kot, through r it does not.
  ExpectRows(bareR, Stage::Phones,
             {
                 {"a sonorant passes voice on", "kot rr dom", "k o d | r | d o m"},
                 {"unless it is the name of one", "kot r dom", "k o t | r | d o m"},
             });
}

}  // namespace
}  // namespace zuv::test
