// Phoneme markup through portSendXml, measured at the plug-in.
#include <gmock/gmock.h>

#include <random>

#include "port/modules/served_voice.h"
#include "support/audio_measures.h"
#include "support/recogniser.h"
#include "utilities/ascii.h"
#include "utilities/files.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;

std::string With(const std::string& attributes, const std::string& content) {
  return "<s " + attributes + ">" + content + "</s>";
}

double Seconds(size_t samples) { return static_cast<double>(samples) / kTinyVoiceRate; }

// From the first audible sample to the last.
Samples Sounding(const AudioSink& sink) {
  // The result is a view into the sink, which has to outlive it. Only the ends are trimmed:
  // silence between two sounds stays in the length, which the pause test relies on. A sink without
  // a sample of 50 or louder gives an empty view.
  Samples rest = sink.samples;
  while (!rest.empty() && std::abs(rest.front()) < 50) rest = rest.subspan(1);
  while (!rest.empty() && std::abs(rest.back()) < 50) rest = rest.first(rest.size() - 1);
  return rest;
}

TEST(Speech, IsUnderstoodAtAnyRateAndPitch) {
  const ServedVoice voice(ReadFile(VoiceRoot() + "/en_US_l01/en_US_l01.kvx").value());
  const std::string words =
      Phones("dh|ax ch|ih|l.d|r|ax|n w|ao|k|t hh|ow|m f|r|ah|m s|k|uw|l ih|n dh|ax m|ao|r.n|ih|ng");
  std::vector<Recording> recordings;
  for (const char* prosody : {"", "rate='80' pitch='30'", "rate='130' volume='soft'"}) {
    recordings.push_back({voice.Speak(With(prosody, words)).samples});
  }
  const std::vector<std::string> spoken(recordings.size(),
                                        "the children walked home from school in the morning");
  const auto heard = Recognise(recordings);
  EXPECT_LT(WordErrorRate(spoken, heard), 0.25) << Join(heard, "\n");
  const auto pitch = [&](size_t i) {
    return MedianPitch(recordings[i].samples, kTinyVoiceRate).hz;
  };
  // pitch='30' is a rise of 30 per cent, so the ratio to the plain recording is 1.3 whatever the
  // voice's own pitch.
  EXPECT_NEAR(pitch(1) / pitch(0), 1.3, 0.1);
}

TEST(Speech, FollowsRatePitchAndVolume) {
  const ServedVoice voice;
  const std::string word = Phones("mamama");
  const AudioSink plain = voice.Speak(word);
  // Loudness is the ratio of the peak to that of the plain word. Six phones of 100 ms give 0.6 s;
  // rate='50' halves the speed, to 1.2 s. Pitch is a change in per cent: 100 doubles 100 Hz to
  // 200, and -25 leaves 75. A tenfold volume is cut off at 32767, so its ratio has to come from
  // the plain peak.
  const struct {
    const char* prosody;
    double seconds, hz, loudness;
  } kCases[] = {{"", 0.6, 100, 1},
                {"rate='50'", 1.2, 100, 1},
                {"rate='x-fast'", 0.36, 100, 1},  // whole periods are dropped: 3 of 5 stay
                {"pitch='100'", 0.6, 200, 1},
                {"pitch='-25'", 0.64, 75, 1},
                {"volume='50'", 0.6, 100, 0.5},
                {"volume='1000'", 0.6, 100, 32767.0 / Peak(plain.samples)}};
  for (const auto& [prosody, seconds, hz, loudness] : kCases) {
    const AudioSink sink = voice.Speak(With(prosody, word));
    EXPECT_NEAR(Seconds(Sounding(sink).size()), seconds, 0.06 * seconds) << prosody;
    EXPECT_NEAR(MedianPitch(Sounding(sink), kTinyVoiceRate).hz, hz, 2) << prosody;
    EXPECT_NEAR(1.0 * Peak(sink.samples) / Peak(plain.samples), loudness, 0.02) << prosody;
  }
  // A volume below zero means silence; it does not turn the wave upside down.
  EXPECT_EQ(Peak(voice.Speak(With("volume='-5'", word)).samples), 0);

  const AudioSink loud = voice.Speak(With("volume='1000'", word));
  ASSERT_EQ(loud.samples.size(), plain.samples.size());
  // A sample that overflowed would change its sign: 4000 times ten is 40000, which wraps to -25536
  // in 16 bits and makes the product negative. Clipping keeps the sign.
  for (size_t i = 0; i < loud.samples.size(); ++i) {
    ASSERT_GE(loud.samples[i] * plain.samples[i], 0) << "wrapped at " << i;
  }
}

