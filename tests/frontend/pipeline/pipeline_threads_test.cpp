/*
 * Two threads each run the same SSML document 30 times through an ILanguage of their own, the
 * second built from the first. Both must print what the first printed alone before the threads
 * began.
 */
#include <gtest/gtest.h>

#include <thread>

#include "frontend/pipeline/front_end.h"
#include "frontend/pipeline/toy_language.h"

namespace zuv::test {
namespace {

TEST(PipelineThreads, TwoFrontEndsShareOneLanguageData) {
  // It goes through every kind of resource that the toy language has.
  const std::string text = Repeat("Mama & lead, 12 oneBC dada 한! ", 5) +
                           "<voice name=\"bo\"><phoneme alphabet=\"ipa\" ph=\"ˈta\">x</phoneme>";
  const std::string document = Speak(text);
  FrontEnd owner(Only<CLanguageDependent>, kLanguageEnUs, ToyData({.rewriter = true}),
                 {{"_synthesis_type", "UC_M"}, {"multispeaker_1", "ann:bo"}});
  CLabel labels;
  ILanguage sharer(owner.language(), labels);
  const std::string expected = owner.Print(Stage::Queue, document);
  ASSERT_EQ(expected.find("error"), std::string::npos);

  const auto work = [&](ILanguage* language) {
    for (int i = 0; i < 30; ++i) EXPECT_EQ(PrintText(*language, Stage::Queue, document), expected);
  };
  // The threads are declared last, so they join before the strings and front ends that the lambda
  // refers to are destroyed.
  const std::jthread first(work, &owner.language());
  const std::jthread second(work, &sharer);
}

}  // namespace
}  // namespace zuv::test
