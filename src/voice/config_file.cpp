/*
 * Moves the head of a voice's cfg data between its packed file form and the record in memory, and
 * computes the hash that ties the parts together. Loading and saving walk the same sequence of
 * parts, so a change to one needs its mirror in the other. The hash runs over the whole record in
 * memory, including bytes the file does not hold, so what loading puts into those bytes matters as
 * much as what it reads.
 */
#include "voice/config_file.h"

#include <algorithm>
#include <bit>

#include "utilities/files.h"
#include "utilities/hash.h"

namespace zuv {
namespace {

using Block = _TypeCtrlParam;

constexpr uint32_t kHashSeed = 0x7a757631;
constexpr uint32_t kHashPlaceholder = 0xffffffff;  // stands for the hash while it is computed

// The file holds the record's fixed fields without their padding.
struct Run {
  size_t begin;
  size_t end;
};
// Each run ends where a padding field starts. The first covers bytes 0 to 173 and the second
// starts at 176, which leaves out the two bytes of `padding43`.
constexpr Run kPackedRuns[] = {
    {0, offsetof(Block, padding43)},
    {offsetof(Block, slots44To45), offsetof(Block, padding46)},
    {offsetof(Block, slots47To48), offsetof(Block, padding142)},
    {offsetof(Block, hash), offsetof(Block, padding144)},
    {offsetof(Block, extraItemCount), offsetof(Block, padding147)},
};

// The static, delta and acceleration windows. They are always these, so no reader looks at them.
struct StaticWindow {
  int32_t width = 1;
  int32_t left[3] = {0, -1, -1};
  int32_t right[3] = {0, 1, 1};
  float coefficients[3][5] = {{0, 0, 1, 0, 0}, {0, -0.5f, 0, 0.5f, 0}, {0, 1, -2, 1, 0}};
};
constexpr size_t kWindowRecords = 3;

template <typename T>
ByteSpan BytesOf(const T& value) {
  return {reinterpret_cast<const uint8_t*>(&value), sizeof value};
}

// Of the stored flag bytes, only 1 means yes.
bool Normalize(uint8_t& flag) {
  flag = flag == 1;
  return flag;
}

void ReadPackedFields(ByteReader& in, Block& control) {
  // The zeros stay in the padding and in absent optional blocks, and the hash covers both.
  std::array<uint8_t, sizeof(Block)> image{};
  for (const Run run : kPackedRuns) {
    std::ranges::copy(in.bytes(run.end - run.begin), image.begin() + run.begin);
  }
  control = std::bit_cast<Block>(image);
}

void ReadOptionalBlocks(ByteReader& in, Block& control) {
  // Nothing in the file marks a block, so the flags alone tell which follow, in this fixed order.
  if (Normalize(control.hasSpectrumOffsets)) {
    control.spectrumOffsets = in.read<Block::SpectrumOffsets>();
  }
  if (Normalize(control.hasBandOffsets)) control.bandOffsets = in.read<Block::BandOffsets>();
  if (Normalize(control.hasThirdBlock)) control.thirdBlock = in.read<Block::ThirdBlock>();
}

bool SaveStaticWindow(FILE* stream) { return WriteBytes(stream, BytesOf(StaticWindow{})); }

}  // namespace

std::optional<ConfigHead> LoadCtrlParam_1(ByteReader& in) {
  ConfigHead head{};
  Block& control = head.control;
  head.language = in.read<_eTypeLanguage>();
  ReadPackedFields(in, control);
  in.skip(kWindowRecords * sizeof(StaticWindow));
  Normalize(control.hasHash);
  ReadOptionalBlocks(in, control);
  // Without extra data both numbers become 0, which makes the size below 0 and is also what the
  // hash sees.
  if (!Normalize(control.hasExtraData)) control.extraItemCount = control.extraItemSize = 0;
  // Widened first, because 65536 items of 65536 bytes would wrap to 0 in 32 bits.
  head.extraData = in.bytes(uint64_t{control.extraItemCount} * control.extraItemSize);
  if (!in.ok()) return std::nullopt;
  return head;
}

bool SaveCtrlParam_1(FILE* stream, const ConfigHead& head) {
  const Block& control = head.control;
  bool written = WriteBytes(stream, BytesOf(head.language));
  for (const Run run : kPackedRuns) {
    written &= WriteBytes(stream, BytesOf(control).subspan(run.begin, run.end - run.begin));
  }
  for (size_t i = 0; i < kWindowRecords; ++i) written &= SaveStaticWindow(stream);
  if (control.hasSpectrumOffsets) written &= WriteBytes(stream, BytesOf(control.spectrumOffsets));
  if (control.hasBandOffsets) written &= WriteBytes(stream, BytesOf(control.bandOffsets));
  if (control.hasThirdBlock) written &= WriteBytes(stream, BytesOf(control.thirdBlock));
  return written && WriteBytes(stream, head.extraData);
}

uint32_t _GetHashCode(const ConfigHead& head, const CProperty& properties) {
  Block control = head.control;
  // The hash field is itself among the hashed bytes, so a copy gets a fixed value there.
  control.hash = kHashPlaceholder;
  uint32_t hash = HashBytes(kHashSeed, BytesOf(head.language));
  hash = HashBytes(hash, BytesOf(control));
  hash = HashBytes(hash, head.extraData);
  return control.hasProperties ? HashBytes(hash, properties.image()) : hash;
}

bool CheckIntegrity(const ConfigHead& head, const CProperty& properties) {
  return !head.control.hasHash || head.control.hash == _GetHashCode(head, properties);
}

}  // namespace zuv
