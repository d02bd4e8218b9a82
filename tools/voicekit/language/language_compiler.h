// Compiles the readable sources of a language into its data file. data/README.md lists the files.
// A mistake throws std::runtime_error, naming the file.
#pragma once

#include <map>
#include <string>

#include "voicekit/language/sections.h"

namespace zuv::voicekit {

// Texts by file name, such as "phones.txt" or "list.2.exact.txt".
using LanguageSources = std::map<std::string, std::string>;

// The files of `folder` that are sources of a section.
LanguageSources LoadLanguageSources(const std::string& folder);

// For a caller with more sections to add. Includes are looked for in `folder`, then in data/.
Sections CompileSections(const LanguageSources& sources, const std::string& folder = "");

// The whole file.
Bytes CompileLanguage(const LanguageSources& sources, const std::string& folder = "");

}  // namespace zuv::voicekit
