// The bridge as a host meets it, with the unit-selection demo voice.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "bridge/kept_engine.h"
#include "bridge/port_voice.h"
#include "support/audio_measures.h"
#include "support/folders.h"
#include "support/recogniser.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/common/files.h"
#include "zuv/engine.h"
#include "zuv/engine_interface.h"
#include "zuv/port.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Bridge : public testing::Test {
 protected:
  ~Bridge() override {
    ENGINE_Finalize();
    ENGINE_SetAudioCallback(nullptr, nullptr);
  }

  static unsigned Start(const std::string& root = VoiceRoot()) {
    ENGINE_Finalize();
    const unsigned selected = ENGINE_SetVoice(0, root.c_str(), 0, "en", "US", "l", 1);
    return selected ? selected : ENGINE_Initialize();
  }

  unsigned Say(const char* text) {
    heard.clear();
    codes.clear();
    ENGINE_SetAudioCallback(Receive, this);
    return ENGINE_InputText(text);
  }

  static void Receive(const char* pcm, int bytes, int, int, const char*, _eTypeResult code,
                      void* user) {
    auto& test = *static_cast<Bridge*>(user);
    const auto* first = reinterpret_cast<const int16_t*>(pcm);
    test.heard.insert(test.heard.end(), first, first + bytes / 2);
    if (test.codes.empty() || test.codes.back() != code) test.codes.push_back(code);
    if (bytes > 0) test.onAudio();
  }

  const EngineKept kept;
  const PortVoice voice;
  Pcm heard;
  std::vector<unsigned> codes;  // without repeats
  std::function<void()> onAudio = [] {};
};

TEST_F(Bridge, IsUnderstood) {
  const std::vector<std::string> texts = {
      "The children are playing in the garden behind the house.",
      "We will meet at the station, and then we can have dinner together.",
      "She bought three books last week. They were all about history.",
      "Do you know what time the office opens in the morning?"};
  ASSERT_EQ(Start(), 0u);
  std::vector<Recording> recordings;
  for (const std::string& text : texts) {
    EXPECT_EQ(Say(text.c_str()), 0u);
    EXPECT_GT(MedianPitch(heard, voice.kRate).periodicity, 0.6);
    recordings.push_back({heard, voice.kRate});
  }
  const auto words = Recognise(recordings);
  EXPECT_LT(WordErrorRate(texts, words), 0.25) << testing::PrintToString(words);
}

TEST_F(Bridge, AnnouncesEachSentenceAndPausesForEllipses) {
  ASSERT_EQ(Start(), 0u);
  EXPECT_EQ(Say("One. Two."), 0u);
  EXPECT_THAT(codes, ElementsAre(8, 0, 2, 8, 0, 2, 1));
  EXPECT_EQ(Say(" …。"), 0u);
  EXPECT_EQ(heard, Pcm(24000));
  std::string stops;
  for (int i = 0; i < 1000; ++i) stops += "。";
  EXPECT_EQ(Say(stops.c_str()), 0u);
  EXPECT_EQ(heard, Pcm(10 * voice.kRate));
}

// Both kinds of voice refuse an empty text with one code, on each road, before the host hears
// anything; and the text before it, not pulled yet, is not spoken after it.
TEST_F(Bridge, RefusesAnEmptyTextAsAParametricVoiceDoes) {
  for (const auto& [kind, speaker] : {std::pair("f", 0), std::pair("l", 1)}) {
    ENGINE_Finalize();
    ASSERT_EQ(ENGINE_SetVoice(0, VoiceRoot().c_str(), 0, "en", "US", kind, speaker), 0u);
    ASSERT_EQ(ENGINE_Initialize(), 0u);
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
      EXPECT_EQ(Say(text), kResultEmptyText) << kind;
      EXPECT_THAT(codes, IsEmpty()) << kind;
      ENGINE_SetAudioCallback(nullptr, nullptr);
      EXPECT_EQ(ENGINE_InputText(text), kResultEmptyText) << kind;
      EXPECT_EQ(ZUVInputText(text), kResultEmptyText) << kind;
    }
  }

  ASSERT_EQ(ENGINE_InputText("One."), kResultOk);
  EXPECT_EQ(ENGINE_InputText(""), kResultEmptyText);
  Pcm pulled;
  short block[80];
  _eTypeResult result = kResultOk;
  for (int pulls = 0; pulls < 1000 && (result = ENGINE_Synthesize(block)) == kResultOk; ++pulls) {
    pulled.insert(pulled.end(), std::begin(block), std::end(block));
  }
  EXPECT_EQ(result, kResultEndOfText);
  EXPECT_EQ(Peak(pulled), 0);
}

