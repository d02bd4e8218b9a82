/*
 * Packs the Gaussians of one stream, gathered from its trees in tree order, behind the vector size
 * and each tree's pdf count. The compact form lines them up as floats and writes each as a 16-bit
 * word that refers to a shared table of exponents. The byte form gives each mean and each variance
 * dimension a column of 256 levels and writes one code per value. Both need pdfs of equal size,
 * which WritePdfChunk checks before it writes anything.
 */
#include "voicekit/parametric/pdf_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <stdexcept>

#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {
namespace {

using namespace model_format;
using Values = std::vector<float>;
using Pdfs = std::vector<Gaussian>;

constexpr int kFloatMantissaBits = 23;
constexpr int kWordBitsBesideSign = 15;

// The pdfs' values in the order of the compact form.
Values CompactValues(const Pdfs& pdfs, _etypeMODEL stream) {
  // Tree streams other than durations store 1 / variance. Log F0 interleaves mean and variance and
  // ends each pdf with its voicing weight; the others put a pdf's means before its variances.
  const bool inverted = stream != kDurationStream && stream < kTreeStreams;
  Values values;
  for (const Gaussian& pdf : pdfs) {
    const auto second = [&](size_t d) {
      return inverted ? 1 / pdf.variances[d] : pdf.variances[d];
    };
    if (stream == kLogF0Stream) {
      for (size_t d = 0; d < pdf.means.size(); ++d) {
        values.insert(values.end(), {pdf.means[d], second(d)});
      }
      values.push_back(pdf.voicingWeight);
    } else {
      values.insert(values.end(), pdf.means.begin(), pdf.means.end());
      for (size_t d = 0; d < pdf.means.size(); ++d) values.push_back(second(d));
    }
  }
  return values;
}

// The exponent and the nearest mantissa of that width. Tiny values become 0, to save exponents.
uint32_t RoundedMagnitude(float value, int mantissaBits) {
  if (std::abs(value) < 0x1p-12f) return 0;
  const int dropped = kFloatMantissaBits - mantissaBits;
  // Adding half of the last kept bit rounds to nearest, and a carry runs on into the exponent:
  // with 11 bits, 1.9999 becomes 2.0 and exponent 127 becomes 128.
  return (std::bit_cast<uint32_t>(std::abs(value)) + (1u << (dropped - 1))) >> dropped;
}

// The exponents in use; rounding can carry into a new one.
Bytes Exponents(const Values& values, int mantissaBits) {
  std::array<bool, 256> used{};
  for (const float value : values)
    used.at(RoundedMagnitude(value, mantissaBits) >> mantissaBits) = true;
  Bytes exponents;
  for (size_t exponent = 0; exponent < used.size(); ++exponent) {
    if (used[exponent]) exponents.push_back(static_cast<uint8_t>(exponent));
  }
  return exponents;
}

// The fewer exponents there are, the more bits are left for the mantissa.
void WriteWords(ByteWriter& out, const Values& values) {
  // A count of n exponents takes as many index bits as n has binary digits: 5 need 3, which leaves
  // 12 for the mantissa. The count is taken anew at each width, because coarser rounding can
  // change which exponents occur.
  int indexBits = 1;
  while (Exponents(values, kWordBitsBesideSign - indexBits).size() >> indexBits != 0) ++indexBits;
  const int mantissaBits = kWordBitsBesideSign - indexBits;
  // Rounding can merge exponents, so this count may fall below the one that forced the width.
  // Padding restores it, and as find below returns the first match, the copies are never used.
  Bytes exponents = Exponents(values, mantissaBits);
  // The reader tells the index width from the count.
  exponents.resize(std::max(exponents.size(), size_t{1} << (indexBits - 1)), exponents.back());

  out.u8(static_cast<uint8_t>(exponents.size())).bytes(exponents);
  for (const float value : values) {
    const uint32_t magnitude = RoundedMagnitude(value, mantissaBits);
    const auto index = std::ranges::find(exponents, magnitude >> mantissaBits) - exponents.begin();
    const uint32_t mantissa = magnitude & ((1u << mantissaBits) - 1);
    // From the top bit down: index, sign, mantissa. With 3 index bits and 12 mantissa bits, -1.5
    // whose exponent has index 2 gives (2 * 2 + 1) << 12 | 0x800 = 0x5800.
    out.u16(static_cast<uint16_t>((2 * index + (value < 0)) << mantissaBits | mantissa));
  }
}

// One value of every pdf, with the 256 levels that a byte can name, in rising order.
struct Column {
  Values values;
  Values levels{};
  double offset = 0;
  double scale = 0;

