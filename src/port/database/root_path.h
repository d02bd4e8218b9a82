// The folder below which the port engine finds its files. Safe to use from any thread.
#pragma once

#include <string>
#include <string_view>

namespace zuv::port {

// With its NUL. A longer root is cut.
inline constexpr size_t kMaxRootPathSize = 5000;

// The folder that holds the library itself. Like the root, it ends with one '/' or is empty.
const std::string& BinPath();

// BinPath() until it is set.
std::string RootPath();
// Where hosts read the root. It changes under them when the root is set.
char* RootPathBuffer();

// Blanks, quotes and wildcards around `path` are dropped; if nothing is left, nothing changes.
// A `relative` path starts from BinPath().
void SetRootPath(std::string_view path, bool relative);

// Where the voice databases lie: in the root itself, or in its "data/voices/".
std::string VoiceFolder(bool rootIsVoiceFolder);

}  // namespace zuv::port
