// Thai and Vietnamese parametric voices through the engine's calls: the tiny voice's sounds over
// each locale's data, with a file of the data changed where a case needs it.
#include <gmock/gmock.h>

#include "engine/locale_voice.h"
#include "engine/speaking.h"
#include "frontend/pipeline/toy_language.h"

namespace zuv::test {
namespace {

constexpr LocaleOfVoice kThai{"th_TH", "th", "TH", kLanguageThTh};
constexpr LocaleOfVoice kVietnamese{"vi_VN", "vi", "VN", kLanguageViVn};

// The locale's own patterns with `words` tried before the common ones.
std::string PatternsWith(const LocaleOfVoice& locale, std::string_view words) {
  const std::string folder = SourcePath("data/" + std::string(locale.name));
  std::string patterns = voicekit::LoadLanguageSources(folder).at("patterns.txt");
  const std::string common = "include common/basic_patterns.txt";
  patterns.insert(patterns.find(common), "section words\n" + std::string(words) + "\n");
  return patterns;
}

struct Case {
  const char* what;
  std::string text;
  _eTypeResult result;
};

void ExpectResults(std::initializer_list<Case> cases) {
  for (const Case& one : cases) {
    const Speech speech = SpeakByPulling(one.text);
    EXPECT_EQ(speech.result, one.result) << one.what;
    if (one.result == kResultOk) {
      EXPECT_FALSE(speech.samples.empty()) << one.what;
    }
  }
}

// Words come from one token's run; a pattern that joins several into one is refused.
TEST(ThaiVoice, TakesTheWordsOfOneTokenAtATime) {
  const LocaleVoice thai(kThai,
                         {{"patterns.txt", PatternsWith(kThai,
                                                        "a:THAI \"-\" b:THAI -> join(a b)\n"
                                                        "a:LATIN \"-\" b:LATIN -> join(a b)")}});
  ASSERT_EQ(thai.started(), kResultOk);
  ExpectResults({
      {"one run", "ไปไป", kResultOk},
      {"a run joined from three tokens", "ไป-ไป", kResultNewWordsFromSeveralTokens},
      {"Latin letters likewise", "ok-ok", kResultNewWordsFromSeveralTokens},
  });
}

// A pattern can write bytes that are no characters into a run; the text itself is checked when
// its sentences are found.
TEST(ThaiVoice, RefusesARunThatDoesNotDecode) {
  const LocaleVoice thai(
      kThai, {{"patterns.txt", PatternsWith(kThai, "w:THAI{ไป} -> join(w \"\xE0\xB8\")")}});
  ASSERT_EQ(thai.started(), kResultOk);
  ExpectResults({
      {"a run cut inside a character", "ดี ไป", kResultRunInvalidUtf8},
      {"other runs", "ดี", kResultOk},
      {"a text cut inside a character", "ดี\xE0\xB8", kResultInvalidUtf8},
  });
}

TEST(VietnameseVoice, TakesTheWordsOfOneTokenAtATime) {
  const LocaleVoice vietnamese(
      kVietnamese,
      {{"patterns.txt", PatternsWith(kVietnamese, "a:LATIN \"-\" b:LATIN -> join(a \" \" b)")}});
  ASSERT_EQ(vietnamese.started(), kResultOk);
  ExpectResults({
      {"one run", "xin chào", kResultOk},
      {"a run joined from three tokens", "xin-chào", kResultNewWordsFromSeveralTokens},
  });
}

// A sentence ends after 256 letters of a word, so a longer syllable brings one of 256 bytes.
TEST(VietnameseVoice, RefusesASyllableOfAMultipleOf256Bytes) {
  const LocaleVoice vietnamese(kVietnamese);
  ASSERT_EQ(vietnamese.started(), kResultOk);
  const std::string a255(255, 'a');
  ExpectResults({
      {"255 bytes", "xin " + a255 + " chào", kResultOk},
      {"256 bytes", "xin " + a255 + "a chào", kResultRunInvalidUtf8},
      {"256 bytes of letters of three", Repeat("ạ", 85) + "a", kResultRunInvalidUtf8},
      {"258 bytes", Repeat("ạ", 86), kResultOk},
      {"768 bytes", Repeat("ạ", 256), kResultRunInvalidUtf8},
      {"longer ones", std::string(300, 'a'), kResultRunInvalidUtf8},
  });
}

}  // namespace
}  // namespace zuv::test
