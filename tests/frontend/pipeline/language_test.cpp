/*
 * Checks how a language instance starts, shares its data, takes partial files and ends. Each test
 * brings an instance into some state and then asks for the phones of "no": "n o1" shows that it
 * works, and "error 12102" that it is not started or has been finalised. Failures are compared by
 * their result numbers.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/front_end.h"
#include "frontend/pipeline/toy_language.h"
#include "support/folders.h"
#include "voice/model_files.h"
#include "voicekit/language/sections.h"

namespace zuv::test {
namespace {

// Gives each test an instance that is constructed but not yet initialised. The folder is declared
// before the path because the path's initialiser writes the toy data into it.
class Language : public testing::Test {
 protected:
  std::string Phones(ILanguage& language) { return PrintText(language, Stage::Phones, "no"); }

  TempFolder folder_;
  std::string path_ = folder_.write("toy.lng", ToyData());
  CLabel labels_;
  ILanguage language_{Only<CLanguageDependent>, nullptr, labels_};
};

// Did without a block that it could have used, then found its data unusable.
struct RejectsItsData : CLanguageDependent {
  explicit RejectsItsData(const LanguageContext& context) : CLanguageDependent(context) {
    // The exception is not about memory, so this leftover errno must not turn the expected 12101
    // into kResultOutOfMemory.
    errno = ENOMEM;
    throw std::runtime_error("no break tree");
  }
};

struct FailsToLoad : CLanguageDependent {
  using CLanguageDependent::CLanguageDependent;
  // The object is created but its load fails, and Initialize has to return this same code.
  _eTypeResult _Load(CLanguageData&) override { return kResultNoBreakTree; }
};

TEST_F(Language, AFailedStartLeavesItFinalised) {
  // The rows fail at different points: no factory, a factory that returns null, a constructor that
  // throws, a missing data file and a load that fails.
  const struct {
    LanguageRegistry registry;
    std::string path;
    unsigned result;
  } cases[] = {
      {[](_eTypeLanguage, const CProperty*) { return LanguageFactory(); }, path_, 12100},
      {[](_eTypeLanguage, const CProperty*) {
         // The plus turns the lambda into a plain function pointer, so the outer lambda returns
         // that and not a closure type.
         return +[](void*, void*, void*) -> void* { return {}; };
       },
       path_, 12101},
      {[](_eTypeLanguage, const CProperty*) {
         // Set before the factory is called, so it must not count. In the next row the factory
         // itself sets it, and the result is out of memory.
         errno = ENOMEM;  // left over from an earlier call
         return +[](void*, void*, void*) -> void* { return {}; };
       },
       path_, 12101},
      {[](_eTypeLanguage, const CProperty*) {
         return +[](void*, void*, void*) -> void* {
           errno = ENOMEM;  // as a factory tells that memory ran out
           return {};
         };
       },
       path_, kResultOutOfMemory},
      {Only<RejectsItsData>, path_, 12101},
      {Only<CLanguageDependent>, folder_.path("missing"), 15001},
      {Only<FailsToLoad>, path_, kResultNoBreakTree},
  };
  for (const auto& [registry, path, result] : cases) {
    ILanguage language(registry, nullptr, labels_);
    EXPECT_EQ(language.Initialize(kLanguageEnUs, path), result);
    // Whichever way the start failed, later calls have to return their own errors as on an
    // instance that was never started.
    EXPECT_EQ(language.GetCurrentLanguage(), kLanguageUnsupported);
    EXPECT_EQ(language.SentenceBreak(), kResultNoCurrentText);
    EXPECT_EQ(Phones(language), "error 12102");
    EXPECT_EQ(language.LoadPartialBinary({}), kResultFrontEndNotInitialized);
  }
}

TEST_F(Language, PropertiesNameTheDataAndOutliveTheirStore) {
  CProperty properties = voicekit::MakePropertyStore({
      {"language-data", "toy.lng"},
      {"multilingual", "TRUE"},
      {"_locale", "xx_YY"},
      {"sentence_break_maximum_number_of_words", "0"},
      {"sentence_break_maximum_number_of_characters_in_word", "2"},
  });
  // This test writes no file named "other". The start succeeds because the language-data property
  // names toy.lng, which lies in the same folder.
  ASSERT_EQ(language_.Initialize(kLanguageEnUs, folder_.path("other"), nullptr, &properties), 0u);
  // Emptying the store before the first sentence shows that the language kept the values it needs.
  // The limit of 2 characters cuts "nono" into two words, and with the word limit at 0 each
  // becomes a sentence.
  properties = CProperty();
  EXPECT_EQ(PrintText(language_, Stage::Phonetic, "nono"),
            "n_xx_YY o1_xx_YY . || n_xx_YY o1_xx_YY .");
}

TEST_F(Language, StartsFromDescriptors) {
  // The braces zero the fields that are not set below.
  _VoiceDataFdInfo record{};
  record.kind = kVoiceFileLanguageData;
  record.descriptor = open(path_.c_str(), O_RDONLY);
  record.size = ToyData().size();
  _TypeModelFiles files;
  files.SetDescriptors({&record, 1});
  ASSERT_EQ(language_.Initialize(kLanguageEnUs, files, nullptr), kResultOk);
  EXPECT_EQ(Phones(language_), "n o1");
}

TEST_F(Language, SharedDataLivesAsLongAsAnyUser) {
  ASSERT_EQ(language_.Initialize(kLanguageEnUs, path_), kResultOk);
  // A temporary sharer finalises and goes away, and the first user must still have the data.
  ILanguage(language_, labels_).Finalize();
  EXPECT_EQ(Phones(language_), "n o1");

  ILanguage sharer(language_, labels_);
  language_.Finalize();
  EXPECT_EQ(Phones(sharer), "n o1");
  // By now language_ is finalised, so a sharer made from it has nothing to share, while the
  // earlier one goes on working.
  ILanguage late(language_, labels_);
  EXPECT_EQ(Phones(late), "error 12102");
}

TEST_F(Language, APartialFileReplacesItsSection) {
  ASSERT_EQ(language_.Initialize(kLanguageEnUs, path_), kResultOk);
  // The id comes from the loaded phoneme set, so that the new lexicon agrees with the data it
  // joins.
  const PhonemeId k = language_.GetLanguageData().phonemeSet().IdOf("k").value();
  const auto tag = static_cast<uint32_t>(_eTypeLanguageData::WordLexicons);
  const std::string part = folder_.write(
      "part", voicekit::WriteLanguageFile({{tag, voicekit::WriteLexicon({{"no", {k}}})}}));
  const char* const paths[] = {part.c_str()};
  ASSERT_EQ(language_.LoadPartialBinary(paths), kResultOk);
  // The word "no" now follows the new lexicon, and "one" keeps its phones although that lexicon
  // does not list it.
  EXPECT_EQ(PrintText(language_, Stage::Phones, "no one"), "k | w a1 n");
}

TEST_F(Language, OnlyAPartialLoadThatDestroysTheDataFinalises) {
  ASSERT_EQ(language_.Initialize(kLanguageEnUs, path_), kResultOk);
  ILanguage sharer(language_, labels_);
  // The folder has no manifest yet, so the load fails before it touches the data and the instance
  // goes on working.
  EXPECT_EQ(language_.LoadPartialBinaryWithManifest(folder_.path().c_str()), 15001u);
  EXPECT_EQ(Phones(language_), "n o1");

  folder_.write("manifest.txt", "empty\n");
  folder_.write("empty", "");
  // The manifest now names an empty file. This failure costs the data, so the sharer is finalised
  // along with the instance that asked.
  EXPECT_EQ(language_.LoadPartialBinaryWithManifest(folder_.path().c_str()), 15002u);
  EXPECT_EQ(Phones(language_), "error 12102");
  EXPECT_EQ(Phones(sharer), "error 12102");
}

}  // namespace
}  // namespace zuv::test
