// The file is a text index with a line "left-right track signal middle" for each diphone, followed
// by the data that the two offsets point into: a track of LPC frames, one per pitch pulse, and the
// residual as 8-bit mu-law behind a big-endian header.
#include "voicekit/demo/diphone_group.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::voicekit {
namespace {

constexpr std::string_view kHeaderEnd = "EST_Header_End\n";

struct Frame {
  float time;
  float present;
  float energy;
  std::array<float, 16> predictor;
};

void Require(bool condition) {
  if (!condition) throw std::runtime_error("not a group file of LPC diphones");
}

// Takes a text header off `text` and returns the number after `key` in it.
size_t TakeHeader(std::string_view& text, std::string_view key) {
  const size_t end = text.find(kHeaderEnd);
  const size_t at = text.substr(0, end).find(key);
  Require(end != std::string_view::npos && at != std::string_view::npos);
  const size_t value = LeadingInt(text.substr(at + key.size())).value;
  text.remove_prefix(end + kHeaderEnd.size());
  return value;
}

std::vector<Frame> ReadTrack(std::string_view text) {
  const size_t count = TakeHeader(text, "NumFrames");
  const auto frames = ByteReader(AsBytes(text)).table<Frame>(count);
  Require(!frames.empty());
  return frames.copy();
}

int ExpandMuLaw(uint8_t code) {
  constexpr int kBias = 0x84;
  code = ~code;
  const int magnitude = ((((code & 0x0F) << 3) + kBias) << (code >> 4 & 7)) - kBias;
  return code & 0x80 ? -magnitude : magnitude;
}

ByteSpan ReadResidual(std::string_view text) {
  ByteReader in(AsBytes(text));
  in.require(in.text(4) == ".snd");
  const uint32_t start = __builtin_bswap32(in.u32());
  const uint32_t size = __builtin_bswap32(in.u32());
  in.seek(start);
  const ByteSpan residual = in.bytes(size);
  Require(in.ok());
  return residual;
}

// Each sample is predicted with the frame of the nearest pulse.
void Restore(GroupDiphone& diphone, const std::vector<Frame>& frames, ByteSpan residual) {
  const auto& pulses = diphone.pulses;
  std::vector<double> wave(residual.size());
  for (size_t n = 0, k = 0; n < wave.size(); ++n) {
    if (k + 1 < pulses.size() && 2 * n >= pulses[k] + pulses[k + 1]) ++k;
    wave[n] = ExpandMuLaw(residual[n]);
    for (size_t i = 0; i < std::min(n, frames[k].predictor.size()); ++i) {
      wave[n] += frames[k].predictor[i] * wave[n - 1 - i];
    }
    diphone.samples.push_back(std::lround(std::clamp<double>(wave[n], INT16_MIN, INT16_MAX)));
  }
}

GroupDiphone ReadDiphone(std::string_view line, std::string_view data) {
  const auto fields = SplitWords(line);
  Require(fields.size() == 4);
  std::string_view name = fields[0];
  GroupDiphone diphone;
  diphone.left = TakeField(name, '-');
  diphone.right = name;
  diphone.middle = LeadingInt(fields[3]).value;

  const auto frames = ReadTrack(data.substr(LeadingInt(fields[1]).value));
  const ByteSpan residual = ReadResidual(data.substr(LeadingInt(fields[2]).value));
  for (const Frame& frame : frames) {
    diphone.pulses.push_back(std::lround(frame.time * kDiphoneGroupRate));
  }
  Require(diphone.middle < frames.size() && diphone.pulses.back() < residual.size());
  Restore(diphone, frames, residual);
  return diphone;
}

}  // namespace

std::vector<GroupDiphone> ReadDiphoneGroup(ByteSpan file) {
  std::string_view rest = AsText(file);
  const size_t count = TakeHeader(rest, "NumEntries");
  std::vector<std::string_view> index;
  while (index.size() < count && !rest.empty()) index.push_back(TakeField(rest, '\n'));

  std::vector<GroupDiphone> diphones;
  for (const std::string_view line : index) diphones.push_back(ReadDiphone(line, rest));
  return diphones;
}

}  // namespace zuv::voicekit
