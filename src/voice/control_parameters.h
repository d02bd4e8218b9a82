// The control parameters of a voice.
//
// The integrity hash of the cfg data runs over this record as it lies in memory, so its layout,
// padding included, is file format. The comments give each field's 32-bit slot. Fields named after
// their slot are carried from and to the file and read by nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zuv {

// A text field as it is when nobody has filled it: all '0' characters and a NUL.
template <size_t kWidth>
struct ControlText {
  constexpr ControlText() {
    characters.fill('0');
    characters.back() = '\0';
  }
  std::array<char, kWidth> characters{};
};

struct _TypeCtrlParam {
  static constexpr size_t kSpectrumBins = 513;
  static constexpr size_t kAperiodicityBands = 5;
  static constexpr size_t kNormalSpeedPreset = 2;

  int32_t slot0 = 0;
  uint32_t slot1 = 0;
  int32_t samplingRate = 24000;  // 2: Hz
  int32_t framePeriod = 80;      // 3: samples
  float alpha = 0.45f;           // 4: the all-pass constant of the spectrum's frequency warping
  float slot5 = 0.8f;
  float gain = 1.0f;  // 6
  float slot7 = 1.0f;
  uint32_t slot8 = 0;
  // 9-17: the duration factor for each etypeSpeechSpeed
  std::array<float, 9> speedPresets = {1.8f, 1.2f, 1.0f, 0.8f, 0.7f, 0.6f, 0.5f, 0.45f, 0.39f};
  float aperiodicityOffset = 3.0f;  // 18: dB
  float silenceThreshold = 2.0f;    // 19: on the first mel-cepstral coefficient
  int32_t fftLength = 512;          // 20
  // 21, 22: frames for a parametric voice, milliseconds for a port-engine voice
  float leadingPause = 10.0f;
  float trailingPause = 200.0f;
  // 23: the voicing threshold of a parametric voice, the silence amplitude of a port-engine voice
  float threshold = 0.5f;
  std::array<float, 3> globalVarianceWeights{};  // 24-26: spectrum, log F0, aperiodicity
  int32_t vocoderKind = 4;                       // 27
  float pitchBase = 0.0f;                        // 28
  std::array<uint32_t, 4> slots29To32{};
  std::array<int32_t, 2> slots33To34 = {40, 320};
  std::array<float, 8> slots35To42 = {0.95f, 0.93f, 0.93f, 0.93f, 0.93f, 0.93f, 0.8f, 1.5588f};
  uint16_t slot43 = 3192;
  uint16_t padding43 = 0;
  std::array<float, 2> slots44To45 = {1.0f, 0.25f};
  uint16_t slot46 = 8192;
  uint16_t padding46 = 0;
  std::array<float, 2> slots47To48 = {5.0f, 5.0f};
  std::array<int32_t, 2> slots49To50 = {8, 0};
  std::array<ControlText<32>, 11> texts;  // 51-138
  ControlText<14> shortText;              // 139-142

  uint8_t hasHash = 0;
  uint8_t padding142 = 0;
  uint32_t hash = 0;  // 143
  uint8_t hasProperties = 0;
  uint8_t hasExtraData = 0;
  uint16_t padding144 = 0;
  uint32_t extraItemCount = 0;  // 145: the extra data is a parametric voice's patch table
  uint32_t extraItemSize = 0;   // 146

  // 147: which of the three optional blocks are there
  uint8_t hasSpectrumOffsets = 0;
  uint8_t hasBandOffsets = 0;
  uint8_t hasThirdBlock = 0;
  uint8_t padding147 = 0;

  struct SpectrumOffsets {  // 148-1174: added to the natural-log amplitude of each FFT bin
    int32_t count;
    std::array<float, kSpectrumBins> values;
    std::array<int32_t, kSpectrumBins> valuesQ18;
  } spectrumOffsets{};

  struct BandOffsets {  // 1175-1180: added to the aperiodicity of each band, in dB
    int32_t count;
    std::array<float, kAperiodicityBands> values;
  } bandOffsets{};

  struct ThirdBlock {  // 1181-1806
    uint32_t count;
    std::array<float, 625> values;
  } thirdBlock{};

  float normalSpeed() const { return speedPresets[kNormalSpeedPreset]; }  // slot 11
};

static_assert(offsetof(_TypeCtrlParam, vocoderKind) == 108);
static_assert(offsetof(_TypeCtrlParam, texts) == 204);
static_assert(offsetof(_TypeCtrlParam, hash) == 572);
static_assert(offsetof(_TypeCtrlParam, spectrumOffsets) == 592);
static_assert(sizeof(_TypeCtrlParam) == 7228);

}  // namespace zuv
