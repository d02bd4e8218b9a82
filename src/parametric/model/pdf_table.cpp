#include "parametric/model/pdf_table.h"

#include <algorithm>
#include <cstring>

#include "utilities/floats.h"

namespace zuv {
namespace {

using namespace model_format;

// Added to the first result code of the form in which the chunk is read.
enum Fault : uint32_t {
  kVectorSizeMissing = 0,
  kVectorSizeNotPositive = 1,
  kVectorSizeWrong = 2,
  kCountsMissing = 3,
  kCountNotPositive = 4,

  kExponentCountMissing = 5,
  kExponentsMissing = 6,
  kWordsMissing = 7,
  kWordsDoNotFit = 8,

  kCodebookSizeMissing = 5,
  kKindMissing = 6,
  kCodebookSizeWrong = 7,
  kKindWrong = 8,  // plus the stream's number
  kBytesMissing = 15,
  kBytesDoNotFit = 16,
};

constexpr std::array<size_t, kStreams> kVectorSizes = {5, 75, 3, 15, 25, 1, 5};
constexpr size_t kMostExponents = 256;
constexpr size_t kCodebookBytes = kCodebookSize * sizeof(float);
constexpr size_t kLineBytes = 2 * sizeof(double);  // an offset and a scale

}  // namespace

_eTypeResult PdfTable::Load(ChunkFile& file, AnnouncedForms& forms, _etypeMODEL stream,
                            size_t trees, bool inMemory) {
  *this = {};
  stream_ = stream;
  inMemory_ = inMemory;
  const auto result = ReadChunk(file, forms, trees);
  if (result != kResultOk) *this = {};
  return result;
}

_eTypeResult PdfTable::Code(uint32_t fault) const {
  const _eTypeResult first =
      form_ == PdfForm::Compact1
          ? (inMemory_ ? kResultBadCompactPdfs : kResultBadCompactPdfsOnDemand)
          : (inMemory_ ? kResultBadQuantizedPdfs : kResultBadQuantizedPdfsOnDemand);
  return static_cast<_eTypeResult>(first + fault);
}

_eTypeResult PdfTable::ReadChunk(ChunkFile& file, AnnouncedForms& forms, size_t trees) {
  uint32_t size = 0;
  if (const auto result = file.ReadChunkHeader(forms, size)) return result;
  if (static_cast<int32_t>(size) <= 0) return kResultPdfChunkEmpty;
  if (!forms.quantize1 && size % 4 != 0) return kResultPdfChunkMisaligned;
  if (!forms.form()) return kResultChunkTagUnknown;
  form_ = *forms.form();

  const Bytes head = file.Peek(sizeof(int32_t) * (1 + trees) + 1 + kMostExponents);
  ByteReader in(head);
  if (const auto result = ReadCounts(in, trees)) return result;
  if (const auto result = form_ == PdfForm::Compact1 ? ReadWordFormat(in) : ReadCodebookKind(in)) {
    return result;
  }
  file.Skip(in.position());
  return ReadData(file, size, in.position());
}

// Each way of reading the compact form also takes one larger size.
bool PdfTable::AcceptsVectorSize(size_t size) const {
  if (size == kVectorSizes[stream_]) return true;
  if (form_ != PdfForm::Compact1) return false;
  if (inMemory_) return stream_ == kSpectrumStream && size == Pdf::kLargestVector;
  return (stream_ == kAperiodicityStream && size == 18) ||
         (stream_ == kAperiodicityVarianceStream && size == 6);
}

_eTypeResult PdfTable::ReadCounts(ByteReader& in, size_t trees) {
  const int32_t vectorSize = in.i32();
  if (!in.ok()) return Code(kVectorSizeMissing);
  if (vectorSize <= 0) return Code(kVectorSizeNotPositive);
  if (!AcceptsVectorSize(vectorSize)) return Code(kVectorSizeWrong);
  vectorSize_ = vectorSize;

  firstPdfs_ = {0};
  for (const int32_t count : in.table<int32_t>(trees)) {
    if (count < 1) return Code(kCountNotPositive);
    // More than any chunk can hold, and too few to overflow a size.
    firstPdfs_.push_back(std::min<uint64_t>(firstPdfs_.back() + count, uint64_t{1} << 48));
  }
  return in.ok() ? kResultOk : Code(kCountsMissing);
}

_eTypeResult PdfTable::ReadWordFormat(ByteReader& in) {
  _TypeWordToFloatInfo info{};
  info.storedExponentCount = in.u8();
  if (!in.ok()) return Code(kExponentCountMissing);
  info.exponentCount = info.storedExponentCount ? info.storedExponentCount : kMostExponents;
  std::ranges::copy(in.bytes(info.exponentCount), info.exponents);
  Set_WordToFloatInfo(&info);
  words_ = PackedFloats(info, BestSimd());
  return in.ok() ? kResultOk : Code(kExponentsMissing);
}

_eTypeResult PdfTable::ReadCodebookKind(ByteReader& in) const {
  const uint32_t codebookSize = in.u32();
  if (!in.ok()) return Code(kCodebookSizeMissing);
  if (codebookSize != kCodebookSize) return Code(kCodebookSizeWrong);
  const bool linear = in.u8() == 0;
  if (!in.ok()) return Code(kKindMissing);
  return linear == isLinear() ? kResultOk : Code(kKindWrong + static_cast<uint32_t>(stream_));
}

size_t PdfTable::tablesSize() const {
  if (form_ == PdfForm::Compact1) return 0;
  return 2 * vectorSize_ * (isLinear() ? kLineBytes : kCodebookBytes) + hasVoicing() * kLineBytes;
}

_eTypeResult PdfTable::ReadData(ChunkFile& file, uint64_t chunkSize, uint64_t headSize) {
  const bool compact = form_ == PdfForm::Compact1;
  const uint64_t pdfs = firstPdfs_.back();
  const uint64_t dataSize = tablesSize() + pdfs * recordSize();
  const auto doesNotFit = Code(compact ? kWordsDoNotFit : kBytesDoNotFit);

  if (inMemory_) {
    // A compact chunk states the size that it would have with 32-bit offsets and values.
    const uint64_t expected =
        compact ? 4 * (firstPdfs_.size() + pdfs * valuesPerPdf()) : headSize + dataSize;
    if (chunkSize != expected) return doesNotFit;
    auto data = file.Share(dataSize);
    if (!data) return Code(compact ? kWordsMissing : kBytesMissing);
    data_ = std::move(*data);
    return kResultOk;
  }

  if (tablesSize() > file.remaining()) return Code(kBytesMissing);
  if (dataSize > file.remaining() || (!compact && headSize + dataSize > chunkSize)) {
    return doesNotFit;
  }
  file_ = file.file();
  dataPosition_ = file.position();
  file.Skip(dataSize);
  return kResultOk;
}

size_t PdfTable::pdfCount(size_t tree) const {
  return tree + 1 < firstPdfs_.size() ? firstPdfs_[tree + 1] - firstPdfs_[tree] : 0;
}

bool PdfTable::Fetch(uint64_t offset, std::span<uint8_t> out) const {
  if (file_) return file_->Read(dataPosition_ + offset, out);
  const ByteSpan stored = data_.span().subspan(offset, out.size());
  std::memcpy(out.data(), stored.data(), stored.size());
  return true;
}

template <typename T>
float PdfTable::NumberAt(uint64_t offset) const {
  std::array<uint8_t, sizeof(T)> bytes;
  return Fetch(offset, bytes) ? static_cast<float>(std::bit_cast<T>(bytes)) : 0;
}

Pdf PdfTable::Decode(size_t index) const {
  std::array<uint8_t, 2 * (2 * Pdf::kLargestVector + 1)> buffer;
  const std::span record = std::span(buffer).first(recordSize());
  Pdf pdf;
  if (Fetch(tablesSize() + index * record.size(), record)) {
    form_ == PdfForm::Compact1 ? DecodeWords(record, pdf) : DecodeBytes(record, pdf);
  }
  return pdf;
}

// Log F0 has each mean beside its second value, and the weight last.
void PdfTable::DecodeWords(ByteSpan record, Pdf& pdf) const {
  // Copied once, since the record may be misaligned.
  std::array<uint16_t, 2 * Pdf::kLargestVector + 1> words;
  std::memcpy(words.data(), record.data(), std::min(record.size(), sizeof(words)));
  if (!hasVoicing()) {
    words_.Unpack(std::span(words).first(vectorSize_), pdf.mean.data());
    words_.Unpack(std::span(words).subspan(vectorSize_, vectorSize_), pdf.second.data());
    return;
  }
  for (size_t d = 0; d < vectorSize_; ++d) {
    pdf.mean[d] = words_(words[2 * d]);
    pdf.second[d] = words_(words[2 * d + 1]);
  }
  pdf.voicingWeight = words_(words[2 * vectorSize_]);
}

// Log F0 has the weight first.
void PdfTable::DecodeBytes(ByteSpan record, Pdf& pdf) const {
  if (hasVoicing()) {
    const size_t line = tablesSize() - kLineBytes;
    pdf.voicingWeight =
        record[0] * NumberAt<double>(line + sizeof(double)) + NumberAt<double>(line);
    record = record.subspan(1);
  }
  for (size_t d = 0; d < vectorSize_; ++d) {
    pdf.mean[d] = Dequantize(d, record[d]);
    const float second = Dequantize(vectorSize_ + d, record[vectorSize_ + d]);
    pdf.second[d] = stream_ == kDurationStream || isLinear() ? second : GuardedInverse(second);
  }
}

float PdfTable::Dequantize(size_t column, uint8_t code) const {
  if (isLinear()) {
    const auto number = [&](size_t index) { return NumberAt<double>(index * sizeof(double)); };
    return code * number(2 * vectorSize_ + column) + number(column);
  }
  const float value = NumberAt<float>(column * kCodebookBytes + code * sizeof(float));
  return stream_ == kDurationStream ? kCodebookDurationFactor * value : value;
}

}  // namespace zuv
