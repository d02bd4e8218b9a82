// Reads the tree file or the pdf file of a voice from front to back.
#pragma once

#include <optional>

#include "parametric/model/format.h"
#include "voice/voice_file.h"
#include "zuv/result.h"

namespace zuv {

// The forms that the chunk tags of both files have announced so far.
struct AnnouncedForms {
  bool compact1 = false;
  bool quantize1 = false;

  std::optional<PdfForm> form() const {
    if (compact1) return PdfForm::Compact1;
    return quantize1 ? std::optional(PdfForm::Quantize1) : std::nullopt;
  }
};

class ChunkFile {
 public:
  // A large file opened by path is mapped, so that what is kept of it can be shared.
  enum class Placement { Copied, Mapped };
  explicit ChunkFile(VoiceFile file, Placement placement = Placement::Copied);

  const VoiceFile& file() const { return file_; }
  uint64_t position() const { return position_; }
  uint64_t remaining() const { return file_.size() - position_; }

  _eTypeResult ReadChunkHeader(AnnouncedForms& forms, uint32_t& size);

  // The next `count` bytes, or as many as there are, without moving on.
  Bytes Peek(uint64_t count) const;
  // Nothing unless all of them are there.
  std::optional<Bytes> Read(uint64_t count);
  // The same, as a part of the mapping if there is one.
  std::optional<SharedBytes> Share(uint64_t count);
  // Stops at the end of the file.
  void Skip(uint64_t count);

 private:
  VoiceFile file_;
  SharedBytes mapping_;
  uint64_t position_ = 0;
};

}  // namespace zuv
