// The shapes that the inputs of several targets have, and the texts in their seeds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv::fuzz {

// Several files or strings in one input, with a marker between them, so that any can grow or
// shrink without harm to the others. Parts that are missing come back empty.
Bytes JoinParts(const std::vector<std::string_view>& parts);
std::vector<std::string> SplitParts(ByteSpan input, size_t count);

// The entries of the file fuzz/seeds/NAME, which have an empty line between them.
std::vector<std::string> SeedTexts(std::string_view name);

// Reads all of what the library has handed out, so that the sanitizers check its bounds.
void Touch(std::string_view bytes);

// Ends the process, as a sanitizer would, when the library has broken a promise.
void Require(bool kept, const char* promise);

}  // namespace zuv::fuzz
