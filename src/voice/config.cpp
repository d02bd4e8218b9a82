/*
 * Moves a voice's cfg data between a file and CConfig. Each loader reads the file into memory,
 * takes the head with LoadCtrlParam_1, lets the property store continue from the same reader, and
 * copies the head in through Adopt. They differ in what they check and in whether Adopt comes
 * before or after the properties. Saving first normalizes the record, then hashes it and writes
 * the head followed by the properties.
 */
#include "voice/config.h"

#include <algorithm>
#include <utility>

#include "utilities/files.h"
#include "utilities/floats.h"

namespace zuv {
namespace {

constexpr int32_t kMaxSamplingRate = 48000;
constexpr int32_t kMaxFramePeriod = 2000;
constexpr float kSlot5Limit = 0.8f;

// Makes the record what a reader of its file will see, so that the hash agrees.
void PrepareForSaving(_TypeCtrlParam& control, size_t extraBytes) {
  // Only exactly 1 counts as set; any other value becomes 0 and its block is cleared.
  control.hasSpectrumOffsets = control.hasSpectrumOffsets == 1;
  control.hasBandOffsets = control.hasBandOffsets == 1;
  control.hasThirdBlock = control.hasThirdBlock == 1;
  if (!control.hasSpectrumOffsets) control.spectrumOffsets = {};
  if (!control.hasBandOffsets) control.bandOffsets = {};
  if (!control.hasThirdBlock) control.thirdBlock = {};
  if (extraBytes == 0 || control.hasExtraData != 1) {
    control.hasExtraData = 0;
    control.extraItemCount = control.extraItemSize = 0;
  }
  control.hasHash = 1;
}

}  // namespace

SynthesisType SynthesisTypeOf(const CProperty& properties) {
  return properties.text("_synthesis_type") == "UC_M" ? SynthesisType::Port
                                                      : SynthesisType::Parametric;
}

void CConfig::ExchangeLoaded(CConfig& other) noexcept {
  // The moves below carry the store pointers along with everything else, so both are noted first
  // and put back at the end.
  CProperty* const mine = properties_;
  CProperty* const theirs = other.properties_;
  CConfig held(std::move(other));
  other = std::move(*this);
  *this = std::move(held);
  properties_ = mine;
  other.properties_ = theirs;
}

void CConfig::Adopt(const ConfigHead& head) {
  language = head.language;
  control_ = head.control;
  extraData.assign(head.extraData.begin(), head.extraData.end());
  // The host's live controls start again from the voice's own values, so earlier changes to them
  // are lost on each load.
  speedFactor = control_.normalSpeed();
  pitchOffset = control_.pitchBase;
  spectralFactor = control_.alpha;
  generatesF0 = true;
}

_eTypeResult CConfig::LoadCtrlParam_2(const std::optional<VoiceFile>& file) {
  if (!file) return kResultConfigNotOpened;
  // A file that cannot be read is treated as an empty one, which leaves the error to the reading
  // of the head.
  const Bytes image = file->ReadAll(kMostConfigBytes).value_or(Bytes());
  ByteReader in(image);
  const auto head = LoadCtrlParam_1(in);
  if (!head) return kResultConfigTooShort;
  if (head->control.hasProperties == 1) {
    if (const auto result = properties_->Load(in)) return result;
  }
  // The check needs the head and the properties as read, so it precedes both Adopt and the
  // clamping. A failure up to here leaves the language and control parameters as they were, though
  // the property store may already have been loaded.
  if (!CheckIntegrity(*head, *properties_)) return kResultConfigCorrupt;
  Adopt(*head);
  CheckCtrlParamRange();
  control_.slot5 = 0.0f;
  return kResultOk;
}

_eTypeResult CConfig::LoadUnchecked(const std::optional<VoiceFile>& file) {
  if (!file) return kResultConfigMissing;
  const Bytes image = file->ReadAll(kMostConfigBytes).value_or(Bytes());
  ByteReader in(image);
  const auto head = LoadCtrlParam_1(in);
  if (!head) return kResultConfigTooShort;
  // The properties are read whatever hasProperties says, and before Adopt, so an error here keeps
  // the old control parameters.
  if (const auto result = properties_->Load(in)) return result;
  Adopt(*head);
  return kResultOk;
}

_eTypeResult CConfig::Load(const std::string& path) {
  const auto file = VoiceFile::Open(path);
  if (!file) return kResultConfigNotOpened;
  const Bytes image = file->ReadAll(kMostConfigBytes).value_or(Bytes());
  ByteReader in(image);
  const auto head = LoadCtrlParam_1(in);
  if (!head) return kResultConfigTooShort;
  Adopt(*head);
  synthesisType = SynthesisType::Parametric;
  controlsSilence = false;
  // The value is limited before the cast because converting a float beyond int32_t's range is
  // undefined; 2^30 fits.
  endingSilenceMs = static_cast<int32_t>(ClampNumber(control_.trailingPause, 0.0f, 0x1p30f));
  if (control_.hasProperties != 1) return kResultOk;
  // The head is already adopted here, so it stays in place even when the properties fail to load.
  const auto result = properties_->Load(in);
  synthesisType = SynthesisTypeOf(*properties_);
  return result;
}

bool CConfig::SaveCtrlParam(const std::string& path) {
  File file = OpenFile(path, "wb");
  // Buffered bytes may be written only on closing, so the result of CloseFile counts too.
  return file && SaveCtrlParam(file.get()) && CloseFile(std::move(file));
}

bool CConfig::SaveCtrlParam(FILE* stream) {
  PrepareForSaving(control_, extraData.size());
  control_.hasProperties = properties_->size() > 0;
  // The product is taken in 64 bits: 65536 records of 65536 bytes would wrap to 0 in 32.
  const uint64_t extraBytes = uint64_t{control_.extraItemCount} * control_.extraItemSize;
  if (extraBytes > extraData.size()) return false;

  // The head copies control_, so every flag must be final by now. The hash is then stored in both
  // copies.
  ConfigHead head{language, control_, ByteSpan(extraData).first(extraBytes)};
  control_.hash = head.control.hash = _GetHashCode(head, *properties_);
  if (!SaveCtrlParam_1(stream, head)) return false;
  return !control_.hasProperties || properties_->Save(stream) == kResultOk;
}

void CConfig::CheckCtrlParamRange() {
  control_.threshold = ClampNumber(control_.threshold, 0.0f, 1.0f);
  control_.slot0 = std::max(control_.slot0, 0);
  // The lower bound of 1 here and for the frame period keeps both positive; a rate of 96000
  // becomes 48000.
  control_.samplingRate = std::clamp(control_.samplingRate, 1, kMaxSamplingRate);
  control_.framePeriod = std::clamp(control_.framePeriod, 1, kMaxFramePeriod);
  control_.slot5 = ClampNumber(control_.slot5, -kSlot5Limit, kSlot5Limit);
}

}  // namespace zuv
