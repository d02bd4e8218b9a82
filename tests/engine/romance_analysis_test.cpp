// The analysis calls of the engine for Italian, Spanish and Portuguese, over the toy data of their
// folders in data/.
#include <gmock/gmock.h>

#include "engine/locale_engine.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(RomanceEngine, SpanishOfSpain) {
  constexpr char kText[] = "El Sr. Pérez come. ¿Dónde está la casa?";
  LocaleEngine port("es_ES", kLanguageEsEs, true);
  ASSERT_EQ(port.started(), kResultOk);
  EXPECT_EQ(port.Ask(ENGINE_SentenceBreak, kText), "El Sr. Pérez come.\n¿Dónde está la casa?\n");
  EXPECT_THAT(port.Ask(ENGINE_Tokenize, kText), HasSubstr("T_QUESTION_MARK_INVERTED"));
  EXPECT_EQ(port.Ask(ENGINE_Normalize, kText), "El Sr Pérez come  Dónde está la casa ");
  EXPECT_THAT(port.Ask(ENGINE_PoSTag, kText), HasSubstr("come/VERB Dónde/NOUN está/VERB la/DET"));
  // The port class stresses "casa" by rule; the parametric one leaves it as the letters give it.
  EXPECT_THAT(port.Ask(ENGINE_G2P, kText), HasSubstr("_ l a _ k a1 s a"));
  EXPECT_THAT(port.Markup(kText), HasSubstr(R"(<s type="whquestion">)"));
  // A question between two choices, and no tags in the markup.
  const std::string choice = port.Markup("¿Comes o bebes?");
  EXPECT_THAT(choice, HasSubstr(R"(<s type="whquestion">)"));
  EXPECT_THAT(choice, HasSubstr(R"(<div text="Comes" type="question">)"));
  EXPECT_THAT(choice, Not(HasSubstr("POS=")));
  LocaleEngine parametric("es_ES", kLanguageEsEs, false);
  ASSERT_EQ(parametric.started(), kResultOk);
  EXPECT_THAT(parametric.Ask(ENGINE_G2P, kText), HasSubstr("_ l a _ k a s a"));
}

TEST(RomanceEngine, AmericanSpanishAndPortuguese) {
  struct Voice {
    const char* locale;
    _eTypeLanguage language;
    bool port;
    const char* tags;
    const char* breaks;
  };
  const Voice voices[] = {
      {"es_MX", kLanguageEsMx, true, "El/DET perro/NOUN come/VERB dos/NUM", "dos/ShortPause"},
      {"es_MX", kLanguageEsMx, false, "El/DET perro/NOUN come/VERB dos/NUM", "dos/ShortPause"},
      {"es_US", kLanguageEsUs, false, "El/DET perro/NOUN come/VERB dos/NUM", "dos/ShortPause"},
      {"pt_BR", kLanguagePtBr, true, "O/ART gato/N come/V dois/NUM", "come/NoPause"},
      {"pt_BR", kLanguagePtBr, false, "O/ART gato/N come/V dois/NUM", "come/NoPause"},
      {"pt_PT", kLanguagePtPt, false, "O/ART gato/N come/V dois/NUM", "come/NoPause"},
  };
  for (const Voice& voice : voices) {
    const bool spanish = voice.locale[0] == 'e';
    const char* text = spanish ? "El perro come dos. Y la casa?" : "O gato come dois. E a casa?";
    LocaleEngine engine(voice.locale, voice.language, voice.port);
    ASSERT_EQ(engine.started(), kResultOk) << voice.locale;
    // A full stop after a letter ends the sentence in these classes.
    EXPECT_THAT(engine.Ask(ENGINE_SentenceBreak, text), HasSubstr(".\n")) << voice.locale;
    EXPECT_THAT(engine.Ask(ENGINE_PoSTag, text), HasSubstr(voice.tags)) << voice.locale;
    EXPECT_THAT(engine.Ask(ENGINE_G2P, text), HasSubstr(spanish ? "k o m e" : "g a t o"))
        << voice.locale;
    EXPECT_THAT(engine.Ask(ENGINE_PhraseBreak, text), HasSubstr(voice.breaks)) << voice.locale;
  }
}

TEST(RomanceEngine, Italian) {
  constexpr char kText[] = "Il gatto canta. Perché l'amico canta?";
  LocaleEngine port("it_IT", kLanguageItIt, true);
  ASSERT_EQ(port.started(), kResultOk);
  EXPECT_EQ(port.Ask(ENGINE_SentenceBreak, kText), "Il gatto canta.\nPerché l'amico canta?\n");
  EXPECT_EQ(port.Ask(ENGINE_Normalize, kText), "Il gatto canta  Perché l'amico canta ");
  // After "perché" the l of "l'amico" is long.
  EXPECT_THAT(port.Ask(ENGINE_G2P, kText), HasSubstr("p e r k e1 _ ll a m i1 k o"));
  const std::string markup = port.Markup(kText);
  EXPECT_THAT(markup, HasSubstr(R"(<div text="Il" POS="det">)"));
  EXPECT_THAT(markup, HasSubstr(R"(<s type="whquestion">)"));

  LocaleEngine parametric("it_IT", kLanguageItIt, false);
  ASSERT_EQ(parametric.started(), kResultOk);
  EXPECT_THAT(parametric.Ask(ENGINE_PoSTag, kText), HasSubstr("Il/DET gatto/NOUN canta/VERB"));
  EXPECT_THAT(parametric.Ask(ENGINE_PhraseBreak, kText), HasSubstr("canta/NoPause"));
}

