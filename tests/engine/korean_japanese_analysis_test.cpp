// The analysis calls of the engine for Korean and Japanese, over their toy data.
#include <gmock/gmock.h>

#include "engine/locale_engine.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;

TEST(KoreanJapaneseEngine, Korean) {
  LocaleEngine korean("ko_KR", kLanguageKoKr, false);
  ASSERT_EQ(korean.started(), kResultOk);
  EXPECT_EQ(korean.Ask(ENGINE_SentenceBreak, "Dr. Kim 가요. 네"), "Dr. Kim 가요.\n네\n");
  EXPECT_THAT(korean.Ask(ENGINE_PoSTag, "학교에 가요"), HasSubstr("학교/NNG+에/JKS 가요/NNG"));
  EXPECT_THAT(korean.Ask(ENGINE_G2P, "한국어"), HasSubstr("h a N gv u gv eo"));
  EXPECT_THAT(korean.Ask(ENGINE_PhraseBreak, "학교에, 가요"), HasSubstr("학교에/"));
}

TEST(KoreanJapaneseEngine, Japanese) {
  LocaleEngine japanese("ja_JP", kLanguageJaJp, false);
  ASSERT_EQ(japanese.started(), kResultOk);
  EXPECT_THAT(japanese.Ask(ENGINE_Normalize, "わたしはすしがすきです"),
              HasSubstr("ワタシ ハ スシ ガ スキ デス"));
  EXPECT_THAT(japanese.Ask(ENGINE_G2P, "ねこ"), HasSubstr("n e"));
  EXPECT_THAT(japanese.Ask(ENGINE_PhraseBreak, "わたしはすしがすきです"), HasSubstr("ハ/"));
}

// Where the pronounceability automaton has no move for a byte of a Latin word, its sentence fails
// and the analysis stops there.
TEST(KoreanJapaneseEngine, AByteWithoutAMoveStopsTheAnalysis) {
  const voicekit::LanguageSources noMove{
      {"pronounceability.txt", "forward [A-Z] -> => accept\nbackward any -> => reject\n"}};
  LocaleEngine korean("ko_KR", kLanguageKoKr, false, noMove);
  ASSERT_EQ(korean.started(), kResultOk);
  EXPECT_EQ(korean.Ask(ENGINE_G2P, "gan 보자"), "");
  EXPECT_EQ(korean.Ask(ENGINE_G2P, "TV 보자"), "t i bv i _ bv o jv a .");
  LocaleEngine japanese("ja_JP", kLanguageJaJp, false, noMove);
  ASSERT_EQ(japanese.started(), kResultOk);
  EXPECT_EQ(japanese.Ask(ENGINE_G2P, "ねこ gan"), "");
  EXPECT_THAT(japanese.Ask(ENGINE_G2P, "ねこ TV"), HasSubstr("t I"));
}

// Two capitals open a stretch to spell and a capital ends one; the rest is read.
TEST(KoreanJapaneseEngine, JapaneseLatinWordsAreCutByTheAutomaton) {
  LocaleEngine japanese("ja_JP", kLanguageJaJp, false,
                        {{"pronounceability.txt",
                          "forward [A-Z] -> => capital\ncapital [A-Z] -> => accept\n"
                          "capital any -> => reject\nforward any -> => reject\n"
                          "backward [A-Z] -> => accept\nbackward any -> => reject\n"}});
  ASSERT_EQ(japanese.started(), kResultOk);
  const std::pair<const char*, const char*> cases[] = {
      {"ねこ TVnet", "n e k o _ t I b u i n e t ."},  // all that the front accepted is spelled
      {"ねこ netTV", "n e k o _ n e t t I b u i ."},  // the end gives back a byte at a time
      {"ねこ TnetV", "n e k o _ t n e t b u i ."},    // and a lone byte is spelled
  };
  for (const auto& [text, phones] : cases) {
    EXPECT_EQ(japanese.Ask(ENGINE_G2P, text), phones) << text;
  }
}

TEST(KoreanJapaneseEngine, Markup) {
  LocaleEngine korean("ko_KR", kLanguageKoKr, true);
  ASSERT_EQ(korean.started(), kResultOk);
  EXPECT_THAT(korean.Markup("가요"), HasSubstr("alias=\"g|a|yo|.\""));
  LocaleEngine japanese("ja_JP", kLanguageJaJp, true);
  ASSERT_EQ(japanese.started(), kResultOk);
  EXPECT_THAT(japanese.Markup("ねこ"), HasSubstr("ネコ"));
}

// A reading's names are at most ten bytes long: a longer run is read as a name of ten and the rest,
// even where the set holds the longer name.
TEST(KoreanJapaneseEngine, JapaneseNamesAreCutAtTenBytes) {
  const std::string tree = voicekit::LoadText(SourcePath("data/ja_JP/tree.0.txt"));
  const size_t ne = tree.find("\"1n e\"");
  ASSERT_NE(ne, std::string::npos);
  const std::string phones = voicekit::LoadText(SourcePath("data/ja_JP/phones.txt"));
  LocaleEngine japanese(
      "ja_JP", kLanguageJaJp, false,
      {{"tree.0.txt", std::string(tree).replace(ne, 6, "\"1nnnnnnnnnnq e\"")},
       {"phones.txt", phones + "0x4f01 nnnnnnnnnn\n0x4f02 q\n0x4f03 nnnnnnnnnnq\n"}});
  ASSERT_EQ(japanese.started(), kResultOk);
  EXPECT_THAT(japanese.Ask(ENGINE_G2P, "ねこ"), HasSubstr("nnnnnnnnnn q e"));
}

}  // namespace
}  // namespace zuv::test
