#include "parametric/model/model.h"

namespace zuv {
namespace {

_eTypeResult LoadTrees(ChunkFile& file, AnnouncedForms& forms, TokenSet& tokens, TreeSet& trees) {
  uint32_t size = 0;
  if (const auto result = file.ReadChunkHeader(forms, size)) return result;
  const auto chunk = file.Read(size);
  return chunk ? trees.Load(*chunk, tokens) : kResultTreeChunkShort;
}

bool EveryLeafHasPdf(const CModel::CStream& stream) {
  for (size_t tree = 0; tree < stream.trees.treeCount(); ++tree) {
    if (stream.trees.pdfsNeeded(tree) > stream.pdfs.pdfCount(tree)) return false;
  }
  return true;
}

}  // namespace

_eTypeResult CModel::Load() {
  if (loaded_) return kResultModelAlreadyLoaded;
  config_.CheckCtrlParamRange();

  _TypeModelFiles& files = config_.GetModelFiles();
  const auto trees = files.Open(kVoiceFileTrees);
  if (!trees) return kResultTreeFileNotOpened;
  const auto tokens = files.Open(kVoiceFileQuestions);
  if (!tokens) return kResultTokenFileNotOpened;
  const auto pdfs = files.Open(kVoiceFileModel);
  if (!pdfs) return kResultPdfFileNotOpened;

  auto result = LoadTokens(*tokens);
  const auto placement =
      files.byDescriptors() ? ChunkFile::Placement::Copied : ChunkFile::Placement::Mapped;
  if (result == kResultOk) result = LoadStreams(ChunkFile(*trees), ChunkFile(*pdfs, placement));
  if (result != kResultOk) {
    Unload();
    return result;
  }
  loaded_ = true;
  return config_.LoadCtrlParam();
}

void CModel::Unload() {
  loaded_ = false;
  streams_ = {};
  tokens_ = {};
  config_.extraData = Bytes();
}

_eTypeResult CModel::LoadTokens(const VoiceFile& file) {
  if (file.declaredSize() > file.size()) return kResultTokensUnreadable;
  auto image = file.ReadAll(kMostTokenBytes);
  return image ? tokens_.Load(std::move(*image)) : kResultTokensUnreadable;
}

_eTypeResult CModel::LoadStreams(ChunkFile trees, ChunkFile pdfs) {
  AnnouncedForms forms;
  const auto loadPdfs = [&](size_t i) {
    return streams_[i].pdfs.Load(pdfs, forms, static_cast<_etypeMODEL>(i),
                                 streams_[i].trees.treeCount(), config_.GetModelFiles().inMemory);
  };
  for (size_t i = 0; i < kTreeStreams; ++i) {
    if (const auto result = LoadTrees(trees, forms, tokens_, streams_[i].trees)) return result;
    if (const auto result = loadPdfs(i)) return result;
    if (!EveryLeafHasPdf(streams_[i])) return kResultBadTree;
  }
  // A voice speaks without global variance too.
  for (size_t i = kTreeStreams; i < kStreams; ++i) loadPdfs(i);
  tokens_.Prepare();
  return kResultOk;
}

}  // namespace zuv
