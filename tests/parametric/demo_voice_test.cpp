/*
 * Loads the demo voice from disk and checks it from its stored numbers up to its sound. The tests
 * compare the first spectrum distribution with known values, the rewriting of question patterns
 * with expected rows, and the answers to the voice's questions with a plain pattern match. The
 * last one speaks a sentence through the three vocoder kinds and measures the pitch and loudness.
 * For that, Speak passes labels to the states, their chunk to the parameters, and those to the
 * vocoder.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <regex>
#include <sstream>

#include "parametric/generation/parameter_stream.h"
#include "parametric/loaded_model.h"
#include "parametric/vocoder/vocoder.h"
#include "support/audio_measures.h"
#include "voicekit/demo/english_labels.h"

namespace zuv::test {
namespace {

using Patterns = std::vector<std::string>;

// A loaded voice with its settings. The model is loaded in the constructor body, after the files
// are selected in config; a failed load is reported as a test failure but does not stop the test.
struct DemoVoice {
  DemoVoice() {
    SelectVoiceFiles(config, VoiceRoot() + "/zuv_en_US_f00");
    EXPECT_EQ(model.Load(), kResultOk);
  }

  // Speaks from labels that know nothing but the phones around them.
  std::vector<int16_t> Speak(const std::string& phoneNames) {
    std::vector<std::string> phones;
    // Two "x" on either side give the outer pauses the two neighbours a label needs; the loop
    // makes no labels for the "x" themselves.
    std::istringstream in("x x pau " + phoneNames + " pau x x");
    for (std::string phone; in >> phone;) phones.push_back(phone);
    CLabel labels;
    for (size_t i = 2; i + 2 < phones.size(); ++i) {
      // For "sh iy ..." the first label is "x^x-pau+sh=iy@".
      labels.Add(phones[i - 2] + "^" + phones[i - 1] + "-" + phones[i] + "+" + phones[i + 1] + "=" +
                 phones[i + 2] + "@");
    }

    CSstream states;
    states.OnModelLoaded(model, config);
    states.Initialize(labels.items().size(), false);
    EXPECT_EQ(states.STEP(labels, 1), kResultOk);
    CPstream parameters;
    parameters.OnModelLoaded(model, 0.5f);
    EXPECT_EQ(parameters.Initialize(states.chunk(), true, {}), kResultOk);

    // Read at each call, so a test can change vocoderKind between two calls of Speak.
    const _TypeCtrlParam& control = config.GetCtrlParam();
    const auto vocoder = CreateVocoder(control);
    vocoder->Initialize(parameters.speech(), {.alpha = control.alpha, .gain = control.gain});
    // A frame gives framePeriod samples.
    std::vector<int16_t> pcm(states.chunk().frames * control.framePeriod);
    vocoder->GetFrame(pcm);
    return pcm;
  }

  // Members are built in this order: config takes the address of properties, and model takes
  // config.
  CProperty properties;
  CConfig config{&properties};
  CModel model{config};
};

TEST(DemoVoice, HasTheRewarpedSpectra) {
  const Pdf first = DemoVoice().model.stream(kSpectrumStream).pdfs.Decode(0);
  const float means[] = {1.386f, 0.093f, 0.156f, 0.638f};
  const float variances[] = {0.166f, 1.424f, 0.346f, 0.505f};
  for (size_t m = 0; m < 4; ++m) {
    EXPECT_NEAR(first.mean[m], means[m], 0.002);
    // The second half of a decoded distribution holds inverse variances, hence the division.
    EXPECT_NEAR(1 / first.second[m], variances[m], 0.002);
  }
}

TEST(DemoVoice, QuestionsAreAdaptedToOurLabels) {
  // Patterns on the left must become those on the right. They may stay as they are, split in two
  // ("wp" becomes WP and WRB), vanish, or gain a variant for "x". The counts after '#' drop by
  // one, so #1 and #2 become #0 and #1, while #x stays.
  const std::pair<Patterns, Patterns> kRows[] = {
      {{"*-aa+*", "*-ae+*"}, {"*-aa+*", "*-ae+*"}},
      {{"*/E:wp+*"}, {"*/E:WP+*", "*/E:WRB+*"}},
      {{"*/F:aux_*"}, {}},
      {{"*=1/J:*", "*=0/J:*"}, {"*=1/J:*", "*=0/J:*", "*=x/J:*"}},
      {{"*#1-*", "*#2-*", "*#x-*"}, {"*#0-*", "*#1-*", "*#x-*"}},
      {{"*|L-H%/I:*"}, {"*|L?/I:*"}},
  };
  for (const auto& [theirs, ours] : kRows) {
    voicekit::Question question{"", theirs};
    voicekit::AdaptQuestion(question);
    EXPECT_EQ(question.patterns, ours);
  }
}

