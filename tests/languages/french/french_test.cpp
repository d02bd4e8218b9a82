/*
 * Runs French text through a port voice and checks sentence ends, question types, tags, linking,
 * numbers, schwas and stress. Most tests print one stage for a list of texts, where "|" parts
 * words and a consonant that links is printed at the start of the next word. Linking depends on
 * the tags, so a change in the tagger's corpus can show up in the phones. The last test makes a
 * second language object by hand to reach the labels, which this voice does not print.
 */
#include <gmock/gmock.h>

#include "frontend/pipeline/rows.h"
#include "frontend/pipeline/toy_language.h"
#include "languages/locale_front_end.h"
#include "zuv/languages.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The changes replace sources of the locale by file name; the tagger tests use this to take its
// corpus away.
FrontEnd French(const voicekit::LanguageSources& changes = {}) {
  return Locale("fr_FR", kPortVoice, changes);
}

TEST(French, EndsSentences) {
  FrontEnd french = French();
  ExpectRows(
      french, Stage::Sentences,
      {
          {"not after an abbreviation", "M. Dupont est là. Bon", "M. Dupont est là. || Bon"},
          {"whose case counts in list 2", "Il vit m. Bon", "Il vit m. || Bon"},
          {"but not in list 3", "Voir CF. Bon", "Voir CF. Bon"},
          {"nor inside an initialism", "Il a dit e.g. bon. Fin", "Il a dit e.g. bon. || Fin"},
      });
}

TEST(French, TellsTheKindsOfQuestion) {
  FrontEnd french = French();
  // A question word or a choice with "ou" makes the falling kind. The mark at the end still
  // decides first: "qui" in a sentence with a full stop leaves it affirmative.
  for (const char* falling : {"Où es tu ?", "Et pour qui ?", "Tu viens ou tu restes ?"}) {
    EXPECT_THAT(french.Print(Stage::Queue, falling), HasSubstr("type=\"whquestion\"")) << falling;
  }
  EXPECT_THAT(french.Print(Stage::Queue, "Tu viens ?"), HasSubstr("type=\"question\""));
  EXPECT_THAT(french.Print(Stage::Queue, "Le chat qui est là."), HasSubstr("type=\"affirmative\""));
}

TEST(French, TagsWithTheTaggerAndItsTagSet) {
  FrontEnd french = French();
  EXPECT_EQ(french.Print(Stage::Tags, "Les amis sont là"),
            "Les/det:def:pl amis/subst:pl:m sont/verb:fin:pl là/adv");
  // The error comes while the front end is being built, so the construction has to stand inside
  // the callable that ThrowsMessage runs. An empty corpus alone is no error, as the last check
  // shows; it takes the additional text as well.
  EXPECT_THAT(
      [] {
        French({{"tagger_corpus.txt", ""}, {"additional.txt", "no tagger"}});
      },
      testing::ThrowsMessage<std::runtime_error>(HasSubstr("15008")));
  // Without a tagger no word is tagged, so no consonant links.
  EXPECT_EQ(French({{"tagger_corpus.txt", ""}}).Print(Stage::Phones, "les amis"), "l e | a m i1");
}

TEST(FrenchLiaison, LinksBySyntax) {
  // The same z appears in "les amis" and is missing in "les haricots", although both are a
  // determiner and a plural noun: the lexical h decides. In "un bon ami" the link also changes the
  // word before it, from a nasal vowel to oh, and n moves over to "ami".
  FrontEnd french = French();
  ExpectRows(french, Stage::Phones,
             {
                 {"a determiner and its noun", "les amis", "l e | z a m i1"},
                 {"not before an aspirated h", "les haricots", "l e | a r i k o1"},
                 {"but before a mute one", "les hommes", "l e | z oh1 m"},
                 {"an adjective loses its nasal vowel", "un bon ami", "oen | b oh | n a m i1"},
                 {"whatever the tags", "quant à moi", "k an | t a | m w a1"},
                 {"not through a comma", "les, amis", "l e , | a m i1"},
                 {"nor between a verb and its object", "ils sont amis", "i l | s on1 | a m i1"},
             });
}

TEST(FrenchNumbers, ChangeTheirLastConsonant) {
  // The last consonant depends on the next word and on any pause. "six" has none before "livres",
  // a linking z before "amis" and its own s at the end. "neuf" turns f into v before "ans", but a
  // comma between them keeps the f. "22" is read as one word, so "vingt" loses its stress inside
  // it.
  FrontEnd french = French();
  ExpectRows(french, Stage::Phones,
             {
                 {"cinq before cent", "cinq cents livres", "s en1 | s an1 | l i1 v r"},
                 {"cinq elsewhere", "cinq amis", "s en1 k | a m i1"},
                 {"six before a consonant", "six livres", "s i1 | l i1 v r"},
                 {"six before a vowel links with z", "six amis", "s i1 | z a m i1"},
                 {"six at the end", "il en a six", "i l | an | n a | s i1 s"},
                 {"neuf before ans", "neuf ans", "n eu1 v | an1"},
                 {"neuf before a comma", "neuf, ans", "n eu1 f , | an1"},
                 {"dix before huit", "dix huit livres", "d i z | wh i1 | l i1 v r"},
                 {"vingt in a number", "vingt deux amis", "v en t | d eu1 | z a m i1"},
                 {"vingt before a vowel", "vingt ans", "v en1 t | an1"},
                 {"vingt at the end", "ils sont vingt", "i l | s on1 | v en1"},
                 {"written in digits", "22 ans", "v en t d eu1 | z an1"},
             });
}

