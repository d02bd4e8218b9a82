/*
 * Exposes generated arrays through read-only accessors: the arrays are included inside the unnamed
 * namespace, so other sources can reach them only through these functions. The views copy nothing
 * and stay valid while the library is loaded.
 */
#include "chinese/tables.h"

namespace zuv::chinese {
namespace {

#include "chinese_tables.inc"

}  // namespace

// The offset is not checked: it must be one that the tables store.
const char* PoolText(uint32_t offset) { return kPool + offset; }

std::span<const SyllableName> SyllableNames() { return kSyllableNames; }
std::span<const uint16_t> DefaultReadings() { return kDefaultReadings; }
std::span<const CodeReading> ExtraDefaultReadings() { return kExtraDefaultReadings; }
std::span<const ContextReading> ContextReadings() { return kContextReadings; }
std::span<const CodeReading> FixedReadings() { return kFixedReadings; }
std::span<const CodeTag> CharacterTags() { return kCharacterTags; }
std::span<const PooledPair> Dictionary() { return kDictionary; }
std::span<const PooledPair> WordReadings() { return kWordReadings; }
std::span<const PooledPair> EnglishWords() { return kEnglishWords; }
std::span<const PooledPair> EnglishProducts() { return kEnglishProducts; }
std::span<const uint32_t> SpelledAcronyms() { return kSpelledAcronyms; }
std::span<const uint32_t> DataAcronyms() { return kDataAcronyms; }

}  // namespace zuv::chinese
