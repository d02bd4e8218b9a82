// Whole files in and out, for tools and tests. Failures throw, with the path in the message.
#pragma once

#include <string>
#include <string_view>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

Bytes LoadBytes(const std::string& path);
std::string LoadText(const std::string& path);

// These create the folders on the way.
void SaveBytes(const std::string& path, ByteSpan bytes);
void SaveText(const std::string& path, std::string_view text);

}  // namespace zuv::voicekit
