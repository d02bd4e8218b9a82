/*
 * Converts between Hangul syllables and their letters, in both directions and with incomplete
 * input.
 */
#include "utilities/hangul.h"

#include <gtest/gtest.h>

#include "utilities/utf8.h"

namespace zuv {
namespace {

TEST(Hangul, EverySyllableComesBackFromItsJaso) {
  std::string all;
  for (char32_t c = kFirstHangulSyllable; c <= kLastHangulSyllable; ++c) AppendUtf8(all, c);
  EXPECT_TRUE(JasoToSyllables(SyllablesToJaso(all)) == all);
}

TEST(Hangul, LooseLettersFindTheirSyllables) {
  // A consonant before a vowel opens the next syllable, so ㄱㅏㄴㅏ is 가나. A consonant left without a
  // vowel gets ㅡ, as in 달그, and a vowel without a consonant gets ㅇ.
  const std::pair<const char*, const char*> cases[] = {
      {"ㄱㅏㄴㅏ", "가나"},  {"ㅇㅏㄴㄴㅕㅇ", "안녕"},
      {"ㄷㅏㄹㄱ", "달그"},  {"ㄱㅏㄳㅏ", "갃아"},
      {"ㄱㅏㄴㄳ", "가늓"},  {"ㄱㅏㄷ_", "가드"},
      {"ㄱㄴ_", "근으"},     {"ㄱㅏ.ㄴ", "가느"},
      {"ㄱㅏㄴ.ㅏ", "간아"}, {"ㄱㅏㄴaㅏ", "가나"},
      {"ㄱㅏㄸ", "가뜨"},    {"ㄱ한ㅏㅏ", "그한아아"},
      {"ㄳ", "윿"},          {"_", "으"},
      {".a\xFF", ""},        {"ㄱㅏㄷ", "갇"}};
  for (const auto& [jaso, syllables] : cases) EXPECT_EQ(JasoToSyllables(jaso), syllables) << jaso;
}

TEST(Hangul, OnlyTheLastConsonantOfALoanwordChanges) {
  // At the very end ㅋ, ㅌ and ㅍ become ㄱ, ㅅ and ㅂ.
  const std::pair<const char*, const char*> cases[] = {{"ㄱㅏㅋ", "각"},       {"ㄱㅏㅌ", "갓"},
                                                       {"ㄱㅏㅍ", "갑"},       {"ㄱㅏㄷ.", "갇"},
                                                       {"ㄱㅏㄷㄱㅏ", "갇가"}, {"ㄱㄷ", "귿"}};
  for (const auto& [jaso, syllables] : cases) {
    EXPECT_EQ(JasoToSyllables(jaso, JasoSpelling::Loanword), syllables) << jaso;
  }
}

}  // namespace
}  // namespace zuv
