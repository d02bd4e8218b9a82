/*
 * Converts characters and strings between UTF-8, code points, surrogate pairs and GB18030, and
 * maps Chinese characters between their simplified and traditional forms. The single-character
 * functions report sizes in bytes, so a caller can step through a text by adding them up. Output
 * buffers come without a size, and the caller must make them large enough.
 */
#include "zuv/encoding.h"

#include <algorithm>
#include <utility>

#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/c_strings.h"
#include "utilities/chinese.h"
#include "utilities/utf8.h"

using namespace zuv;

// Judges by the first byte alone; the bytes after it are not checked.
uint32_t UTF8_GetCharacterSize(const char* text) { return text ? Utf8SequenceSize(*text) : 0; }

// The terminator is handled apart, as character 0 with size 1. When decoding fails *codePoint
// keeps its old value, which is why UTF8_to_UTF32 clears it first.
uint32_t UTF8_to_UNICODE(uint32_t* codePoint, const char* text) {
  if (!text) return 0;
  const Utf8Char character =
      *text == '\0' ? Utf8Char{0, 1} : DecodeUtf8(ViewOfAtMost(text, Utf8SequenceSize(*text)));
  if (character && codePoint) *codePoint = character.codePoint;
  return character.size;
}

uint32_t UTF8_to_UTF32(uint32_t* codePoint, const char* text) {
  if (codePoint) *codePoint = 0;
  return UTF8_to_UNICODE(codePoint, text);
}

// A code point that has no UTF-8 form leaves `out` untouched; UTF32_to_UTF8 empties it beforehand.
uint32_t UNICODE_to_UTF8(char* out, uint32_t codePoint) {
  const std::string bytes = ToUtf8(codePoint);  // too short to allocate
  if (!bytes.empty()) CopyOut(out, bytes);
  return bytes.size();
}

uint32_t UTF32_to_UTF8(char* out, uint32_t codePoint) {
  CopyOut(out, "");
  return UNICODE_to_UTF8(out, codePoint);
}

uint32_t UTF8_GetNumberOfUnicodes(const char* text) { return CountUtf8Chars(ViewOf(text)); }

// `sizes` needs room for one entry per byte, the case of plain ASCII. "aé" gives 1 and 2 and
// returns 2. One malformed character makes the whole result 0, even though earlier entries have
// been written.
uint32_t UTF8_GetSizesOfCharacters(uint32_t* sizes, const char* text, int length) {
  if (!sizes) return 0;
  uint32_t count = 0;
  for (std::string_view rest = ViewOfAtMost(text, length); !rest.empty();) {
    const Utf8Char character = DecodeUtf8(rest);
    if (!character) return 0;
    sizes[count++] = character.size;
    rest.remove_prefix(character.size);
  }
  return count;
}

// The character pointers lead into `text`, which must outlive them, while the two arrays are the
// caller's to free. `scratch` has the same size rule as in UTF8_GetSizesOfCharacters. Malformed
// text is reported like empty text, as kResultNoCharacters.
_eTypeResult UTF8_GetStringInfo(_TypeStringInfo* info, uint32_t* scratch, const char* text,
                                int length) {
  if (!text && length == 0) return kResultOk;
  if (!info) return kResultNoCharacters;
  info->count = UTF8_GetSizesOfCharacters(scratch, text, length);
  if (info->count == 0) return kResultNoCharacters;
  info->characters = static_cast<const char**>(std::calloc(info->count, sizeof(const char*)));
  info->sizes = static_cast<uint32_t*>(std::calloc(info->count, sizeof(uint32_t)));
  // Either allocation can fail alone, so both are freed and reset, leaving no dangling pointer in
  // `info`.
  if (!info->characters || !info->sizes) {
    std::free(std::exchange(info->characters, nullptr));
    std::free(std::exchange(info->sizes, nullptr));
    return kResultOutOfMemory;
  }
  for (uint32_t i = 0; i < info->count; text += scratch[i++]) {
    info->characters[i] = text;
    info->sizes[i] = scratch[i];
  }
  return kResultOk;
}

uint32_t UTF8_CopyCharacter_Forward(char* out, const char* text) {
  const uint32_t size = UTF8_GetCharacterSize(text);
  const std::string_view bytes = ViewOfAtMost(text, size);
  // The text may end inside a character; then nothing is copied and 0 is returned. A one-byte
  // character cannot be cut.
  const bool cut = size > 1 && bytes.size() < size;
  CopyOut(out, cut ? "" : bytes);
  return cut ? 0 : size;
}

uint32_t UTF8_CopyCharacter_Backward(char* out, const char* end, int available) {
  const int limit = end ? std::min<int>(available, kMaxUtf8Size) : 0;
  for (int size = 1; size <= limit; ++size) {
    // Walks back over continuation bytes, which announce no size, to a lead byte whose size equals
    // the distance. Before the end of "é", C3 A9, the first step sees 0 and the second sees 2, so
    // two bytes are copied. A lead byte with another size means a broken character and yields an
    // empty string.
    const int announced = Utf8SequenceSize(end[-size]);
    if (announced == size) return CopyOut(out, {end - size, end});
    if (announced != 0) break;
  }
  return CopyOut(out, "");
}

int SURROGATES_to_UTF32(uint32_t* codePoint, uint16_t high, uint16_t low) {
  const auto joined = JoinSurrogates(high, low);
  if (codePoint) *codePoint = joined.value_or(0);
  return joined.has_value();
}

// Code points outside 0x10000 to 0x10FFFF have no pair and leave both outputs alone. 0x1F600 gives
// 0xF600 >> 10 = 0x3D, hence 0xD83D, and 0xDE00. The low half needs no subtraction, because
// 0x10000 has no bits among the lowest ten.
int UTF32_to_SURROGATES(uint16_t* high, uint16_t* low, uint32_t codePoint) {
  if (!high || !low || codePoint < 0x10000 || codePoint > 0x10FFFF) return 0;
  *high = 0xD800 + ((codePoint - 0x10000) >> 10);
  *low = 0xDC00 + (codePoint & 0x3FF);
  return 1;
}

// GB18030 can spend four bytes on a character that takes two in UTF-8, so `out` may need twice the
// bytes of the text, plus the terminator.
void ConvertUtf8ToGb18030(const char* text, char* out) {
  CopyOut(out, Guard({}, [&] { return ToGb18030(ViewOf(text)); }));
}

uint32_t Simplified_to_Traditional(uint32_t codePoint) { return ToTraditional(codePoint); }
uint32_t Traditional_to_Simplified(uint32_t codePoint) { return ToSimplified(codePoint); }
