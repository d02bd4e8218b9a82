// Neural sentences as a host meets them: through a port, and through the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "bridge/port_voice.h"
#include "engine/speaking.h"
#include "port/core/port.h"
#include "port/core/port_root.h"
#include "port/neural/driver/sentence_road.h"
#include "port/neural/neural_port.h"
#include "port/neural/recording.h"
#include "port/xml/xml_text.h"
#include "support/audio_measures.h"
#include "utilities/files.h"
#include "voicekit/common/files.h"
#include "zuv/port.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

namespace nn = voicekit::nn;

// Ten frames of 240 samples, or 100 ms.
constexpr size_t kSymbol = kNeuralRate / 10;
// The half second of silence that a port puts after a sentence unless told otherwise.
constexpr size_t kEndSilence = kNeuralRate / 2;

class NeuralSentence : public testing::Test {
 protected:
  // Writes the database first and then restarts the service, so that the voice is read anew and
  // not taken from an earlier load.
  void Install(const Bytes& modelStream) {
    folder.root.write("data/voices/deep.kvx", NeuralDatabase("deep", modelStream));
    terminateService();
    initialize(nullptr, nullptr);
    ASSERT_NE(loadVoice("deep", nullptr, false), 0);
  }
  void Install() { Install(nn::WriteModelStream(voice)); }

  PortRoot folder;
  nn::NeuralVoice voice = EvenVoiceOfTwo();
};

TEST_F(NeuralSentence, BecomesSymbols) {
  const auto model = LoadVoice(voice);
  const port::TPort parameters({.audioType = kPortAudioCustom});
  const auto read = [&](const std::string& xml) {
    return neural::SentenceSymbols(*port::loadXML(xml), parameters, *model, {}, {});
  };
  // Bars and dots in an alias part the symbols, and what follows a plus is dropped. A sentence
  // without a closing mark gets one that suits its type, which also replaces a comma. Breaks in a
  // row add up: 50 ms and two without a length make 250.
  const std::pair<const char*, const char*> kCases[] = {
      {"<s><w><phoneme alias='a|b.c1'/></w><phoneme/><phoneme alias='d+xyz'/></s>", "abc1-d."},
      {"<s><break time='300'/><phoneme alias='a.'/><phoneme alias='b|,'/></s>", ".(300)a.b,"},
      {"<s><phoneme alias='a'/><break time=''/><break time='50ms'/><break/></s>", "a,(250)"},
      {"<s sil_duration='150'><phoneme alias='a'/><phoneme alias='b|?'/></s>", "a,(150)b?(150)"},
      {"<s type='whquestion'><phoneme alias='a'/></s>", "a?"},
      {"<s type='exclamation'><phoneme alias='a|,'/></s>", "a!"},
      {"<s type='question'/>", ""},
  };
  for (const auto& [xml, symbols] : kCases) EXPECT_EQ(Spell(*model, read(xml)), symbols) << xml;
  // Index 1 is the closing mark, which takes the controls of the symbol before it. The pitch is
  // relative, so -20 gives 80.
  EXPECT_THAT(read("<s pitch='-20' rate='80'><phoneme alias='a' expletive='1'/></s>")[1].controls,
              testing::FieldsAre(80, 80, 100, true, false, -1));
}

TEST_F(NeuralSentence, GivesItsSamplesAndSymbolEventsEveryTime) {
  Install();
  NeuralPort port("deep");
  const auto first = port.Say();
  // The symbols m, a, the full stop and the end symbol, and then the closing silence.
  ASSERT_EQ(first.size(), 4 * kSymbol + kEndSilence);
  EXPECT_GT(Rms(std::span(first).first(4 * kSymbol)), 100);
  EXPECT_EQ(port.Say(), first);
  std::vector<long> times;
  for (const auto& event : port.sink.events) {
    // Times are in milliseconds, and adding 1 before the division makes up for one rounded down,
    // such as 99.
    if (event.type == kPortEventSymbol) times.push_back((event.time + 1) / 10);
  }
  // Three events for each of two sentences. The first lasts 400 ms and 500 ms of silence, so the
  // second starts at 900 ms.
  EXPECT_THAT(times, testing::ElementsAre(0, 10, 20, 90, 100, 110));

  // Double rate halves the four symbols to the length of two, and no silence follows.
  EXPECT_EQ(port.Say("rate='200' end_silence='0'").size(), 2 * kSymbol);
  // 42 gives the same samples as naming no seed, and another seed does not.
  EXPECT_EQ(port.Say("randomseed='42'"), first);
  EXPECT_NE(port.Say("randomseed='7'"), first);
}

