/*
 * Locates the library's own folder at load time and derives from it the root that the engine and
 * its hosts share. The root lives in one static buffer under a mutex, and is filled with the
 * library's folder at its first use unless a path is set first. Paths from a host are trimmed and
 * given a closing slash before they reach the buffer.
 */
#include "port/database/root_path.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "utilities/ascii.h"
#include "utilities/c_strings.h"
#include "utilities/lifetime.h"

namespace zuv::port {
namespace {

constexpr std::string_view kLeadingNoise = "\t\n\r \"*<>?";
constexpr std::string_view kTrailingNoise = "\t\n\r \"*<>?/\\";

std::string FindLibraryFolder() {
  Dl_info library;
  char resolved[PATH_MAX];
  // The address of this very function makes dladdr report the library that contains it; realpath
  // then makes the name absolute and resolves links.
  if (!dladdr(reinterpret_cast<void*>(&FindLibraryFolder), &library) ||
      !realpath(library.dli_fname, resolved)) {
    return {};
  }
  const std::string_view path(resolved);
  return std::string(path.substr(0, path.rfind('/') + 1));
}

// Found while the library loads: the name it was loaded by may be relative to a folder that the
// host leaves later.
ZUV_OUTLIVES_ENGINES const std::string gBinPath = FindLibraryFolder();

std::mutex gRootLock;
// A fixed buffer, because hosts keep its address.
char gRootPath[kMaxRootPathSize];
bool gRootIsSet = false;

// The caller must hold gRootLock, which also guards the flag.
char* LockedRoot() {
  if (!std::exchange(gRootIsSet, true)) CopyOut(gRootPath, gBinPath);
  return gRootPath;
}

}  // namespace

const std::string& BinPath() { return gBinPath; }

std::string RootPath() {
  const std::lock_guard lock(gRootLock);
  return LockedRoot();
}

char* RootPathBuffer() {
  const std::lock_guard lock(gRootLock);
  return LockedRoot();
}

std::optional<std::string> RootOf(std::string_view path, bool relative) {
  path = TrimLeft(path, kLeadingNoise);
  if (path.empty()) return std::nullopt;
  const std::string joined = (relative ? gBinPath : "") + std::string(path);
  // Leaves room for the slash and the NUL: at most 4998 characters are kept. With a library in
  // "/opt/lib/", a relative " tts/ " becomes "/opt/lib/tts/".
  const std::string_view folder =
      TrimRight(std::string_view(joined).substr(0, kMaxRootPathSize - sizeof "/"), kTrailingNoise);
  // A path of slashes alone gives an empty root, which is still a root to set, unlike the nullopt
  // above.
  return folder.size() > 1 ? std::string(folder) + "/" : "";
}

void SetRootPath(std::string_view path, bool relative) {
  const std::optional<std::string> root = RootOf(path, relative);
  if (!root) return;
  const std::lock_guard lock(gRootLock);
  // Going through LockedRoot() marks the root as set; otherwise the next read would put the
  // library's folder over it.
  CopyOut(LockedRoot(), *root);
}

std::string VoiceFolder(const std::string& root, bool rootIsVoiceFolder) {
  return root + (rootIsVoiceFolder ? "" : "data/voices/");
}

std::string VoiceFolder(bool rootIsVoiceFolder) {
  return VoiceFolder(RootPath(), rootIsVoiceFolder);
}

}  // namespace zuv::port
