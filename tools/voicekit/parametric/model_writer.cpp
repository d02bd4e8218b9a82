/*
 * Packs a plain acoustic model into three images: trees with their questions, the masked names and
 * patterns, and the pdfs. Patterns are numbered first, because the questions refer to them by
 * number and the token table lists them in the same order. Trees and pdfs go out as one chunk per
 * stream, in stream order, so a chunk's position tells its stream. Saving then writes the images
 * and the configuration under one common stem.
 */
#include "voicekit/parametric/model_writer.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "utilities/hash.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/common/files.h"
#include "voicekit/parametric/pdf_writer.h"

namespace zuv::voicekit {
namespace {

using namespace model_format;

// Throws rather than cutting a number off, so a model that outgrows a field gives no files instead
// of wrong ones.
template <typename Field, typename Number>
Field Narrow(Number number) {
  if (!std::in_range<Field>(number))
    throw std::length_error("the model is too large for its files");
  return static_cast<Field>(number);
}

// Each distinct pattern, with its index.
using PatternIndexes = std::map<std::string_view, size_t>;

// Numbers are given in a second pass, once the map has sorted and merged all patterns: b, a, b
// gives a 0 and b 1. The keys are views into the questions, which must outlive the result
// unchanged.
PatternIndexes IndexPatterns(const std::vector<Question>& questions) {
  PatternIndexes indexes;
  for (const Question& question : questions) {
    for (const std::string& pattern : question.patterns) indexes[pattern];
  }
  size_t next = 0;
  for (auto& entry : indexes) entry.second = next++;
  return indexes;
}

Bytes WriteTokens(const std::vector<Question>& questions, const PatternIndexes& patterns) {
  std::vector<std::string_view> tokens;
  for (const Question& question : questions) tokens.push_back(question.name);
  for (const auto& entry : patterns) tokens.push_back(entry.first);

  ByteWriter out;
  ByteWriter strings;
  out.u16(Narrow<uint16_t>(questions.size())).u16(Narrow<uint16_t>(patterns.size()));
  for (const std::string_view token : tokens) {
    // Offsets count from the end of the two counts, so they include the offset table itself: with
    // 3 tokens the first string is at 6. The 16-bit field limits table and strings together.
    out.u16(Narrow<uint16_t>(tokens.size() * sizeof(uint16_t) + strings.size()));
    strings.cString(token);
  }
  Bytes image = out.bytes(strings.data()).take();
  // Covers the whole image, counts and offsets included, so it has to come last.
  ToggleMask(image);
  return image;
}

// A question's token number equals its index, since the names lead the token table. Pattern
// numbers count from the first pattern instead. The header needs the total of references before
// the records, hence the separate writer: questions with 2 and 3 patterns give 5, shared ones
// counted twice.
Bytes QuestionsData(const std::vector<Question>& questions, const PatternIndexes& patterns) {
  ByteWriter records;
  size_t references = 0;
  for (size_t token = 0; token < questions.size(); ++token) {
    const auto& own = questions[token].patterns;
    records.u16(Narrow<uint16_t>(token)).u16(Narrow<uint16_t>(own.size()));
    for (const std::string& pattern : own) records.u16(Narrow<uint16_t>(patterns.at(pattern)));
    references += own.size();
  }
  ByteWriter out;
  out.u32(kQuestionsStart).i16(Narrow<int16_t>(questions.size())).u16(Narrow<uint16_t>(references));
  return out.bytes(records.data()).u32(kQuestionsEnd).take();
}

Bytes TreeData(const ModelTree& tree, size_t position) {
  ByteWriter out;
  out.u32(kTreeStart).u8(Narrow<uint8_t>(kFirstState + position));
  out.u16(Narrow<uint16_t>(tree.nodes.size()));
  for (const TreeNode& node : tree.nodes) {
    out.i16(Narrow<int16_t>(node.index)).i16(Narrow<int16_t>(node.question));
    out.i16(Narrow<int16_t>(node.no)).i16(Narrow<int16_t>(node.yes));
    // A positive child is a pdf and anything else a node. With no at -1 and yes at 3 only the yes
    // flag is set.
    out.u8((node.yes > 0 ? kYesIsLeaf : 0) | (node.no > 0 ? kNoIsLeaf : 0));
  }
  return out.u32(kTreeEnd).take();
}

// Every stream with trees gets all the questions.
Bytes TreeChunkBody(const std::vector<ModelTree>& trees, ByteSpan questions) {
  // A single tree without nodes has nothing to ask, so its body is empty. The caller still writes
  // its chunk, which keeps later streams in place.
  if (trees.size() == 1 && trees[0].nodes.empty()) return {};
  ByteWriter out;
  const auto section = [&](uint32_t type, ByteSpan data) {
    // The stated size covers the type and the data but not the mark or itself: 10 bytes of data
    // give 14.
    out.u32(kSectionMark).u32(Narrow<uint32_t>(sizeof type + data.size())).u32(type).bytes(data);
  };
  section(kQuestionsSection, questions);
  for (size_t i = 0; i < trees.size(); ++i) section(kTreeSection, TreeData(trees[i], i));
  return out.take();
}

}  // namespace

ModelImages WriteModel(const AcousticModel& model, PdfForm form) {
  const PatternIndexes patterns = IndexPatterns(model.questions);
  const Bytes questions = QuestionsData(model.questions, patterns);
  // The stated size is a parameter of its own because a pdf chunk brings one along with its body.
  // It must fit a signed 32-bit number although it is written as unsigned.
  const auto chunk = [&](ByteWriter& file, ByteSpan body, size_t statedSize) {
    file.u32(form == PdfForm::Compact1 ? kCompact1Tag : kQuantize1Tag).u8(0);
    file.u32(Narrow<int32_t>(statedSize)).bytes(body);
  };

  ByteWriter trees;
  for (const auto& stream : model.streams) {
    const Bytes body = TreeChunkBody(stream, questions);
    chunk(trees, body, body.size());
  }

  // The global variances join a copy of the streams as extra ones with a single pdf, whose means
  // hold the variances and whose own variances are 1. They follow the tree streams, so their index
  // goes on from kTreeStreams.
  std::vector streams(model.streams.begin(), model.streams.end());
  for (const auto& variances : model.globalVariances) {
    const Gaussian pdf{variances, std::vector<float>(variances.size(), 1)};
    streams.push_back({ModelTree{{}, {pdf}}});
  }
  ByteWriter pdfs;
  for (size_t i = 0; i < streams.size(); ++i) {
    const PdfChunk packed = WritePdfChunk(streams[i], static_cast<_etypeMODEL>(i), form);
    chunk(pdfs, packed.body, packed.statedSize);
  }
  return {trees.take(), WriteTokens(model.questions, patterns), pdfs.take()};
}

// Writes the files one after the other, so an exception on the way leaves the earlier ones in
// place.
void SaveParametricVoice(const std::string& stem, const ModelImages& images,
                         const VoiceConfig& config) {
  SaveBytes(stem + ".dt", images.trees);
  SaveBytes(stem + ".qs", images.tokens);
  SaveBytes(stem + ".am", images.pdfs);
  SaveBytes(stem + ".cfg", WriteConfig(config));
}

}  // namespace zuv::voicekit