TEST_F(NeuralSentence, TakesItsSpeakerFromTheVoiceThePortOrItself) {
  Install();
  NeuralPort port("deep"), other("deep");
  const auto first = port.Say();
  // A speaker set on a port holds for that port alone, as `port` shows two lines below.
  portSetIntParameter(other.handle, ZUV_PORT_SPEAKER_INDEX, 1);
  const auto second = other.Say();
  EXPECT_NE(second, first);
  EXPECT_EQ(port.Say(), first);
  EXPECT_EQ(port.Say("speaker='s1'"), second);
  // A speaker named in a sentence stays with the voice for later sentences until it is set again.
  // Each step here builds on what the one before left.
  EXPECT_EQ(port.Say(), second);
  setSpeakerIndex("deep", 0);
  EXPECT_EQ(port.Say(), first);
  setVocoderSpeakerIndex("deep", 1);
  EXPECT_NE(port.Say(), first);
  // The port's own vocoder speaker goes before the one that was set for the whole voice.
  portSetIntParameter(port.handle, ZUV_PORT_VOCODER_SPEAKER_INDEX, 0);
  EXPECT_EQ(port.Say(), first);
  setEmotionIndex("deep", 1);
  EXPECT_NE(port.Say(), first);
}

TEST_F(NeuralSentence, IsReplacedFromEitherCacheAndAFailureIsAnError) {
  // One cache travels inside the model and the other lies beside the database. The first row here
  // replaces the sentence that `Say` speaks by default, and the second asks for emotion 9.
  voice.texts["cache.tsv"] = "{m a}.\ta b c d e\n{a}.\t\t\t\t9";
  folder.root.write("data/voices/cache.tsv", "{m}.\t{m} {m}.");
  Install();
  NeuralPort port("deep");
  const auto replaced = port.Say();
  // The replacement has five symbols and gets the end symbol. The one below becomes m, a boundary,
  // m, a full stop and the end symbol.
  EXPECT_EQ(replaced.size(), 6 * kSymbol + kEndSilence);
  EXPECT_EQ(port.Say("", "<phoneme alias='m'/>").size(), 5 * kSymbol + kEndSilence);

  // There is no emotion 9, and it must not stay with the voice.
  EXPECT_THAT(port.Say("", "<phoneme alias='a'/>"), testing::IsEmpty());
  EXPECT_EQ(static_cast<port::TPort*>(port.handle)->error(), kPortErrorSpeakingReported);
  // A new port on the same voice still speaks, so the refused emotion was not stored.
  EXPECT_EQ(NeuralPort("deep").Say(), replaced);
}

TEST_F(NeuralSentence, FallsToUnitsWithoutASoundModel) {
  // A database without a model stream gives the sound of the units, the yardstick for the damaged
  // stream below.
  Install({});
  const auto byUnits = NeuralPort("deep").Say();
  EXPECT_GT(Rms(byUnits), 100);
  Bytes damaged = nn::WriteModelStream(voice);
  damaged[12] ^= 1;
  Install(damaged);
  EXPECT_EQ(NeuralPort("deep").Say(), byUnits);

  // The same model as loose files beside a database that has none: now the voice speaks neurally.
  for (const auto& [name, bytes] : nn::WriteModelFiles(voice)) {
    folder.root.write("data/voices/" + name, bytes);
  }
  Install({});
  EXPECT_EQ(NeuralPort("deep").Say().size(), 4 * kSymbol + kEndSilence);
}

