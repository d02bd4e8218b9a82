// A parametric synthesizer whose allocation fails ends the text, on every road.
#include <gmock/gmock.h>

#include <functional>
#include <utility>

#include "parametric/letter_speaker.h"
#include "refused_allocations/refused_allocations.h"

namespace zuv::test {
namespace {

// On each road a failed allocation ends the text, as any other error does.
TEST(Parametric, EndsTheTextWhenMemoryRunsOut) {
  Speaker speaker;
  CParametricTTS& tts = speaker.tts;
  const Pcm reference = speaker.Pull(kText).pcm;
  int16_t block[80];
  const char* phonetic = nullptr;
  const std::pair<const char*, std::function<_eTypeResult()>> roads[] = {
      {kText, [&] { return tts.Synthesize(block); }},
      {"x-pau+x x-aa+x x-pau+x", [&] { return tts.SynthesizeLabel(block); }},
      {kText, [&] { return tts.Phoneticize(&phonetic); }},
  };
  for (const auto& [text, step] : roads) {
    SCOPED_TRACE(text);
    ASSERT_EQ(tts.InputText(text), kResultOk);
    _eTypeResult result = kResultOk;
    {
      const CountedAllocations refusedFirst(1);
      result = step();
    }
    EXPECT_EQ(result, kResultOutOfMemory);
    EXPECT_EQ(step(), kResultBadState);
    EXPECT_THAT(tts.GetLabel().items(), testing::IsEmpty());
    EXPECT_EQ(speaker.Pull(kText).pcm, reference);
  }
}

}  // namespace
}  // namespace zuv::test
