// Writes the port engine's language files (.lang).
#pragma once

#include <vector>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

struct LanguageFileItem {
  Bytes data;
  bool masked = false;
};

// `header` is also the key of the masked items.
Bytes WriteLanguageFile(ByteSpan header, const std::vector<LanguageFileItem>& items);

}  // namespace zuv::voicekit
