// A host's own use of the port engine on one thread, while another makes and ends engines with the
// unit-selection voice.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "bridge/host_service.h"
#include "support/audio_measures.h"
#include "zuv/port.h"

namespace zuv::test {
namespace {

constexpr int kEngineRounds = 10;

// Runs `host` on this thread until engines have come and gone kEngineRounds times on another, by
// both roads; the number of rounds on either side in which something was missing.
template <typename HostRound>
std::pair<int, int> RoundsMissing(const HostService& service, HostRound host) {
  std::atomic<bool> ended = false;
  int engineMissing = 0;
  std::thread engines([&] {
    for (int round = 0; round < kEngineRounds; ++round) {
      engineMissing += service.SpeakThroughTasks() == 0;
      engineMissing += HostService::SpeakThroughEngineCalls() == 0;
    }
    ended = true;
  });
  int hostMissing = 0;
  do {
    hostMissing += !host();
  } while (!ended);
  engines.join();
  return {hostMissing, engineMissing};
}

TEST(SharedServiceThreads, GivesTheHostEveryRequestWhole) {
  const HostService service;
  ASSERT_TRUE(service.Start());
  const Pcm alone = service.Speak();
  ASSERT_GT(Peak(alone), 1000);
  EXPECT_EQ(RoundsMissing(service, [&] { return service.Speak() == alone; }), std::pair(0, 0));
}

TEST(SharedServiceThreads, LetsTheHostStartAndEndItWhileEnginesStart) {
  const HostService service;
  const std::string root = service.root.path() + "/";
  const auto host = [&] {
    const bool whole = service.Start() && getRootPath() == root &&
                       getVoiceLanguage(service.voice.name.c_str()) && Peak(service.Speak()) > 1000;
    terminateService();
    return whole;
  };
  EXPECT_EQ(RoundsMissing(service, host), std::pair(0, 0));
}

}  // namespace
}  // namespace zuv::test
