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

// Partial files by section tag: one for each section that the sources other than phones.txt and
// tags.txt make. A partial load reads only the first section of a file, and these replace the
// sections of the same tag in a loaded language.
std::map<uint32_t, Bytes> CompilePartialFiles(const LanguageSources& sources,
                                              const std::string& folder = "");

}  // namespace zuv::voicekit
