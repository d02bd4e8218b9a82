#include "voicekit/common/files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zuv::voicekit {

Bytes LoadBytes(const std::string& path) {
  const std::string text = LoadText(path);
  return {text.begin(), text.end()};
}

std::string LoadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream content;
  content << file.rdbuf();
  return std::move(content).str();
}

void SaveBytes(const std::string& path, ByteSpan bytes) { SaveText(path, AsText(bytes)); }

void SaveText(const std::string& path, std::string_view text) {
  std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace zuv::voicekit
