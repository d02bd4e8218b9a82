// The folder below which the port engine finds its files. Safe to use from any thread.
#pragma once

#include <optional>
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

// The root that `path` names. Blanks, quotes and wildcards around it are dropped; if nothing is
// left, it names none. A `relative` path starts from BinPath().
std::optional<std::string> RootOf(std::string_view path, bool relative);
// Makes RootOf(path, relative) the root; a path that names none changes nothing.
void SetRootPath(std::string_view path, bool relative);

// Where the voice databases of a root lie: in the root itself, or in its "data/voices/".
std::string VoiceFolder(const std::string& root, bool rootIsVoiceFolder);
// Those of RootPath().
std::string VoiceFolder(bool rootIsVoiceFolder);

}  // namespace zuv::port
