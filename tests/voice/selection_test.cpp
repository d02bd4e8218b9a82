#include "voice/selection.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "support/folders.h"
#include "voicekit/voice/config_writer.h"

namespace zuv {
namespace {

bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

class Selection : public testing::Test {
 protected:
  void AddParametricVoice(const std::string& locale, const voicekit::Properties& properties = {}) {
    const std::string stem = "zuv_" + locale + "_f00";
    for (const char* extension : {".dt", ".qs", ".am"}) root_.write(stem + extension, "");
    root_.write(stem + ".cfg", voicekit::WriteConfig({.properties = properties}));
    root_.write("zuv_" + locale + ".lng", "");
  }

  _eTypeResult Select(const char* country, const char* voice, _eTypeTTSMode mode = kModePlain) {
    return _SetVoice(config_, {mode, "en", country, voice, 0}, root_.path());
  }

  _TypeModelFiles& files() { return config_.GetModelFiles(); }

  const Bytes portConfig_ =
      voicekit::WriteConfig({.properties = {{"_DB_name", "db"}, {"_synthesis_type", "UC_M"}}});
  test::TempFolder root_;
  CProperty properties_;
  CConfig config_{&properties_};
};

TEST_F(Selection, FindsEveryFolderLayout) {
  const struct {
    _eTypeTTSMode mode;
    std::string stem;
    std::string database;
  } layouts[] = {
      {kModePlain, "vdata_en_US_l01/en_US_l01.", "kvx"},
      {kModePlain, "UC_en_US_l01/belib/", "data/voices/db.kvx"},
      {kModePlain, "UC_en_US_l01/", "db.kvx"},
      {kModePlain, "zuv_en_US_l01.am/belib/", "data/voices/db.kvx"},
      {kModePlain, "zuv_en_US_l01.am/", "db.kvx"},
      {kModePlain, "en_US_l01/belib/", "data/voices/db.kvx"},
      {kModePlain, "en_US_l01/", "db.kvx"},
      {kModeFolderR00, "en_US_r00/", "db.kvx"},
      {kModeFolderT00, "en_US_t00/", "db.kvx"},
  };
  for (const auto& [mode, stem, database] : layouts) {
    const test::TempFolder root;
    root.write(stem + "cfg", portConfig_);
    const _sTypeTTSVoice request{mode, "English", "USA", "l", 1};
    EXPECT_EQ(_CheckVoice(request, root.path("")), kResultFileNotOpened) << stem;
    root.write(stem + "lng", "");
    ASSERT_EQ(_SetVoice(config_, request, root.path("")), kResultOk) << stem;
    EXPECT_EQ(config_.synthesisType, SynthesisType::Port);
    EXPECT_THAT(files().path(kVoiceFileDatabase), testing::EndsWith(stem + database));
    EXPECT_EQ(files().rootIsVoiceFolder, !stem.ends_with("belib/")) << stem;
  }
}

TEST_F(Selection, FallsBackOnARelatedLocaleAndKeepsTheLanguage) {
  AddParametricVoice("en_US", {{"language-data", "other.lng"}});
  EXPECT_EQ(Select("IN", "l"), kResultFileNotOpened);
  const std::string languageData = root_.write("other.lng", "");
  ASSERT_EQ(Select("IN", "l"), kResultOk);
  EXPECT_EQ(config_.language, kLanguageEnIn);
  EXPECT_EQ(config_.synthesisType, SynthesisType::Parametric);
  EXPECT_EQ(files().path(kVoiceFileLanguageData), languageData);
  EXPECT_EQ(files().portRoot, "");
}

TEST_F(Selection, KeepsTheVoiceWhenTheNextRequestFails) {
  AddParametricVoice("en_US_dict");
  ASSERT_EQ(Select("US", "f", kModeDictionary), kResultOk);
  EXPECT_EQ(Select("US", "fm"), kResultFileNotOpened);  // nor is there an en_GB f00
  EXPECT_EQ(Select("US", "x"), kResultFileNotOpened);
  const std::vector<_VoiceDataFdInfo> tooMany(101, {0, kVoiceFileExtraLanguageData, 0, 0, 0});
  EXPECT_EQ(_SetVoiceWithFD(config_, {kModePlain, "en", "US", "f", 0}, tooMany), kResultBadRequest);
  EXPECT_EQ(config_.language, kLanguageEnUsDict);
  EXPECT_TRUE(files().Open(kVoiceFileTrees));
}

TEST_F(Selection, ChecksAVoiceFolder) {
  EXPECT_EQ(_CheckVoice(root_.path()), kResultConfigNotOpened);
  root_.write("cfg", portConfig_);
  EXPECT_EQ(_CheckVoice(root_.path()), kResultLanguageDataMissing);
  root_.write("lng", "");
  EXPECT_EQ(_CheckVoice(root_.path()), kResultDatabaseMissing);
  root_.write("db.kvx", "");
  EXPECT_EQ(_SetVoice(config_, root_.path()), kResultOk);
  EXPECT_EQ(config_.synthesisType, SynthesisType::Port);
}

TEST_F(Selection, ClosesADescriptorAfterItsLastRecordAndOnlyIfItWasUsed) {
  const std::string path = root_.write("archive", "..trees.model");
  const int shared = open(path.c_str(), O_RDONLY), unused = open(path.c_str(), O_RDONLY);
  const _VoiceDataFdInfo records[] = {{0, kVoiceFileTrees, shared, 2, 5},
                                      {0, kVoiceFileModel, shared, 8, 99},
                                      {0, kVoiceFileCart, unused, 0, 1}};
  ASSERT_EQ(_SetVoiceWithFD(config_, {kModePlain, "en", "US", "f", 0}, records), kResultOk);

  EXPECT_EQ(AsText(*files().Open(kVoiceFileTrees)->ReadAll(5)), "trees");
  EXPECT_FALSE(files().Open(kVoiceFileTrees));
  EXPECT_TRUE(IsOpen(shared));
  EXPECT_EQ(AsText(*files().Open(kVoiceFileModel)->ReadAll(5)), "model");
  EXPECT_FALSE(IsOpen(shared));

  AddParametricVoice("en_US");
  ASSERT_EQ(Select("US", "f"), kResultOk);
  EXPECT_FALSE(files().byDescriptors());
  EXPECT_EQ(close(unused), 0);
}

}  // namespace
}  // namespace zuv
