// The hidden Markov model of a parametric voice: for each stream, trees that lead from a label to a
// pdf. Once loaded it is only read.
#pragma once

#include <array>
#include <optional>

#include "parametric/model/pdf_table.h"
#include "parametric/model/tree_set.h"
#include "voice/config.h"

namespace zuv {

class CModel {
 public:
  struct CStream {
    TreeSet trees;
    PdfTable pdfs;

    // The index of the label's pdf in a state, numbered from kFirstState. Durations have one tree
    // for all states.
    size_t GetPdf(LabelQuery& label, std::optional<int> state = std::nullopt) const {
      const Leaf leaf = trees.Find(label, state);
      return pdfs.firstPdf(leaf.tree) + leaf.pdf;
    }
  };

  explicit CModel(CConfig& config) : config_(config) {}

  // Reads the configuration's tree, question and pdf files, then its cfg. If only the cfg fails,
  // the model counts as loaded all the same.
  _eTypeResult Load();
  // Also drops the configuration's patch table.
  void Unload();
  bool loaded() const { return loaded_; }

  const TokenSet& tokens() const { return tokens_; }
  // The global-variance streams may have no pdfs.
  const CStream& stream(_etypeMODEL which) const { return streams_[which]; }
  // A larger file of tokens is unreadable.
  static constexpr uint64_t kMostTokenBytes = 64 << 20;

 private:
  _eTypeResult LoadTokens(const VoiceFile& file);
  _eTypeResult LoadStreams(ChunkFile trees, ChunkFile pdfs);

  CConfig& config_;
  bool loaded_ = false;
  TokenSet tokens_;
  std::array<CStream, kStreams> streams_;
};

}  // namespace zuv