  void SpaceEvenly() {
    const auto [lowest, highest] = std::ranges::minmax(values);
    offset = lowest;
    // If the values are all equal, the scale is 0 and every code is 0.
    scale = (highest - offset) / (kCodebookSize - 1);
    for (size_t i = 0; i < kCodebookSize; ++i)
      levels.push_back(static_cast<float>(offset + i * scale));
  }

  // Dense where the values are, and exact when there are at most 256 different ones.
  void SpaceByRank() {
    const std::set<float> unique(values.begin(), values.end());
    const Values sorted(unique.begin(), unique.end());
    for (size_t i = 0; i < kCodebookSize; ++i) {
      // With 3 different values, codes 0 to 127 name the lowest, 128 to 254 the middle one and 255
      // the highest.
      levels.push_back(sorted[i * (sorted.size() - 1) / (kCodebookSize - 1)]);
    }
  }

  uint8_t Code(size_t pdf) const {
    const auto distance = [&](float level) { return std::abs(level - values[pdf]); };
    // On a tie the lower code wins, since min_element returns the first.
    return static_cast<uint8_t>(std::ranges::min_element(levels, {}, distance) - levels.begin());
  }
};

void WriteBytesForm(ByteWriter& out, const Pdfs& pdfs, _etypeMODEL stream) {
  const size_t size = pdfs[0].means.size();
  const float factor = stream == kDurationStream ? kCodebookDurationFactor : 1;
  // Means first, then variances, which are not inverted here as they can be in the compact form.
  std::vector<Column> columns(2 * size);
  Column voicing;
  for (const Gaussian& pdf : pdfs) {
    for (size_t d = 0; d < size; ++d) {
      columns[d].values.push_back(pdf.means[d] / factor);
      columns[size + d].values.push_back(pdf.variances[d] / factor);
    }
    voicing.values.push_back(pdf.voicingWeight);
  }

  const bool linear = stream >= kTreeStreams;
  out.u32(kCodebookSize).u8(!linear);
  for (Column& column : columns) linear ? column.SpaceEvenly() : column.SpaceByRank();
  for (const Column& column : columns) linear ? out.f64(column.offset) : out.table(column.levels);
  if (linear) {
    for (const Column& column : columns) out.f64(column.scale);
  }
  if (stream == kLogF0Stream) {
    voicing.SpaceEvenly();
    out.f64(voicing.offset).f64(voicing.scale);
    // Inserted only after the tables are written: the voicing code leads each pdf's row, while its
    // offset and scale follow the columns' tables.
    columns.insert(columns.begin(), voicing);
  }
  for (size_t pdf = 0; pdf < pdfs.size(); ++pdf) {
    for (const Column& column : columns) out.u8(column.Code(pdf));
  }
}

}  // namespace

PdfChunk WritePdfChunk(const std::vector<ModelTree>& trees, _etypeMODEL stream, PdfForm form) {
  Pdfs pdfs;
  for (const ModelTree& tree : trees) pdfs.insert(pdfs.end(), tree.pdfs.begin(), tree.pdfs.end());
  // Throws if the stream has no pdfs.
  const size_t size = pdfs.at(0).means.size();
  for (const Gaussian& pdf : pdfs) {
    if (pdf.means.size() != size || pdf.variances.size() != size) {
      throw std::invalid_argument("the pdfs of a stream differ in size");
    }
  }

  ByteWriter out;
  out.i32(static_cast<int32_t>(size));
  for (const ModelTree& tree : trees) out.i32(static_cast<int32_t>(tree.pdfs.size()));
  if (form == PdfForm::Quantize1) {
    WriteBytesForm(out, pdfs, stream);
    return {out.data(), out.size()};
  }
  const Values values = CompactValues(pdfs, stream);
  WriteWords(out, values);
  // Unpacked, each header number and each value takes 4 bytes: 1 tree with 60 values states 4 * (1
  // + 1 + 60) = 248.
  return {out.take(), 4 * (trees.size() + 1 + values.size())};
}

}  // namespace zuv::voicekit
