/*
 * Tests Greek through a complete front end: where sentences end, which type they get, how words
 * fall into syllables and which are stressed. A helper takes a text through the steps up to a
 * finished utterance, which the tests then inspect. The last test changes such an utterance with
 * the two sandhi functions, which normal processing leaves out.
 */
#include "frontend/pipeline/rows.h"
#include "frontend/pipeline/toy_language.h"
#include "languages/greek/sandhi.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

// Analyses the first sentence of `text` and leaves it in the front end.
CUtterance& Analyse(FrontEnd& frontEnd, std::string_view text) {
  ILanguage& language = frontEnd.language();
  // Expectations are used because the assertion macros return without a value and do not compile
  // in a function that returns one. The reference belongs to the front end's language and must not
  // outlive it.
  EXPECT_EQ(language.InputText(text), kResultOk);
  EXPECT_EQ(language.SentenceBreak(), kResultOk);
  EXPECT_EQ(language.Process(), kResultOk);
  return language.GetUtterance();
}

TEST(Greek, SentenceEnds) {
  // The limit is far below the sixty words of the test sentence, so a split would show if the
  // limit were applied.
  FrontEnd greek = Locale("el_GR", {{"sentence_break_maximum_number_of_words", "20"}});
  const std::string sixtyWords = Repeat("ναι ", 59) + "ναι";
  // What follows the stop decides. Before the small letter of "το" and the digit 5 the sentence
  // goes on, while a capital or an opening bracket starts a new one. The last row ends in the
  // first byte of a two-byte character.
  ExpectRows(
      greek, Stage::Sentences,
      {
          {"a semicolon asks", "Τι κάνεις; Καλά.", "Τι κάνεις; || Καλά."},
          {"and so does the Greek sign", "Τι\u037E Ναι", "Τι\u037E || Ναι"},
          {"a small letter or a digit goes on", "Δες π.χ. το κεφ. 5 etc. and",
           "Δες π.χ. το κεφ. 5 etc. and"},
          {"a capital or a bracket does not", "Ναι. Όχι etc. (ίσως)", "Ναι. || Όχι etc. || (ίσως)"},
          {"the voice's limits do not count", sixtyWords, sixtyWords},
          {"invalid UTF-8", "Ναι \xce", "error 12106"},
      });
}

TEST(Greek, SentenceTypes) {
  // The type belongs to the first sentence, so "Καλά." does not turn the second case into a
  // statement. In the last case no space follows the semicolon, so the sentence runs on and the
  // final exclamation mark decides.
  const std::pair<std::string_view, _eTypeSentence> cases[] = {
      {"Τι κάνεις;", _eTypeSentence::Question},
      {"<speak>Τι κάνεις; Καλά.</speak>", _eTypeSentence::Question},
      {"Καλά.", _eTypeSentence::Statement},
      {"Τι;ωραία!", _eTypeSentence::Exclamation}};
  for (const auto& [text, type] : cases) {
    FrontEnd greek = Locale("el_GR");
    EXPECT_EQ(Analyse(greek, text).sentence().type, type) << text;
  }
}

TEST(Greek, SyllablesAndStress) {
  FrontEnd greek = Locale("el_GR");
  // "φως" has no written accent and is stressed all the same, whereas "το" and "της" are on the
  // list of unstressed words. In "μάτια" the t closes the first syllable and j opens the next.
  ExpectRows(
      greek, Stage::Syllables,
      {
          {"one syllable is stressed unless it is listed", "Το φως της μέρας.",
           "t o | 'f o s | t i s | 'm e . r a s"},
          {"the lexicon holds over the list", "ζω", "'z o"},
          {"the first of two consonants stays, even before j", "ζεστό μάτια",
           "z e s . 't o | 'm a t . j a"},
          {"without a vowel, spelled unless known", "ΠΡ κλπ", "'p i . 'r o | c e . l i . 'p a"},
      });
}

TEST(Greek, SandhiIsThereButNotRun) {
  FrontEnd greek = Locale("el_GR");
  CUtterance& utterance = Analyse(greek, "τον πατέρα στον κόσμο δεν πάει τον");
  // Prints the utterance as it is at the time of the call, so the same lambda serves before and
  // after the changes.
  const auto phones = [&] { return PrintStage(greek.language(), Stage::Phones); };
  EXPECT_EQ(phones(), "t o n | p a t e r a | s t o n | k o s m o | dh e n | p a i | t o n");
  // Voicing comes first and turns p into b and k into g after "τον" and "στον". The second
  // function then fits n to the new sound, as m before b and ng before g. "δεν πάει" has the same
  // n before p and stays unchanged, and the last "τον" has nothing after it.
  greek::VoicePlosives(utterance);
  greek::AssimilateN(utterance);
  EXPECT_EQ(phones(), "t o m | b a t e r a | s t o ng | g o s m o | dh e n | p a i | t o n");
}

}  // namespace
}  // namespace zuv::test
