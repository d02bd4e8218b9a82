/*
 * Tests how a vocoder file is loaded: what each header version supplies, which fields override it,
 * and which files are refused. Each test takes a seeded model, changes its header, fields or
 * layers, writes it to bytes and loads these. A refused file gives a null model, in some cases
 * with a message on standard output that is compared literally.
 */
#include <gtest/gtest.h>

#include <functional>

#include "port/neural/lpcnet/vocoder.h"
#include "support/audio_measures.h"
#include "voicekit/neural/seeded_models.h"

namespace zuv::test {
namespace {

using namespace neural::lpcnet;
namespace nn = voicekit::nn;
using voicekit::ByteWriter;
using Model = nn::VocoderModel;

TEST(VocoderFile, ReadsTheFixedHeaderOfEveryVersion) {
  // Taking the bytes empties the writer, so one writer serves all the calls below. A failed load
  // gives an empty row, on which at(0) throws instead of reading beyond the end.
  const auto load = [](char version, ByteWriter& fields) {
    Model source = nn::SeededVocoder();
    source.fields.clear();
    source.header = ByteWriter().text("LPCNET_V0").u8(version).bytes(fields.take()).take();
    const auto model = lpcnet_model_load(nn::WriteVocoder(source));
    if (!model) return std::vector<float>();
    return std::vector<float>{model->expandTable[0],      model->silenceThreshold,
                              model->rateFactor,          float(model->maxPitchPeriod),
                              model->volumeFactor,        model->silenceFrames[0],
                              model->silenceFrames.back()};
  };
  using Row = std::vector<float>;
  const Row silence(88, 0.5f);
  ByteWriter in;
  EXPECT_EQ(load('1', in), (Row{-32768, -5.5f, 1, 400, 1, -11.461f, -0.342343f}));
  EXPECT_EQ(load('2', in).at(0), -12000);
  EXPECT_EQ(load('3', in.f32(99)).at(0), -99);
  // The silence table starts with 0.5, which is not below the threshold of -3, so its first value
  // comes back as -4, one below the threshold. In version 5 the threshold is 1, and 0.5 stays.
  EXPECT_EQ(load('4', in.f32(99).u32(1).f32(-3).f32(2).f32(0).table(silence)),
            (Row{-99, -3, 2, 400, 1, -4, 0.5f}));
  EXPECT_EQ(load('5', in.f32(99).u32(1).f32(1).f32(2).f32(0).u32(50).u32(300).table(silence)),
            (Row{-99, 1, 2, 300, 1, 0.5f, 0.5f}));
  // Version 6 has two more values before the threshold, of which the 7 comes back as the volume
  // factor.
  in.f32(99).u32(1).u32(0).f32(7).f32(-3).f32(2).f32(0).u32(50).u32(300).table(silence);
  EXPECT_EQ(load('6', in), (Row{-99, -3, 2, 300, 7, -4, 0.5f}));
  EXPECT_EQ(load('7', in), load('1', in));
}

TEST(VocoderFile, UsesTheMuLawTablesThatItBringsAndSkipsUnknownFields) {
  Model source = nn::SeededVocoder();
  source.set(Tag{200}, 1, 2);
  // All 32 classes expand to 0.001, so whatever class is drawn, the samples round to 0. This shows
  // that the file's own table is used for the output.
  source.fields[Tag::ExpandTable] = ByteWriter().table(nn::Values(32, 0.001f)).take();
  source.fields[Tag::EncodeTable] = ByteWriter().table(std::vector<uint16_t>(65536, 31)).take();
  const auto model = lpcnet_model_load(nn::WriteVocoder(source));
  ASSERT_TRUE(model);
  EXPECT_EQ(model->encodeTable[32768], 31);
  LPCNetState vocoder(*model);
  vocoder.init();
  EXPECT_EQ(Peak(vocoder.synthesize(neural::Floats(22))), 0);
}

TEST(VocoderFile, RefusesWhatCouldNotRun) {
  using Damage = std::function<void(Model&)>;
  const auto copy = [](const char* from, const char* to) -> Damage {
    return [=](Model& model) { model.layers[to] = model.layers.at(from); };
  };
  // The C++ type of a value decides how many bytes are stored: the uint16_t below makes a
  // temperature of 2 bytes, which is refused for its size.
  const auto field = [](Tag tag, auto... values) -> Damage {
    return [=](Model& model) { model.set(tag, values...); };
  };
  const auto header = [](ByteWriter& bytes) -> Damage {
    return [bytes = bytes.take()](Model& model) { model.header = bytes; };
  };
  // An index in a layer's name is one character less '0', even if that is no digit: 'x' gives 120
  // - 48 = 72, and 'e' gives 101 - 48 = 53. An empty text stands for a refusal that prints
  // nothing.
  const std::pair<Damage, const char*> kCases[] = {
      {header(ByteWriter().text("LPCNET_V08")), "unsupported lpcnet model format\n"},
      {header(ByteWriter().text("LPCNET_V07").u8(6)), "invalid model format: name\n"},
      {field(Tag::Temperature, uint16_t{}), "Invalid header size: 2\n"},
      {field(Tag::SampleRate, 22050), "This executable supports only 16000/24000 sampling rate.\n"},
      {field(Tag::SparseBlockSize, 4), "This executablesupports only 8/16 sparse block size (4)\n"},
      {copy("feature_dense1", "MIX_proc_V0x"), "Invalid frame index of MIX_proc_V0: 72\n"},
      {copy("feature_dense1", "rec_fd1_hw_dense"), "Invalid index of rec_fd1_hw_dens: 53\n"},
      {copy("dual_fc_0_0", "dual_fc_0_2"), "Invalid frame or bit index of dual_fc: 2\n"},
      {copy("feature_conv1", "other"), "Conv layer other is not in the lpcnet network\n"},
      {[](Model& model) {
         // This message needs both fields; output mode 1 alone, further down, is refused without
         // one.
         model.set(Tag::OutputMode, 1);
         model.set(Tag::LogisticCount, 2);
       },
       "support only single logistic, not MoL\n"},
      {field(Tag::Temperature, 1, 2), ""},
      {field(Tag::RateFactor, 0.0f), ""},
      {field(Tag::PitchControl, 10, 10.0f, NAN), ""},
      {field(Tag::MaxPitchPeriod, 401), ""},
      {field(Tag::ExpandTable, 1.0f, 2.0f), ""},
      {field(Tag::EncodeTable, 1), ""},
      {field(Tag::HighwayMode, 3), ""},
      {field(Tag::EnhancerMode, 3), ""},
      {field(Tag::OutputMode, 1), ""},
      {field(Tag::SampleRate, 16000), ""},
      {copy("gru_a_dense_feature", "feature_dense2"), ""},
      {copy("embed_pitch", "gru_a_embed_sig0"), ""},
      {[](Model& model) { model.layers.erase("gru_b"); }, ""},
      {[](Model& model) { model.layers.erase("dual_fc_0_0"); }, ""},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    // Each case damages a fresh model, so that no earlier damage can be the cause of a refusal.
    Model source = nn::SeededVocoder();
    kCases[i].first(source);
    testing::internal::CaptureStdout();
    const bool loaded = lpcnet_model_load(nn::WriteVocoder(source), "name") != nullptr;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kCases[i].second) << "case " << i;
    EXPECT_FALSE(loaded) << "case " << i;
  }
}

TEST(VocoderFile, RefusesAFileThatIsCutShort) {
  const Bytes file = nn::WriteVocoder(nn::SeededVocoder());
  // The odd step makes the cuts fall at changing offsets within the 4-byte values. The bound also
  // keeps the unsigned size from wrapping: the smallest that is still reduced is 1001, which
  // leaves 4.
  for (size_t size = file.size() - 1; size > 1000; size -= 997) {
    EXPECT_FALSE(lpcnet_model_load(ByteSpan(file).first(size))) << size;
  }
}

}  // namespace
}  // namespace zuv::test
