// Chooses the pdfs of a label: by the model's trees, or by the voice's patch table.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "parametric/model/model.h"

namespace zuv {

inline constexpr std::array kParameterStreams = {kSpectrumStream, kLogF0Stream,
                                                 kAperiodicityStream};

// Indexes into the streams' pdf tables.
struct LabelPdfs {
  size_t duration = 0;
  std::array<std::array<size_t, kStatesPerLabel>, kParameterStreams.size()> parameters{};
};

// Hand-picked pdfs for the labels that start with certain texts. A record has 16 pdf numbers, in
// the order of LabelPdfs and counted from 1 in their trees, and then that text; records are sorted
// by it.
class PatchTable {
 public:
  PatchTable() = default;
  // Empty unless `records` holds that many records of that size.
  PatchTable(ByteSpan records, size_t count, size_t recordSize);

  // Nothing without a record for the label, or if that names a pdf which the model lacks.
  std::optional<LabelPdfs> Find(const CModel& model, std::string_view label) const;

 private:
  ByteSpan FindRecord(std::string_view label) const;

  Bytes records_;
  size_t count_ = 0;
  size_t recordSize_ = 0;
};

LabelPdfs ChoosePdfs(const CModel& model, const PatchTable& patches, std::string_view label);

}  // namespace zuv
