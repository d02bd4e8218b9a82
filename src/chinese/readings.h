// What the compiled-in tables say of a word or a character: the dictionary's part-of-speech letter,
// the syllables of a character, and those of a whole word.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zuv::chinese {

inline constexpr size_t kLongestDictionaryWord = 24;  // bytes: twelve characters

// The dictionary's letter of a GB word, or 0. Whole words only, compared byte for byte.
char DictionaryLetter(std::string_view word);

// "aa1" for 1 up to "nab4" for 1620; empty for 0 and above 1620.
std::string_view SyllableNameOf(uint16_t id);

// The reading of a character (a GB code) in a word of part of speech `tag`: a row for the
// character and tag, else its default reading, else empty. 行 is "hab2" in a noun, "xig2" in a
// verb.
std::string_view PredictReading(uint16_t code, std::string_view tag);

// The reading of a character that has one reading only, whatever the word; empty for the others.
std::string_view FixedReading(uint16_t code);

// The stored syllables of a whole word, such as "ii2 gee4" for 一个.
std::optional<std::string_view> WholeWordReading(std::string_view word);

}  // namespace zuv::chinese
