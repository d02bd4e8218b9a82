/*
 * Four threads tag the same sentence 100 times through one const tagger, and each result must
 * equal the one made before they started.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "sample_tagger.h"

namespace zuv::metagger {
namespace {

TEST(Tagging, ThreadsShareOneTagger) {
  MeTagger tagger;
  tagger.loadModelFromBuffer(test::SampleTaggerImage());
  tagger.showTokenNo(true);
  tagger.showProbs(true);
  const auto tag = [&shared = std::as_const(tagger)] {
    std::istringstream in("<s> We can book the Wonderful play . </s>");
    std::ostringstream out;
    shared.tagStream(in, out);
    return out.str();
  };

  const std::string expected = tag();
  // Declared after the lambda and the expected text, so the threads are joined before those are
  // destroyed.
  std::vector<std::jthread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int round = 0; round < 100; ++round) ASSERT_EQ(tag(), expected);
    });
  }
}

}  // namespace
}  // namespace zuv::metagger