// A model file that is no regular file, such as a pipe, is none: the load neither waits on it nor
// reads it, and the voice speaks with what it has.
TEST_F(NeuralSentence, PassesOverModelFilesThatAreNoRegularFiles) {
  Install({});
  const auto byUnits = NeuralPort("deep").Say();
  const struct {
    const char* name;
    bool inTheVoiceFile;  // the model, else its files
    bool speaks;          // by the model, else by units
  } kCases[] = {
      {"encoder.bin", false, false},
      {"lpcnet.data", false, false},
      {"cache.tsv", false, true},
      {"cache.tsv", true, true},
  };
  for (const auto& [name, inTheVoiceFile, speaks] : kCases) {
    folder.root.write(
        "data/voices/deep.kvx",
        NeuralDatabase("deep", inTheVoiceFile ? nn::WriteModelStream(voice) : Bytes()));
    // Each case has one pipe, and the files of the model only where it has no other.
    const std::string voices = folder.root.path("data/voices/");
    for (const auto& [file, bytes] : nn::WriteModelFiles(voice)) {
      // A pipe from the case before may lie under this name. Opening it to write would wait for a
      // reader, so it has to go first.
      std::filesystem::remove(voices + file);
      if (!inTheVoiceFile) folder.root.write("data/voices/" + file, bytes);
    }
    // `mkfifo` fails where a file of that name exists.
    std::filesystem::remove(voices + name);
    ASSERT_EQ(mkfifo((voices + name).c_str(), 0600), 0);
    terminateService();
    initialize(nullptr, nullptr);
    // The load is tried in a child process first. If that gives no result, the case is skipped
    // here, so that a load which waits on the pipe cannot hold up the whole test.
    const std::optional<int> inAChild = LoadVoiceInAChild("deep");
    EXPECT_EQ(inAChild, -1) << name;
    if (!inAChild) continue;
    ASSERT_EQ(loadVoice("deep", nullptr, false), -1);
    const auto said = NeuralPort("deep").Say();
    // A pipe in place of a model file means speech by units, while one in place of the cache only
    // costs the cache.
    EXPECT_EQ(said.size(), speaks ? 4 * kSymbol + kEndSilence : byUnits.size()) << name;
    if (!speaks) {
      EXPECT_EQ(said, byUnits) << name;
    }
  }
}

TEST(NeuralVoice, SpeaksTextThroughTheEngineByPathAndByDescriptors) {
  const TempFolder root;
  PortVoice layout;
  layout.config.control.samplingRate = kNeuralRate;
  const std::string folder = root.path("en_US_l01/");
  layout.Install(folder + "cfg", folder + "lng", root.path("units"));
  const std::string database = folder + layout.name + ".kvx";
  nn::NeuralVoice voice = EvenVoiceOfTwo();
  // The test text needs the vowel `ih`, so it is added under an id that the model has.
  voice.texts["symbols.txt"] += "\"ih\" 0";
  voicekit::SaveBytes(database, NeuralDatabase(layout.name, nn::WriteModelStream(voice)));

  // Returns the length in symbols.
  const auto speak = [] {
    EXPECT_EQ(ENGINE_Initialize(), 0u);
    const Speech speech = SpeakByCallback("Sit.");
    EXPECT_EQ(speech.result, kResultOk);
    ENGINE_Finalize();
    // The length is taken without zeros, so silence at the ends does not count. The tolerance of
    // 0.1 allows for a frame's worth of lost samples.
    return WithoutZeros(speech.samples).size() / static_cast<double>(kSymbol);
  };
  ASSERT_EQ(ENGINE_SetVoice(0, root.path().c_str(), 0, "en", "US", "l", 1), 0u);
  // The word reads as s, ih, 1 and t, and then come the full stop and the end symbol.
  EXPECT_NEAR(speak(), 6, 0.1);

  _VoiceDataFdInfo records[] = {
      OpenRecord(kVoiceFileConfig, folder + "cfg"),
      OpenRecord(kVoiceFileLanguageData, folder + "lng"), OpenRecord(kVoiceFileDatabase, database),
      OpenRecord(kVoiceFileParameterCache, root.write("cache", "{s ih1 t}.\ta ."))};
  ASSERT_EQ(ENGINE_SetVoiceWithFD(0, records, std::size(records), "en", "US", "l", 1), 0u);
  // The cache record turns the sentence into `a .`, which with the end symbol makes three. So the
  // cache was read through its descriptor.
  EXPECT_NEAR(speak(), 3, 0.1);
  // CreateEngine would read the spent records in place of its folder.
  ENGINE_SetVoice(0, root.path().c_str(), 0, "en", "US", "l", 1);
}

