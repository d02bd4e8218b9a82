/*
 * Checks that ports speaking on two threads with one shared voice give the same samples as ports
 * that spoke alone before.
 */
#include <gtest/gtest.h>

#include <thread>

#include "port/core/port_root.h"
#include "port/neural/neural_port.h"
#include "zuv/port.h"

namespace zuv::test {
namespace {

TEST(NeuralSpeakers, DoNotDisturbEachOther) {
  const PortRoot folder;
  folder.root.write("data/voices/deep.kvx",
                    NeuralDatabase("deep", voicekit::nn::WriteModelStream(EvenVoiceOfTwo())));
  initialize(nullptr, nullptr);
  ASSERT_NE(loadVoice("deep", nullptr, false), 0);
  const std::vector<int16_t> alone[] = {NeuralPort("deep").Say("speaker='s0'"),
                                        NeuralPort("deep").Say("speaker='s1'")};
  // If the two speakers sounded alike, a mix-up between the threads would go unnoticed.
  ASSERT_NE(alone[0], alone[1]);

  std::vector<std::jthread> threads;
  for (const int speaker : {0, 1}) {
    threads.emplace_back([&alone, speaker] {
      NeuralPort byIndex("deep"), byMarkup("deep");
      portSetIntParameter(byIndex.handle, ZUV_PORT_SPEAKER_INDEX, speaker);
      for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(byIndex.Say(), alone[speaker]);
        EXPECT_EQ(byMarkup.Say("speaker='" + std::to_string(speaker) + "'"), alone[speaker]);
        // This changes the voice's speaker while the other thread may be speaking; the port's own
        // index and the markup must still win in the next round.
        setSpeakerIndex("deep", 1 - speaker);
      }
    });
  }
}

}  // namespace
}  // namespace zuv::test
