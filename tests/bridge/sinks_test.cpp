/*
 * Feeds samples to the three ways by which speech reaches a host, and checks what comes out:
 * CallbackSink calls the host, PullStream is read in blocks, and TaskSink queues into a task's
 * tunnel. The samples are mostly ramps, in which a lost, repeated or misplaced one shows. Much of
 * the checking is about when held samples are let go and how a last block is filled up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "bridge/callback_sink.h"
#include "bridge/pull_stream.h"
#include "bridge/task_sink.h"

namespace zuv {
namespace {

using Pcm = std::vector<int16_t>;
using testing::ElementsAre;
using testing::FieldsAre;

// Starts at 1, so that a zero in a result can only be padding.
Pcm Ramp(size_t count) {
  Pcm samples(count);
  std::iota(samples.begin(), samples.end(), 1);
  return samples;
}

// Records each call as bytes, code and begin. The sink is built from the labels and the flag, so
// they must be declared before it.
struct Host {
  explicit Host(size_t maxSamples) : sink({Receive, this, maxSamples}, labels, stopped) {}

  static void Receive(const char* pcm, int bytes, int begin, int, const char*, _eTypeResult code,
                      void* user) {
    auto& host = *static_cast<Host*>(user);
    const auto* first = reinterpret_cast<const int16_t*>(pcm);
    host.samples.insert(host.samples.end(), first, first + bytes / 2);
    host.calls.emplace_back(bytes, code, begin);
  }

  CLabel labels;
  std::atomic<bool> stopped = false;
  CallbackSink sink;
  Pcm samples;
  std::vector<std::tuple<int, unsigned, int>> calls;
};

TEST(CallbackSink, CutsAudioToTheHostsBuffer) {
  Host host(4080);
  host.labels.DURATION_Add({7, nullptr, 1});
  const _T_Origin sentence{5, nullptr, 9};
  host.sink.OnSentenceBegin(sentence);
  host.sink.OnAudio(Ramp(10000));
  // The sentence's opening call and two full pieces; the other 1840 of the 10000 samples wait for
  // the sentence to end.
  EXPECT_EQ(host.calls.size(), 3u);
  host.sink.OnSentenceEnd(sentence);
  EXPECT_THAT(host.calls,
              ElementsAre(FieldsAre(0, 8, 5), FieldsAre(8160, 0, 7), FieldsAre(8160, 0, 7),
                          FieldsAre(3680, 0, 7), FieldsAre(0, 2, 5)));
}

TEST(CallbackSink, DropsNothingHoweverSmallTheBuffer) {
  const Pcm ramp = Ramp(9000);
  for (const size_t most : {1, 100, 2047, 2049}) {
    Host host(most);
    host.sink.OnAudio(std::span(ramp).first(30));
    host.sink.OnAudio(std::span(ramp).subspan(30, 5000));
    // No sentence end follows, so the ready-made audio itself must push out what is still held,
    // and in order.
    host.sink.OnReadyMade(std::span(ramp).subspan(5030), {});
    EXPECT_EQ(host.samples, ramp) << most;
    for (const auto& [bytes, code, begin] : host.calls) EXPECT_LE(bytes, 2 * int(most));
  }
}

TEST(CallbackSink, FollowsTheSpansThatANeuralVoiceReports) {
  Host host(3000);
  for (const uint32_t begin : {10, 20, 30}) host.labels.DURATION_Add({begin, nullptr, 1});
  for (const PortSymbolEvent symbol : {PortSymbolEvent{"a", 0, 4000}, {"b", 4000, 1000}}) {
    host.sink.OnEvent(kPortEventSymbol, &symbol);
  }
  std::vector<int> begins;
  for (int piece = 0; piece < 4; ++piece) {
    host.sink.OnAudio(Ramp(3000));
    begins.push_back(std::get<2>(host.calls.back()));
  }
  // The pieces start at samples 0, 3000, 6000 and 9000. The first two lie in "a", which ends at
  // 4000; the others start past the end of "b" and stay with its label, so 30 is not reached.
  EXPECT_THAT(begins, ElementsAre(10, 10, 20, 20));
}

TEST(PullStream, PadsTheLastBlockAndTellsWhoseAudioItIs) {
  const Pcm ramp = Ramp(1000);
  PullStream stream(100, [&](SpeechSink& sink) {
    sink.OnSentenceBegin({1, nullptr, 0});
    sink.OnAudio(std::span(ramp).first(160));
    sink.OnReadyMade(std::span(ramp).subspan(160), {2, nullptr, 0});
    return kResultSentenceFailed;
  });
  Pcm pulled, expected = ramp;
  while (!stream.drained()) {
    // Filled with -1, so that the zeros after the last sample must come from Read.
    pulled.resize(pulled.size() + 80, -1);
    stream.Read(std::span(pulled).last(80));
    EXPECT_EQ(stream.origin().begin, pulled.size() <= 160 ? 1u : 2u);
  }
  expected.resize(13 * 80);
  EXPECT_EQ(pulled, expected);
  EXPECT_EQ(stream.result(), kResultSentenceFailed);
}

class TaskAudio : public testing::Test {
 protected:
  TaskAudio() { tunnel.Prepare(1 << 20); }
  // Takes the samples out, so a second call gives only what was queued since.
  Pcm Queued() { return tunnel.Fetch(0).samples; }

  SAudioTunnel tunnel;
  std::atomic<bool> stopped = false;
};

TEST_F(TaskAudio, StartsWithExactlyTheLeadAndIsScaled) {
  // At most three samples are kept from before the first one above the threshold, and a shorter
  // lead gets zeros in front: {5} becomes 0, 0, 10 after the gain.
  const std::pair<Pcm, Pcm> cases[] = {{{1, 2, -3, 4, -5}, {-6, 8, -10}}, {{5}, {0, 0, 10}}};
  for (auto [quiet, expected] : cases) {
    TaskSink sink({.gain = 2, .leadKeep = 3, .threshold = 5}, {tunnel, nullptr, false}, stopped);
    sink.OnAudio(quiet);
    sink.OnAudio(Pcm{6, 0, 20000, -20000});
    sink.Flush();
    // Doubled, 20000 would be 40000, so it is held at 32766.
    expected.insert(expected.end(), {12, 0, 32766, -32766});
    expected.resize(960);
    EXPECT_EQ(Queued(), expected);
  }
}

TEST_F(TaskAudio, ComesInWholeBlocksThatEndWithTheSentence) {
  TaskSink sink({}, {tunnel, nullptr, false}, stopped);
  sink.OnAudio(Ramp(2000));
  EXPECT_EQ(Queued(), Ramp(1920));
  // The 80 samples left over from two blocks of 960 stay back at a word, and come out padded at
  // the sentence.
  sink.OnEvent(kPortEventWord, nullptr);
  EXPECT_TRUE(Queued().empty());
  sink.OnEvent(kPortEventSentence, nullptr);
  const Pcm last = Queued();
  ASSERT_EQ(last.size(), 960u);
  EXPECT_THAT(std::tuple(last[79], last[80]), FieldsAre(2000, 0));

  sink.OnAudio(Pcm(960 * 400, 1));
  sink.Flush();
  EXPECT_EQ(Queued(), Pcm(960 * 400, 1));
}

}  // namespace
}  // namespace zuv