TEST(NeuralVoice, KeepsATasksSpeakerForAllItsSentencesAndNoLonger) {
  const TempFolder root;
  PortVoice layout;
  layout.config.properties.insert({{"target_speaker_index", "0"}, {"voice_g05", "1"}});
  layout.Install(root.path("cfg"), root.path("lng"), root.path("units"));
  nn::NeuralVoice voice = EvenVoiceOfTwo();
  voice.texts["symbols.txt"] += "\"ih\" 0";
  root.write(layout.name + ".kvx", NeuralDatabase(layout.name, nn::WriteModelStream(voice)));
  ASSERT_EQ(CreateEngine(nullptr, root.path().c_str(), nullptr, 1), kTaskOk);

  // Returns the last three symbols of sound, which lie inside the second sentence of six. Speech
  // shorter than ten symbols gives an empty result, so that the first sentence is never taken for
  // the second.
  const auto secondSentence = [](const char* speaker) {
    void* task = NewTask("Sit. Sit.", "audio/raw");
    if (speaker) SetTaskOption(task, "MultiSpeaker", speaker);
    StartTask(task);
    const Pcm samples = WithoutZeros(FetchAll(task));
    DeleteTask(task);
    return samples.size() < 10 * kSymbol ? Pcm() : Pcm(samples.end() - 3 * kSymbol, samples.end());
  };
  // The same task runs before and after the one with its own speaker, so a speaker that outlived
  // its task would show in the last comparison.
  const Pcm own = secondSentence(nullptr);
  EXPECT_NE(secondSentence("M05"), own);
  EXPECT_EQ(secondSentence(nullptr), own);
  ReleaseEngine();
}

// A host and the engine that share a voice's file each speak with the speaker and emotion that
// they set, and not with those that the other sets.
TEST(NeuralVoice, KeepsTheSpeakerAndEmotionOfEachOfItsHolders) {
  const TempFolder engineRoot, hostRoot;
  PortVoice layout;
  // The engine starts with speaker 1, while the host is left with the voice's own choice.
  layout.config.properties.insert({"target_speaker_index", "1"});
  layout.Install(engineRoot.path("cfg"), engineRoot.path("lng"), engineRoot.path("units"));
  nn::NeuralVoice voice = EvenVoiceOfTwo();
  voice.texts["symbols.txt"] += "\"ih\" 0";
  const std::string database = engineRoot.write(
      layout.name + ".kvx", NeuralDatabase(layout.name, nn::WriteModelStream(voice)));
  MakeFolders(hostRoot.path("data/voices"));
  // A link and not a copy, so that both open the same file and could share one loaded model.
  std::filesystem::create_symlink(database, hostRoot.path("data/voices/" + layout.name + ".kvx"));
  setRootPath(hostRoot.path().c_str(), false);
  initialize(nullptr, nullptr);
  ASSERT_EQ(loadVoice(layout.name.c_str(), nullptr, false), -1);
  const auto hostSays = [&] { return NeuralPort(layout.name.c_str()).Say(); };
  const auto engineSays = [] { return WithoutZeros(RunTask("Sit.", "audio/raw")); };

  // The host speaks before the engine exists, which gives a result that the engine's speaker
  // cannot have touched.
  const Pcm host = hostSays();
  ASSERT_EQ(CreateEngine(nullptr, engineRoot.path().c_str(), nullptr, 1), kTaskOk);
  const Pcm engine = engineSays();
  // Two empty results would be equal too, and the last comparison would then prove nothing.
  ASSERT_FALSE(engine.empty());
  EXPECT_EQ(hostSays(), host);
  setSpeakerIndex(layout.name.c_str(), 1);
  setEmotionIndex(layout.name.c_str(), 1);
  EXPECT_NE(hostSays(), host);
  // The host has just changed speaker and emotion, and the engine must sound as it did before.
  EXPECT_EQ(engineSays(), engine);
  ReleaseEngine();
  terminateService();
}

}  // namespace
}  // namespace zuv::test
