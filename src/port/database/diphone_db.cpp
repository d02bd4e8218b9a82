#include "port/database/diphone_db.h"

#include "port/database/packed_diphone_db.h"
#include "port/database/root_path.h"
#include "utilities/files.h"
#include "voice/model_files.h"

namespace zuv::port {
namespace {

// Empty if there is none.
std::string FindVoiceFile(const std::string& folder, const VoiceRequest& request) {
  for (const std::string& path : {folder + request.name + ".kvx", folder + request.name}) {
    if (IsFile(path)) return path;
  }
  return request.mayBePath && IsFile(request.name) ? request.name : std::string();
}

FileMapper MapVoiceFile(const std::string& fileName, _TypeModelFiles* modelFiles) {
  if (!modelFiles || !modelFiles->byDescriptors()) return FileMapper(fileName);
  const auto file = modelFiles->Open(kVoiceFileDatabase);
  return file ? FileMapper(file->descriptor(), file->offset(), file->declaredSize()) : FileMapper();
}

std::unique_ptr<TPackBinDiphoneDB> Open(ByteSpan bytes, FileMapper&& mapping) {
  auto file = KvxFile::Parse(bytes);
  if (!file || file->header.voiceName().empty()) return nullptr;
  return std::make_unique<TPackBinDiphoneDB>(std::move(*file), std::move(mapping));
}

}  // namespace

std::unique_ptr<IDiphoneDB> OpenDiphoneDB(const VoiceRequest& request) {
  const std::string folder =
      request.folder ? *request.folder
                     : VoiceFolder(request.modelFiles && request.modelFiles->rootIsVoiceFolder);
  const std::string fileName = FindVoiceFile(folder, request);
  FileMapper mapping = MapVoiceFile(fileName, request.modelFiles);
  auto voice = Open(mapping.bytes(), std::move(mapping));
  if (!voice) return nullptr;
  voice->loadSideFiles(fileName);
  voice->attachNeuralModel(folder, request);
  return voice;
}

std::unique_ptr<IDiphoneDB> OpenDiphoneDB(ByteSpan file) { return Open(file, FileMapper()); }

}  // namespace zuv::port
