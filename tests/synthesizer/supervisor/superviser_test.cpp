/*
 * Checks the C interface that rewrites text before it is spoken: emoji and signs become names in
 * the chosen language, and surrogate halves are joined. GetText tests the naming alone. Utterance
 * hands a text in and takes the finished one out through NextUtterance, so it goes through the
 * whole chain. The waiting input and the switches are shared by these tests, which is why they
 * take out or clear what they put in.
 */
#include "zuv/superviser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Text = std::optional<std::string>;

// `text` is a copy because the function takes a mutable buffer. It returns a block to be released
// with free, or null when there is nothing to name.
Text GetText(std::string text, const char* language = "en", const char* country = "US") {
  char* const rewritten = SUPERVISER_GetText(text.data(), language, country);
  const Text result = rewritten ? Text(rewritten) : std::nullopt;
  std::free(rewritten);
  return result;
}

Text NextUtterance() {
  char* text = nullptr;
  unsigned length = 0;
  if (!SUPERVISER_GetUtterance(&text, &length, nullptr, nullptr)) return std::nullopt;
  // The text is copied by its length before the library gets its buffer back.
  const std::string result(text, length);
  SUPERVISER_ReleaseUtterance(text);
  return result;
}

Text Utterance(const std::string& text, const char* language = "en") {
  SUPERVISER_InputText(text.c_str(), language, nullptr);
  return NextUtterance();
}

TEST(Superviser, NamesEmoji) {
  const struct {
    const char* about;
    const char* text;
    Text expected;
  } cases[] = {
      {"a sign", "a®b", "a Registered sign b"},
      {"a surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", " Grinning face with eyes open "},
      {"the emoji style goes with its emoji", "❤\uFE0F!", " Red heart !"},
      {"a sequence", "❤\uFE0F\u200D🔥", " Heart on fire "},
      {"a tone in a sequence", "👩🏽\u200D🚀", " Woman astronaut ,medium skin tone "},
      {"a tone on its own", "👍🏻", " Thumbs up  light skin tone "},
      {"an unknown sequence", "🐶🏽\u200D🔥", " Dog face ,medium skin tone \u200D Fire "},
      {"a joiner at the end", "🔥\u200D", " Fire \u200D"},
      {"a flag, and half of one", "🇦🇨🇩", " Flag: Ascension Island  D "},
      {"a name holds no markup", "🇹🇹", " Flag: Trinidad and Tobago "},
      {"a flag of tags", "🏴\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F",
       " Flag: England "},
      {"other characters stay", "𠀀√🔥", "𠀀√ Fire "},
      {"no emoji", "1\uFE0F\u20E3 é √", std::nullopt},
  };
  for (const auto& [about, text, expected] : cases) EXPECT_EQ(GetText(text), expected) << about;
  EXPECT_EQ(SUPERVISER_GetText(nullptr, nullptr, nullptr), nullptr);
}

TEST(Superviser, AnEndlessChainIsNamedPieceByPiece) {
  std::string chain, expected;
  for (int i = 0; i < 40; ++i) {
    chain += "🔥\uFE0F\u200D";
    expected += " Fire \u200D";
  }
  EXPECT_EQ(GetText(chain), expected);
}

TEST(Superviser, NamesFollowTheLocale) {
  const struct {
    const char* language;
    const char* country;
    // Languages are accepted as codes of two or three letters or as English names. Filipino and a
    // missing language both give the English name here.
    const char* name;
  } cases[] = {{"German", nullptr, "Zug"}, {"hebrew", "IL", "רכבת"}, {"nb", "NO", "tog"},
               {"th", "TH", "รถไฟ"},       {"pt", "PT", "comboio"},  {"por", "BRA", "trem"},
               {"zh", "CN", "火车"},       {"zh", "TW", "火車"},     {"ms", "MY", "kereta api"},
               {"fil", "PH", "Train"},     {nullptr, "BR", "Train"}};
  for (const auto& [language, country, name] : cases) {
    EXPECT_EQ(GetText("🚆", language, country), " " + std::string(name) + " ");
  }
  EXPECT_EQ(GetText("😀", "es", "US"), GetText("😀", "es", "MX"));
  EXPECT_NE(GetText("😀", "es", "US"), GetText("😀", "es", "ES"));
  EXPECT_NE(GetText("🏽", "zh", "HK"), GetText("🏽", "zh", "TW"));
}

TEST(Superviser, JoinsSurrogatesInPlaceAndReadsOnAfterBadBytes) {
  std::string text = "\xED\xA0\xBDx\xFF\xED\xA0\xBD\xED\xB8\x80y";
  // The lone half and the byte FF are dropped and the pair becomes four bytes: 1 + 4 + 1 = 6 of
  // the 12 remain.
  EXPECT_EQ(SUPERVISER_GetText_surrogate_pair(text.data(), text.size()), 6);
  EXPECT_STREQ(text.c_str(), "x😀y");
  // Only the first byte is in range, so the text behind it must stay as it was.
  EXPECT_EQ(SUPERVISER_GetText_surrogate_pair(text.data(), 1), 1);
  EXPECT_STREQ(text.c_str(), "x😀y");
}

TEST(Superviser, AnUtteranceGoesThroughEveryStep) {
  // The last two characters come out as the single U+58C8. The Turkish line below turns Ā and š
  // into plain letters but keeps ş, which Turkish uses.
  EXPECT_EQ(Utterance("🔥√š\U00021484\U00020000"), " Fire  Square root š\u58C8");
  EXPECT_EQ(Utterance("√Āšş", "Turkish"), " karekök Asş");
  EXPECT_EQ(Utterance("√", "ms"), " Square root ");

  SUPERVISER_Set_LanguageDetect(0);
  SUPERVISER_Set_TextToText_Emoji(0);
  EXPECT_EQ(Utterance("🔥"), "🔥");
  // Back on, since the switch outlasts the call.
  SUPERVISER_Set_TextToText_Emoji(1);

  const std::string longText(1'100'000, 'a');
  // Not EXPECT_EQ, which would print over a million letters on failure.
  EXPECT_TRUE(Utterance(longText) == longText);
}

TEST(Superviser, InputIsHandedOutOnce) {
  SUPERVISER_InputText("text", "eng", "Atlantis");
  char* text = nullptr;
  // `country` starts as non-null to show that an unknown country is reported as null.
  const char *language = nullptr, *country = "";
  ASSERT_EQ(SUPERVISER_GetUtterance(&text, nullptr, &language, &country), 1);
  SUPERVISER_ReleaseUtterance(text);
  EXPECT_STREQ(language, "en");
  EXPECT_EQ(country, nullptr);
  EXPECT_EQ(NextUtterance(), std::nullopt);

  SUPERVISER_InputText("text", "en", "US");
  SUPERVISER_Clean();
  EXPECT_EQ(NextUtterance(), std::nullopt);

  SUPERVISER_InputText("text", "en", "US");
  // A null text also discards the one still waiting.
  SUPERVISER_InputText(nullptr, nullptr, nullptr);
  EXPECT_EQ(NextUtterance(), std::nullopt);
}

}  // namespace
