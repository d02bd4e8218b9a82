/*
 * Walks a dictionary's answer in fixed steps of one record and decodes the two hex fields of each
 * into a class code and a score.
 */
#include "languages/common/dictionary_readings.h"

#include <bit>

namespace zuv {
namespace {

constexpr size_t kScoreAt = 3;
constexpr size_t kScoreDigits = 8;

uint32_t HexValue(std::string_view digits) {
  uint32_t value = 0;
  for (const char digit : digits) {
    const uint32_t nibble = digit >= '0' && digit <= '9'   ? digit - '0'
                            : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                            : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                           : 0;
    value = value << 4 | nibble;
  }
  return value;
}

}  // namespace

std::vector<DictionaryReading> ReadDictionaryReadings(std::string_view records, size_t count) {
  std::vector<DictionaryReading> readings;
  // The bound asks for 11 characters, not 12, so a last record without its closing character still
  // counts.
  for (size_t at = 0; readings.size() < count && at + kScoreAt + kScoreDigits <= records.size();
       at += kDictionaryReadingSize) {
    const std::string_view record = records.substr(at);
    // The cast keeps the bits: BF800000 becomes -1.0, where a numeric conversion would give
    // 3212836864.
    readings.push_back({static_cast<uint8_t>(HexValue(record.substr(0, 2))),
                        std::bit_cast<float>(HexValue(record.substr(kScoreAt, kScoreDigits)))});
  }
  return readings;
}

}  // namespace zuv
