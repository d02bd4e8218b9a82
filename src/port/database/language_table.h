// Language tags and phoneme alphabets, and the one-byte ids that voice databases store for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zuv::port {

inline constexpr uint8_t kLanguageGreek = 1;
inline constexpr uint8_t kLanguageEnglishUS = 7;
inline constexpr uint8_t kLanguageArabic = 11;
inline constexpr uint8_t kUnknownLanguage = 13;

// Ignores case. A tag that is not known, such as "pt-br", falls back on its two-letter code.
uint8_t languageIDFromString(std::string_view tag);

// The canonical tag, followed by a NUL; nothing for an id that belongs to no language.
std::optional<std::string_view> languageIDToString(uint8_t id);

inline constexpr uint32_t kLatinWordsAreEnglish = 1;
inline constexpr uint32_t kHasRuleBasedG2P = 2;

// The bits above that hold for the language.
uint32_t languageProperties(uint8_t id);

// Also the id of "custom", the alphabet that the front end writes.
inline constexpr uint8_t kUnknownAlphabet = 5;

// Ignores case.
uint8_t alphabetIDFromString(std::string_view name);
std::optional<std::string_view> alphabetIDToString(uint8_t id);

}  // namespace zuv::port
