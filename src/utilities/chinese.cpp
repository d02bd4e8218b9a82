/*
 * Converts characters between Traditional and Simplified, and UTF-8 text to GB codes, by table
 * look-up. A zero in a table means that there is no entry.
 */
#include "utilities/chinese.h"

#include "utilities/paged_table.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

// kGbCodes, kTraditional and kSimplified.
#include "chinese.inc"

// The bytes after the lead byte are trusted to be continuation bytes.
char32_t DecodeUnchecked(std::string_view sequence) {
  // The mask keeps the payload of the lead byte: 0x1F for two bytes, 0x0F for three. E4 B8 AD
  // gives 4, then 0x138, then 0x4E2D.
  char32_t codePoint = sequence[0] & (0x7F >> sequence.size());
  for (const char byte : sequence.substr(1)) codePoint = codePoint << 6 | (byte & 0x3F);
  return codePoint;
}

void AppendGbCode(std::string& out, char32_t codePoint) {
  if (const uint16_t code = kGbCodes[ToSimplified(codePoint)]) {
    out += {static_cast<char>(code >> 8), static_cast<char>(code)};
  }
}

}  // namespace

char32_t ToTraditional(char32_t codePoint) {
  const char32_t form = kTraditional[codePoint];
  return form != 0 ? form : codePoint;
}

char32_t ToSimplified(char32_t codePoint) {
  const char32_t form = kSimplified[codePoint];
  return form != 0 ? form : codePoint;
}

std::string ToGb18030(std::string_view utf8) {
  std::string gb;
  while (!utf8.empty()) {
    const uint32_t size = Utf8SequenceSize(utf8[0]);
    // An invalid lead byte is stepped over alone, a four-byte character whole and without output.
    // A sequence cut off by the end of the text ends the conversion.
    const uint32_t step = size == 0 || size > 4 ? 1 : size;
    if (step > utf8.size()) break;
    if (size == 1) gb += utf8[0];
    if (size == 2 || size == 3) AppendGbCode(gb, DecodeUnchecked(utf8.substr(0, size)));
    utf8.remove_prefix(step);
  }
  return gb;
}

}  // namespace zuv
