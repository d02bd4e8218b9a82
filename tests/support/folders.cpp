/*
 * Gives tests the paths of their inputs, taken from macros, and scratch folders that live as long
 * as a TempFolder object.
 */
#include "support/folders.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "voicekit/common/files.h"

namespace zuv::test {

std::string SourcePath(std::string_view relative) {
  return std::string(ZUV_SOURCE_DIR "/").append(relative);
}

std::string VoiceRoot() { return ZUV_VOICE_DIR; }

std::string SourceDiphones() { return ZUV_SOURCE_DIPHONES; }

TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / "zuv-XXXXXX") {
  // mkdtemp overwrites the six X in path_ itself, so path_ then names the new folder.
  if (!mkdtemp(path_.data())) throw std::runtime_error("cannot create " + path_);
}

TempFolder::~TempFolder() {
  // With an error_code, a failed removal doesn't throw out of the destructor, which would end the
  // program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::path(std::string_view relative) const {
  return (path_ + '/').append(relative);
}

std::string TempFolder::write(std::string_view relative, ByteSpan bytes) const {
  voicekit::SaveBytes(path(relative), bytes);
  return path(relative);
}

std::string TempFolder::write(std::string_view relative, std::string_view text) const {
  return write(relative, AsBytes(text));
}

}  // namespace zuv::test
