#include "parametric/model/chunk_file.h"

#include <algorithm>

namespace zuv {
namespace {

using namespace model_format;

constexpr uint32_t kCompact1Tags[] = {kCompact1Tag, 0xEECDAB89, 0xEFCDAB01, 0xEFCDAB02,
                                      0xEFCDAB03,   0xEFCDAB04, 0xEFCDAB51};
constexpr uint32_t kNeutralTags[] = {0x00005551, 0xEF000000, 0xEF000001, 0xEF000002,
                                     0xEF000003, 0xEF000004, 0xEF000051};

}  // namespace

ChunkFile::ChunkFile(VoiceFile file, Placement placement) : file_(std::move(file)) {
  if (placement == Placement::Mapped && file_.size() >= kSmallestMappedFile) {
    mapping_ = file_.Map().value_or(SharedBytes());
  }
}

_eTypeResult ChunkFile::ReadChunkHeader(AnnouncedForms& forms, uint32_t& size) {
  const Bytes header = Peek(kChunkHeaderSize);
  Skip(header.size());
  ByteReader in(header);
  const uint32_t tag = in.u32();
  if (!in.ok()) return kResultChunkTagMissing;
  if (std::ranges::count(kCompact1Tags, tag) != 0) {
    forms.compact1 = true;
  } else if (tag == kQuantize1Tag) {
    forms.quantize1 = true;
  } else if (std::ranges::count(kNeutralTags, tag) == 0) {
    return kResultChunkTagUnknown;
  }
  in.skip(1);
  if (!in.ok()) return kResultChunkByteMissing;
  size = in.u32();
  return in.ok() ? kResultOk : kResultChunkSizeMissing;
}

Bytes ChunkFile::Peek(uint64_t count) const {
  Bytes bytes(std::min(count, remaining()));
  if (!file_.Read(position_, bytes)) bytes.clear();
  return bytes;
}

std::optional<Bytes> ChunkFile::Read(uint64_t count) {
  if (count > remaining()) return std::nullopt;
  Bytes bytes = Peek(count);
  if (bytes.size() != count) return std::nullopt;
  position_ += count;
  return bytes;
}

std::optional<SharedBytes> ChunkFile::Share(uint64_t count) {
  if (mapping_.empty()) {
    auto bytes = Read(count);
    return bytes ? std::optional(SharedBytes(std::move(*bytes))) : std::nullopt;
  }
  if (count > remaining()) return std::nullopt;
  position_ += count;
  return mapping_.part(position_ - count, count);
}

void ChunkFile::Skip(uint64_t count) { position_ += std::min(count, remaining()); }

}  // namespace zuv
