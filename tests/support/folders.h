// Where tests find their inputs and put their files.
#pragma once

#include <string>
#include <string_view>

#include "utilities/byte_reader.h"

namespace zuv::test {

// A path inside the source tree, such as SourcePath("data/en_US").
std::string SourcePath(std::string_view relative);

// The folder of the demo voices.
std::string VoiceRoot();
// The group file of diphones that the unit-selection demo voice is made from.
std::string SourceDiphones();

// A fresh folder, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string path(std::string_view relative) const;

  // Write a file, with the folders on its way, and return its path.
  std::string write(std::string_view relative, ByteSpan bytes) const;
  std::string write(std::string_view relative, std::string_view text) const;

 private:
  std::string path_;
};

}  // namespace zuv::test
