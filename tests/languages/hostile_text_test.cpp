// One table of bad texts for every class in the registry.
#include <gtest/gtest.h>

#include "frontend/pipeline/toy_language.h"
#include "languages/english/tiny_english.h"
#include "languages/locale_front_end.h"
#include "languages/registry.h"
#include "utilities/locales.h"

namespace zuv::test {
namespace {

// One test parameter: a locale name and whether its front end gets the port properties.
struct Voice {
  // A view, not a copy: gtest stores the Voice but not the letters, so the name has to outlive the
  // registered tests.
  std::string_view locale;
  bool port;
};

// Gives two entries, plain and port, for each supported locale that has a language class, after
// the four listed by hand.
std::vector<Voice> RegisteredVoices() {
  // Not supported locales, or not with the value that reaches these classes.
  std::vector<Voice> voices{{"nl_BE", false}, {"nl_BE", true}, {"zh_CN", false}, {"zh_CN", true}};
  for (const SupportedLocale& locale : SupportedLocales()) {
    // Without a factory there is no class to run, so the locale is left out instead of failing in
    // the fixture.
    if (!FindLanguageFactory(locale.language, nullptr)) continue;
    voices.insert(voices.end(), {{locale.name, false}, {locale.name, true}});
  }
  return voices;
}

// The port flag changes just the properties; the language data are the same for both voices of a
// locale.
FrontEnd FrontEndOf(const Voice& voice) {
  const voicekit::Properties properties = voice.port ? kPortVoice : voicekit::Properties();
  if (!voice.locale.starts_with("en_")) return Locale(voice.locale, properties);
  // The dictionary class takes its words as they stand.
  const TinyEnglish english{.patterns = voice.locale != "en_US_dict"};
  return FrontEnd(FindLanguageFactory, LanguageOfLocale(voice.locale), english.Write(), properties);
}

// One that the locale's data can say.
std::string GoodWord(std::string_view locale) {
  // Also covers en_US_dict. A locale that no line names gets the Latin "mama", so one whose data
  // cannot say that word needs a line of its own.
  if (locale.starts_with("en_")) return "apple";
  if (locale == "ru_RU") return "мама";
  if (locale.starts_with("zh_")) return "好";
  if (locale == "ko_KR") return "엄마";
  if (locale == "ja_JP") return "ネコ";
  if (locale == "th_TH") return "ไป";
  return locale == "el_GR" ? "μαμά" : "mama";
}

class HostileTextInEveryLanguage : public testing::TestWithParam<Voice> {
 protected:
  // Whether the last word of the text is `word`, has phonemes, and reaches the queue.
  bool EndsWithSpoken(const std::string& text, std::string_view word) {
    ILanguage& language = frontEnd_.language();
    bool spoken = false;
    language.InputText(text);
    // Goes on until no sentence is left, so a text that makes no progress shows up as a test that
    // does not end.
    while (language.SentenceBreak() == kResultOk) {
      const bool processed = language.Process() == kResultOk;
      if (const CWord* last = language.GetUtterance().words().last()) {
        // Each sentence with words overwrites the flag, so the last such sentence decides; one
        // without words leaves the earlier result standing.
        spoken = processed && last->text() == word && !last->phonemes().empty() &&
                 !frontEnd_.labels().items().empty();
      }
      // These two run even after Process has failed, so that the next sentence starts from a reset
      // language.
      frontEnd_.labels().Finalize();
      language.Reset();
    }
    language.CleanText();
    return spoken;
  }

  // gtest builds a new fixture for each test and parameter, but the texts within one test share
  // this front end. What one text leaves behind can therefore disturb the next.
  FrontEnd frontEnd_ = FrontEndOf(GetParam());
};

TEST_P(HostileTextInEveryLanguage, EndsAndKeepsTheGoodWordAfterIt) {
  const std::string good = GoodWord(GetParam().locale);
  const std::string plain[] = {
      "",
      "?! ... ,;: -- ()\"'",
      "+ ~ @ + [1] _n _s <s> </s> a+",
      "Привет κόσμε 漢字 かな สวัสดี مرحبا 😀",
      "안녕하세요 옷이 ㄳ",
      std::string(3000, 'k'),
      Repeat("ai", 1500),
      "xqzt blorfwug ß ÿ 0123456789",
      Repeat("z.B. 1. ", 200),
      "한국어abc漢字かなカナ123한글",
      "abc中文def123漢字かな한국어ไทย٣",
      Repeat("한", 3000),
      Repeat("漢字かな", 1000),
      Repeat("中华人民共和国", 1000),
  };
  for (const std::string& bad : plain) {
    // The bad text alone must not end in the good word; otherwise the check below could pass
    // without the appended word being said.
    EXPECT_FALSE(EndsWithSpoken(bad, good)) << bad.substr(0, 50);
    EXPECT_TRUE(EndsWithSpoken(bad + " " + good, good)) << bad.substr(0, 50);
  }
  const std::string markup[] = {
      "<break/><break time=\"2s\"/>",
      "<phoneme ph=\"\"></phoneme><phoneme ph=\"no such\">x</phoneme>",
      "<phoneme ph=\"a " + Repeat("t s ", 2000) + "s a\">x</phoneme>",
      "<sub alias=\"" + std::string(3000, 'B') + "\">x</sub><sub alias=\"\">x</sub>",
      "<say-as interpret-as=\"spell-out\">aÿ漢1</say-as><s></s>",
  };
  for (const std::string& bad : markup) {
    EXPECT_TRUE(EndsWithSpoken(Speak(bad + " " + good), good)) << bad.substr(0, 50);
  }
}

TEST_P(HostileTextInEveryLanguage, InvalidUtf8LeavesTheFrontEndUsable) {
  const std::string good = GoodWord(GetParam().locale);
  for (const char* bad : {"\xff\xfe", "\xc3", "\xe2\x82", "\xed\xa0\x80"}) {
    // The result is ignored, since only the return matters here. The broken bytes stand directly
    // after the word and at the very end, and the next line asks whether the same front end still
    // says a good text.
    EndsWithSpoken(good + bad + " " + good + bad, good);
    EXPECT_TRUE(EndsWithSpoken(good, good));
  }
}

// gtest wants test names to be unique, so a locale added by hand must not come from
// SupportedLocales() as well; "_port" keeps the two voices of one locale apart.
INSTANTIATE_TEST_SUITE_P(, HostileTextInEveryLanguage, testing::ValuesIn(RegisteredVoices()),
                         [](const auto& one) {
                           return std::string(one.param.locale) + (one.param.port ? "_port" : "");
                         });

}  // namespace
}  // namespace zuv::test
