/*
 * Turns the words of a sentence into phones in two passes: the first fills in each word's
 * syllables by the English or the Chinese road, the second cuts these into phones. Part-of-speech
 * tags must be set before, since the Chinese road uses them to choose among readings.
 */
#include "chinese/word_phones.h"

#include "chinese/gb_text.h"
#include "chinese/readings.h"

namespace zuv::chinese {
namespace {

constexpr size_t kInitialAndFinal = 4;

// Every character is a full-width letter, "＠" or a sign after them in that row.
bool IsLatinWord(std::string_view word) {
  if (word.size() % 2 != 0) return false;
  for (size_t at = 0; at < word.size(); at += 2) {
    // "＠" has the trail byte 0xC0, so full-width digits, which lie below it, send a word down the
    // Chinese road.
    if (Byte(word, at) != kFullWidthRow || Byte(word, at + 1) < 0xC0) return false;
  }
  return true;
}

// "ＴＶ" becomes "TV".
std::string AsciiForm(std::string_view word) {
  std::string ascii;
  // The row mirrors ASCII with the high bit set: 0xD4 & 0x7F is 0x54, "T".
  for (size_t at = 0; at < word.size(); at += 2)
    ascii += static_cast<char>(Byte(word, at + 1) & 0x7F);
  return ascii;
}

std::string ReadChinese(std::string_view word, std::string_view tag) {
  if (const auto whole = WholeWordReading(word)) return std::string(*whole);
  std::string syllables;
  for (size_t at = 0; at < word.size(); at += 2) {
    if (at + 1 >= word.size()) {  // a lone last byte has no reading
      syllables += ' ';
      break;
    }
    const uint16_t code = CodeAt(word, at);
    std::string_view unit = FixedReading(code);
    if (unit.empty()) unit = PredictReading(code, tag);
    syllables += unit;
    // Added even after an empty unit, since that bare blank is what stops SplitSyllables.
    syllables += ' ';
  }
  return syllables;
}

}  // namespace

std::string SplitSyllables(std::string_view syllables) {
  std::string phones;
  while (!syllables.empty()) {
    const size_t blank = syllables.find(' ');
    const std::string_view unit = syllables.substr(0, blank);
    // Without the npos case, blank + 1 would wrap to 0 and the loop would never end.
    syllables.remove_prefix(blank == std::string_view::npos ? syllables.size() : blank + 1);
    if (unit.empty()) break;  // a character without a reading ends the word
    if (unit.size() == kInitialAndFinal) {
      phones.append(unit.substr(0, 1)).append(" ").append(unit.substr(1)).append(" ");
    } else {
      phones.append(unit).append(" ");
    }
  }
  return phones;
}

void ConvertWordsToPhones(Sentence& words, const EnglishReader& english) {
  for (Word& word : words) {
    word.syllables = IsLatinWord(word.normalised) ? english.Read(AsciiForm(word.normalised))
                                                  : ReadChinese(word.normalised, word.tag);
  }
  for (Word& word : words) word.phones = SplitSyllables(word.syllables);
}

}  // namespace zuv::chinese
