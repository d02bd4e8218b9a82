// The analysis calls of the engine for French, over the toy data of data/fr_FR and data/fr_CA.
#include <gmock/gmock.h>

#include "engine/locale_engine.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;

using FrenchEngine = LocaleEngine;

constexpr char kText[] = "M. Dupont a 22 amis, les autres. Tu viens ?";

TEST(FrenchEngine, AnalysesForPortVoices) {
  FrenchEngine engine("fr_FR", kLanguageFrFr, true);
  ASSERT_EQ(engine.started(), kResultOk);
  EXPECT_EQ(engine.Ask(ENGINE_SentenceBreak, kText),
            "M. Dupont a 22 amis, les autres.\nTu viens ?\n");
  EXPECT_THAT(engine.Ask(ENGINE_Tokenize, "22 amis"),
              HasSubstr(R"(T_NUMBER ("22")  T_WHITESPACE T_LATIN ("amis"))"));
  EXPECT_EQ(engine.Ask(ENGINE_Normalize, kText),
            "monsieur Dupont a vingt-deux amis les autres  Tu viens ");
  EXPECT_THAT(engine.Ask(ENGINE_PoSTag, kText),
              HasSubstr("amis/subst:pl:m les/det:def:pl autres/adj:pl:m"));
  EXPECT_THAT(engine.Ask(ENGINE_G2P, kText),
              HasSubstr("v en t d eu1 _ z a m i1 , _ l e _ z o1 t r ."));
  EXPECT_THAT(engine.Ask(ENGINE_PhraseBreak, kText), HasSubstr("amis/ShortPause les/NoPause"));
  EXPECT_THAT(engine.Markup("Tu viens ?"), HasSubstr(R"(<s type="question">)"));
}

TEST(FrenchEngine, AnalysesForParametricVoices) {
  for (const auto& [locale, language] :
       {std::pair{"fr_FR", kLanguageFrFr}, std::pair{"fr_CA", kLanguageFrCa}}) {
    FrenchEngine engine(locale, language, false);
    ASSERT_EQ(engine.started(), kResultOk) << locale;
    // A full stop after a letter ends no sentence by itself.
    EXPECT_EQ(engine.Ask(ENGINE_SentenceBreak, kText), std::string(kText) + "\n") << locale;
    EXPECT_EQ(engine.Ask(ENGINE_Normalize, kText),
              "monsieur Dupont a vingt-deux amis les autres Tu viens ");
    EXPECT_THAT(engine.Ask(ENGINE_PoSTag, "les amis"), HasSubstr("amis/subst")) << locale;
    EXPECT_THAT(engine.Ask(ENGINE_G2P, "les amis"), HasSubstr("l e _ z a m i1")) << locale;
    EXPECT_THAT(engine.Ask(ENGINE_PhraseBreak, kText), HasSubstr("amis/ShortPause")) << locale;
  }
}

// A word's list values are numbers: "hommes 0" in the list of aspirated h says that its h is
// mute. Each row replaces one list of the toy data.
TEST(FrenchEngine, ReadsTheValuesOfItsListsAsNumbers) {
  struct Row {
    const char* list;
    const char* entries;
    const char* text;
    const char* phonemes;
  };
  const Row rows[] = {
      {"list.19.txt", "hommes 0", "les hommes", "l e _ z oh1 m ."},
      {"list.19.txt", "hommes 1", "les hommes", "l e _ oh1 m ."},
      {"list.19.txt", "hommes", "les hommes", "l e _ z oh1 m ."},
      {"list.20.txt", "temps;en;temps 1", "temps en temps", "t an p _ z an _ t an p ."},
      {"list.20.txt", "temps;en;temps 0", "temps en temps", "t an p _ an _ t an p ."},
      // The last vowel of a word of list 23: 1 unstressed, 0 stressed, else the tag that is.
      {"list.23.txt", "amis 1", "les amis", "l e _ z a m i ."},
      {"list.23.txt", "amis 0", "les amis", "l e _ z a m i1 ."},
      {"list.23.txt", "amis", "les amis", "l e _ z a m i1 ."},
      {"list.23.txt", "amis x", "les amis", "l e _ z a m i1 ."},
      {"list.23.txt", "amis subst", "les amis", "l e _ z a m i ."},
      {"list.23.txt", "amis verb", "les amis", "l e _ z a m i1 ."},
  };
  for (const Row& row : rows) {
    FrenchEngine engine("fr_FR", kLanguageFrFr, true, {{row.list, row.entries}});
    EXPECT_EQ(engine.Ask(ENGINE_G2P, row.text), row.phonemes) << row.list << ": " << row.entries;
  }
}

// "neuf" ends in v before "ans", "heures" and "hommes" unless a pause or punctuation comes
// between; a word that another kind of token makes, such as phoneme markup, is no punctuation.
TEST(FrenchEngine, NeufEndsInVBeforeAns) {
  FrenchEngine engine("fr_FR", kLanguageFrFr, true);
  ASSERT_EQ(engine.started(), kResultOk);
  const std::pair<const char*, const char*> rows[] = {
      {"neuf ans", "n eu1 v _ an1 ."},
      {"9 heures", "n eu1 v _ eu r ."},
      {"neuf hommes", "n eu1 v _ oh1 m ."},
      {"neuf amis", "n eu1 f _ a m i1 ."},
      {"<speak>neuf <phoneme ph=\"an1\">ans</phoneme></speak>", "n eu1 v _ an1 ."},
      {"<speak>les <phoneme ph=\"a m i1\">amis</phoneme></speak>", "l e _ z a m i1 ."},
      {"neuf, ans", "n eu1 f , _ an1 ."},
      {"neuf « ans", "n eu1 f _ an1 ."},
      {"<speak>neuf <break time=\"300ms\"/> ans</speak>", "n eu1 f _ an1 ."},
  };
  for (const auto& [text, phonemes] : rows) EXPECT_EQ(engine.Ask(ENGINE_G2P, text), phonemes);
}

// With an automaton that has moves for ASCII bytes only, the reading of the second sentence ends at
// the é of "café": "Le" keeps its phonemes, and the third sentence is read. A parametric voice
// ends no sentence at these full stops, so there the rest of the text goes unread.
TEST(FrenchEngine, ReadsTheNextSentenceAfterAByteWithoutAMove) {
  std::string automaton = voicekit::LoadText(SourcePath("data/fr_FR/pronounceability.txt"));
  for (size_t any = automaton.find(" any "); any != std::string::npos;
       any = automaton.find(" any ", any)) {
    automaton.replace(any, 5, " [\\x00-\\x7f] ");
  }
  const std::pair<bool, const char*> voices[] = {
      {true, "l ax _ sh a1 _ d o r . l ax ._  i l _ d o r ."},
      {false, "l ax _ sh a1 _ d o r _ l ax ._ "},
  };
  for (const auto& [port, phonemes] : voices) {
    FrenchEngine engine("fr_FR", kLanguageFrFr, port, {{"pronounceability.txt", automaton}});
    ASSERT_EQ(engine.started(), kResultOk);
    EXPECT_EQ(engine.Ask(ENGINE_G2P, "Le chat dort. Le café est bon. Il dort."), phonemes) << port;
  }
}

}  // namespace
}  // namespace zuv::test