// A host that pulls, from the demo voices of both kinds, and the origin of its last pull.
class Pulling : public testing::Test {
 protected:
  static constexpr std::pair<const char*, int> kVoices[] = {{"f", 0}, {"l", 1}};
  ~Pulling() override { ENGINE_Finalize(); }

  static unsigned Start(const char* kind, int speaker) {
    ENGINE_Finalize();
    const unsigned selected = ENGINE_SetVoice(0, VoiceRoot().c_str(), 0, "en", "US", kind, speaker);
    return selected ? selected : ENGINE_Initialize();
  }

  unsigned Pull() {
    int count = 0;
    return ENGINE_Synthesize_1(&count, &origin, block, std::size(block));
  }

  static bool Speaking(unsigned result) {
    return result == kResultOk || result == kResultEndOfLabel || result == kResultEndOfSentence;
  }

  // Pulls until the text ends, or fails; `stopped` stops it a little way in.
  unsigned PullToTheEnd(bool stopped) {
    unsigned result = kResultOk;
    for (int pulls = 0; pulls < 1000 && Speaking(result); ++pulls) {
      if (stopped && pulls == 20) ENGINE_Stop();
      result = Pull();
    }
    return result;
  }

  short block[80];
  const _T_Origin* origin = nullptr;
};

// A host may free its text once it has handed over the next. If that one is refused, there is no
// text left for a pull to point into, on either kind of voice, whether the text before was pulled
// to its end or stopped.
TEST_F(Pulling, PointsIntoNoFreedTextAfterARefusedOne) {
  for (const auto& [kind, speaker] : kVoices) {
    ASSERT_EQ(Start(kind, speaker), 0u);
    for (const bool stopped : {false, true}) {
      for (const char* refused : {static_cast<const char*>(nullptr), ""}) {
        const std::string trace = std::string(kind) + (stopped ? ", stopped" : ", pulled") +
                                  (refused ? ", empty" : ", null");
        auto earlier = std::make_unique<std::string>("Yes. No.");
        ASSERT_EQ(ENGINE_InputText(earlier->c_str()), kResultOk) << trace;
        ASSERT_EQ(PullToTheEnd(stopped), kResultEndOfText) << trace;
        earlier.reset();

        EXPECT_EQ(ENGINE_InputText(refused), kResultEmptyText) << trace;
        unsigned result = kResultOk;
        for (int pulls = 0; pulls < 1000 && Speaking(result); ++pulls) {
          result = Pull();
          EXPECT_TRUE(!origin || !origin->text) << trace << ", pull " << pulls;
        }
        EXPECT_EQ(result, kResultEndOfText) << trace;
      }
    }
  }
}

// Past the end of a text, or after a stop, a pull gives the origin of where the text ended once
// more, which points into that text, until ENGINE_Finalize: the host keeps its text alive so long,
// or until the next ENGINE_InputText, or reads no more origins.
TEST_F(Pulling, GivesTheOriginOfTheEndAgainPastTheEnd) {
  const auto same = [](const _T_Origin& a, const _T_Origin& b) {
    return a.begin == b.begin && a.text == b.text && a.length == b.length;
  };
  for (const auto& [kind, speaker] : kVoices) {
    ASSERT_EQ(Start(kind, speaker), 0u);
    for (const bool stopped : {false, true}) {
      const std::string trace = std::string(kind) + (stopped ? ", stopped" : ", pulled");
      const std::string text = "Yes. No.";
      ASSERT_EQ(ENGINE_InputText(text.c_str()), kResultOk) << trace;
      ASSERT_EQ(PullToTheEnd(stopped), kResultEndOfText) << trace;
      ASSERT_TRUE(origin && origin->text) << trace;
      const _T_Origin end = *origin;
      EXPECT_GE(end.text, text.c_str()) << trace;
      EXPECT_LE(end.text + end.length, text.c_str() + text.size()) << trace;
      for (int pulls = 0; pulls < 4; ++pulls) {
        Pull();
        ASSERT_TRUE(origin) << trace;
        EXPECT_TRUE(!origin->text || same(*origin, end)) << trace << ", pull " << pulls;
      }
    }
    EXPECT_EQ(ENGINE_Finalize(), 0u);
    origin = nullptr;
    Pull();
    EXPECT_TRUE(!origin || !origin->text) << kind;
  }
}

