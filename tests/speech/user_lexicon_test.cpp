// The recipe of docs/voices.md for overriding how a word is read, on both demo voices.

#include <gtest/gtest.h>

#include "engine/speaking.h"
#include "support/folders.h"
#include "voicekit/common/files.h"
#include "voicekit/language/language_compiler.h"

namespace zuv::test {
namespace {

constexpr char kWord[] = "nginx";
constexpr char kReading[] = "eh1 n jh ih0 n eh1 k s";

// What `zuv-make-language --partial` writes for a folder with the locale's phones and tags and one
// word lexicon.
std::string WriteUserLexicon(const TempFolder& folder) {
  voicekit::LanguageSources sources;
  for (const char* name : {"phones.txt", "tags.txt"}) {
    sources[name] = voicekit::LoadText(SourcePath("data/en_US/") + name);
  }
  sources["word_lexicon.1.txt"] = std::string(kWord) + " " + kReading + "\n";
  std::string manifest;
  for (const auto& [tag, file] : voicekit::CompilePartialFiles(sources)) {
    const std::string name = std::to_string(tag) + ".lng";
    folder.write(name, file);
    manifest += name + "\n";
  }
  return folder.write("manifest.txt", manifest), folder.path();
}

class UserLexicon : public testing::TestWithParam<const char*> {
 protected:
  ~UserLexicon() override { ENGINE_Finalize(); }

  static std::string Phonemes() { return Take(ENGINE_G2P(ENGINE_GetEngine(), kWord)); }

  TempFolder folder_;
};

TEST_P(UserLexicon, ChangesTheReadingInSpeechAndInG2P) {
  const std::string voice = GetParam();
  ASSERT_EQ(ENGINE_SetVoice(kModePlain, (VoiceRoot() + "/").c_str(), 0, "en", "US",
                            voice.substr(0, 1).c_str(), std::stoi(voice.substr(1))),
            kResultOk);
  ASSERT_EQ(ENGINE_Initialize(), kResultOk);
  const std::string before = Phonemes();
  const size_t samplesBefore = SpeakByCallback(kWord).samples.size();
  EXPECT_EQ(before.find("eh1 n jh"), std::string::npos) << before;

  ASSERT_EQ(ENGINE_LoadPartialBinaryWithManifest(WriteUserLexicon(folder_).c_str()), kResultOk);
  EXPECT_EQ(Phonemes().rfind("eh1 n jh ih n eh1 k s", 0), 0u) << Phonemes();
  // Two more phonemes, one of them a stressed vowel.
  EXPECT_GT(SpeakByCallback(kWord).samples.size(), samplesBefore + samplesBefore / 10);
  // The rest of the dictionary stays.
  EXPECT_EQ(Take(ENGINE_G2P(ENGINE_GetEngine(), "hello")).rfind("hh ax l ow1", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(DemoVoices, UserLexicon, testing::Values("f00", "l01"));

}  // namespace
}  // namespace zuv::test
