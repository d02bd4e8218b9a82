// French parametric voices through the engine's calls: the tiny voice's sounds over the data of
// data/fr_FR and data/fr_CA.
#include <gmock/gmock.h>

#include "engine/locale_voice.h"
#include "engine/speaking.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;

constexpr LocaleOfVoice kFrance{"fr_FR", "fr", "FR", kLanguageFrFr};
constexpr LocaleOfVoice kCanada{"fr_CA", "fr", "CA", kLanguageFrCa};

// The automaton has no move for the g of "gato": "casa" before it is still said, and so is the
// next sentence.
TEST(FrenchVoice, SpeaksAroundAByteWithoutAMove) {
  const voicekit::LanguageSources noMove{
      {"pronounceability.txt", "forward [a-f] -> => reject\nbackward any -> => reject\n"}};
  for (const LocaleOfVoice& locale : {kFrance, kCanada}) {
    const LocaleVoice voice(locale, noMove);
    ASSERT_EQ(voice.started(), kResultOk) << locale.name;
    const Speech stuck = SpeakByCallback("casa gato ! casa casa.");
    EXPECT_EQ(stuck.result, kResultOk) << locale.name;
    EXPECT_THAT(stuck.ends,
                ElementsAre(kResultEndOfSentence, kResultEndOfSentence, kResultEndOfText))
        << locale.name;
    const Speech second = SpeakByCallback("casa casa.");
    // The four phones of the first "casa" at least.
    EXPECT_GE(stuck.samples.size(), second.samples.size() + 4 * kTinyVoicePhoneSamples)
        << locale.name;
  }
}

}  // namespace
}  // namespace zuv::test
