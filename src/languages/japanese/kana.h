// Kana spelling: the precomposed form of a kana and a combining sound mark, the voiced form of a
// kana, iteration marks, and katakana for hiragana.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zuv::japanese {

// か and U+3099 give が. Nothing when the pair has no precomposed form.
std::optional<char32_t> ComposeKana(char32_t base, char32_t mark);

// か gives が and ウ gives ヴ; any other character is its own voiced form.
char32_t VoicedKana(char32_t kana);

// Composes each kana that a combining sound mark follows; a mark after a kana that has no such form
// is dropped: あ and U+3099 give あ.
std::string ComposeSoundMarks(std::string_view text);

// Repeats what iteration marks stand for: かゝ gives かか, かゞ かが, 人々 人人, and three marks
// after three characters repeat all three: かきくゝゝゝ gives かきくかきく.
std::string ExpandIterationMarks(std::string_view text);

// Hiragana become katakana; `allKana` tells whether every character was kana.
std::string HiraganaToKatakana(std::string_view text, bool& allKana);

}  // namespace zuv::japanese
