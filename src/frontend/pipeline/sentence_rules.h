// The default rules for where a sentence of plain text begins and ends, and what kind it is.
#pragma once

#include <array>
#include <string_view>

#include "frontend/pipeline/language_dependent.h"
#include "frontend/pipeline/process_options.h"

namespace zuv {

// Walks a text with a view of two characters behind and three ahead.
//
//     SentenceWindow at(text);
//     for (; at.more(); at.Advance()) ...
//     return at.result();
class SentenceWindow {
 public:
  // Full-width forms count as the plain ones. All zero outside the text.
  struct Character {
    char32_t codePoint = 0;
    uint32_t type = 0;  // its class, which for a sign is also its token type
    uint32_t size = 0;

    bool isBlank() const;  // a space of any kind, or a tab
    bool isLatinLetter() const;
  };

  explicit SentenceWindow(std::string_view text);

  // False at the end, and as soon as invalid UTF-8 has come into view.
  bool more() const { return valid_ && (*this)[0].size != 0; }
  _eTypeResult result() const { return valid_ ? kResultOk : kResultInvalidUtf8; }
  void Advance();

  // From -2 to 3; 0 is the current character.
  const Character& operator[](int distance) const { return characters_[kBehind + distance]; }
  size_t offset() const { return offset_; }
  size_t offsetAfter() const { return offset_ + (*this)[0].size; }

 private:
  static constexpr int kBehind = 2;
  static constexpr int kAhead = 3;

  void Shift();

  std::string_view unread_;
  std::array<Character, kBehind + 1 + kAhead> characters_{};
  size_t offset_ = 0;
  bool valid_ = true;
};

// In Greek a semicolon is the question mark.
enum class Semicolon { Ordinary, Asks };

// Skips blanks, and the punctuation that the sentence before has left over.
_eTypeResult FindSentenceBegin(std::string_view text, size_t& skipped);

// `language` is asked about the full stops and spaces that only it can judge.
_eTypeResult FindSentenceEnd(std::string_view text, ILanguageDependent& language,
                             const SentenceLimits& limits, size_t& length,
                             Semicolon semicolon = Semicolon::Ordinary);

// By the last question or exclamation mark, unless an ideographic full stop follows it.
_eTypeSentence FindSentenceType(std::string_view sentence,
                                Semicolon semicolon = Semicolon::Ordinary);

}  // namespace zuv
