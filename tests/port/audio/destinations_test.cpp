/*
 * Sends tones, silence, sound files and events through a resampler in front of a custom
 * destination, and checks what reaches the host. Chain joins the parts and opens them on a sink
 * that records what it is given. The sink can refuse, or take less than offered, and its samples
 * are then compared with a known sequence or with those of a second chain.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>

#include "port/audio/audio_sink.h"
#include "port/audio/mark_writer.h"
#include "port/audio/resampler.h"
#include "port/audio/sinks.h"
#include "support/audio_measures.h"
#include "support/folders.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/common/files.h"

namespace zuv::port::AudioDestination {
namespace {

using Pcm = std::vector<int16_t>;
using testing::ElementsAre;

struct Chain {
  explicit Chain(unsigned rate) : out(44100, std::make_unique<TCustomAudioDestination>(rate), 10) {
    const PortAudioHost host = sink.host();
    out.open(&host);
  }

  std::string Sound(const char* name, const Pcm& samples) const {
    return folder.write(name, voicekit::ByteWriter().table(samples).data());
  }

  test::TempFolder folder;
  test::AudioSink sink;
  TSpeexResampler out;
};

Pcm Tone(double hz, unsigned rate, size_t count) {
  Pcm tone(count);
  for (size_t i = 0; i < count; ++i) {
    tone[i] = std::lround(10000 * std::sin(2 * std::numbers::pi * hz * i / rate));
  }
  return tone;
}

TEST(Resampler, KeepsPitchAndLength) {
  for (const auto& [from, to] : {std::pair{44100u, 16000u}, {16000u, 24000u}, {16000u, 16000u}}) {
    Chain chain(to);
    chain.out.silence(100);
    // Half a second of tone between 100 and 400 ms of silence makes one second, so the host gets
    // as many samples as its rate.
    chain.out.writeSamples(Tone(200, from, from / 2), from);
    chain.out.silence(400);
    EXPECT_NEAR(chain.sink.samples.size(), to, 2);
    EXPECT_NEAR(chain.out.getDuration(), 1, 0.001);
    // From 0.25 s for 0.1 s, inside the tone that lasts from 0.1 to 0.6 s.
    const auto middle = std::span(chain.sink.samples).subspan(to / 4, to / 10);
    EXPECT_NEAR(test::MeasurePitch(middle, to).hz, 200, 2);
  }
}

TEST(Resampler, SilenceSoundsAsIfItWereConverted) {
  const Pcm tone = Tone(300, 16000, 1000);
  Chain direct(24000), converted(24000);
  for (const unsigned milliseconds : {100, 5, 0, 50}) {
    direct.out.writeSamples(tone, 16000);
    direct.out.silence(milliseconds);
    converted.out.writeSamples(tone, 16000);
    // 16 zeros per millisecond at 16000 Hz, the same silence written as sound.
    converted.out.writeSamples(Pcm(16 * milliseconds), 16000);
  }
  EXPECT_EQ(direct.sink.samples, converted.sink.samples);
}

TEST(Resampler, LosesNothingToAHostThatTakesLittleAtATime) {
  Chain eager(16000), slow(16000);
  // What a short call leaves over has to be offered again, or the two sounds would differ.
  slow.sink.mostPerCall = 300;
  for (Chain* chain : {&eager, &slow}) {
    chain->out.writeSamples(Tone(300, 44100, 4410), 44100);
    chain->out.silence(30);
    chain->out.writeSamples(Tone(500, 44100, 4410), 44100);
    chain->out.close();
  }
  EXPECT_EQ(slow.sink.samples, eager.sink.samples);
}

TEST(CustomDestination, DropsWhatTheHostRefusesAndDistrustsItsCount) {
  Chain chain(44100);
  chain.sink.ready = false;
  EXPECT_EQ(chain.out.writeSamples(Pcm(441), 44100), 441u);
  EXPECT_EQ(chain.out.writeEvent({kPortEventSentence, nullptr, 0}), 0u);
  EXPECT_TRUE(chain.sink.samples.empty() && chain.sink.events.empty());

  // Claims far more bytes than the 882 it is offered; the duration still counts 441 / 44100 = 0.01
  // s.
  const PortAudioHost boastful{nullptr,
                               {[](void*, void*, unsigned, void*) { return ~0u; }, {}, {}}};
  chain.out.open(&boastful);
  EXPECT_EQ(chain.out.writeSamples(Pcm(441), 44100), 441u);
  EXPECT_FLOAT_EQ(chain.out.getDuration(), 0.01f);
}

TEST(Sounds, ArePlayedToTheirLastSampleAndNeverEndlessly) {
  Chain chain(44100);
  Pcm ramp(2500);
  std::iota(ramp.begin(), ramp.end(), 0);
  const std::string file = chain.Sound("ramp", ramp);
  // Four calls, three of 700 and one of 400; in a ramp a lost or repeated sample shows.
  chain.sink.mostPerCall = 700;
  chain.out.Play(file);
  EXPECT_EQ(chain.sink.samples, ramp);

  EXPECT_FALSE(chain.out.canPlay("/dev/zero"));
  // An endless file, and then a host that takes nothing: these calls still have to return.
  chain.out.Play("/dev/zero");
  chain.out.setBackground("/dev/zero", 1, false);
  chain.sink.mostPerCall = 0;
  chain.out.Play(file);
  EXPECT_EQ(chain.sink.samples, ramp);
}

TEST(Background, LoopsClampsAndSkipsNothing) {
  Chain chain(44100);
  const std::string file = chain.Sound("loop", {10000, -10000, 100});
  chain.out.setBackground(file, 0.5f, false);
  chain.sink.mostPerCall = 4;
  EXPECT_EQ(chain.out.writeSamples(Pcm{30000, -30000, 1, 0, 0, 0}, 44100), 4u);
  chain.out.setBackground(file, 1, false);
  chain.out.setVolume(2);
  chain.out.writeSamples(Pcm(2), 44100);
  // Half the loop is 5000, -5000, 50. 35000 is held to 32767 and -35000 to -32767, then 1 + 50 =
  // 51, and the loop starts over with 5000. The host took four of six, so the loop goes on at its
  // second value, even with the file set anew: -10000 * 2 and 100 * 2.
  EXPECT_THAT(chain.sink.samples, ElementsAre(32767, -32767, 51, 5000, -20000, 200));
}

TEST(Background, IsPlayedOutWhenPadded) {
  Chain chain(44100);
  chain.out.setBackground(chain.Sound("hum", Pcm(8820, 7)), 1, true);
  chain.out.silence(100);
  // The silence used 4410 of the 8820 samples; taking the padded background away plays the other
  // 4410.
  chain.out.setBackground({}, 0, false);
  EXPECT_EQ(chain.sink.samples, Pcm(8820, 7));
}

TEST(Marks, RecordTheEventsThatTheDestinationAccepts) {
  Chain chain(16000);
  const std::string path = chain.folder.path("marks.xml");
  {
    TMarkWritter marks(path);
    chain.out.addEventListener(&marks);
    const PortVisemeEvent viseme{21, 0, 2, 1.5f, 0.02f, "b"};
    for (const AudioEvent& event : {AudioEvent{kPortEventWord, "<R&D>", 1234},
                                    {kPortEventViseme, &viseme, 1500},
                                    {kPortEventRename, "x", 1},
                                    {kPortEventMark, nullptr, 1234567},
                                    {kPortEventSentence, nullptr, 0}}) {
      chain.out.writeEvent(event);
    }
    chain.out.removeEventListener(&marks);
    chain.out.writeEvent({kPortEventSentence, nullptr, 9});
  }
  // Milliseconds become seconds with six digits, 1234567 giving 1234.57. The rename, and the event
  // sent after the listener was removed, leave no line.
  EXPECT_EQ(voicekit::LoadText(path), R"(<?xml version="1.0" encoding="UTF-8"?>
<marks>
<w name="&lt;R&amp;D&gt;" time="1.234" />
<viseme id="21" start="1.5" duration="0.02" flags="0" time="1.5" phoneme="b" />
<mark name="" time="1234.57" />
<s time="0"/>
</marks>
)");
}

}  // namespace
}  // namespace zuv::port::AudioDestination
