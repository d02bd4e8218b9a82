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

}  // namespace
}  // namespace zuv::test
