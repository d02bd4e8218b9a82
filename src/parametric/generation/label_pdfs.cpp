/*
 * Picks the pdf indexes that a label's states use. ChoosePdfs asks the patch table first, and only
 * when that gives nothing does it build a query and ask the model's trees. Both ways fill the
 * result through Collect, whose fixed order of calls matters because the patch reader takes its
 * numbers one after the other.
 */
#include "parametric/generation/label_pdfs.h"

namespace zuv {
namespace {

constexpr size_t kNameOffset = 64;

// `pdfOf` is given a stream and a state from 0, in the order of a patch record.
template <typename PdfOf>
LabelPdfs Collect(PdfOf pdfOf) {
  LabelPdfs pdfs{.duration = pdfOf(kDurationStream, 0)};
  for (size_t i = 0; i < kParameterStreams.size(); ++i) {
    for (size_t state = 0; state < kStatesPerLabel; ++state) {
      pdfs.parameters[i][state] = pdfOf(kParameterStreams[i], state);
    }
  }
  return pdfs;
}

}  // namespace

PatchTable::PatchTable(ByteSpan records, size_t count, size_t recordSize) {
  // The record size is tested first, so the divisor cannot be 0; dividing also avoids the overflow
  // that count * recordSize could have.
  if (recordSize <= kNameOffset || count > records.size() / recordSize) return;
  records_.assign(records.begin(), records.end());
  count_ = count;
  recordSize_ = recordSize;
}

ByteSpan PatchTable::FindRecord(std::string_view label) const {
  for (size_t low = 0, end = count_; low < end;) {
    const size_t middle = (low + end - 1) / 2;
    const ByteSpan record = ByteSpan(records_).subspan(middle * recordSize_, recordSize_);
    const auto terminated = StringAt(record, kNameOffset);
    const std::string_view name = terminated.value_or(AsText(record.subspan(kNameOffset)));
    // The label is cut to the length of the record's text, so a record for "ab" matches "abc". An
    // empty text is compared with the whole label, or it would match every one.
    const int order = (name.empty() ? label : label.substr(0, name.size())).compare(name);
    // A text without a terminator still steers the search but yields no record.
    if (order == 0) return terminated ? record : ByteSpan();
    if (order > 0) {
      low = middle + 1;
    } else {
      end = middle;
    }
  }
  return {};
}

std::optional<LabelPdfs> PatchTable::Find(const CModel& model, std::string_view label) const {
  ByteReader in(FindRecord(label));
  const LabelPdfs pdfs = Collect([&](_etypeMODEL stream, size_t tree) -> size_t {
    const PdfTable& table = model.stream(stream).pdfs;
    const uint32_t number = in.u32();
    // Within a tree, number 1 stands for firstPdf(tree) itself.
    if (!in.require(number >= 1 && number <= table.pdfCount(tree))) return 0;
    return table.firstPdf(tree) + number - 1;
  });
  return in.ok() ? std::optional(pdfs) : std::nullopt;
}

LabelPdfs ChoosePdfs(const CModel& model, const PatchTable& patches, std::string_view label) {
  if (const auto patched = patches.Find(model, label)) return *patched;
  LabelQuery query(model.tokens(), label);
  return Collect([&](_etypeMODEL stream, size_t state) {
    if (stream == kDurationStream) return model.stream(stream).GetPdf(query);
    return model.stream(stream).GetPdf(query, kFirstState + static_cast<int>(state));
  });
}

}  // namespace zuv
