// What the engine answers once its voice has ended.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "bridge/engine_changes.h"
#include "bridge/port_voice.h"
#include "bridge/pulling.h"
#include "support/folders.h"
#include "zuv/engine.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

std::string Copied(int (*get)(char* out)) {
  char out[kTaskTextBytes] = "unset";
  EXPECT_EQ(get(out), kTaskOk);
  return out;
}

// Its properties are gone, and a text is refused rather than taken in silence, until a voice
// starts again.
TEST(AnEndedVoice, LeavesNoPropertiesAndTakesNoText) {
  const std::pair<const char*, int (*)()> ends[] = {
      {"ENGINE_Finalize", [] { return static_cast<int>(ENGINE_Finalize()); }},
      {"ReleaseEngine", ReleaseEngine}};
  const PortVoice voice;
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    ASSERT_EQ(CreateEngine(nullptr, voice.folder.c_str(), nullptr, 1), 0);
    ASSERT_EQ(ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", "l", 1), 0u);
    ASSERT_EQ(ENGINE_Initialize(), kResultOk);
    EXPECT_STREQ(ENGINE_GetLanguage(), "en");
    EXPECT_EQ(Copied(GetSpeakers), "l01");

    ASSERT_EQ(end(), 0);
    EXPECT_EQ(ENGINE_GetProperty("_variant"), nullptr);
    EXPECT_EQ(ENGINE_GetLanguage(), nullptr);
    EXPECT_EQ(ENGINE_GetInventoryVersion(), nullptr);
    EXPECT_EQ(Copied(GetLanguage), "");
    EXPECT_EQ(Copied(GetSpeakers), "");
    EXPECT_EQ(ENGINE_InputText("Yes."), kResultNotInitialized);
    EXPECT_EQ(ENGINE_Initialize(), kResultOk) << "with no voice selected";
    EXPECT_EQ(ENGINE_InputText("Yes."), kResultNotInitialized);

    ASSERT_EQ(ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", "l", 1), 0u);
    ASSERT_EQ(ENGINE_Initialize(), kResultOk);
    EXPECT_EQ(ENGINE_InputText("Yes."), kResultOk);
    EXPECT_EQ(Copied(GetSpeakers), "l01");
    ReleaseEngine();
  }
}

// A change between two pulls either leaves the text to be pulled to its end, or cuts it, and the
// pulls then say so until the next text, also once a voice has started again: never
// kResultEndOfText for a text that did not reach it.
TEST(APulledText, CutByAChangeIsNotToldAsEnded) {
  const PortVoice voice;
  for (const char* kind : {"f", "l"}) {
    const auto start = [kind, &voice] { StartPulling(kind, voice); };
    start();
    Pulled whole;
    PullOn(whole);
    ASSERT_EQ(whole.end, kResultEndOfText);
    for (const auto& [name, change] : kChanges) {
      // It loads the port voice's settings into the engine's, which the rest of a parametric
      // text then speaks with.
      if (std::string_view(name) == "IEngine::Initialize(folder, count)") continue;
      SCOPED_TRACE(std::string(kind) + ", " + name);
      start();
      Pulled pulled;
      PullOn(pulled, kBlocksBeforeTheChange);
      EXPECT_EQ(change(voice.folder), 0);
      PullOn(pulled);
      if (pulled.end == kResultEndOfText) {
        EXPECT_EQ(pulled.samples, whole.samples) << "told as ended";
        continue;
      }
      EXPECT_TRUE(pulled.end == kResultBadState || pulled.end == kResultNoSynthesizer)
          << pulled.end;
      if (pulled.end == kResultNoSynthesizer) {
        ASSERT_EQ(StartVoice(kind), kResultOk);
        PullOn(pulled);
        EXPECT_EQ(pulled.end, kResultBadState) << "once a voice has started again";
      }
      if (pulled.end == kResultBadState) {
        EXPECT_EQ(ENGINE_Synthesize_1(nullptr, nullptr, nullptr, 0), kResultNoSampleBuffer);
        ASSERT_EQ(ENGINE_InputText(kPulledText), kResultOk);
        Pulled next;
        PullOn(next);
        EXPECT_EQ(next.end, kResultEndOfText) << "the next text is pulled whole";
      }
    }
  }
  ReleaseEngine();
  ENGINE_Finalize();
}

}  // namespace
}  // namespace zuv::test