// Whole labels, labels cut short, empty, odd and doubled values, and stray bytes.
std::vector<std::string> OddLabels() {
  const std::string whole =
      "x^pau-sh+iy=b@1_2/A:x_0_x/B:1-0-2@1-1&1-7#0-5$2-2!x-1;1-2|iy/C:1+0+3/D:x_x"
      "/E:NN+1@1+7&2+1#1+1/F:NN_1/G:x_x/H:7=7@1=1|L/I:x=x/J:7+7-1";
  // Matches each value between the separators, so the replacements below empty, change or double
  // the values and keep the separators.
  const std::regex value("[a-zA-Z0-9]+");
  std::vector<std::string> labels = {whole,
                                     whole + whole,
                                     "",
                                     "x^pau-sh+iy=b@",
                                     "h#^pau-h#+aa=h#@1_1/A:?_*_x",
                                     std::regex_replace(whole, value, ""),
                                     std::regex_replace(whole, value, "xx"),
                                     std::regex_replace(whole, value, "1"),
                                     std::regex_replace(whole, value, "$&$&")};
  // Cuts at 1, 8, 15 and so on, so that labels end inside different fields.
  for (size_t length = 1; length < whole.size(); length += 7)
    labels.push_back(whole.substr(0, length));
  // A fixed seed and plain remainders give the same labels on each run and with any standard
  // library; the results of the library's distributions may differ.
  std::mt19937 random(5);
  // The length is given because the last of the 12 characters is a zero byte, where a plain
  // literal would end.
  const std::string_view stray("x-+_/:0a#?*\0", 12);
  for (int i = 0; i < 60; ++i) {
    std::string label = whole;
    for (int change = 0; change < 3; ++change) {
      label[random() % label.size()] = stray[random() % stray.size()];
    }
    labels.push_back(label);
  }
  return labels;
}

TEST(DemoVoice, AnswersEachQuestionAsItsPatternsMatch) {
  const DemoVoice voice;
  const TokenSet& tokens = voice.model.tokens();
  // Guards against a voice without questions, with which the loops below would pass unchecked.
  ASSERT_GT(tokens.questionsInUse(), 500u);
  for (const std::string& label : OddLabels()) {
    // Two queries on the same label: one is asked for whole questions, the other pattern by
    // pattern.
    LabelQuery byQuestion(tokens, label), byPattern(tokens, label);
    for (uint32_t question = 0; question < tokens.questionsInUse(); ++question) {
      bool any = false;
      for (const uint16_t pattern : tokens.patternsOf(question)) {
        const bool matches = tokens.pattern(pattern).Matches(label);
        // A question is answered yes if at least one of its patterns matches.
        any = any || matches;
        ASSERT_EQ(byPattern.Matches(pattern), matches) << pattern << " on " << label;
      }
      ASSERT_EQ(byQuestion.YesTo(question), any) << question << " on " << label;
    }
  }
}

TEST(DemoVoice, SpeaksWithPitchThroughEveryCore) {
  DemoVoice voice;
  for (const VocoderKind kind : {kVocoderFloat, kVocoderFixed32, kVocoderFixed64}) {
    voice.config.GetCtrlParam().vocoderKind = kind;
    const auto pcm = voice.Speak("sh iy b ao t ax n uw k aa r l ae s t w iy k");
    const Pitch pitch = MedianPitch(pcm, 16000, 100, 300);
    // The pitch must lie between 150 and 200 Hz, well inside the range of 100 to 300 that is
    // searched.
    EXPECT_NEAR(pitch.hz, 175, 25) << kind;
    EXPECT_GT(pitch.periodicity, 0.9) << kind;
    // Loud enough to be speech, yet clear of the 16-bit limit of 32767.
    EXPECT_THAT(Peak(pcm), testing::AllOf(testing::Gt(4000), testing::Lt(25000))) << kind;
  }
}

}  // namespace
}  // namespace zuv::test
