// The readings that a word dictionary's answer lists for a word (Thai, Vietnamese): 12
// characters each, the class code in two hex digits, a character, the word's log score for that
// class as the eight hex digits of a float, and a character: "1B BF800000 " is class 0x1B, -1.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zuv {

struct DictionaryReading {
  uint8_t code;
  float score;
};

inline constexpr size_t kDictionaryReadingSize = 12;

// `count` readings from the start of `records`; those that do not fit are left out. A character
// that is no hex digit counts as 0.
std::vector<DictionaryReading> ReadDictionaryReadings(std::string_view records, size_t count);

}  // namespace zuv
