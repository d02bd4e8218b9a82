#include "port/database/diphone_db.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <system_error>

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

// FNV-1a: two texts that differ are told apart unless made to collide, and then only if they lie
// in the same file, of the same size and time, as well.
uint64_t DigestOf(std::string_view text) {
  constexpr uint64_t kOffset = 0xcbf29ce484222325, kPrime = 0x100000001b3;
  uint64_t digest = kOffset;
  for (const char c : text) digest = (digest ^ static_cast<uint8_t>(c)) * kPrime;
  return digest;
}

std::optional<SideFile> ReadSideFile(const std::string& path, uint64_t most) {
  RegularFile file = ReadRegularFile(path, most);
  switch (file.found) {
    case RegularFile::Found::kNone:
      return std::nullopt;
    case RegularFile::Found::kTooLarge:
      throw SideFileError(fmt::format("Side file larger than {} bytes: {}", most, path));
    case RegularFile::Found::kUnreadable:
      throw SideFileError(fmt::format("Side file unreadable: {} ({})", path,
                                      std::generic_category().message(file.error)));
    case RegularFile::Found::kText:
      break;
  }
  const uint64_t digest = DigestOf(file.text);
  return SideFile{std::move(file.text), {file.stamp, digest}};
}

SideFiles ReadSideFiles(const std::string& fileName, uint64_t voiceFileSize) {
  const uint64_t most = MostSideFileBytes(voiceFileSize);
  return {.skips = ReadSideFile(fileName + ".skips", most),
          .baseNameSkips = ReadSideFile(fileName + ".bnskips", most)};
}

std::unique_ptr<TPackBinDiphoneDB> Open(ByteSpan bytes, FileMapper&& mapping) {
  auto file = KvxFile::Parse(bytes);
  if (!file || file->header.voiceName().empty()) return nullptr;
  return std::make_unique<TPackBinDiphoneDB>(std::move(*file), std::move(mapping));
}

}  // namespace

SideFilesKey SideFiles::key() const {
  const auto keyOf = [](const std::optional<SideFile>& file) {
    return file ? std::optional(file->key) : std::nullopt;
  };
  return {keyOf(skips), keyOf(baseNameSkips)};
}

std::optional<VoiceSource> FindVoiceSource(const VoiceRequest& request) {
  _TypeModelFiles* const files = request.modelFiles;
  std::string folder =
      request.folder ? *request.folder : VoiceFolder(files && files->rootIsVoiceFolder);
  const bool byDescriptor = files && files->byDescriptors();
  const std::string fileName = byDescriptor ? std::string() : FindVoiceFile(folder, request);
  auto file = byDescriptor ? files->Open(kVoiceFileDatabase) : VoiceFile::Open(fileName);
  const auto identity = file ? IdentityOf(*file) : std::nullopt;
  if (!identity) return std::nullopt;
  // No path leads to the side files of a voice that came by descriptor.
  SideFiles sideFiles = byDescriptor ? SideFiles() : ReadSideFiles(fileName, identity->size);
  return VoiceSource{std::move(folder), std::move(*file), *identity, std::move(sideFiles)};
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