TEST(FrenchPlus, IsSilentSoundedOrLinked) {
  // The s of "plus" is silent before an adjective with a consonant, becomes z before a vowel, and
  // is said as s between numbers or at the end.
  FrontEnd french = French();
  ExpectRows(french, Stage::Phones,
             {
                 {"before an adjective with a consonant", "il est plus grand",
                  "i l | eh | p l ue | g r an1"},
                 {"before one with a vowel", "il est plus important",
                  "i l | eh | p l ue | z en p oh r t an1"},
                 {"before an aspirated h", "il est plus haut", "i l | eh | p l ue | o1"},
                 {"as a conjunction", "deux plus deux", "d eu1 | p l ue s | d eu1"},
                 {"at the end", "il en veut plus", "i l | an | v eu | p l ue s"},
             });
}

TEST(FrenchSchwa, IsSaidWhereConsonantsMeet) {
  FrontEnd french = French();
  // The final schwa of "autres" is said only when "choses" follows, because t r and sh would meet;
  // at the end of the text it is left out.
  ExpectRows(
      french, Stage::Phones,
      {
          {"a final one before another word", "les autres choses", "l e | z o1 t r ax | sh o1 z"},
          {"none at the end", "les autres", "l e | z o1 t r"},
          {"predicted, and dropped between single consonants", "samedi", "s a m d i"},
          {"a run of small words from list 22", "je ne", "zh | n ax"},
      });
}

TEST(FrenchWords, AreFixedByContext) {
  FrontEnd french = French();
  ExpectRows(french, Stage::Phones,
             {
                 {"tous as a determiner", "tous les jours", "t u | l e | zh u1 r"},
                 {"tous as a pronoun", "ils sont tous là", "i l | s on1 | t u s | l a"},
                 {"elision", "l'homme", "l | o m"},
                 {"letters that cannot be said", "BBC", "b e1 b e1 s e1"},
                 {"the stress moves to a clitic", "dis-moi", "d i | m w a1"},
                 {"Hangul by its letters", "한", "a n"},
             });
}

TEST(FrenchStress, FallsOnTheLastFullVowelOfStressedWords) {
  // "arbre" shows how the rules meet: its schwa makes a second syllable, so r and b part, but the
  // stress stays on the full vowel a.
  FrontEnd french = French();
  ExpectRows(french, Stage::Syllables,
             {
                 {"a function word loses it", "le chat", "l ax | 'sh a1"},
                 {"words of two syllables keep it", "un bon ami", "oen | b oh | n a . 'm i1"},
                 {"an obstruent and a liquid open a syllable", "patra", "p a . 't r a"},
                 {"two consonants part", "parti", "p a r . 't i"},
                 {"vowels meet", "chaos", "sh a . 'o"},
                 {"the last consonants stay", "parcs", "'p a r k"},
                 {"a schwa is a vowel", "arbre", "'a1 r . b r ax"},
             });
}

// A port voice takes the XML road, so the labels are asked for directly.
TEST(French, LabelsOfThePortClass) {
  FrontEnd french = French();
  ILanguage& language = french.language();
  // The port object works on the same language, utterance and data as the front end. It is
  // declared after french and so destroyed before it, while all it refers to still exists. The
  // factory takes the data without const, hence the cast.
  std::unique_ptr<ILanguageDependent> port(static_cast<ILanguageDependent*>(
      LANGUAGE_DEPENDENT_CREATE_fr_FR(&language, &language.GetUtterance(),
                                      const_cast<CLanguageData*>(&language.GetLanguageData()))));
  ASSERT_TRUE(port);
  port->_SetPhonemeInfo();
  language.InputText("les amis");
  ASSERT_EQ(language.SentenceBreak(), kResultOk);
  ASSERT_EQ(language.Process(), kResultOk);
  // Process has already run the voice's own output. Finalize comes before GenerateLabel, and the
  // count of eight below leaves no room for items from that first run.
  french.labels().Finalize();
  ASSERT_EQ(port->GenerateLabel(), kResultOk);
  ASSERT_EQ(french.labels().items().size(), 8u);  // two pauses and "l e z a m i1"
  // Item 0 is the pause and items 1 and 2 are "l e", so item 3 is the linking z. It belongs to
  // "amis": its position 1_2 is the first phoneme of the syllable "z a", and /E: has the tag of
  // "amis" with its two syllables.
  EXPECT_THAT(french.labels().items()[3].text, testing::StartsWith("l^e-z+a=m@1_2/"));
  EXPECT_THAT(french.labels().items()[3].text, HasSubstr("/E:subst:pl:m+2@1+0&1+1#0+0/"));
  french.labels().Finalize();
  language.CleanText();
}

}  // namespace
}  // namespace zuv::test
