#include "utilities/full_stops.h"

#include "utilities/char_class.h"
#include "utilities/utf8.h"

namespace zuv {

FullStops LeadingFullStops(std::string_view text) {
  constexpr uint32_t kStopsInEllipsis = 3;
  FullStops run;
  while (run.bytes < text.size()) {
    const Utf8Char next = DecodeUtf8(text, run.bytes);
    if (!next) {
      run.endsInInvalidUtf8 = true;
      break;
    }
    const _eTypeUnicode type = ClassOf(next.codePoint);
    if (type != kUnicodeIdeographicFullStop && type != kUnicodeEllipsis) break;
    run.count += type == kUnicodeEllipsis ? kStopsInEllipsis : 1;
    run.bytes += next.size;
  }
  return run;
}

}  // namespace zuv
