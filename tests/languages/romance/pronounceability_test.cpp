// How the Romance classes cut a word by the pronounceability automaton: where it has no move for a
// byte, where it gives a piece back byte by byte, and how Italian orders its sources.
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"
#include "support/folders.h"

namespace zuv::test {
namespace {

constexpr char kNoMoveForwards[] = "forward [a-f] -> => reject\nbackward any -> => reject\n";
constexpr char kNoMoveBackwards[] = "forward any -> => reject\nbackward [a-f] -> => reject\n";
// The last byte of a final é is taken, as if it were a letter that cannot be said.
constexpr char kTakesALastByte[] =
    "forward any -> => reject\nbackward [\\x80-\\xbf] -> => accept\nbackward any -> => reject\n";
// A c that opens a word is spelled.
constexpr char kSpellsAnOpeningC[] =
    "forward [c] -> => accept\nforward any -> => reject\nbackward any -> => reject\n";
// The same, and no move for the g of "gato".
constexpr char kSpellsCStopsAtG[] =
    "forward [c] -> => accept\nforward [a-f] -> => reject\nbackward any -> => reject\n";

struct Voice {
  std::string_view locale;
  voicekit::Properties properties;
};

FrontEnd WithAutomaton(const Voice& voice, const char* automaton,
                       voicekit::LanguageSources changes = {}) {
  changes["pronounceability.txt"] = automaton;
  return Locale(voice.locale, voice.properties, changes);
}

// The reading of the sentence ends at the byte: the word keeps what it read before, here the c
// that was spelled, and the words after it get no phonemes.
TEST(Pronounceability, AByteWithoutAMoveEndsTheReadingOfTheSentence) {
  struct Case {
    Voice voice;
    std::string_view casa;  // the phonemes of "casa"
    std::string_view c;     // the name of c
  };
  const Case cases[] = {
      {{"pt_BR", kPortVoice}, "k a1 z a", "s e1"}, {{"it_IT", kPortVoice}, "k a1 s a", "tS i1"},
      {{"fr_FR", kPortVoice}, "k a z a", "s e1"},  {{"fr_FR", {}}, "k a z a", "s e1"},
      {{"fr_CA", {}}, "k a z a", "s e1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.voice.locale) + (c.voice.properties.empty() ? "" : " port"));
    const std::string casa(c.casa);
    FrontEnd forwards = WithAutomaton(c.voice, kNoMoveForwards);
    FrontEnd backwards = WithAutomaton(c.voice, kNoMoveBackwards);
    FrontEnd spelling = WithAutomaton(c.voice, kSpellsCStopsAtG);
    ExpectRows(forwards, Stage::Phones,
               {{"the g has no move", "casa gato casa", casa + " | - | -"}});
    ExpectRows(backwards, Stage::Phones,
               {{"the o has no move", "casa gato casa", casa + " | - | -"}});
    ExpectRows(spelling, Stage::Phones,
               {{"the c before the g is kept", "cgato casa", std::string(c.c) + " | -"}});
  }
  // The default reading, which Brazil's parametric class keeps, finds nothing to spell there.
  FrontEnd parametric = WithAutomaton({"pt_BR", {}}, kNoMoveForwards);
  ExpectRows(parametric, Stage::Phones, {{"and reads on", "casa gato", "k a1 z a | g a t o"}});
}

TEST(Pronounceability, APieceIsGivenBackByteByByte) {
  struct Case {
    Voice voice;
    std::string_view letterE;  // the name of é, for the spelling table
    std::string expected;
  };
  const Case cases[] = {
      {{"pt_BR", kPortVoice}, "E1", "k a f"},
      {{"it_IT", kPortVoice}, "e1", "k a1 f"},
      {{"fr_FR", kPortVoice}, "e", "k a f"},
      // The default reading gives back whole characters: é is spelled.
      {{"pt_BR", {}}, "E1", "k a f E1"},
  };
  for (const Case& c : cases) {
    const std::string folder = SourcePath("data/" + std::string(c.voice.locale));
    const std::string spelling = voicekit::LoadLanguageSources(folder).at("spelling.txt") + "é " +
                                 std::string(c.letterE) + "\n";
    FrontEnd frontEnd = WithAutomaton(c.voice, kTakesALastByte, {{"spelling.txt", spelling}});
    // "caf" and the first byte of é are read as one piece, and its last byte alone is no letter.
    EXPECT_EQ(frontEnd.Print(Stage::Phones, "café"), c.expected) << c.voice.locale;
  }
}

TEST(Pronounceability, ItalianAsksTheThirdLexiconForPiecesOnly) {
  FrontEnd italian = WithAutomaton({"it_IT", kPortVoice}, kSpellsAnOpeningC);
  FrontEnd brazil = WithAutomaton({"pt_BR", kPortVoice}, kSpellsAnOpeningC);
  ExpectRows(italian, Stage::Phones,
             {{"the automaton before the lexicon, which knows casa", "casa", "tS i1 a s a"}});
  ExpectRows(brazil, Stage::Phones, {{"the lexicon before the automaton", "casa", "k a1 z a"}});
}

TEST(Pronounceability, ItalianKeepsTheStressMarksOfTheLetterRules) {
  const std::string folder = SourcePath("data/it_IT");
  const std::string rules =
      "w -> w e2\n" + voicekit::LoadLanguageSources(folder).at("letter_rules.txt");
  FrontEnd port = Locale("it_IT", kPortVoice, {{"letter_rules.txt", rules}});
  FrontEnd parametric = Locale("it_IT", {}, {{"letter_rules.txt", rules}});
  // e2 names no phoneme, and the word's stress comes from the Italian rules.
  ExpectRows(port, Stage::Phones, {{"a secondary stress stays secondary", "wa", "w a1"}});
  ExpectRows(parametric, Stage::Phones, {{"the default reading makes it primary", "wa", "w e1 a"}});
}

}  // namespace
}  // namespace zuv::test
