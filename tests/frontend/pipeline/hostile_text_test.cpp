// Texts of sizes at which anything worse than linear time would run into the test's time limit.
#include <gtest/gtest.h>

#include <random>

#include "frontend/pipeline/front_end.h"
#include "frontend/pipeline/toy_language.h"

namespace zuv::test {
namespace {

// Counts the words that one toy front end makes of a text. The same front end serves each Run of a
// test, so the loop clears the labels and resets the language after each sentence.
class HostileText : public testing::Test {
 protected:
  // How many words the text has. Every origin must lie in it, and every sentence must go through.
  size_t Run(const std::string& text) {
    ILanguage& language = toy_.language();
    size_t words = 0;
    language.InputText(text);
    while (language.SentenceBreak() == kResultOk) {
      // A sentence can be a megabyte long, so a failure shows only its first 200 bytes.
      EXPECT_EQ(language.Process(), kResultOk) << language.GetSentence().substr(0, 200);
      for (const CWord& word : language.GetUtterance().words()) {
        ++words;
        // A word without an origin is counted but has no position to check.
        if (!word.origin) continue;
        EXPECT_EQ(word.origin->text, text.data() + word.origin->begin);
        // The end may equal the size of the text, since a word can reach its last byte.
        EXPECT_LE(word.origin->begin + word.origin->length, text.size());
      }
      toy_.labels().Finalize();
      language.Reset();
    }
    return words;
  }

  FrontEnd toy_{Only<CLanguageDependent>, kLanguageEnUs, ToyData(), {{"_synthesis_type", "UC_M"}}};
};

// The text has 1,048,576 letters, so 4,096 words means 256 letters to a word on average.
TEST_F(HostileText, AMegabyteWithoutASpace) { EXPECT_EQ(Run(std::string(1 << 20, 'q')), 4096u); }

TEST_F(HostileText, ManySentences) {
  const std::string text = Repeat("no! ", 20000);
  EXPECT_EQ(Run(text), 20000u);
  // Markup around the same text must not change the count.
  EXPECT_EQ(Run(Speak(text)), 20000u);
}

TEST_F(HostileText, DigitsAndPunctuation) {
  EXPECT_EQ(Run(std::string(5000, '1')), 5000u);
  EXPECT_EQ(Run(Repeat("!?,…", 100000)), 0u);
  // The long run of marks after the word adds no words of its own.
  EXPECT_EQ(Run("no" + Repeat("!.", 50000)), 1u);
}

TEST_F(HostileText, Tags) {
  EXPECT_EQ(Run(Speak(Repeat("<emphasis>", 10000) + "no" + Repeat("</emphasis>", 10000))), 1u);
  EXPECT_EQ(Run(Speak(Repeat("<s> </s>", 50000) + "no")), 1u);
  // Here 10,000 rounds of a break and 30 marks count as 10,000 words, while the marks without tags
  // above count as none.
  EXPECT_EQ(Run(Speak(Repeat("<break/>" + std::string(30, '!'), 10000))), 10000u);
}

TEST_F(HostileText, AWordThatNoLimitCuts) {
  // An alias of 50,000 letters stays one word, unlike the run of letters in plain text, which is
  // cut.
  EXPECT_EQ(Run(Speak("<sub alias=\"" + std::string(50000, 'B') + "\">x</sub>")), 1u);
  EXPECT_EQ(Run(Speak("<sub alias=\"" + Repeat("no ", 20000) + "\">x</sub>")), 20000u);
}

TEST_F(HostileText, RandomMixturesOfAllThatIsSpecial) {
  const std::string_view pieces[] = {"no",
                                     "BC",
                                     " ",
                                     "\t",
                                     "\n",
                                     ".",
                                     "...",
                                     "!",
                                     "?",
                                     ",",
                                     "¿",
                                     "。",
                                     "'",
                                     "1",
                                     "É",
                                     "한",
                                     "<",
                                     "<break/>",
                                     "<s>",
                                     "</s>",
                                     "<sub alias=\"no\">",
                                     "</sub>",
                                     "<phoneme ph=\"n\">",
                                     "</phoneme>",
                                     "<say-as interpret-as=\"digits\">",
                                     "</say-as>",
                                     "<prosody rate=\"slow\">",
                                     "<audio/>"};
  // The fixed seed gives the same texts on each run, so a failing round can be repeated.
  std::mt19937 random(3);
  for (int round = 0; round < 2000 && !HasFailure(); ++round) {
    std::string text;
    // Counting down to zero inclusive adds 1 to 16 pieces. The text is thus never empty, which the
    // remainder by its size below relies on.
    for (int n = random() % 16; n >= 0; --n) text += pieces[random() % std::size(pieces)];
    // Every eighth round overwrites one byte, which can break a tag or a multibyte character.
    if (round % 8 == 0) text[random() % text.size()] = static_cast<char>(random());
    // Two rounds in three are wrapped as SSML. The count is ignored, as only the checks inside Run
    // matter here.
    Run(round % 3 ? Speak(text) : text);
  }
}

}  // namespace
}  // namespace zuv::test
