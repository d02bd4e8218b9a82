// The C calls of the run readers.
#include <cstring>
#include <string>

#include "chinese/gb_text.h"
#include "chinese/number_reader.h"
#include "chinese/rewriting.h"
#include "utilities/c_guard.h"
#include "zuv/chinese.h"

namespace zuv::chinese {
namespace {

// Room that each caller's `out` must have, with the NUL included.
constexpr size_t kReadingBuffer = 1280;

std::string_view ViewOf(const char* text) {
  return text ? std::string_view(text) : std::string_view{};
}

// The reading into `out`, cut at a whole character.
template <typename Read>
void Write(char* out, Read read) {
  // With a null `out` the reader is not run at all, so ReadRun then leaves its run unmarked as
  // well.
  if (!out) return;
  out[0] = '\0';
  Guard([&] {
    const std::string reading = read();
    size_t end = 0;
    while (end < reading.size()) {
      // Steps by whole characters: from 1278 a two-byte character would end at 1280 and is left
      // out, while a single byte ends at 1279 and still leaves room for the NUL.
      const size_t next = end + (IsLeadByte(Byte(reading, end)) ? 2 : 1);
      if (next >= kReadingBuffer) break;
      end = next;
    }
    // A lead byte at the very end of the reading counts as two and takes `end` one past the text,
    // hence the min.
    std::memcpy(out, reading.data(), std::min(end, reading.size()));
    out[std::min(end, reading.size())] = '\0';
  });
}

}  // namespace
}  // namespace zuv::chinese

using namespace zuv::chinese;

void CHINESE__ReadDigits(char* out, const char* text) {
  Write(out, [&] { return ReadDigits(ViewOf(text)); });
}

void CHINESE__ReadDigitsTel(char* out, const char* text) {
  Write(out, [&] { return ReadTelephoneDigits(ViewOf(text)); });
}

void CHINESE__ReadCardinal(char* out, const char* digits) {
  Write(out, [&] { return ReadCardinal(ViewOf(digits)); });
}

void CHINESE__ReadNumberInContext(char* out, const char* digits, const char* context) {
  Write(out, [&] { return ReadNumberInContext(ViewOf(digits), ViewOf(context)); });
}

void CHINESE__ReadDecimal(char* out, const char* number, const char* context) {
  Write(out, [&] { return ReadDecimal(ViewOf(number), ViewOf(context)); });
}

void CHINESE__ReadPercent(char* out, const char* run) {
  Write(out, [&] { return ReadPercent(ViewOf(run)); });
}

void CHINESE__ReadClockTime(char* out, const char* run) {
  Write(out, [&] { return ReadClockTime(ViewOf(run)); });
}

void CHINESE__ReadColonPair(char* out, const char* run) {
  Write(out, [&] { return ReadColonPair(ViewOf(run)); });
}

void CHINESE__ReadRun(char* out, char* run, const char* context) {
  Write(out, [&] {
    // Copied because `run` is changed below while the lengths of the original text are still
    // needed.
    const std::string text(ViewOf(run));
    const RunReading reading = ReadRun(text, ViewOf(context));
    if (run && reading.consumed < text.size()) {
      // Opens a gap of one byte after the part that was read and puts the mark there, so the
      // caller's buffer needs one spare byte. With 6 bytes and 4 consumed, the 3 bytes from offset
      // 4, NUL included, move to offset 5 and the mark goes to 4. The ranges overlap, so memcpy
      // would not do.
      std::memmove(run + reading.consumed + 1, run + reading.consumed,
                   text.size() - reading.consumed + 1);
      run[reading.consumed] = kMark;
    }
    return reading.reading;
  });
}

int _GetCNMeasureIndex(const char* text) { return MeasureIndex(ViewOf(text)); }

int _GetCNMeasureMarkIndex(const char* text) { return MeasureMarkIndex(ViewOf(text)); }
