// Converting rates when memory runs out, the converter's own included.
#include <gtest/gtest.h>

#include <new>

#include "port/audio/audio_sink.h"
#include "port/audio/resampler.h"
#include "port/audio/sinks.h"
#include "refused_allocations/refused_allocations.h"

namespace zuv::port::AudioDestination {
namespace {

using Pcm = std::vector<int16_t>;

constexpr unsigned kOutputRate = 24000;
constexpr int kQuality = 10;

// A resampler in front of a host whose buffer never needs to grow.
struct Chain {
  Chain() : out(44100, std::make_unique<TCustomAudioDestination>(kOutputRate), kQuality) {
    sink.samples.reserve(kOutputRate);
    out.open(&host);
  }

  // Blocks at two rates, which the converter is set up for and then set to, and the end.
  void Write() {
    const Pcm block(1600, 1000);
    out.writeSamples(block, 16000);
    out.writeSamples(block, 22050);
    out.close();
  }

  test::AudioSink sink;
  const PortAudioHost host = sink.host();
  TSpeexResampler out;
};

TEST(ResamplerAllocations, AConverterWithoutMemoryFailsTheWriteAndTheNextConvertsWhole) {
  Chain reference;
  reference.Write();
  const Pcm whole = reference.sink.samples;
  ASSERT_FALSE(whole.empty());

  Chain counted;
  const test::Allocations blocks = test::BlocksOf([&] { counted.Write(); });
  ASSERT_FALSE(blocks.cBlocks.empty());  // the converter's
  size_t failures = 0;
  for (size_t refused = 1; refused <= blocks.count; ++refused) {
    Chain chain;
    try {
      test::WithBlockRefused(refused, [&] { chain.Write(); });
      EXPECT_EQ(chain.sink.samples, whole) << refused;
      continue;
    } catch (const std::bad_alloc&) {
      ++failures;
    }
    chain.out.close();
    chain.sink.samples.clear();
    chain.out.open(&chain.host);
    chain.Write();
    EXPECT_EQ(chain.sink.samples, whole) << refused;
  }
  EXPECT_GE(failures, blocks.cBlocks.size());
}

}  // namespace
}  // namespace zuv::port::AudioDestination