// A sentence that fails for any reason but memory is passed over, and the text still ends.
TEST_F(Bridge, TellsOfASentenceThatThePortCannotReadAfterTheEnd) {
  ASSERT_EQ(Start(), 0u);
  // The front end passes this on as it is, and the port cannot parse it.
  EXPECT_EQ(Say("<s type=\"&#1\"></s>"), kResultSentenceFailed);
  EXPECT_THAT(codes, ElementsAre(8, 2, 1));
  EXPECT_EQ(Say("One."), 0u);
  EXPECT_THAT(codes, ElementsAre(8, 0, 2, 1));
}

// An error that ends a text is told in place of its end, to the callback and to a host that pulls,
// whether it comes in the first sentence or a later one.
TEST_F(Bridge, TellsAnErrorThatEndsATextInPlaceOfItsEnd) {
  ASSERT_EQ(Start(), 0u);
  const std::pair<const char*, std::vector<unsigned>> cases[] = {
      {"One. \xff\xfe two.", {kResultInvalidUtf8}},
      {"One. Two. \xff\xfe three.", {8, 0, 2, kResultInvalidUtf8}}};
  for (const auto& [text, told] : cases) {
    EXPECT_EQ(Say(text), kResultInvalidUtf8) << text;
    EXPECT_EQ(codes, told) << text;

    ENGINE_SetAudioCallback(nullptr, nullptr);
    ASSERT_EQ(ENGINE_InputText(text), kResultOk);
    short block[80];
    unsigned result = kResultOk;
    for (int pulls = 0; pulls < 1000 && result == kResultOk; ++pulls) {
      result = ENGINE_Synthesize(block);
    }
    EXPECT_EQ(result, kResultInvalidUtf8) << text;
    EXPECT_EQ(ENGINE_Synthesize(block), kResultInvalidUtf8) << text;
  }
  EXPECT_EQ(Say("One."), 0u);
  EXPECT_THAT(codes, ElementsAre(8, 0, 2, 1));
}

// The voice's own XML, which goes to the port before each text, fails the text only for memory.
TEST_F(Bridge, PassesOverItsOwnXmlIfThePortCannotReadIt) {
  ASSERT_EQ(Start(), 0u);
  ASSERT_EQ(Say("One."), 0u);
  const Pcm plain = heard;
  const TempFolder root;
  PortVoice unreadable = voice;
  unreadable.config.properties["_DB_exclude"] = "<s type=\"&#1\"></s>";
  unreadable.Install(root.path("UC_en_US_l01"));
  ASSERT_EQ(Start(root.path()), 0u);
  EXPECT_EQ(Say("One."), 0u);
  EXPECT_THAT(codes, ElementsAre(8, 0, 2, 1));
  EXPECT_EQ(heard, plain);
}

TEST_F(Bridge, StopsFromItsCallbackAndSpeaksAgain) {
  ASSERT_EQ(Start(), 0u);
  onAudio = [] {
    EXPECT_EQ(ENGINE_InputText("No."), kResultBusy);
    ENGINE_Stop();
  };
  EXPECT_EQ(Say("One. Two."), kResultStopped);
  EXPECT_THAT(codes, ElementsAre(8, 0));
  onAudio = [] {};
  EXPECT_EQ(Say("One."), 0u);
  EXPECT_THAT(codes, ElementsAre(8, 0, 2, 1));
}

TEST_F(Bridge, StartsFromEveryFolderLayout) {
  const std::string database = voice.name + ".kvx";
  const std::array<std::string, 4> layouts[] = {
      {"vdata_en_US_l01/", "en_US_l01.cfg", "en_US_l01.lng", "en_US_l01.kvx"},
      {"UC_en_US_l01/belib/", "cfg", "lng", "data/voices/" + database},
      {"UC_en_US_l01/", "cfg", "lng", database},
      {"zuv_en_US_l01.am/belib/", "cfg", "lng", "data/voices/" + database},
      {"zuv_en_US_l01.am/", "cfg", "lng", database},
      {"en_US_l01/belib/", "cfg", "lng", "data/voices/" + database}};
  for (const auto& [folder, cfg, lng, kvx] : layouts) {
    const TempFolder root;
    voice.Install(root.path(folder + cfg), root.path(folder + lng), root.path(folder + kvx));
    EXPECT_EQ(Start(root.path() + "/"), 0u) << folder;
    Say("Yes.");
    EXPECT_GT(Peak(heard), 1000) << folder;
  }
}

