/*
 * Holds the stream pointers, null at first, and joins each line with its newline for a single
 * fwrite.
 */
#include "frontend/output/debug_stream.h"

#include <string>

uint32_t gCtrl_uRandomSeed = 0;
FILE* gXML_fp = nullptr;
FILE* gPhonemeLabel_fp = nullptr;

namespace zuv {

void WriteDebugLine(FILE* stream, std::string_view line) {
  if (!stream) return;
  const std::string text = std::string(line) + '\n';
  fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace zuv
