#include "voice/config.h"

#include <gmock/gmock.h>

#include <cstring>

#include "support/folders.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/voice/config_writer.h"

namespace zuv {
namespace {

constexpr size_t kHeadSize = 852;

class Config : public testing::Test {
 protected:
  _eTypeResult Load(const Bytes& image) {
    return config_.LoadCtrlParam_2(VoiceFile::Open(folder_.write("cfg", image)));
  }

  static Bytes FullImage() {
    voicekit::VoiceConfig source{.properties = {{"_language", "en"}, {"rate", "-1.25"}}};
    source.control.samplingRate = 96000;
    source.control.framePeriod = 0;
    source.control.hasBandOffsets = 1;
    source.control.bandOffsets = {5, {1, 2, 3, 4, 5}};
    source.control.extraItemCount = 2;
    source.control.extraItemSize = 3;
    source.extraData = {1, 2, 3, 4, 5, 6};
    return WriteConfig(source);
  }

  test::TempFolder folder_;
  CProperty properties_;
  CConfig config_{&properties_};
};

TEST_F(Config, ReadsBytesWrittenByHand) {
  voicekit::ByteWriter out;
  out.zeros(kHeadSize);
  out.patch<uint32_t>(0, 0x300);
  out.patch<int32_t>(12, 16000);
  out.patch<float>(188, 7.0f);
  out.patch<uint8_t>(575, 1);
  out.patch<uint8_t>(586, 1);
  out.i32(1).f32(-3).zeros(16);
  out.i32(28).i32(2).i32(16).i32(18).i32(21).i32(0).cString("a").cString("42").cString("b").u8(0);

  ASSERT_EQ(Load(out.data()), kResultOk);
  const _TypeCtrlParam& control = config_.GetCtrlParam();
  EXPECT_EQ(config_.language, kLanguageDeDe);
  EXPECT_EQ(control.samplingRate, 16000);
  EXPECT_EQ(control.slots47To48[0], 7.0f);
  EXPECT_EQ(control.bandOffsets.values[0], -3.0f);
  EXPECT_EQ(properties_.GetProperty_int("a"), 42);
  int index;
  EXPECT_EQ(properties_._GetProperty("b", index), nullptr);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(properties_.GetProperty("A"), nullptr);
}

TEST_F(Config, LoadsWhatWasSavedAndClampsIt) {
  ASSERT_EQ(Load(FullImage()), kResultOk);
  EXPECT_EQ(config_.GetCtrlParam().samplingRate, 48000);
  EXPECT_EQ(config_.GetCtrlParam().framePeriod, 1);
  EXPECT_EQ(config_.GetCtrlParam().bandOffsets.values[4], 5.0f);
  EXPECT_THAT(config_.extraData, testing::ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_FLOAT_EQ(properties_.GetProperty_float("rate"), -1.25f);
  EXPECT_FALSE(config_.SaveCtrlParam("/dev/full"));
}

TEST_F(Config, RefusesDamage) {
  const size_t extra = kHeadSize + 24, sizeWord = extra + 6;
  const auto cut = [](size_t size) { return [=](Bytes& image) { image.resize(size); }; };
  const auto set = [](size_t at, uint32_t value) {
    return [=](Bytes& image) { std::memcpy(&image[at], &value, sizeof value); };
  };
  const struct {
    const char* what;
    std::function<void(Bytes&)> damage;
    _eTypeResult result;
  } cases[] = {
      {"short head", cut(kHeadSize - 1), kResultConfigTooShort},
      {"short block", cut(extra - 1), kResultConfigTooShort},
      {"extra size wraps in 32 bits", set(581, 0x80000003), kResultConfigTooShort},
      {"no property size", cut(sizeWord + 3), kResultPropertySizeUnreadable},
      {"negative property size", set(sizeWord, -4), kResultPropertySizeInvalid},
      {"short properties", cut(sizeWord + 12), kResultPropertyImageUnreadable},
      {"property count", set(sizeWord + 4, 1000), kResultPropertyImageUnreadable},
      {"property offset", set(sizeWord + 8, 1000), kResultPropertyImageUnreadable},
      {"changed parameter", set(12, 8000), kResultConfigCorrupt},
      {"changed extra data", set(extra, 0), kResultConfigCorrupt},
  };
  for (const auto& [what, damage, result] : cases) {
    Bytes image = FullImage();
    damage(image);
    EXPECT_EQ(Load(image), result) << what;
    EXPECT_EQ(config_.language, kLanguageUnsupported) << what;
  }
}

TEST_F(Config, MapsSpeedInSteps) {
  config_.synthesisType = SynthesisType::Parametric;
  const std::pair<int, float> parametric[] = {{-5, 3.6f},   {40, 2.4f},  {59, 1.8f},
                                              {99, 1.2f},   {149, 1.0f}, {399, 0.45f},
                                              {400, 0.39f}, {450, 0.33f}};
  for (const auto& [percent, factor] : parametric) {
    config_.VoiceControl(100, 100, percent);
    EXPECT_NEAR(config_.speedFactor, factor, 1e-5) << percent;
  }
  config_.synthesisType = SynthesisType::Port;
  config_.VoiceControl(400, 200, 200);
  EXPECT_FLOAT_EQ(config_.speedFactor, 1.3f);
  EXPECT_EQ(config_.pitchOffset, 300.0f);
  config_.SetSpeechSpeed(kSpeechSpeed250);
  EXPECT_EQ(std::bit_cast<uint32_t>(config_.speedFactor), 0x3FB99999u);
}

TEST(Property, TakesNewEntriesThatPointIntoTheOldImage) {
  CProperty store = voicekit::MakePropertyStore({{"a", "first"}, {"b", "second"}});
  const char *keys[] = {store.GetKey(1)}, *values[] = {store.GetProperty("a")};
  ASSERT_EQ(store.SetProperties(1, keys, values), kResultOk);
  EXPECT_STREQ(store.GetProperty("b"), "first");
  EXPECT_EQ(store.SetProperty("a", "gone"), kResultPropertyUnknown);
  EXPECT_EQ(store.SetProperty("b", nullptr), kResultOk);
  EXPECT_EQ(store.GetProperty("b"), nullptr);
  keys[0] = nullptr;
  values[0] = "";
  EXPECT_EQ(store.SetProperties(1, keys, values), kResultPropertyKeyNull);
  EXPECT_EQ(store.size(), 0u);
}

}  // namespace
}  // namespace zuv
