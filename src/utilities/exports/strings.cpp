/*
 * String functions in the style of the C library that also accept null, plus splitting,
 * duplication, path building and decimal conversion. Most copying ends in CopyOut, and the
 * splitting functions share CutField, which cuts the caller's text in place. Strings returned as
 * new are allocated for the caller, who must free them. Destinations without a size argument must
 * be large enough for the text and its terminator.
 */
#include "zuv/strings.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/c_strings.h"
#include "utilities/numbers.h"

using namespace zuv;

namespace {

// The C library promises only the sign of a comparison, so the result is reduced to -1, 0 or 1.
int Sign(int value) { return (value > 0) - (value < 0); }

char* Found(const char* text, size_t position) {
  return text && position != std::string_view::npos ? const_cast<char*>(text) + position : nullptr;
}

// Adds one unit for the terminator, which calloc has already set to zero.
template <typename Unit>
Unit* NewZeroed(size_t count) {
  return static_cast<Unit*>(std::calloc(count + 1, sizeof(Unit)));
}

// Ends the field at `position` where `delimiter` stands and moves `position` past it, or to the
// terminator after the last field.
char* CutField(char*& position, std::string_view delimiter) {
  // Empty fields between delimiters are returned, unlike with strtok: "a,,b" gives "a", "" and
  // "b". A delimiter at the very end adds no empty field after it.
  if (!position || *position == '\0') return nullptr;
  char* const field = position;
  while (*position != '\0' && !ViewOfAtMost(position, delimiter.size()).starts_with(delimiter)) {
    ++position;
  }
  if (*position != '\0') {
    *position = '\0';
    // Only the first byte of the delimiter was overwritten, but the whole of it is skipped.
    position += delimiter.size();
  }
  return field;
}

// A split that is over keeps no pointer into the text, which the host may free by then.
char* NextField(char*& saved, char* text, std::string_view delimiter) {
  // A non-null text starts a new split; null goes on with the saved one.
  if (text) saved = text;
  char* const field = CutField(saved, delimiter);
  if (saved && *saved == '\0') saved = nullptr;
  return field;
}

template <typename Integer>
uint32_t WriteDecimal(char* destination, size_t size, Integer value) {
  if (size == 0) return 0;
  // Twelve bytes hold the longest 32-bit value, of eleven characters, with one to spare; to_chars
  // writes no terminator.
  char digits[sizeof "-2147483648"];
  const std::string_view text(digits, std::to_chars(digits, std::end(digits), value).ptr);
  // A number is never cut short. With size 3, 42 fits beside its terminator, while 123 leaves an
  // empty string.
  return CopyOut(destination, text.size() < size ? text : "");
}

}  // namespace

uint32_t STRLEN(const char* text) { return ViewOf(text).size(); }

char* STRLCHR(const char* text, int byte) { return STRLCHAR(text, byte); }

// Looking for byte 0 finds nothing, unlike strchr, since the view ends before the terminator.
char* STRLCHAR(const char* text, int byte) {
  return Found(text, ViewOf(text).find(static_cast<char>(byte)));
}

char* STRRCHR(const char* text, int byte) {
  return Found(text, ViewOf(text).rfind(static_cast<char>(byte)));
}

// A missing needle counts as an empty one, which is found at the start of `hay`.
char* _STRSTR(const char* hay, const char* needle) {
  return hay ? const_cast<char*>(std::strstr(hay, needle ? needle : "")) : nullptr;
}

int STRCMP(const char* a, const char* b) {
  return a && b ? Sign(std::strcmp(a, b)) : CompareAbsent(a, b);
}

int STRNCMP(const char* a, const char* b, uint32_t count) {
  if (count == 0) return 0;
  return a && b ? Sign(std::strncmp(a, b, count)) : CompareAbsent(a, b);
}

int NSTRCMP(const char* a, uint32_t aLength, const char* b, uint32_t bLength) {
  return CompareDigitStrings(ViewOfAtMost(a, aLength), ViewOfAtMost(b, bLength));
}

// Null counts as zero bytes. If one block begins with the other, the shorter comes first: {1, 2}
// against {1, 2, 3} gives -1.
int MEMCMP(const void* a, uint32_t aLength, const void* b, uint32_t bLength) {
  const auto* aBytes = static_cast<const uint8_t*>(a);
  const auto* bBytes = static_cast<const uint8_t*>(b);
  if (!a) aLength = 0;
  if (!b) bLength = 0;
  for (uint32_t i = 0; i < std::min(aLength, bLength); ++i) {
    if (aBytes[i] != bBytes[i]) return aBytes[i] - bBytes[i];
  }
  return (aLength > bLength) - (aLength < bLength);
}

// A negative count would turn into a huge size_t, hence the test.
void MEMSET_01(void* buffer, int value, int count) {
  if (buffer && count > 0) std::memset(buffer, value, count);
}

// A null source leaves the destination as it was instead of emptying it, so STRCAT with null
// appends nothing.
uint32_t STRCPY(char* destination, const char* source) {
  return source ? CopyOut(destination, source) : 0;
}

uint32_t STRNCPY(char* destination, const char* source, int count) {
  return source ? CopyOut(destination, ViewOfAtMost(source, count)) : 0;
}

uint32_t WSTRCPY(uint16_t* destination, const uint16_t* source) {
  return WSTRNCPY(destination, source, INT32_MAX);
}