TEST_F(Bridge, StartsFromOneDescriptorAndClosesItOnce) {
  const std::pair<uint32_t, std::string> files[] = {{kVoiceFileConfig, "cfg"},
                                                    {kVoiceFileLanguageData, "lng"},
                                                    {kVoiceFileDatabase, voice.name + ".kvx"}};
  voicekit::ByteWriter package;
  std::vector<_VoiceDataFdInfo> records;
  for (const auto& [kind, name] : files) {
    const Bytes bytes = voicekit::LoadBytes(voice.folder + "/" + name);
    records.push_back({0, kind, 0, package.u8(0).size(), bytes.size()});
    package.bytes(bytes);
  }
  const TempFolder folder;
  const int descriptor = open(folder.write("package", package.data()).c_str(), O_RDONLY);
  for (auto& record : records) record.descriptor = descriptor;

  ASSERT_EQ(ENGINE_SetVoiceWithFD(0, records.data(), records.size(), "en", "US", "l", 1), 0u);
  ASSERT_EQ(ENGINE_Initialize(), 0u);
  Say("Yes.");
  EXPECT_GT(Peak(heard), 1000);
  ASSERT_EQ(open("/dev/null", O_RDONLY), descriptor);
  EXPECT_EQ(ENGINE_Initialize(), kResultConfigMissing);
  EXPECT_EQ(close(descriptor), 0);
}

TEST_F(Bridge, RefusesAVoiceThatWouldBeMute) {
  const TempFolder root;
  const std::string folder = root.path("en_US_l01/");
  voice.Install(folder + "cfg", folder + "lng", folder + "other");
  EXPECT_EQ(Start(root.path()), kResultPortVoiceNotInstalled);
  Bytes cutShort = voicekit::LoadBytes(folder + "other");
  cutShort.resize(1000);
  voicekit::SaveBytes(folder + voice.name + ".kvx", cutShort);
  EXPECT_EQ(Start(root.path()), kResultPortVoiceNotInstalled);
  EXPECT_FALSE(initialized);
  EXPECT_EQ(Say("Yes."), kResultNotInitialized);
  EXPECT_TRUE(heard.empty());
  short block[80];
  int count = -1;
  const _T_Origin* origin = nullptr;
  EXPECT_EQ(ENGINE_Synthesize_1(&count, &origin, block, std::size(block)), kResultNotInitialized);
  EXPECT_EQ(count, 0);
}

// A pull gives its samples with kResultOk, and none with any other result. A port-engine voice
// gives no marks between sentences: the origins show where each begins.
TEST_F(Bridge, PullsSamplesOnlyWithSuccess) {
  ASSERT_EQ(Start(), 0u);
  ENGINE_SetAudioCallback(nullptr, nullptr);
  short block[80];
  const _T_Origin* origin = nullptr;
  const auto pull = [&] {
    int count = -1;
    const unsigned result = ENGINE_Synthesize_1(&count, &origin, block, std::size(block));
    return std::pair(result, count);
  };
  const std::string text = "Yes. No.";
  ASSERT_EQ(ENGINE_InputText(text.c_str()), kResultOk);
  std::pair<unsigned, int> pulled;
  size_t pulls = 0;
  std::vector<std::string> sentences;  // each once, as the origins of the blocks name them
  while ((pulled = pull()).first == kResultOk) {
    EXPECT_EQ(pulled.second, 80);
    ++pulls;
    const std::string spoken = text.substr(origin->begin, origin->length);
    if (sentences.empty() || sentences.back() != spoken) sentences.push_back(spoken);
  }
  EXPECT_GT(pulls, 10u);
  EXPECT_EQ(pulled, std::pair(unsigned{kResultEndOfText}, 0));
  EXPECT_THAT(sentences, ElementsAre("Yes.", "No."));
}

TEST_F(Bridge, KeepsItsVoiceWhileOtherEnginesComeFailAndGo) {
  const TempFolder root;
  voice.Install(root.path("UC_en_US_l01"));
  PortVoice missing;
  missing.config.properties["_DB_name"] = "missing";
  missing.Install(root.path("UC_en_US_l02"));
  ASSERT_EQ(Start(), 0u);
  for (const unsigned speaker : {1, 2}) {
    IEngine other;
    other.SetVoice(0, root.path().c_str(), 0, "en", "US", "l", speaker);
    EXPECT_EQ(other.Initialize(), speaker == 1 ? kResultOk : kResultPortVoiceNotInstalled);
  }
  Say("Yes.");
  EXPECT_GT(Peak(heard), 1000);
}

TEST_F(Bridge, OnlyAnalysesWhenTheDatabaseIsSwitchedOff) {
  ENGINE_LoadOnlyFrontEnd(1);
  EXPECT_EQ(Start(), 0u);
  EXPECT_EQ(Say("One."), 0u);
  ENGINE_LoadOnlyFrontEnd(0);
  EXPECT_THAT(codes, ElementsAre(8, 2, 1));
}

}  // namespace
}  // namespace zuv::test
