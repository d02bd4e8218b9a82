// The neural model that a voice may carry beside its units.
#include <new>

#include "port/database/packed_diphone_db.h"
#include "port/neural/driver/tacotron.h"
#include "utilities/files.h"
#include "voice/model_files.h"

namespace zuv::port {
namespace {

// Lines of parameters for texts that the model has spoken before.
constexpr uint64_t kMostCacheBytes = 64 << 20;

// Adds what the host or the voice folder gives to the cache that the model was shipped with.
void AddSecondCache(neural::Tacotron& model, const std::string& folder,
                    _TypeModelFiles* modelFiles) {
  if (!modelFiles || !modelFiles->record(kVoiceFileParameterCache).present()) {
    const RegularFile file = ReadRegularFile(folder + "cache.tsv", kMostCacheBytes);
    if (file.found == RegularFile::Found::kText) model.addToCache(file.text);
    return;
  }
  const auto file = modelFiles->Open(kVoiceFileParameterCache);
  const auto bytes = file ? file->ReadAll(kMostCacheBytes) : std::nullopt;
  if (bytes) model.addToCache(AsText(*bytes));
}

}  // namespace

void TPackBinDiphoneDB::attachNeuralModel(const std::string& folder, const VoiceRequest& request) {
  try {
    auto model = std::make_shared<neural::Tacotron>(request.decoderEmbedding);
    if (const auto stored = file_.files.find("sonacle"); stored != file_.files.end()) {
      model->initialize(ClearBytes(stored->second).bytes());
      AddSecondCache(*model, folder, request.modelFiles);
    } else if (neural::Tacotron::HasModelFiles(folder)) {
      // Most voices have none of these files, and are not told off for each of them.
      model->initializeFromFolder(folder);
    }
    neuralEngine_ = std::move(model);
  } catch (const std::bad_alloc&) {
    throw;  // a voice without memory for its model is not loaded, rather than loaded without it
  } catch (const std::exception&) {
    // The voice can still speak with its units.
  }
}

void TPackBinDiphoneDB::setSpeaker(int id) {
  if (neuralEngine_) neuralEngine_->set_speaker(id);
}

void TPackBinDiphoneDB::setEmotion(int id) {
  if (neuralEngine_) neuralEngine_->set_emotion(id);
}

}  // namespace zuv::port
