#include <gtest/gtest.h>

#include "languages/english/tiny_english.h"
#include "support/folders.h"
#include "voice/model_files.h"
#include "zuv/chinese.h"

namespace zuv::test {
namespace {

// Two capitals open a stretch to spell and two end one; small letters are said. '#' has no move
// forwards and '%' none backwards.
constexpr char kCapitals[] = R"(
forward [A-Z] -> => capital
capital [A-Z] -> => accept
capital [^#] -> => reject
forward [^#] -> => reject
backward [A-Z] -> => lastCapital
lastCapital [A-Z] -> => accept
lastCapital [^%] -> => reject
backward [^%] -> => reject
)";

class EnglishWithData : public testing::Test {
 protected:
  void SetUp() override {
    const TinyEnglish english{.letterRules = "c -> k\n a -> ae1\n t -> t",
                              .pronounceability = kCapitals};
    files_.setPath(kVoiceFileLanguageData, folder_.write("english.lng", english.Write()));
    ASSERT_EQ(CHINESE_ENGLISH_G2P_Initialize(&files_), kResultOk);
  }
  void TearDown() override { CHIENSE_ENGLISH_G2P_Finalize(); }

  static std::string Read(const char* word) {
    char out[1280];
    const int size = CHINESE_ENGLISH_G2P_Process(out, word);
    EXPECT_EQ(size, static_cast<int>(std::strlen(out))) << word;
    return out;
  }

  TempFolder folder_;
  _TypeModelFiles files_;
};

TEST_F(EnglishWithData, SpellsWhatTheAutomatonFindsAndSaysTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"cat", "EK EAE ET"},               // nothing to spell: letter to sound
      {"car", "EK EAA ER"},               // or the lexicon of parts
      {"TA", "ET EIY EEY"},               // a front accept of the whole word spells all of it
      {"TAcat", "ET EIY EAE EK EAE ET"},  // of less, only its first letter
      {"catTA", "EK EAE ET ET EEY"},      // an end accept gives one byte back: "catT", then "A"
      {"#cat", ""},                       // no move forwards ends the word
      {"TA#", "ET EIY"},                  // "A#" has none: what was read stays
      {"TAcat%", "ET EIY"},               // and so does no move backwards
  };
  for (const auto& [word, units] : cases) EXPECT_EQ(Read(word), units) << word;
}

}  // namespace
}  // namespace zuv::test
