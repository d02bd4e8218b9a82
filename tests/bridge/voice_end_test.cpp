// What the engine answers once its voice has ended.
#include <gtest/gtest.h>

#include <string>

#include "bridge/port_voice.h"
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

}  // namespace
}  // namespace zuv::test
