// The module's compiled-in tables, made at build time from Debian's data (tools/tables/
// chinese_module.py): one pool of strings and sorted tables of offsets into it, so that loading the
// library costs nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zuv::chinese {

struct SyllableName {
  char text[5];
};
// A GB character code (lead byte * 256 + trail byte) and a syllable id.
struct CodeReading {
  uint16_t code;
  uint16_t id;
};
// The reading of a character in a word of one part of speech: the tag's letter, or 0x100 for
// "etc".
struct ContextReading {
  uint16_t code;
  uint16_t tagKey;
  uint16_t id;
};
struct CodeTag {
  uint16_t code;
  uint8_t tag;  // index into kCharacterTagNames
};
// A key in the pool and a value: another string in the pool, or a letter.
struct PooledPair {
  uint32_t key;
  uint32_t value;
};

inline constexpr uint16_t kSyllableCount = 1620;
inline constexpr uint16_t kDefaultReadingFirst = 0xB0A1;
inline constexpr uint16_t kDefaultReadingLast = 0xFD51;
inline constexpr std::string_view kCharacterTagNames[] = {"v", "a", "i", "etc", "d", "z", "m", "nx",
                                                          "q", "l", "o", "r",   "t", "p", "b", "c",
                                                          "f", "j", "e", "s",   "u", "n"};

// The zero-terminated string at `offset` of the pool.
const char* PoolText(uint32_t offset);

std::span<const SyllableName> SyllableNames();  // by id; id 0 is empty
std::span<const uint16_t> DefaultReadings();    // by code - kDefaultReadingFirst; 0: none
std::span<const CodeReading> ExtraDefaultReadings();
std::span<const ContextReading> ContextReadings();  // by code, then tag key
std::span<const CodeReading> FixedReadings();       // by code
std::span<const CodeTag> CharacterTags();           // by code
std::span<const PooledPair> Dictionary();           // GB word and letter, by the word's bytes
std::span<const PooledPair> WordReadings();         // GB word and syllables, by the word's bytes
std::span<const PooledPair> EnglishWords();         // by the word folded to lower case
std::span<const PooledPair> EnglishProducts();      // the same
std::span<const uint32_t> SpelledAcronyms();        // in list order
std::span<const uint32_t> DataAcronyms();           // in byte order

}  // namespace zuv::chinese
