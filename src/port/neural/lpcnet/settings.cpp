/*
 * Fills the settings from a model file in two steps. load_header checks the magic and reads the
 * fields that its version fixes, in their fixed order; load_header_V07 then reads one tagged field
 * per call. Both hand the payload to Store, which checks its size and writes the matching member,
 * so a later field replaces an earlier one. Members that no field mentions keep their defaults.
 */
#include "port/neural/lpcnet/settings.h"

#include <fmt/format.h>

namespace zuv::neural::lpcnet {
namespace {

// Two bytes for each of the 65536 values of a 16-bit sample, which is the size of the encode
// table. No tagged field may be longer.
constexpr uint32_t kLargestField = 131072;

// The order is the order in the file, and the fields carry no tags there, so moving an entry would
// put values into the wrong members. Versions 1, 2 and 7 have no such fields.
std::vector<Tag> FixedFields(int version) {
  using enum Tag;
  switch (version) {
    case 3:
      return {PcmScale};
    case 4:
      return {PcmScale, UnusedInteger, SilenceThreshold, RateFactor, UnusedFloat, SilenceFrames};
    case 5:
      return {PcmScale,    UnusedInteger,  SilenceThreshold, RateFactor,
              UnusedFloat, MinPitchPeriod, MaxPitchPeriod,   SilenceFrames};
    case 6:
      return {PcmScale,   UnusedInteger, OutputMode,     VolumeFactor,   SilenceThreshold,
              RateFactor, UnusedFloat,   MinPitchPeriod, MaxPitchPeriod, SilenceFrames};
    default:
      return {};
  }
}

// The payload must hold these values and nothing else.
template <typename... Values>
void Unpack(ByteSpan payload, Values&... values) {
  // PitchControl, for example, unpacks three values of four bytes and so accepts exactly 12. The
  // values are read from left to right, in the order of the arguments.
  Require(payload.size() == (sizeof values + ...), "a tagged field has the wrong size");
  ByteReader in(payload);
  ((values = in.read<Values>()), ...);
}

// Handles fixed and tagged fields alike. A tag without a case changes nothing: its payload has
// already been taken from the reader, so the next field is still found.
void Store(Settings& to, Tag tag, ByteSpan payload) {
  uint32_t unused;
  const StoredWeights floats(payload, sizeof(float));
  // clang-format off
  switch (tag) {
    case Tag::PcmScale:         return Unpack(payload, to.pcmScale);
    // The value is dropped, but its size is still checked.
    case Tag::UnusedInteger:
    case Tag::UnusedFloat:      return Unpack(payload, unused);
    case Tag::OutputMode:       return Unpack(payload, to.outputMode);
    case Tag::VolumeFactor:     return Unpack(payload, to.volumeFactor);
    case Tag::SilenceThreshold: return Unpack(payload, to.silenceThreshold);
    case Tag::RateFactor:       return Unpack(payload, to.rateFactor);
    case Tag::MinPitchPeriod:   return Unpack(payload, to.minPitchPeriod);
    case Tag::MaxPitchPeriod:   return Unpack(payload, to.maxPitchPeriod);
    case Tag::LogisticCount:    return Unpack(payload, to.logisticCount);
    case Tag::HighwayMode:      return Unpack(payload, to.highwayMode);
    case Tag::Temperature:      return Unpack(payload, to.temperature);
    case Tag::SampleRate:       return Unpack(payload, to.sampleRate);
    case Tag::EnhancerMode:     return Unpack(payload, to.enhancerMode);
    case Tag::SparseBlockSize:  return Unpack(payload, to.sparseBlockSize);
    case Tag::DualRate:         return Unpack(payload, to.dualRate);
    case Tag::Variant:          return Unpack(payload, to.variant);
    case Tag::FixedSpeaker:     return Unpack(payload, to.fixedSpeaker);
    case Tag::PitchControl:     return Unpack(payload, unused, to.pitchRange, to.semitoneStep);
    case Tag::ToneRemover:      return Unpack(payload, to.toneRemover);
    // clang-format on
    case Tag::SilenceFrames:
      // There is room for 88 values, four frames of 22. A shorter field replaces only the first
      // ones and leaves the rest as they were.
      Require(floats.size() <= to.silenceFrames.size(), "there are too many silence frames");
      Put(to.silenceFrames, floats.copy());
      return;
    case Tag::EncodeTable:
      // The table is indexed by sample + 32768, so it needs an entry for each 16-bit sample.
      Require(payload.size() == kLargestField, "the mu-law table does not cover all samples");
      to.encodeTable = Table<uint16_t>(payload).copy();
      return;
    case Tag::ExpandTable:
      to.expandTable = floats.copy();
      return;
  }
}

}  // namespace

// clang-format off
const Settings::SilenceBlock Settings::kBuiltInSilence = {
    -11.461f, -0.58942f, 0.325893f, -0.108566f, 0.0737904f, -0.0466577f,
    -0.0125052f, -0.0209138f, -0.0107592f, 0.0254592f, -0.0381162f, -0.00549613f,
    -0.0175801f, 0.00739187f, -0.0208709f, 0.0160821f, -0.0273422f, 0.0110488f,
    -0.00832132f, -0.00558476f, 0.941234f, -0.339941f,
    -11.3875f, -0.625528f, 0.328594f, -0.108461f, 0.0762875f, -0.0480063f,
    -0.00855413f, -0.0281495f, -0.0142142f, 0.0250505f, -0.040988f, -0.00642606f,
    -0.0183645f, 0.00826667f, -0.0223805f, 0.016886f, -0.0280635f, 0.0113196f,
    -0.00936298f, 0.00273544f, 0.935224f, -0.340757f,
    -11.3842f, -0.571358f, 0.297269f, -0.0954906f, 0.0743481f, -0.0494219f,
    -0.00979975f, -0.022234f, -0.0136497f, 0.0255249f, -0.0405565f, -0.00339709f,
    -0.0157487f, 0.00831567f, -0.0204796f, 0.0162329f, -0.0277785f, 0.0128407f,
    -0.00872471f, -0.00172038f, 0.457345f, -0.342368f,
    -11.4123f, -0.590955f, 0.32222f, -0.100847f, 0.072315f, -0.0480324f,
    -0.0141714f, -0.0243816f, -0.0127757f, 0.0261218f, -0.0379947f, -0.00183932f,
    -0.0152118f, 0.00859116f, -0.020105f, 0.0163278f, -0.0284268f, 0.0132426f,
    -0.00615348f, -0.00206691f, 0.447333f, -0.342343f,
};
// clang-format on

void Settings::load_header(RecordReader& in) {
  const std::string_view magic = AsText(in.bytes(10));
  // The tenth character is the version digit. Another character falls outside 1 to 7 and is
  // refused with the same message: 'A' would give 17.
  const int version = magic.back() - '0';
  if (!magic.starts_with("LPCNET_V0") || version < 1 || version > 7) {
    throw ReportedError("unsupported lpcnet model format");
  }
  // Version 7 gives its scale in a tagged field; without one it is the full 16 bits.
  pcmScale = version == 2 ? 12000 : 32768;
  // Versions 3 to 6 begin with PcmScale, which replaces the value set above.
  for (const Tag tag : FixedFields(version)) {
    // Each fixed field takes 4 bytes except the silence frames, which take 88 floats or 352 bytes.
    // Version 6 therefore reads 9 * 4 + 352 = 388 bytes after the magic.
    Store(*this, tag, in.bytes(tag == Tag::SilenceFrames ? sizeof silenceFrames : 4));
  }
}

void Settings::load_header_V07(RecordReader& in) {
  // A tag and a size take 5 bytes. With fewer left nothing is read, and the size of 0 leads to the
  // error below.
  const bool complete = in.remaining() >= sizeof(Tag) + sizeof(uint32_t);
  const Tag tag = complete ? in.read<Tag>() : Tag::PcmScale;
  const int32_t size = complete ? in.i32() : 0;
  // The size is read as signed, so a huge unsigned one turns negative and is refused here, before
  // any payload is taken.
  if (size < 4 || size > int32_t{kLargestField}) {
    throw ReportedError(fmt::format("Invalid header size: {}", size));
  }
  Store(*this, tag, in.bytes(size));

  // This and the next check run after every field, whatever its tag. The defaults pass, so a bad
  // value is refused at the field that brings it.
  if (sampleRate != 16000 && sampleRate != 24000) {
    throw ReportedError("This executable supports only 16000/24000 sampling rate.");
  }
  if (sparseBlockSize != 8 && sparseBlockSize != 16) {
    throw ReportedError(fmt::format("This executablesupports only 8/16 sparse block size ({})",
                                    static_cast<int32_t>(sparseBlockSize)));
  }
  // Repeated after every field, so the order of the two does not matter: a ToneRemover field that
  // follows DualRate is set back to 0 at once.
  if (dualRate != 0) toneRemover = 0;
}

}  // namespace zuv::neural::lpcnet
