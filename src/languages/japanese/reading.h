// Japanese readings by a tree over a window of characters, and the syllables and phonemes that the
// readings stand for.
#pragma once

#include <string>
#include <string_view>

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv::japanese {

// Parts the syllables of a reading, as in "k a / N".
inline constexpr std::string_view kSyllableBreak = " / ";
inline constexpr PhonemeId kSyllableBreakId = 16;

// The table of the kana tree that a walk asks: readings, or katakana for mixed kana.
enum class KanaTable { Reading, Katakana };

// The reading of each word without a pronunciation, then the syllables and phonemes of every word.
_eTypeResult ReadWords(CUtterance& utterance, const CLanguageData& data);

// The katakana of kana that are partly something else, such as ヵ or small kana: "GANA" answers
// give code points from U+30A0 on, and a character without an answer stays.
_eTypeResult KatakanaByTree(const CDecisionTree& tree, uint8_t tag, std::string_view text,
                            std::string& katakana);

}  // namespace zuv::japanese
