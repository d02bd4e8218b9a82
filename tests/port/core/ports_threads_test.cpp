#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "port/core/port_root.h"
#include "port/database/tiny_unit_voice.h"
#include "zuv/port.h"

namespace zuv::test {
namespace {

TEST(Ports, SpeakSideBySideWhileTheirVoiceIsUnloaded) {
  const PortRoot voices;
  voices.Add("data/voices/tiny.kvx", "tiny");
  const auto alone = SpeakInside("p", "tiny").samples;
  ASSERT_FALSE(alone.empty());

  const std::jthread unloader([](std::stop_token stop) {
    while (!stop.stop_requested()) {
      unloadVoice(nullptr);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::vector<std::jthread> speakers;
  for (int i = 0; i < 4; ++i) {
    speakers.emplace_back([&] {
      for (int round = 0; round < 20; ++round) EXPECT_EQ(SpeakInside("p", "tiny").samples, alone);
    });
  }
}

// Each call on the service happens whole, before or after the other threads'. Two host threads
// start and end the service again and again, and each start lists the voices anew, while a third
// asks the list as fast as it can: each finds the one voice every time. Without the lock, a list
// that one thread lets go of while another takes it gives a wrong count, or worse.
TEST(Service, TakesTheCallsOfTwoHostThreadsOneAtATime) {
  constexpr int kRounds = 500;
  const PortRoot voices;
  voices.Add("data/voices/tiny.kvx", "tiny");
  std::atomic<bool> ended = false;
  const std::jthread asker([&ended] {
    while (!ended) {
      EXPECT_EQ(getNumberOfVoices(), 1);
      EXPECT_EQ(getVoiceSRate("tiny"), kTinyVoiceRate);
    }
  });
  {
    std::vector<std::jthread> hosts;
    for (int i = 0; i < 2; ++i) {
      hosts.emplace_back([&voices] {
        for (int round = 0; round < kRounds; ++round) {
          setRootPath(voices.root.path().c_str(), false);
          initialize(nullptr, nullptr);
          EXPECT_EQ(loadVoice("tiny", nullptr, false), -1);
          EXPECT_EQ(getNumberOfVoices(), 1);
          EXPECT_EQ(getVoiceSRate("tiny"), kTinyVoiceRate);
          unloadVoice("tiny");
          terminateService();
        }
      });
    }
  }
  ended = true;
}

TEST(Ports, StopWhenAnotherThreadAsks) {
  const PortRoot voices;
  voices.Add("data/voices/tiny.kvx", "tiny");
  void* const port = openPort("audio=custom samplerate=16000");
  AudioSink sink;
  PortAudioHost host = sink.host();
  portSetCustomAudioPlugin(port, nullptr, &host);
  sink.onData = [port] { std::thread(portStop, port).join(); };
  portSendXml(
      port, "<speak lang='en'><s><phoneme alias='m|a'/></s><s><mark name='late'/></s></speak>", 0);
  closePort(port);
  EXPECT_FALSE(sink.samples.empty());
  for (const auto& event : sink.events) EXPECT_NE(event.text, "late");
}

}  // namespace
}  // namespace zuv::test