// Writes up to count + 1 units, as the terminator comes on top of `count`. A count of zero or less
// stores the terminator alone.
uint32_t WSTRNCPY(uint16_t* destination, const uint16_t* source, int count) {
  if (!destination || !source) return 0;
  int length = 0;
  for (; length < count && source[length] != 0; ++length) destination[length] = source[length];
  destination[length] = 0;
  return length;
}

void STRCAT(char* destination, const char* source) {
  if (destination) STRCPY(destination + std::strlen(destination), source);
}

void STRNCAT(char* destination, const char* source, int count) {
  if (destination) STRNCPY(destination + std::strlen(destination), source, count);
}

int SPRINTF(char* destination, uint32_t size, const char* format, ...) {
  if (!destination || size == 0) return 0;
  // An argument may point into the destination, so the text is made elsewhere first.
  char* text = nullptr;
  va_list arguments;
  va_start(arguments, format);
  const int length = format ? vasprintf(&text, format, arguments) : -1;
  va_end(arguments);
  // After a failure vasprintf leaves `text` undefined, so this return must come before the free.
  if (length < 0) return CopyOut(destination, "");
  // The result is the length stored, not the length the full text would have had, as snprintf
  // reports.
  const uint32_t stored = CopyOut(destination, {text, std::min<size_t>(length, size - 1)});
  std::free(text);
  return stored;
}

// The position is shared by all callers of this function, so only one split can be under way at a
// time. STRTOKEX and STRTOK2_DEPRECATED keep positions of their own.
char* STRTOK(char* text, char delimiter) {
  static char* saved = nullptr;
  return NextField(saved, text, {&delimiter, 1});
}

char* STRTOKEX(char* text, uint32_t* length, char delimiter) {
  static char* saved = nullptr;
  char* const field = NextField(saved, text, {&delimiter, 1});
  if (length) *length = STRLEN(field);
  return field;
}

// The two characters form one delimiter and must appear together in this order.
char* STRTOK2_DEPRECATED(char* text, char first, char second) {
  static char* saved = nullptr;
  const char delimiter[] = {first, second};
  return NextField(saved, text, {delimiter, 2});
}

// `text` must be passed on each call, and *position must be null on the first.
char* STRTOK_threadsafe(char** position, char* text, char delimiter) {
  if (!position || !text) return nullptr;
  if (!*position) *position = text;
  // Puts back the delimiter that the previous call cut out, so a split followed until null leaves
  // the text as it was. The previous field then runs on into the rest, so use it before calling
  // again.
  if (*position != text && (*position)[-1] == '\0') (*position)[-1] = delimiter;
  return CutField(*position, {&delimiter, 1});
}

char* STRDUP(const char* text) { return NewCString(ViewOf(text)); }

char* STRNDUP(const char* text, uint32_t count) { return STRDUP_MERGE(text, count, nullptr, 0); }

char* STRDUP_MERGE(const char* a, uint32_t aCount, const char* b, uint32_t bCount) {
  // The sum is made in size_t, where two large 32-bit counts do not wrap round to a small block.
  char* const merged = NewZeroed<char>(size_t{aCount} + bCount);
  if (!merged) return nullptr;
  CopyOut(merged, ViewOfAtMost(a, aCount));
  // Must follow the first copy, whose terminator may stand where this one begins.
  CopyOut(merged + aCount, ViewOfAtMost(b, bCount));
  return merged;
}

// Copies exactly `count` units without stopping at a zero, so that many must be readable. A null
// text gives a zeroed copy.
uint16_t* WZNDUP(const uint16_t* text, uint32_t count) {
  uint16_t* const copy = NewZeroed<uint16_t>(count);
  if (copy && text) std::copy_n(text, count, copy);
  return copy;
}

char* STRFileFullName(const char* folder, const char* name, const char* extension) {
  return Guard(nullptr, [&] {
    std::string path(ViewOf(folder));
    // The folder's own style decides: "C:\voice", "a" and "bin" give "C:\voice\a.bin". With a null
    // folder no separator is put before the name.
    const char separator = Contains(path, '\\') ? '\\' : '/';
    if (folder && !path.ends_with(separator)) path += separator;
    path += ViewOf(name);
    if (extension) path.append(".").append(extension);
    return NewCString(path);
  });
}

int ATOI(const char* text) { return UncheckedDecimal(ViewOf(text)); }

int ATOIN(const char* text, int count) {
  // A minus sign is not counted: "-123" with count 2 is read as -12. The 64-bit sum cannot
  // overflow for the largest count.
  const int64_t signLength = text && count > 0 && *text == '-';
  return UncheckedDecimal(ViewOfAtMost(text, signLength + count));
}

// The radix is ignored and the result is decimal. Up to twelve bytes are written.
char* ITOA(int value, char* destination, int /*radix*/) {
  WriteDecimal(destination, SIZE_MAX, value);
  return destination;
}

uint32_t SetDecimal(char* destination, uint32_t value) {
  return WriteDecimal(destination, SIZE_MAX, value);
}

uint32_t SetToString_UINT(char* destination, uint32_t size, uint32_t value) {
  return WriteDecimal(destination, size, value);
}

// Returns the size of the number found, so that a caller can step over it.
uint32_t SetToUINT_String(uint32_t* value, const char* text) {
  const auto number = LeadingDigits(ViewOfAtMost(text, sizeof "4294967295"));
  if (value) *value = number.value;
  return number.size;
}
