/*
 * Pulls texts block by block from the global engine while a producer thread makes their speech,
 * and checks the samples, the calls refused meanwhile and the result that ends each text. The
 * fixture starts the engine with no audio callback, so that ENGINE_InputText leaves the speech to
 * be fetched. From then on another text is refused as busy, until the pulls reach an end or a
 * stop, a start or a finalise cuts the text.
 */
#include <gtest/gtest.h>

#include <thread>

#include "bridge/port_voice.h"
#include "support/folders.h"
#include "zuv/engine.h"

namespace zuv::test {
namespace {

class Pulling : public testing::Test {
 protected:
  Pulling() { Restart(); }
  ~Pulling() override { ENGINE_Finalize(); }

  // Clears the callback as well, since a test may have set one that writes to its own local
  // samples.
  static void Restart() {
    ENGINE_Finalize();
    ENGINE_SetAudioCallback(nullptr, nullptr);
    ENGINE_SetVoice(0, VoiceRoot().c_str(), 0, "en", "US", "l", 1);
    EXPECT_EQ(ENGINE_Initialize(), 0u);
  }

  // False for an end and a failure alike, so a loop on it stops at either without telling which.
  static bool Pull(Pcm& samples) {
    short block[80];
    int count = 0;
    const _T_Origin* origin = nullptr;
    if (ENGINE_Synthesize_1(&count, &origin, block, 80) != kResultOk) return false;
    EXPECT_GT(origin->length, 0u);
    samples.insert(samples.end(), block, block + count);
    return true;
  }
};

TEST_F(Pulling, GivesWhatTheCallbackGetsHoweverLateItStarts) {
  const char* const text = "Good morning, everyone. Shall we begin?";
  Pcm called;
  ENGINE_SetAudioCallback(
      [](const char* pcm, int bytes, int, int, const char*, _eTypeResult, void* user) {
        const auto* first = reinterpret_cast<const int16_t*>(pcm);
        static_cast<Pcm*>(user)->insert(static_cast<Pcm*>(user)->end(), first, first + bytes / 2);
      },
      &called);
  ASSERT_EQ(ENGINE_InputText(text), 0u);
  // Pulls give whole blocks of 80. 170 samples become 240, and so do 160: an exact fit still gains
  // a silent block.
  called.resize(called.size() / 80 * 80 + 80);

  for (const int delay : {0, 200}) {
    Restart();
    Pcm pulled;
    ASSERT_EQ(ENGINE_InputText(text), 0u);
    Pull(pulled);
    EXPECT_EQ(ENGINE_InputText("Too soon."), kResultBusy);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    while (Pull(pulled)) {
    }
    EXPECT_EQ(pulled, called);
  }
}

TEST_F(Pulling, KeepsTheLanguageDataFromChangingUnderTheProducer) {
  const std::string text = LongText(200);
  const std::string path = VoiceRoot() + "/en_US_l01/lng";
  const char* const paths[] = {path.c_str()};
  Pcm samples;
  ASSERT_EQ(ENGINE_InputText(text.c_str()), 0u);
  Pull(samples);
  EXPECT_EQ(ENGINE_LoadPartialBinary(1, paths), kResultBusy);
  // Busy is expected even for no files and a null list.
  EXPECT_EQ(ENGINE_LoadPartialBinaryWithFD(0, nullptr), kResultBusy);
  EXPECT_EQ(ENGINE_LoadPartialBinaryWithManifest("."), kResultBusy);
  // This one works on a twin of the producer's front end.
  const char* const phones = ENGINE_G2P_1("Yes.");
  EXPECT_STRNE(phones, "");
  ENGINE_Free(phones);
  ENGINE_Stop();
  EXPECT_NE(ENGINE_LoadPartialBinary(1, paths), kResultBusy);
}

// A text refused while another is pulled leaves that one pulled, so that a start cuts it, and its
// pulls never tell an end that it did not reach.
TEST_F(Pulling, IsCutByAStartAfterAnotherTextWasRefused) {
  Pcm samples;
  ASSERT_EQ(ENGINE_InputText(LongText(3).c_str()), 0u);
  Pull(samples);
  EXPECT_EQ(ENGINE_InputText("Too soon."), kResultBusy);
  ASSERT_EQ(ENGINE_Initialize(), 0u);
  short block[80];
  EXPECT_EQ(ENGINE_Synthesize(block), kResultBadState);
}

TEST_F(Pulling, EndsWithTheFailureOfASentence) {
  // The front end passes this on as it is, and the port cannot parse it.
  ASSERT_EQ(ENGINE_InputText("<s type=\"&#1\"></s>"), 0u);
  short block[80];
  _eTypeResult result = kResultOk;
  while (result == kResultOk) result = ENGINE_Synthesize(block);
  EXPECT_EQ(result, kResultSentenceFailed);
}

TEST_F(Pulling, CanBeStoppedAndFinalisedWhileTheProducerWaits) {
  // 500 seconds of silence do not fit the tunnel.
  const char* const endless = "<speak>Wait <break time=\"500s\"/> for it.</speak>";
  Pcm samples;
  // The plus makes the lambda a plain function pointer, the type that Restart decays to, as the
  // list needs one type.
  for (const auto end : {+[] { ENGINE_Stop(); }, Restart}) {
    ASSERT_EQ(ENGINE_InputText(endless), 0u);
    Pull(samples);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    end();
    samples.clear();
    ASSERT_EQ(ENGINE_InputText("Yes."), 0u);
    while (Pull(samples)) {
    }
    EXPECT_GT(WithoutZeros(samples).size(), 1000u);
    // Under two seconds of samples shows that none of the long silence ran over into the new text.
    EXPECT_LT(samples.size(), 2 * PortVoice::kRate);
  }
}

}  // namespace
}  // namespace zuv::test
