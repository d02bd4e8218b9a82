#include "port/database/root_path.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "utilities/ascii.h"

namespace zuv::port {
namespace {

constexpr std::string_view kLeadingNoise = "\t\n\r \"*<>?";
constexpr std::string_view kTrailingNoise = "\t\n\r \"*<>?/\\";

std::string FindLibraryFolder() {
  Dl_info library;
  char resolved[PATH_MAX];
  if (!dladdr(reinterpret_cast<void*>(&FindLibraryFolder), &library) ||
      !realpath(library.dli_fname, resolved)) {
    return {};
  }
  const std::string_view path(resolved);
  return std::string(path.substr(0, path.rfind('/') + 1));
}

// Found while the library loads: the name it was loaded by may be relative to a folder that the
// host leaves later.
const std::string gBinPath = FindLibraryFolder();

std::mutex gRootLock;
std::optional<std::string> gRootPath;

}  // namespace

const std::string& BinPath() { return gBinPath; }

std::string RootPath() {
  const std::lock_guard lock(gRootLock);
  return gRootPath.value_or(gBinPath);
}

void SetRootPath(std::string_view path, bool relative) {
  path = TrimLeft(path, kLeadingNoise);
  if (path.empty()) return;
  const std::string joined = (relative ? gBinPath : "") + std::string(path);
  const std::string_view folder =
      TrimRight(std::string_view(joined).substr(0, kMaxRootPathSize - sizeof "/"), kTrailingNoise);
  const std::lock_guard lock(gRootLock);
  gRootPath = folder.size() > 1 ? std::string(folder) + "/" : "";
}

std::string VoiceFolder(bool rootIsVoiceFolder) {
  return RootPath() + (rootIsVoiceFolder ? "" : "data/voices/");
}

}  // namespace zuv::port