TEST(Speech, FollowsAContour) {
  const AudioSink sink = ServedVoice().Speak(
      With("",
           "<ph name='_' sil='1'/><ph name='a' duration='1' contour='(0%,100) (100%,200)'/>"
           "<ph name='_' sil='1'/>"));
  const Samples vowel = Sounding(sink);
  EXPECT_NEAR(Seconds(vowel.size()), 1, 0.03);
  for (const double time : {0.2, 0.8}) {
    // A frame of 40 ms centred on the time. The contour is a straight line, so the pitch due is
    // the one in the middle: 120 Hz at 0.2 s and 180 Hz at 0.8 s.
    const Samples frame = vowel.subspan((time - 0.02) * kTinyVoiceRate, 0.04 * kTinyVoiceRate);
    EXPECT_NEAR(MeasurePitch(frame, kTinyVoiceRate).hz, 100 + 100 * time, 4);
  }
}

TEST(Speech, PausesAsLongAsAsked) {
  const ServedVoice voice;
  const auto length = [&](const std::string& pause) {
    const std::string element = "<break " + pause + "/>";
    return Seconds(Sounding(voice.Speak(Phones("ma") + element + Phones("am"))).size());
  };
  // The same phones without a pause are the zero to measure from. A bare break then adds 0.2 s, a
  // time above one second is held to 1 s, and a negative one adds nothing.
  const double none = length("strength='none'");
  const std::pair<const char*, double> cases[] = {{"", 0.2},
                                                  {"time='500ms'", 0.5},
                                                  {"time='1.5s'", 1},
                                                  {"time='-2s'", 0},
                                                  {"strength='x-strong'", 0.5}};
  for (const auto& [pause, seconds] : cases) {
    EXPECT_NEAR(length(pause) - none, seconds, 0.015) << pause;
  }
}

TEST(Speech, TimesItsEvents) {
  const AudioSink sink =
      ServedVoice().Speak("<div text='one'>" + Phones("ma") + "</div><mark name='here'/>" +
                          "<div text='two'>" + Phones("sa") + "</div>");
  // Speech starts at once, each phone takes 100 ms, and 400 ms of silence end the sentence.
  const auto event = [](unsigned type, const char* text, long time) {
    return testing::FieldsAre(type, text,
                              testing::AllOf(testing::Gt(time - 25), testing::Lt(time + 25)));
  };
  // The mark and the second word are both due after two phones, at 200 ms, and must come in the
  // order of the document. Four phones and the closing silence put the end at 800.
  EXPECT_THAT(sink.events,
              ElementsAre(event(kPortEventWord, "one", 0), event(kPortEventMark, "here", 200),
                          event(kPortEventWord, "two", 200), event(kPortEventSentence, "", 800)));
}

TEST(Speech, ShowsEachPhonesVisemeAndTheNext) {
  std::vector<std::string> visemes;
  const AudioSink sink = ServedVoice().Speak(With("visemes='1'", Phones("mi1sa")));
  for (const auto& event : sink.events) {
    if (event.type == kPortEventViseme) visemes.push_back(event.text);
  }
  // Four phones and the closing silence make five events. The second number of each returns as the
  // first of the next, and the silence is followed by 0.
  EXPECT_THAT(visemes, ElementsAre("21 6", "6 15", "15 2", "2 0", "0 0"));
}

TEST(Speech, PlaysStoredSoundsOrTheirText) {
  const ServedVoice voice;
  const auto play = [&](const std::string& attributes) {
    return voice.Speak("<audio " + attributes + ">" + Phones("ma") + "</audio>").samples;
  };
  // A sound that is found replaces the content of its element: its own samples come out and no
  // phones. With an unknown name the content is spoken as if it stood alone.
  EXPECT_EQ(play("src='ding'"), std::vector<int16_t>(3000, 1000));
  EXPECT_EQ(play("src='ding' alt='1'"), std::vector<int16_t>(100, 2000));
  EXPECT_EQ(play("src='missing'"), voice.Speak(Phones("ma")).samples);
}

