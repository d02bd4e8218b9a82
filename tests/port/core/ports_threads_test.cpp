#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "port/core/port_root.h"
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
