#include "port/database/diphone_db.h"

#include <sys/stat.h>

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

std::optional<FileIdentity> IdentityOf(const VoiceFile& file) {
  struct stat status;
  if (fstat(file.descriptor(), &status) != 0) return std::nullopt;
  return FileIdentity{.device = status.st_dev,
                      .inode = status.st_ino,
                      .offset = file.offset(),
                      .size = file.declaredSize()};
}

// A voice that came by descriptor has none.
SideFiles ReadSideFiles(const std::string& fileName) {
  if (fileName.empty()) return {};
  return {.skips = ReadTextFile(fileName + ".skips"),
          .baseNameSkips = ReadTextFile(fileName + ".bnskips")};
}

std::unique_ptr<TPackBinDiphoneDB> Open(ByteSpan bytes, FileMapper&& mapping) {
  auto file = KvxFile::Parse(bytes);
  if (!file || file->header.voiceName().empty()) return nullptr;
  return std::make_unique<TPackBinDiphoneDB>(std::move(*file), std::move(mapping));
}

}  // namespace

std::optional<VoiceSource> FindVoiceSource(const VoiceRequest& request) {
  _TypeModelFiles* const files = request.modelFiles;
  std::string folder =
      request.folder ? *request.folder : VoiceFolder(files && files->rootIsVoiceFolder);
  std::string fileName = FindVoiceFile(folder, request);
  auto file =
      files && files->byDescriptors() ? files->Open(kVoiceFileDatabase) : VoiceFile::Open(fileName);
  const auto identity = file ? IdentityOf(*file) : std::nullopt;
  if (!identity) return std::nullopt;
  SideFiles sideFiles = ReadSideFiles(fileName);
  return VoiceSource{std::move(folder), std::move(fileName), std::move(*file), *identity,
                     std::move(sideFiles)};
}

std::unique_ptr<IDiphoneDB> OpenDiphoneDB(const VoiceSource& source, const VoiceRequest& request) {
  const VoiceFile& file = source.file;
  FileMapper mapping(file.descriptor(), file.offset(), file.declaredSize());
  auto voice = Open(mapping.bytes(), std::move(mapping));
  if (!voice) return nullptr;
  voice->loadSideFiles(source.sideFiles);
  voice->attachNeuralModel(source.folder, request);
  return voice;
}

std::unique_ptr<IDiphoneDB> OpenDiphoneDB(const VoiceRequest& request) {
  const auto source = FindVoiceSource(request);
  return source ? OpenDiphoneDB(*source, request) : nullptr;
}

std::unique_ptr<IDiphoneDB> OpenDiphoneDB(ByteSpan file) { return Open(file, FileMapper()); }

}  // namespace zuv::port