// A junction rule that names a phoneme the set lacks leaves id 0 in its place: here the "d" of
// "de", which would soften to "dh".
TEST(RomanceEngine, SpanishJunctionsWithoutTheirPhoneme) {
  std::string phones = voicekit::LoadText(SourcePath("data/es_ES/phones.txt"));
  const size_t line = phones.find("0x5103 dh\n");
  ASSERT_NE(line, std::string::npos);
  phones.erase(line, std::string_view("0x5103 dh\n").size());
  for (const bool port : {true, false}) {
    LocaleEngine full("es_ES", kLanguageEsEs, port);
    LocaleEngine lacking("es_ES", kLanguageEsEs, port, {{"phones.txt", phones}});
    ASSERT_EQ(lacking.started(), kResultOk);
    EXPECT_THAT(full.Ask(ENGINE_G2P, "la boca de gato"), HasSubstr("k a _ dh e _ gh"));
    EXPECT_THAT(lacking.Ask(ENGINE_G2P, "la boca de gato"), HasSubstr("k a _  e _ gh"));
  }
}

// The compact labels of Portugal take ids 1, 2 and 4 for pauses. A model pause (8) has no
// syllable, so its label ends the sentence's labels with 12137.
TEST(RomanceEngine, PortugalLabelsStopAtAModelPause) {
  const std::string patterns = voicekit::LoadText(SourcePath("data/pt_PT/patterns.txt"));
  LocaleEngine engine("pt_PT", kLanguagePtPt, false,
                      {{"patterns.txt", "section words\n\";\" -> pause(8)\n" + patterns}});
  ASSERT_EQ(engine.started(), kResultOk);
  const std::string stopped = engine.Labels("casa; casa");
  EXPECT_THAT(stopped, testing::EndsWith("/B:0-0-2@2-1|a/C:1+0/E:2@1+1/H:2/T:0\n"));
  EXPECT_THAT(stopped, Not(HasSubstr("-br+")));
  const std::string whole = engine.Labels("casa, casa");
  EXPECT_THAT(whole, HasSubstr("-sp+k=a1@x_x/"));
  EXPECT_THAT(whole, HasSubstr("-pau+x=x@x_x/"));
}

// Where the pronounceability automaton has no move for a byte, the reading of its sentence ends
// there: the words before keep their phonemes, and the later sentences are read. The parametric
// French classes end no sentence at a full stop after a letter, so there "!" ends the first. The
// default reading, which the parametric Brazilian class keeps, finds nothing to spell and reads on.
TEST(RomanceEngine, AByteWithoutAMoveEndsTheReadingOfItsSentence) {
  const voicekit::LanguageSources noMove{
      {"pronounceability.txt", "forward [a-f] -> => reject\nbackward any -> => reject\n"}};
  const struct {
    const char* locale;
    _eTypeLanguage language;
    bool port;
    const char* text;
    const char* phonemes;
  } rows[] = {
      {"pt_BR", kLanguagePtBr, true, "casa gato. casa casa.", "k a1 z a ._  k a1 z a _ k a1 z a ."},
      {"it_IT", kLanguageItIt, true, "casa gato. casa casa.", "k a1 s a ._  k a1 s a _ k a1 s a ."},
      {"fr_FR", kLanguageFrFr, true, "casa gato. casa casa.", "k a z a ._  k a z a _ k a z a ."},
      {"fr_FR", kLanguageFrFr, false, "casa gato. casa casa.", "k a z a ._ "},
      {"fr_FR", kLanguageFrFr, false, "casa gato ! casa casa.", "k a z a !_  k a z a _ k a z a ."},
      {"fr_CA", kLanguageFrCa, false, "casa gato. casa casa.", "k a z a ._ "},
      {"fr_CA", kLanguageFrCa, false, "casa gato ! casa casa.", "k a z a !_  k a z a _ k a z a ."},
      {"pt_BR", kLanguagePtBr, false, "casa gato. casa casa.",
       "k a1 z a _ g a t o . k a1 z a _ k a1 z a ."},
  };
  for (const auto& row : rows) {
    LocaleEngine engine(row.locale, row.language, row.port, noMove);
    ASSERT_EQ(engine.started(), kResultOk) << row.locale;
    EXPECT_EQ(engine.Ask(ENGINE_G2P, row.text), row.phonemes) << row.locale << " " << row.port;
  }
}

// "1" before a word is the article that the noun after it asks for; with no noun, only
// adjectives, it stays the placeholder, which is still said.
TEST(RomanceEngine, ItalianOneAgreesWithTheNounAfterIt) {
  LocaleEngine engine("it_IT", kLanguageItIt, true);
  ASSERT_EQ(engine.started(), kResultOk);
  // Each word is followed by a space.
  const std::pair<const char*, const char*> rows[] = {
      {"1 casa", "una casa "},  {"1 bella casa", "una bella casa "}, {"1 zio", "uno zio "},
      {"1 amico", "un amico "}, {"1 canta", "uno canta "},           {"1 bella", "un@ bella "},
  };
  for (const auto& [text, words] : rows) EXPECT_EQ(engine.Ask(ENGINE_Normalize, text), words);
  EXPECT_EQ(engine.Ask(ENGINE_G2P, "1 bella"), "u1 m _ b e1 ll a .");
}

}  // namespace
}  // namespace zuv::test
