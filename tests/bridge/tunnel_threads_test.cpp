/*
 * A producer thread and the test's own thread share one small tunnel, to check that samples arrive
 * whole and in order, and that Abandon makes Append fail.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "bridge/audio_tunnel.h"

namespace zuv {
namespace {

TEST(AudioTunnel, CarriesMoreThanItHoldsToAConsumerThatWantsMoreThanItHolds) {
  std::vector<int16_t> sent(20000), received;
  // Values run from 0 to 19999, within int16_t and all different, so a lost or swapped sample
  // shows.
  std::iota(sent.begin(), sent.end(), 0);
  SAudioTunnel tunnel;
  tunnel.Prepare(1921);
  const std::jthread producer([&] {
    EXPECT_TRUE(tunnel.Append(sent));
    tunnel.Finish();
  });
  for (bool last = false; !last;) {
    const auto delivery = tunnel.Fetch(4096);
    EXPECT_LE(delivery.samples.size(), 960u);
    received.insert(received.end(), delivery.samples.begin(), delivery.samples.end());
    last = delivery.last;
  }
  EXPECT_EQ(received, sent);
}

TEST(AudioTunnel, ReleasesAProducerThatNobodyListensTo) {
  SAudioTunnel tunnel;
  tunnel.Prepare(100);
  const std::jthread producer([&] { EXPECT_FALSE(tunnel.Append(std::vector<int16_t>(1000))); });
  tunnel.Fetch();
  // Comes before the jthread joins at scope end, which would hang on a producer still waiting in
  // Append.
  tunnel.Abandon();
}

}  // namespace
}  // namespace zuv
