/*
 * Drives the speech engine from the choice of a voice to the delivered samples, over a tiny
 * English voice written into a temporary folder. Audio reaches a test by two roads: a callback
 * that runs inside the input call, or pulls repeated until the end-of-text code. Many tests record
 * an undisturbed run first and compare later runs with it, after refusals, exceptions, listeners
 * or other buffer sizes. Calls that name no engine share one global engine, so the order select,
 * start, speak, finalise matters, and a listener added there outlasts its test. Engines made by
 * IENGINE_New stand apart and are deleted by the test.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/speaking.h"
#include "languages/english/tiny_english.h"
#include "parametric/model/model.h"
#include "parametric/tiny_voice.h"
#include "support/audio_measures.h"
#include "support/folders.h"
#include "support/label_listener.h"
#include "synthesizer/wave_cache.h"
#include "utilities/wave_header.h"
#include "voice/config.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/common/files.h"
#include "zuv/cache.h"
#include "zuv/engine_interface.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// Two sentences, so that a run meets a sentence end in the middle of the text as well as at its
// close.
constexpr char kText[] = "She bought a car. The horse read it.";

// The fixture holds files, not an engine: the engine under test is the global one, which a test
// starts itself, by path or by descriptors.
class Engine : public testing::Test {
 protected:
  // The members below are initialised before this body runs, so stem_ already points into the
  // folder. The language data is written apart from the voice's own files.
  Engine() {
    SaveTinyVoice(stem_);
    root_.write("zuv_en_US.lng", TinyEnglish().Write());
  }
  // Runs after a test that stopped at a failed ASSERT too, and before root_ is destroyed, so the
  // global engine does not carry this voice into the next test.
  ~Engine() override { ENGINE_Finalize(); }

  // Choosing the voice must succeed here; a fault inside a file shows in the returned result of
  // the start, which the tests compare with the code they expect.
  _eTypeResult Start() {
    EXPECT_EQ(ENGINE_SetVoice(kModePlain, root_.path().c_str(), 0, "en", "US", "f", 0), kResultOk);
    return ENGINE_Initialize();
  }

  // All files of the voice in one archive, behind one descriptor.
  std::vector<_VoiceDataFdInfo> ArchiveRecords() {
    const std::pair<_eTypeVoiceFile, std::string> files[] = {
        {kVoiceFileTrees, stem_ + ".dt"},
        {kVoiceFileQuestions, stem_ + ".qs"},
        {kVoiceFileModel, stem_ + ".am"},
        {kVoiceFileLanguageData, languageData_},
        {kVoiceFileConfig, stem_ + ".cfg"}};
    voicekit::ByteWriter archive;
    std::vector<_VoiceDataFdInfo> records;
    for (const auto& [kind, path] : files) {
      const Bytes bytes = voicekit::LoadBytes(path);
      // The braces are evaluated from left to right, so size() is read after the filler and before
      // the file's bytes: it is the offset at which the file begins. The filler keeps that offset
      // from being zero, even for the first file.
      records.push_back({0, kind, 0, archive.text("filler!").size(), bytes.size()});
      archive.bytes(bytes);
    }
    // The archive can be opened only once it is complete, so the records carry 0 until here and
    // then share this one descriptor. It is not closed here, because the tests check that the
    // engine closes it.
    const int descriptor = open(root_.write("archive", archive.data()).c_str(), O_RDONLY);
    for (_VoiceDataFdInfo& record : records) record.descriptor = descriptor;
    return records;
  }

  // The result of the choice is not looked at; callers judge the records by what the start
  // returns.
  static _eTypeResult Start(const std::vector<_VoiceDataFdInfo>& records) {
    ENGINE_SetVoiceWithFD(kModePlain, records.data(), std::ssize(records), "en", "US", "f", 0);
    return ENGINE_Initialize();
  }

  // Must stay the first member, because the two paths below are built from it.
  TempFolder root_;
  const std::string stem_ = root_.path("zuv_en_US_f00");
  const std::string languageData_ = root_.path("zuv_en_US.lng");
};

// A request that names no voice, or one not there, falls back on a related locale's f00, and the
// language stays the one asked for.
TEST_F(Engine, FallsBackOnARelatedLocaleWhateverKeptTheVoiceFromBeingFound) {
  // The same reference is read after each restart in the loop, so the test relies on the config
  // object staying in place when the engine is finalised.
  const CConfig& config = *static_cast<CConfig*>(ENGINE_GetConfig());
  // The folder holds en_US f00 alone, so each request misses by its country and by its number 3,
  // whatever its voice code.
  for (const char* voice : {"q", "fm", "l", "f"}) {
    ENGINE_Finalize();
    ASSERT_EQ(ENGINE_SetVoice(kModePlain, root_.path().c_str(), 0, "en", "IN", voice, 3), kResultOk)
        << voice;
    EXPECT_EQ(config.language, kLanguageEnIn) << voice;
    ASSERT_EQ(ENGINE_Initialize(), kResultOk) << voice;
    EXPECT_GT(SpeakByCallback(kText).samples.size(), 0u) << voice;
  }
  // de_DE has no related locale.
  EXPECT_EQ(ENGINE_SetVoice(kModePlain, root_.path().c_str(), 0, "de", "DE", "q", 0),
            kResultBadRequest);
}

TEST_F(Engine, DeliversSentencesWithTheirCodesAndOrigins) {
  ASSERT_EQ(Start(), kResultOk);
  // Both roads must report the same codes: one for the end of each sentence and one more for the
  // end of the text, so two sentences give three.
  for (const Speech& speech : {SpeakByCallback(kText), SpeakByPulling(kText)}) {
    EXPECT_EQ(speech.result, kResultOk);
    EXPECT_THAT(speech.ends,
                ElementsAre(kResultEndOfSentence, kResultEndOfSentence, kResultEndOfText));
    // A superset is enough: further origins may be reported beside these words.
    EXPECT_THAT(speech.origins, IsSupersetOf({"She", "bought", "car", "horse", "it"}));
  }
  EXPECT_STREQ(ENGINE_GetLanguage(), "en");
  EXPECT_EQ(ENGINE_GetSamplingRate(), kTinyVoiceRate);
}

TEST_F(Engine, GivesTheSameSamplesOnEveryRoad) {
  ASSERT_EQ(Start(), kResultOk);
  const auto expected = SpeakByCallback(kText).samples;
  // Guards the comparisons below, which would also hold if every run gave the same silence.
  ASSERT_GT(Rms(expected), 100);

  for (const int size : {1, 77, 100'000}) {
    Start();
    EXPECT_EQ(SpeakByPulling(kText, size).samples, expected) << size;
    Start();
    // The limit is in bytes and a sample takes two, so 77 samples ask for 154 bytes. It needs a
    // started engine, hence its place after the start.
    ENGINE_SetMaxBufferSize(2 * size);
    EXPECT_EQ(SpeakByCallback(kText).samples, expected) << size;
  }
  for (const bool inMemory : {false, true}) {
    static_cast<CConfig*>(ENGINE_GetConfig())->GetModelFiles().inMemory = inMemory;
    // Opened anew in each round, since the descriptor of the round before is closed by then.
    const auto records = ArchiveRecords();
    ASSERT_EQ(Start(records), kResultOk);
    EXPECT_EQ(SpeakByCallback(kText).samples, expected) << inMemory;
    ENGINE_Finalize();
    // On a closed descriptor fcntl fails with -1. The records share one descriptor, so looking at
    // the first covers them all.
    EXPECT_EQ(fcntl(records[0].descriptor, F_GETFD), -1);
  }
}

TEST_F(Engine, FollowsItsControlsAndQueriesLeaveThemAlone) {
  ASSERT_EQ(Start(), kResultOk);
  const auto normal = SpeakByCallback(kText).samples;
  // These settings must survive the property query and the pronunciation query that follow. The
  // speech after them is still under 0.7 of the normal length, and the pitch further down still
  // lies 50 hertz above the voice's own.
  ENGINE_VoiceControl(150, 100, 300);
  const char* country;
  EXPECT_EQ(ENGINE_LoadProperty(&country, "_country", root_.path().c_str(), 0, "en", "US", "f", 0),
            kResultOk);
  EXPECT_EQ(Take(country), "US");
  EXPECT_NE(Take(ENGINE_G2P_1("car")), "");
  EXPECT_LT(SpeakByCallback(kText).samples.size(), 0.7 * normal.size());

  ENGINE_SetSpeechSpeed(kSpeechSpeed60);
  // The text repeats one vowel, which gives the pitch measure a steady voice to work on; 5 hertz
  // of error are allowed.
  EXPECT_NEAR(MedianPitch(SpeakByCallback("a a a a").samples, kTinyVoiceRate).hz, kTinyVoiceF0 + 50,
              5);
}

TEST_F(Engine, IsReusableAfterStopsAndErrors) {
  ASSERT_EQ(Start(), kResultOk);
  const size_t length = SpeakByCallback(kText).samples.size();
  // Compares lengths, not samples: enough to show that nothing of the text was lost or left over
  // from the run before.
  const auto speaksInFull = [&] { return SpeakByPulling(kText).samples.size() == length; };

  EXPECT_EQ(SpeakByCallback(kText, 1).result, kResultStopped);
  EXPECT_TRUE(speaksInFull());

  short buffer[80];
  ENGINE_InputText(kText);
  // Eighty samples do not reach the end of the first sentence, so the text is still under way. A
  // second text is therefore refused as busy, while a pronunciation query is answered and the next
  // pull goes on.
  EXPECT_EQ(ENGINE_Synthesize(buffer), kResultOk);
  EXPECT_EQ(ENGINE_InputText(kText), kResultBusy);
  EXPECT_NE(Take(ENGINE_G2P_1("car")), "");
  EXPECT_EQ(ENGINE_Synthesize(buffer), kResultOk);
  ENGINE_Stop();
  // After a stop the next pull reports the end of the text, and only then is the engine asked to
  // speak again.
  EXPECT_EQ(ENGINE_Synthesize(buffer), kResultEndOfText);
  EXPECT_TRUE(speaksInFull());

  EXPECT_EQ(ENGINE_InputText(nullptr), kResultEmptyText);
  EXPECT_EQ(ENGINE_Synthesize(nullptr), kResultNoSampleBuffer);
  EXPECT_EQ(ENGINE_Synthesize_1(nullptr, nullptr, buffer, 80), kResultNoSampleBuffer);
  EXPECT_EQ(ENGINE_LoadPartialBinaryWithManifest(root_.path().c_str()),
            kResultLanguageFileNotOpened);
  EXPECT_TRUE(speaksInFull());

  ENGINE_Finalize();
  EXPECT_EQ(ENGINE_Synthesize(buffer), kResultNoSynthesizer);
}

// A pull refused for its arguments touches nothing, wherever it comes: the text goes on, whole.
TEST_F(Engine, APullRefusedForItsArgumentsLeavesTheTextAlone) {
  ASSERT_EQ(Start(), kResultOk);
  const Speech whole = SpeakByPulling(kText);
  short buffer[80];
  int count = 0;
  const _T_Origin* origin = nullptr;
  // Each line spoils one argument: no buffer in either form of the call, no place for the count,
  // and a buffer of no samples.
  const auto refuse = [&] {
    EXPECT_EQ(ENGINE_Synthesize(nullptr), kResultNoSampleBuffer);
    EXPECT_EQ(ENGINE_Synthesize_1(&count, &origin, nullptr, 80), kResultNoSampleBuffer);
    EXPECT_EQ(ENGINE_Synthesize_1(nullptr, &origin, buffer, 80), kResultNoSampleBuffer);
    EXPECT_EQ(ENGINE_Synthesize_1(&count, &origin, buffer, 0), kResultNoSampleBuffer);
  };

  ASSERT_EQ(ENGINE_InputText(kText), kResultOk);
  std::vector<int16_t> samples;
  std::vector<_eTypeResult> ends;
  for (_eTypeResult result = kResultOk; result != kResultEndOfText;) {
    // Refused before every pull, so the bad calls fall before the first sample, within sentences
    // and right after a sentence's end.
    refuse();
    result = ENGINE_Synthesize_1(&count, &origin, buffer, 80);
    // The loop ends only at the end of the text, so an error code has to leave it here or it might
    // run for ever.
    ASSERT_LE(result, kResultEndOfLabel);
    samples.insert(samples.end(), buffer, buffer + count);
    if (result == kResultEndOfSentence || result == kResultEndOfText) ends.push_back(result);
  }
  EXPECT_EQ(samples, whole.samples);
  EXPECT_EQ(ends, whole.ends);
}

// A host's label listener that throws once, when armed, as a container of its own might.
struct ThrowingListener final : ILabelListener {
  void OnInitialize() override {}
  void OnFinalize() override {}
  void OnAdd(const char*) override {
    // Disarmed before the throw leaves the method, so that the next text meets a quiet listener
    // although it is still registered.
    if (std::exchange(armed, false)) throw std::length_error("the host's list is full");
  }
  void OnDuration(const char*, uint32_t, const char*, uint16_t, const _T_Origin*,
                  uint32_t) override {}
  bool armed = false;
};

// An exception other than a failed allocation also ends the text, with the code that the C calls
// give for any exception, and the next text speaks whole on either road.
TEST_F(Engine, AnExceptionEndsTheTextAndTheNextSpeaksWhole) {
  ASSERT_EQ(Start(), kResultOk);
  static ThrowingListener listener;  // the queue tells it of its end when the fixture finalises
  ASSERT_TRUE(ENGINE_AddListener(&listener));
  const auto whole = SpeakByPulling(kText).samples;
  // The plus turns both lambdas into plain function pointers of one type, which the list needs.
  // The lambdas are there because a pointer to the helpers themselves would lose their default
  // arguments.
  for (const auto speak : {+[](const std::string& text) { return SpeakByPulling(text); },
                           +[](const std::string& text) { return SpeakByCallback(text); }}) {
    listener.armed = true;
    EXPECT_EQ(speak(kText).result, kResultOutOfMemory);
    const Speech next = speak(kText);
    EXPECT_EQ(next.result, kResultOk);
    EXPECT_EQ(next.samples, whole);
  }
}

TEST_F(Engine, KeepsItsSynthesizerWhileACallbackRuns) {
  ASSERT_EQ(Start(), kResultOk);
  // The callback is a plain function pointer, so the lambda captures nothing and its counter
  // travels through the user pointer.
  const auto onAudio = [](const char*, int, int, int, const char*, _eTypeResult, void* calls) {
    ++*static_cast<int*>(calls);
    EXPECT_EQ(ENGINE_Finalize(), kResultBusy);
    EXPECT_EQ(ENGINE_Initialize(), kResultBusy);
  };
  int calls = 0;
  ENGINE_SetAudioCallback(onAudio, &calls);
  EXPECT_EQ(ENGINE_InputText(kText), kResultOk);
  ENGINE_SetAudioCallback(nullptr, nullptr);
  // More than one call shows that the audio went on after the first refusals. The count can be
  // read here because the input call returns after the text has been delivered.
  EXPECT_GT(calls, 1);
  EXPECT_EQ(ENGINE_Finalize(), kResultOk);
}

// A listener is told with the synthesizer's own origin, which the host's pull then returns: the
// voice stays loaded until the engine has told every listener.
TEST_F(Engine, KeepsItsSynthesizerWhileAListenerIsTold) {
  // The global engine keeps its listeners for good.
  static struct Restarting final : IEngineListener {
    void OnAdded(IEngine*, int) override {}
    void OnInitialized(IEngine*) override { Act(); }
    void OnFinalize(IEngine*) override { Act(); }
    void OnInputText(IEngine*, const char*) override { Act(); }
    void OnSynthesized(IEngine*, _eTypeResult, short*, int, const _T_Origin*) override { Act(); }
    void Act() {
      // The listener stays registered for later tests, where it must do nothing; it asks for
      // restarts only while this test has armed it.
      if (!armed) return;
      answers.push_back(ENGINE_Finalize());
      answers.push_back(ENGINE_Initialize());
    }
    bool armed = false;
    std::vector<_eTypeResult> answers;
  } listener;
  ENGINE_GetEngine()->AddListener(&listener);
  ASSERT_EQ(Start(), kResultOk);
  const Speech whole = SpeakByPulling(kText);
  listener.armed = true;
  EXPECT_EQ(Start(), kResultOk);
  const Speech told = SpeakByPulling(kText);
  // The host's own call succeeds, although the same call made by the listener from within it is
  // refused.
  EXPECT_EQ(ENGINE_Finalize(), kResultOk);
  listener.armed = false;
  EXPECT_EQ(told.samples, whole.samples);
  EXPECT_EQ(told.origins, whole.origins);
  // Each event adds two answers, so more than four means that at least three events reached the
  // armed listener.
  EXPECT_THAT(listener.answers, testing::SizeIs(testing::Gt(4)));
  EXPECT_THAT(listener.answers, testing::Each(kResultBusy));
  short buffer[80];
  EXPECT_EQ(ENGINE_Synthesize(buffer), kResultNoSynthesizer);
}

// A callback may not start another text or choose another voice while its own is spoken.
TEST_F(Engine, RefusesANewTextOrVoiceFromItsCallback) {
  ASSERT_EQ(Start(), kResultOk);
  const auto whole = SpeakByCallback(kText).samples;
  // Passed through the user pointer, as the callback can capture nothing: the folder for its voice
  // request, the audio received and the answers to its calls.
  struct Seen {
    std::string root;
    std::vector<int16_t> samples;
    std::vector<_eTypeResult> answers;
  } seen{root_.path(), {}, {}};
  const auto onAudio = [](const char* pcm, int bytes, int, int, const char*, _eTypeResult,
                          void* user) {
    auto& seen = *static_cast<Seen*>(user);
    const auto* first = reinterpret_cast<const int16_t*>(pcm);
    // The size comes in bytes and a sample takes two, hence the division.
    seen.samples.insert(seen.samples.end(), first, first + bytes / 2);
    seen.answers.push_back(ENGINE_InputText("Other."));
    seen.answers.push_back(ENGINE_SetVoice(kModePlain, seen.root.c_str(), 0, "de", "DE", "f", 0));
  };
  ENGINE_SetAudioCallback(onAudio, &seen);
  EXPECT_EQ(ENGINE_InputText(kText), kResultOk);
  ENGINE_SetAudioCallback(nullptr, nullptr);
  EXPECT_EQ(seen.samples, whole);
  // Each would also hold for an empty list, so the list must first be shown to have answers.
  EXPECT_THAT(seen.answers,
              testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(kResultBusy)));
  // The callback asked for German, and the refusal must have left the selected language as it was.
  EXPECT_STREQ(ENGINE_GetLanguage(), "en");
}

// Sizes that no buffer or header can have are refused.
TEST_F(Engine, RefusesImpossibleSizes) {
  EXPECT_EQ(ENGINE_SetMaxBufferSize(2), kResultNoSynthesizer);
  ASSERT_EQ(Start(), kResultOk);
  // One byte is less than a sample. Two bytes, the least that is accepted below, make the callback
  // road deliver sample by sample and still give the same audio.
  for (const int bytes : {1, 0, -5, INT_MIN}) {
    EXPECT_EQ(ENGINE_SetMaxBufferSize(bytes), kResultBadRequest) << bytes;
  }
  EXPECT_EQ(ENGINE_SetMaxBufferSize(2), kResultOk);
  EXPECT_EQ(SpeakByCallback(kText).samples, SpeakByPulling(kText).samples);

  std::array<char, sizeof(WaveHeader)> header{};
  EXPECT_EQ(ENGINE_SetWaveHeader(nullptr, INT_MAX), 0);
  // Without a header to fill, the answer is 36 more than the size given: INT_MAX - 36 just reaches
  // INT_MAX, while INT_MAX itself would overflow and is answered with 0.
  EXPECT_EQ(ENGINE_SetWaveHeader(nullptr, INT_MAX - 36), INT_MAX);
  EXPECT_EQ(ENGINE_SetWaveHeader(nullptr, -5), 0);
  EXPECT_EQ(ENGINE_SetWaveHeader(header.data(), -5), 0);
  // A refused size writes nothing, so the header still holds its zeros.
  EXPECT_EQ(header, decltype(header){});
  EXPECT_EQ(ENGINE_SetWaveHeader(header.data(), INT_MAX), INT_MAX);
  EXPECT_EQ(std::bit_cast<WaveHeader>(header).dataBytes, uint32_t{INT_MAX});
}

TEST_F(Engine, ReportsADamagedFileAndClosesItsDescriptors) {
  const std::pair<std::string, _eTypeResult> cases[] = {{stem_ + ".cfg", kResultConfigTooShort},
                                                        {languageData_, kResultImageUnreadable}};
  for (const auto& [path, result] : cases) {
    const Bytes whole = voicekit::LoadBytes(path);
    // Cut to its first 20 bytes, the file still opens, so the fault comes up when its content is
    // read.
    voicekit::SaveBytes(path, ByteSpan(whole).first(20));
    EXPECT_EQ(Start(), result);
    EXPECT_EQ(ENGINE_InputText(kText), kResultNotInitialized);
    // Restored before the next case, which must fail by its own file and not by this one.
    voicekit::SaveBytes(path, whole);
  }
  auto records = ArchiveRecords();
  records[0].size = 3;
  // This record has a descriptor of its own, so the check below shows that a failed start closes
  // the later ones too, not just that of the bad record.
  records.push_back(OpenRecord(kVoiceFileCart, languageData_));
  EXPECT_NE(Start(records), kResultOk);
  for (const auto& record : records) EXPECT_EQ(fcntl(record.descriptor, F_GETFD), -1);
  const auto withoutConfig = OpenRecord(kVoiceFileLanguageData, languageData_);
  EXPECT_EQ(ENGINE_InitializeFrontEnd_1(&withoutConfig, 1), kResultConfigMissing);
  EXPECT_EQ(fcntl(withoutConfig.descriptor, F_GETFD), -1);
  EXPECT_EQ(Start(), kResultOk);
}

struct LoggingListener final : IEngineListener {
  void OnAdded(IEngine*, int) override { log += "added "; }
  void OnInitialized(IEngine*) override { log += "started "; }
  // Has no space after it because it is the last event; the tests compare the whole log, and with
  // it the order of events.
  void OnFinalize(IEngine*) override { log += "ending"; }
  void OnInputText(IEngine*, const char*) override { log += "text "; }
  void OnSynthesized(IEngine*, _eTypeResult, short* pcm, int count, const _T_Origin*) override {
    samples.insert(samples.end(), pcm, pcm + count);
  }
  std::string log;
  std::vector<int16_t> samples;
};

TEST_F(Engine, AFurtherEngineTellsItsListenersAndDisturbsNoOther) {
  ASSERT_EQ(Start(), kResultOk);
  const auto alone = SpeakByPulling(kText).samples;

  LoggingListener listener;
  auto* other = static_cast<IEngine*>(IENGINE_New());
  EXPECT_EQ(other->AddListener(&listener), 1);
  // A second registration of the same listener is refused with 0, and the log below holds "added"
  // once.
  EXPECT_EQ(other->AddListener(&listener), 0);
  other->SetVoice(kModePlain, root_.path().c_str(), 0, "en", "US", "f", 0);
  // The global engine fails to find a voice between the other engine's choice and its start, which
  // must still use the voice chosen for it.
  EXPECT_EQ(ENGINE_SetVoice(kModePlain, "/nowhere", 0, "en", "US", "f", 0), kResultFileNotOpened);
  ASSERT_EQ(other->Initialize(), kResultOk);
  other->InputText(kText);
  short buffer[4000];
  int count;
  const _T_Origin* origin;
  while (other->Synthesize(&count, &origin, buffer, std::size(buffer)) != kResultEndOfText) {
    // The global engine is asked for a whole text between two pulls, so anything shared by the two
    // engines would show in the samples.
    SpeakByCallback("fish");
  }
  other->Finalize();
  IENGINE_Delete(other);
  EXPECT_EQ(listener.log, "added started text ending");
  EXPECT_EQ(listener.samples, alone);
}

// Every listener is told, also after one throws, and the host's own call hears of the exception;
// the voice is started, and then unloaded, all the same.
TEST_F(Engine, TellsEveryListenerAlthoughOneThrows) {
  struct Throwing final : IEngineListener {
    void OnAdded(IEngine*, int) override {}
    void OnInitialized(IEngine*) override { throw std::runtime_error("the host's log is closed"); }
    void OnFinalize(IEngine*) override { throw std::runtime_error("the host's log is closed"); }
    void OnInputText(IEngine*, const char*) override {}
    void OnSynthesized(IEngine*, _eTypeResult, short*, int, const _T_Origin*) override {}
  } throwing;
  LoggingListener logging;
  auto* other = static_cast<IEngine*>(IENGINE_New());
  // Added before the logging listener, so that the log proves the telling went on past the
  // exception.
  ASSERT_EQ(other->AddListener(&throwing), 1);
  ASSERT_EQ(other->AddListener(&logging), 1);
  ASSERT_EQ(other->SetVoice(kModePlain, root_.path().c_str(), 0, "en", "US", "f", 0), kResultOk);
  EXPECT_THROW(other->Initialize(), std::runtime_error);
  // The text is accepted although the start threw: the voice had been loaded, and the exception
  // came from the listener alone.
  EXPECT_EQ(other->InputText(kText), kResultOk);
  EXPECT_THROW(other->Finalize(), std::runtime_error);
  EXPECT_EQ(logging.log, "added started text ending");
  short buffer[80];
  EXPECT_EQ(other->Synthesize(buffer), kResultNoSynthesizer);
  // The end above also dropped the choice of voice, so nothing is loaded this time. The listeners
  // are told of the start all the same, and the throw comes from there.
  EXPECT_THROW(other->Initialize(), std::runtime_error) << "no voice is selected";
  EXPECT_EQ(other->Synthesize(buffer), kResultNoSynthesizer);
  IENGINE_Delete(other);
}

// The C call, which lets no exception out, tells it as a lack of memory; the voice goes all the
// same.
TEST_F(Engine, FinalizeCallNamesMemoryWhenAListenerThrows) {
  // The global engine keeps its listeners for good.
  static struct Throwing final : IEngineListener {
    void OnAdded(IEngine*, int) override {}
    void OnInitialized(IEngine*) override {}
    void OnFinalize(IEngine*) override {
      // Throws once only: the second end in this test, the fixture's own and those of later tests
      // find the listener disarmed.
      if (std::exchange(armed, false)) throw std::runtime_error("the host's log is closed");
    }
    void OnInputText(IEngine*, const char*) override {}
    void OnSynthesized(IEngine*, _eTypeResult, short*, int, const _T_Origin*) override {}
    bool armed = false;
  } listener;
  ENGINE_GetEngine()->AddListener(&listener);
  ASSERT_EQ(Start(), kResultOk);
  listener.armed = true;
  EXPECT_EQ(ENGINE_Finalize(), kResultOutOfMemory);
  EXPECT_FALSE(listener.armed);
  short buffer[80];
  EXPECT_EQ(ENGINE_Synthesize(buffer), kResultNoSynthesizer);
  EXPECT_EQ(ENGINE_Finalize(), kResultOk);
}

TEST_F(Engine, AnalysesWithoutSpeech) {
  auto* engine = static_cast<IEngine*>(IENGINE_New());
  // Before its front end is started an engine answers an analysis with an empty string, not with
  // an error code.
  EXPECT_EQ(Take(ENGINE_SentenceBreak(engine, kText)), "");
  EXPECT_EQ(ENGINE_InitializeFrontEnd(engine, nullptr, 0), kResultConfigMissing);
  const _VoiceDataFdInfo records[] = {OpenRecord(kVoiceFileConfig, stem_ + ".cfg"),
                                      OpenRecord(kVoiceFileLanguageData, languageData_)};
  ASSERT_EQ(ENGINE_InitializeFrontEnd(engine, records, 2), kResultOk);

  // The rows run one after another on the same front end, so a row that left something behind
  // would spoil the answer of the next.
  const struct {
    char* (*call)(IEngine*, const char*);
    const char* text;
    const char* expected;
  } rows[] = {
      {ENGINE_SentenceBreak, kText, "She bought a car.\nThe horse read it.\n"},
      // Each spelled digit keeps its space and so does each word, so that two numbers stay apart;
      // a sentence ends with one more space, and only the very last one goes.
      {ENGINE_Normalize, "A car. It 91", "A car  It nine one  "},
      {ENGINE_Normalize, "It 12 34", "It one two  three four  "},
      {ENGINE_Normalize, "It 1234", "It one two three four  "},
      {ENGINE_Normalize, "", ""},
      {ENGINE_Normalieze_NE, "a car", R"([{"TN": "a"},{"TN": "car"}])"},
      {ENGINE_Normalieze_NE, "It 91", R"([{"TN": "It"},{"TN": "nine one "}])"},
      {ENGINE_PoSTag, "The car. It.", "The/DT car/NN It/NN"},
      {ENGINE_PhraseBreak, "A car, it. She.", "A/NoPause car/ShortPause it/NoPause She/NoPause"},
      {ENGINE_Tokenize, "a",
       R"(T_NONE T_WHITESPACE T_WHITESPACE T_LATIN ("a")  T_WHITESPACE T_WHITESPACE T_NONE)"},
      {ENGINE_G2P, "A fish. It!", "ey1 _ f ih1 sh . ih2 t !"},
      {ENGINE_G2P_NN, "A car, it. She", "{ey1} {k aa1 r}, {ih2 t}. {sh iy1}."},
      {ENGINE_G2P_Auto_NN, "A fish. It?", "{ey1} {f ih1 sh}.\n{ih2 t}?\n"},
  };
  for (const auto& [call, text, expected] : rows) {
    EXPECT_EQ(Take(call(engine, text)), expected) << text;
    // Without an engine there is no front end.
    EXPECT_EQ(Take(call(nullptr, text)), "") << text;
  }
  IENGINE_Delete(engine);
}

// A further engine has no door, but a label listener that its analysis tells cannot take its front
// end away either: a start of that front end, a start or an end of the voice, whose properties it
// reads, ENGINE_XML and another analysis on it are refused, and the analysis is answered whole.
TEST_F(Engine, AFurtherEnginesLabelListenersKeepItsFrontEnd) {
  LabelListenerActing listener;
  auto* engine = static_cast<IEngine*>(IENGINE_New());
  const auto records = [this] {
    return std::array{OpenRecord(kVoiceFileConfig, stem_ + ".cfg"),
                      OpenRecord(kVoiceFileLanguageData, languageData_)};
  };
  // The temporary array lives until the end of the statement, which is long enough for the call
  // that reads it.
  ASSERT_EQ(ENGINE_InitializeFrontEnd(engine, records().data(), 2), kResultOk);
  constexpr const char* kTwoSentences = "A car. It 91";
  // Taken before the listener is added, as the answer of an undisturbed analysis.
  const std::string whole = Take(ENGINE_Normalize(engine, kTwoSentences));
  ASSERT_EQ(engine->AddListener(&listener), 1);
  std::vector<unsigned> answers;
  // A mark that differs from the empty answer of a refusal, so that a listener that was not told
  // at all would be noticed.
  std::string nested = "(not asked)";
  listener.act = [&] {
    const auto again = records();
    answers = {ENGINE_InitializeFrontEnd(engine, again.data(), 2), engine->Initialize(),
               engine->Finalize(), ENGINE_XML(engine, "A car.")};
    nested = Take(ENGINE_G2P(engine, "A car."));
    // The start these descriptors were opened for is refused, so the test closes them itself.
    for (const _VoiceDataFdInfo& record : again) close(record.descriptor);
  };
  EXPECT_EQ(Take(ENGINE_Normalize(engine, kTwoSentences)), whole);
  EXPECT_THAT(answers, testing::Each(kResultBusy));
  // The list is replaced at each event, not added to, so four is the count of one event. The check
  // also keeps the line above from passing on an empty list.
  EXPECT_EQ(answers.size(), 4u);
  EXPECT_EQ(nested, "");
  IENGINE_Delete(engine);
}

TEST_F(Engine, WritesWaveFilesThatTheCacheReadsBack) {
  ASSERT_EQ(Start(), kResultOk);
  const short pcm[] = {1, -2, 3};
  const std::string path = root_.path("out.wav");
  // Five bytes are two samples and a half; the odd byte is dropped. The file then states 4 bytes
  // of data and a RIFF size of 0x28, which is 40 or 36 + 4.
  ASSERT_EQ(ENGINE_SaveWave(path.c_str(), pcm, 5), kResultOk);
  using namespace std::string_view_literals;
  EXPECT_EQ(voicekit::LoadText(path),
            "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x80\x3e\0\0\0\x7d\0\0\2\0\x10\0"
            "data\4\0\0\0\1\0\xfe\xff"sv);
  int bytes;
  short* read = CACHE_GetWave(path.c_str(), &bytes);
  ASSERT_EQ(bytes, 4);
  EXPECT_EQ(read[1], -2);
  // The samples come in a block of their own that the caller has to free.
  free(read);
  // On Linux this device opens but fails each write for lack of space, so a failed write gives the
  // same code as a failed opening.
  EXPECT_EQ(ENGINE_SaveWave("/dev/full", pcm, 6), kResultFileNotOpened);
  EXPECT_EQ(ENGINE_SaveWave(path.c_str(), pcm, -2), kResultFileNotOpened);

  // One byte over the limit is enough for the cache to give no samples.
  std::filesystem::resize_file(path, kMostWaveBytes + 1);
  EXPECT_EQ(CACHE_GetWave(path.c_str(), &bytes), nullptr);
}

// Padded beyond what their formats can need, files are refused before they are read.
TEST_F(Engine, RefusesFilesTooLargeForTheirFormats) {
  const std::pair<const char*, std::pair<uint64_t, _eTypeResult>> files[] = {
      {".qs", {CModel::kMostTokenBytes, kResultTokensUnreadable}},
      {".cfg", {kMostConfigBytes, kResultConfigTooShort}}};
  for (const auto& [extension, limit] : files) {
    const std::string path = stem_ + extension;
    const auto size = std::filesystem::file_size(path);
    // The limit itself is still allowed: the file is padded with zeros up to it and the voice
    // starts, while one byte more is refused with the code of that file's format.
    std::filesystem::resize_file(path, limit.first);
    EXPECT_EQ(Start(), kResultOk) << extension;
    ENGINE_Finalize();
    std::filesystem::resize_file(path, limit.first + 1);
    EXPECT_EQ(Start(), limit.second) << extension;
    // Back to its true size, so that the next round tests its own file alone.
    std::filesystem::resize_file(path, size);
  }
}

TEST(EngineQueries, NeedNoVoice) {
  EXPECT_EQ(ENGINE_GetVersion(), 372304061u);
  EXPECT_STREQ(ENGINE_GetDefaultVoice(kModeDictionary, "eng", "USA"), "f01");
  // A country that is not known gets f00, not an error.
  EXPECT_STREQ(ENGINE_GetDefaultVoice(kModeDictionary, "eng", "Atlantis"), "f00");
  EXPECT_EQ(ENGINE_ChangeSpeaker("en", "US", "l", 1), kResultNotSupported);
  const char* value;
  EXPECT_EQ(ENGINE_LoadProperty(&value, "key", "/", 0, "en", "US", "q", 0),
            kResultPropertyVoiceCodeUnknown);
  int bytes;
  // The mark 。 counts as one stop and … as three, which makes 4. Both are three bytes long in
  // UTF-8, which makes 6, and the letter ends the count.
  EXPECT_EQ(GetNumberOfContinuousFullStops("。…a", &bytes), 4u);
  EXPECT_EQ(bytes, 6);
  // Bytes that stop decoding end the count, and what was counted stays.
  EXPECT_EQ(GetNumberOfContinuousFullStops("\xE3\x80\x82\x80", &bytes), UINT32_MAX);
  // The three bytes of 。 were counted before the stray fourth byte, so the length is 3 even though
  // the count is given as UINT32_MAX.
  EXPECT_EQ(bytes, 3);
}

}  // namespace
}  // namespace zuv::test