TEST(Speech, IsTheSameInEveryStoredForm) {
  const voicekit::UnitVoice tiny = TinyUnitVoice(4);
  const std::string content = With("wExternal='1' rate='80' pitch='10'",
                                   Phones("masi1, za") + "<audio src='ding'/>" + Phones("ami1?"));
  const auto speak = [&](const voicekit::KvxLayout& layout) {
    return ServedVoice(voicekit::WriteKvx(tiny, layout)).Speak(content).samples;
  };
  const auto plain = speak({});
  // Without this check, silence from every form would pass as agreement.
  ASSERT_GT(Rms(plain), 500);
  EXPECT_EQ(speak({.packedUnits = true}), plain);
  EXPECT_EQ(speak({.packedPitchMarks = true}), plain);
  EXPECT_EQ(speak({.maskKey = "odd key"}), plain);
  EXPECT_EQ(speak({true, true, "eight by"}), plain);
}

TEST(Speech, LeavesOutWhatCannotBePlayed) {
  const ServedVoice voice;
  const auto vowel = [&](const std::string& attributes) {
    return voice.Speak(With("", "<ph name='m'/><ph name='a' " + attributes + "/><ph name='m'/>"));
  };
  const auto plain = vowel("").samples;
  // Each case asks for a pitch or a length that cannot be played. The vowel must then sound as if
  // it had no attributes, so even the good contour beside a duration of 1e9 changes nothing.
  for (const char* contour :
       {"contour='(0,0)'", "contour='(0,100) (1,-100)'", "contour='(0,nan)'", "contour='(0,1e9)'",
        "contour='(0,1e-30)'", "contour='(0,100)' duration='1e9'",
        "contour='(0,1)' duration='9000'"}) {
    EXPECT_TRUE(vowel(contour).samples == plain) << contour;
  }
  EXPECT_LT(voice.Speak(With("rate='500'", Phones("ma"))).samples.size(), plain.size());
}

TEST(Speech, GoesOnPastADamagedUnit) {
  using voicekit::VoiceUnit;
  void (*const damages[])(VoiceUnit&) = {
      [](VoiceUnit& unit) { unit.record.storage = 9; },
      [](VoiceUnit& unit) { unit.marks.clear(); },
      [](VoiceUnit& unit) { unit.marks.resize(2), unit.record.midIndex = 1; },
      [](VoiceUnit& unit) { std::ranges::reverse(unit.marks); },
      [](VoiceUnit& unit) { std::ranges::fill(unit.marks, unit.marks[0]); },
      [](VoiceUnit& unit) { unit.marks.back().position += 100'000; }};
  for (const auto damage : damages) {
    voicekit::UnitVoice voice = TinyUnitVoice(1);
    for (VoiceUnit& unit : voice.units) {
      if (unit.left == kTinyA && unit.right == kTinySilence) damage(unit);
    }
    // The last unit is the damaged one; all of the 0.3 s before it must come out.
    const AudioSink sink = ServedVoice(voice).Speak(With("rate='50'", Phones("ma")));
    // Two phones at half speed take 0.4 s, and the damaged unit holds the second half of the a,
    // 0.1 s. The upper bound catches a displaced mark that stretches the sentence.
    EXPECT_GT(Seconds(Sounding(sink).size()), 0.29);
    EXPECT_LT(Seconds(sink.samples.size()), 10);
  }
}

TEST(Speech, SurvivesRandomDamageToTheTables) {
  std::minstd_rand random(1);
  for (const bool packed : {false, true}) {
    const Bytes sound = voicekit::WriteKvx(TinyUnitVoice(1), {packed, packed});
    const port::TBinVoiceHeader header = port::ReadVoiceHeader(sound).value();
    for (int round = 0; round < 40; ++round) {
      Bytes file = sound;
      // The damage falls between the diphone table and filesBase, so the header and what lies from
      // filesBase on stay whole. The fixed seed repeats the same damage in each run.
      const size_t first = header.diphonesOffset;
      for (int i = 0; i < 200; ++i) file[first + random() % (header.filesBase - first)] = random();
      const AudioSink sink = ServedVoice(file).Speak(With("rate='60'", Phones("masi1amsa")));
      // Two outcomes are accepted: a voice that does not become ready, or a sentence with the
      // single event of its end, since no word, mark or viseme is asked for.
      ASSERT_TRUE(!sink.ready || sink.events.size() == 1);
    }
  }
}

}  // namespace
}  // namespace zuv::test
