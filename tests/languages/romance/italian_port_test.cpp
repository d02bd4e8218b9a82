/*
 * Runs short Italian texts through a front end with port voice properties and compares one printed
 * stage, from word forms to phones, with literal rows. Sounds are followed across word borders, so
 * several inputs are phrases rather than single words. Two tests leave the row pattern: one
 * replaces a language source to provoke an error code, and the last creates the label class
 * through its factory and calls the language's steps itself.
 */
#include <memory>

#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"
#include "zuv/languages.h"

namespace zuv::test {
namespace {

TEST(Italian, WordsBeforePronunciation) {
  FrontEnd italian = Locale("it_IT", kPortVoice);
  // In the last row 98 letters fill 98 bytes and é is C3 A9 in UTF-8, so byte 99 is the C3 and the
  // expected word ends in half a character. In the row above, perché has an acute accent, not a
  // grave one, and keeps it.
  ExpectRows(italian, Stage::Words,
             {
                 {"un@ before a feminine noun", "1 casa", "una casa"},
                 {"before one in s and a consonant", "1 zio", "uno zio"},
                 {"before a vowel", "1 amico", "un amico"},
                 {"and before anything but a noun", "1 canta", "uno canta"},
                 {"an elided prefix joins its host", "l'amico canta", "l'amico canta"},
                 {"and a possessive its owner", "Gianni's casa", "Gianni's casa"},
                 {"the grave accent comes off words that no lexicon knows", "caffè bebè è perché",
                  "caffe bebe è perché"},
                 {"a long word is cut to 99 bytes, even inside a character",
                  std::string(98, 'a') + "éé", std::string(98, 'a') + "\xC3"},
             });
}

TEST(Italian, PronunciationAndStress) {
  FrontEnd italian = Locale("it_IT", kPortVoice);
  // An apostrophe opens a stressed syllable, a dot parts syllables and a bar parts words. The bb
  // of bebè is already the doubling that caffè's stressed final vowel causes, so changes across
  // words show at this stage.
  ExpectRows(
      italian, Stage::Syllables,
      {
          {"the restored è is open and stressed", "caffè bebè", "k a f . 'f E1 | bb e . 'b E1"},
          {"a prefix's phonemes come first", "l'amico", "l a . 'm i1 . k o"},
          {"s between vowels is voiced outside the lexicon", "rosa", "'r o1 . z a"},
          {"unless a prefix comes before it", "risalire", "r i . s a . 'l i1 . r e"},
          {"clitics lose their stress", "la mi vede", "l a | m i | 'v e1 . d e"},
          {"monosyllables keep theirs", "tre", "'t r e1"},
          {"the penultimate gets the default stress", "parlare", "p a r . 'l a1 . r e"},
          {"an untagged -sette without stress gets a close e and a z", "ventisette",
           "v e n . t i . 'z e1 . tt e"},
      });
}

TEST(Italian, ALoneLetterThatTheRulesCannotReadIsSpelled) {
  FrontEnd italian = Locale("it_IT", kPortVoice);
  ExpectRows(italian, Stage::Phones,
             {// The name keeps one stress, as every word with two does.
              {"y has no rule", "y", "i g r e1 k a"},
              {"inside a word it stays silent", "yak", "a1 k"}});
}

TEST(Italian, SyntacticGemination) {
  FrontEnd italian = Locale("it_IT", kPortVoice);
  // The same tre doubles the k of cani in the first row and leaves it single once a comma follows.
  ExpectRows(italian, Stage::Phones,
             {
                 {"after a trigger word", "a casa tre cani", "a1 | kk a1 s a | t r e1 | kk a1 n i"},
                 {"after a stressed final vowel", "caffè bebè", "k a f f E1 | bb e b E1"},
                 {"not after a pause", "tre, cani", "t r e1 , | k a1 n i"},
                 {"not on the first word", "casa", "k a1 s a"},
                 {"a final plosive goes before one of its place", "sport di", "s p o1 r | d i1"},
                 {"unless punctuation parts them", "sport, di", "s p o1 r t , | d i1"},
                 {"an n takes the place of the next consonant", "con Carlo un po",
                  "k o ng | k a1 r l o | u m | p o1"},
             });
}

TEST(Italian, NeedsBothContractionTags) {
  // This tags.txt names the prefix tag alone, so the pair of contraction tags is incomplete.
  FrontEnd withoutTags =
      Locale("it_IT", kPortVoice,
             {{"tags.txt", "16 NOUN DET VERB\n66 subst:f:sg det\n80 norm.contraction.prefix"}});
  EXPECT_EQ(withoutTags.Print(Stage::Words, "casa"), "error 14000");
}

// A port voice takes the XML road, so the labels are asked for directly.
TEST(Italian, LabelsOfThePortClass) {
  FrontEnd italian = Locale("it_IT", kPortVoice);
  ILanguage& language = italian.language();
  // The pointer is declared after the front end and so is destroyed before the language and
  // utterance it was given.
  std::unique_ptr<ILanguageDependent> port(static_cast<ILanguageDependent*>(
      LANGUAGE_DEPENDENT_CREATE_it_IT(&language, &language.GetUtterance(),
                                      const_cast<CLanguageData*>(&language.GetLanguageData()))));
  ASSERT_TRUE(port);
  port->_SetPhonemeInfo();
  language.InputText("tre");
  ASSERT_EQ(language.SentenceBreak(), kResultOk);
  ASSERT_EQ(language.Process(), kResultOk);
  italian.labels().Finalize();
  ASSERT_EQ(port->GenerateLabel(), kResultOk);
  // Three phones and a pause at either end make five labels: pau, t, r, e1, pau. Index 2 is
  // therefore r, and 2_2 places it second from both ends of its syllable.
  ASSERT_EQ(italian.labels().items().size(), 5u);
  EXPECT_EQ(italian.labels().items()[2].text,
            "pau^t-r+e1=pau@2_2/A:x_1_x/B:1-1@1|e1-1&1-1/C:1+0+1/D:x/E:x/F:1=1=1/T:0");
  italian.labels().Finalize();
  language.CleanText();
}

}  // namespace
}  // namespace zuv::test
