// The probability densities at the leaves of one stream's trees.
//
// They stay as they are stored, in memory or in the file, and are decoded when a state needs them.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "parametric/model/chunk_file.h"
#include "parametric/model/packed_floats.h"
#include "zuv/numeric.h"

namespace zuv {

struct Pdf {
  static constexpr size_t kLargestVector = 120;

  // The static values, then those of each further window.
  std::array<float, kLargestVector> mean{};
  // For spectrum, log F0 and aperiodicity: the inverse of the variance.
  std::array<float, kLargestVector> second{};
  float voicingWeight = -1;  // of log F0 only
};

class PdfTable {
 public:
  // Reads the stream's chunk, which has the pdfs of `trees` trees. Unless `inMemory` is set, the
  // table keeps the file open and leaves them there. A failure leaves the table empty.
  _eTypeResult Load(ChunkFile& file, AnnouncedForms& forms, _etypeMODEL stream, size_t trees,
                    bool inMemory);

  // 0 when the table is empty.
  size_t vectorSize() const { return vectorSize_; }
  // 0 for a tree that is not there.
  size_t pdfCount(size_t tree) const;
  // The index of a tree's first pdf.
  size_t firstPdf(size_t tree) const { return firstPdfs_[tree]; }

  // Values that can no longer be read from the file count as 0.
  Pdf Decode(size_t index) const;

 private:
  _eTypeResult ReadChunk(ChunkFile& file, AnnouncedForms& forms, size_t trees);
  _eTypeResult ReadCounts(ByteReader& in, size_t trees);
  _eTypeResult ReadWordFormat(ByteReader& in);
  _eTypeResult ReadCodebookKind(ByteReader& in) const;
  _eTypeResult ReadData(ChunkFile& file, uint64_t chunkSize, uint64_t headSize);
  bool AcceptsVectorSize(size_t size) const;
  _eTypeResult Code(uint32_t fault) const;

  bool hasVoicing() const { return stream_ == kLogF0Stream; }
  bool isLinear() const { return stream_ >= kTreeStreams; }
  size_t valuesPerPdf() const { return 2 * vectorSize_ + hasVoicing(); }
  size_t recordSize() const { return valuesPerPdf() * (form_ == PdfForm::Compact1 ? 2 : 1); }
  size_t tablesSize() const;

  bool Fetch(uint64_t offset, std::span<uint8_t> out) const;
  template <typename T>
  float NumberAt(uint64_t offset) const;
  void DecodeWords(ByteSpan record, Pdf& pdf) const;
  void DecodeBytes(ByteSpan record, Pdf& pdf) const;
  float Dequantize(size_t column, uint8_t code) const;

  _etypeMODEL stream_ = kDurationStream;
  PdfForm form_ = PdfForm::Compact1;
  bool inMemory_ = true;
  size_t vectorSize_ = 0;
  std::vector<uint64_t> firstPdfs_;  // for each tree, and the total last
  PackedFloats words_;

  // The codebooks or lines of the quantized form, then the records: here, or in the file.
  SharedBytes data_;
  std::optional<VoiceFile> file_;
  uint64_t dataPosition_ = 0;
};

}  // namespace zuv
