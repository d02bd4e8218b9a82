#include <gtest/gtest.h>

#include "port/core/port_root.h"
#include "port/database/tiny_unit_voice.h"
#include "port/database/voice_list.h"
#include "support/audio_measures.h"
#include "zuv/port.h"

namespace zuv::test {
namespace {

TEST(Voices, AreListedOnlyUnderTheirOwnNames) {
  const PortRoot voices;
  voices.root.write("data/voices/short.kvx", "too short");
  voices.Add("data/voices/a.kvx", "anna");
  voices.Add("data/voices/anna.kvx.bak", "anna");
  voices.Add("data/voices/nameless.kvx", "");
  voices.Add("data/voices/new_BERT.kvx", "bert");
  ASSERT_EQ(getNumberOfVoices(), 1);
  EXPECT_STREQ(getVoiceName(0), "bert");
  EXPECT_STREQ(getVoiceLanguage("Bert"), "en-us");
  EXPECT_STREQ(getVoiceGender("bert"), "Female");
  EXPECT_EQ(getVoiceSRate("bert"), 16000u);
  EXPECT_EQ(getVoiceLanguage("anna"), nullptr);

  EXPECT_EQ(loadVoice("new_BERT", nullptr, false), -1);
  EXPECT_NE(getDiphoneDB(port::InstalledVoices()->front().id), nullptr);
  EXPECT_EQ(loadVoice("short", nullptr, false), 0);
  voices.root.write("data/voices/old.kvx", Bytes(300, 5));
  EXPECT_EQ(loadVoice("old", nullptr, false), -2);
  EXPECT_EQ(unloadVoice("new_BERT"), 0);
  EXPECT_EQ(unloadVoice("new_BERT"), -1);
}

TEST(Voices, AreChosenByMarkupParameterOrLanguage) {
  const PortRoot voices;
  const std::string outside = voices.Add("outside.kvx", "outside");
  voices.Add("data/voices/first.kvx", "first");
  voices.Add("data/voices/second.kvx", "second", "volume 50");
  const double full = Peak(SpeakInside("p", "first").samples);
  ASSERT_GT(full, 1000);

  // The second voice is told from the first by the volume that it brings along.
  const std::tuple<std::string, const char*, double> cases[] = {
      {"p", "second", 0.5},
      {"p", nullptr, 0},
      {"voice name='second'", "first", 0.5},
      {"voice kvx='first' name='second'", nullptr, 1},
      {"voice name='second' volume='100'", nullptr, 1},
      {"voice lang='en' variant='2'", nullptr, 0.5},
      {"voice lang='en' variant='9'", nullptr, 0.5},
      {"voice lang='en' variant='-4'", nullptr, 1},
      {"voice lang='de'", nullptr, 0},
      {"p", outside.c_str(), 1},
      {"voice name='" + outside + "'", "first", 0},
      {"voice kvx='../../outside'", nullptr, 0}};
  for (const auto& [opening, parameter, volume] : cases) {
    EXPECT_NEAR(Peak(SpeakInside(opening, parameter).samples) / full, volume, 0.01) << opening;
  }
}

// A sentence that has no voice is passed over, and the job says so when it has spoken the rest.
TEST(Voices, ThatAreMissingAreToldOfAfterTheRestIsSpoken) {
  const PortRoot voices;
  voices.Add("data/voices/tiny.kvx", "tiny");
  // The duration after the last job, and all that was heard.
  using Outcome = std::pair<int64_t, std::vector<int16_t>>;
  const auto speak = [](const std::vector<std::string>& jobs, const char* voiceName) {
    AudioSink sink;
    PortAudioHost host = sink.host();
    void* const port = openTtSPort(kPortAudioCustom, nullptr, kTinyVoiceRate, 0);
    portSetCustomAudioPlugin(port, nullptr, &host);
    if (voiceName) portSetParameter(port, "Voice-Name", voiceName);
    int64_t duration = 0;
    for (const std::string& sentences : jobs) {
      EXPECT_EQ(portSendXml(port, ("<speak>" + sentences + "</speak>").c_str(), 0), 0);
      duration = portGetAudioDuration(port);
    }
    closePort(port);
    return Outcome(duration, sink.samples);
  };
  const std::string words = "<phoneme alias='m|a|s'/>";
  const std::string named = "<voice name='tiny'><s>" + words + "</s></voice>";
  const std::string missing = "<voice name='nosuchvoice'><s>" + words + "</s></voice>";
  const Outcome alone = speak({named}, nullptr);
  ASSERT_GT(alone.first, 0);
  ASSERT_FALSE(alone.second.empty());

  constexpr int64_t kMissing = -kPortErrorNoVoice;
  const std::tuple<std::vector<std::string>, const char*, Outcome> cases[] = {
      {{"<s/>"}, nullptr, {0, {}}},
      {{"<s>" + words + "</s>"}, nullptr, {kMissing, {}}},
      {{"<s>" + words + "</s>"}, "nosuchvoice", {kMissing, {}}},
      {{missing}, "tiny", {kMissing, {}}},
      {{named + missing}, nullptr, {kMissing, alone.second}},
      {{missing, named}, nullptr, alone}};
  for (const auto& [jobs, voiceName, outcome] : cases) {
    EXPECT_EQ(speak(jobs, voiceName), outcome) << jobs.back() << " " << jobs.size();
  }
}

// A job that the host stops once a sentence has been passed over says so too.
TEST(Voices, ThatAreMissingAreToldOfWhenTheJobIsStopped) {
  const PortRoot voices;
  voices.Add("data/voices/tiny.kvx", "tiny");
  AudioSink sink;
  PortAudioHost host = sink.host();
  void* const port = openTtSPort(kPortAudioCustom, nullptr, kTinyVoiceRate, 0);
  portSetCustomAudioPlugin(port, nullptr, &host);
  portSetParameter(port, "Voice-Name", "tiny");
  const std::string sentence = "<s><phoneme alias='m|a|s'/></s>";
  const std::string xml = "<speak><voice name='nosuchvoice'>" + sentence + "</voice>" + sentence +
                          sentence + "</speak>";
  ASSERT_EQ(portSendContent(port, xml.c_str(), 0, kPortJobXml | kPortJobComplete), 0);
  while (sink.samples.empty()) ASSERT_EQ(portProcessDone(port), 0);
  EXPECT_EQ(portGetAudioDuration(port), -kPortErrorNoVoice);
  closePort(port);
}

}  // namespace
}  // namespace zuv::test
