// The readable forms of a language's tables. In all of them a line that starts with "# " is a
// comment, and a mistake throws std::runtime_error.
#pragma once

#include <string_view>

#include "voicekit/language/sections.h"

namespace zuv::voicekit {

// Reports a mistake, and the text that has it.
[[noreturn]] void Fail(std::string_view what, std::string_view where);

// The lines that are neither blank nor comments, trimmed.
std::vector<std::string_view> SourceLines(std::string_view text);

// A language's phonemes and parts of speech, by which its other sources are read.
class Symbols {
 public:
  // `phones` has a line for each phoneme: its id, its name in labels, and any further names that
  // pronunciations may use.
  //
  //     0x4002 d
  //     0x8003 iy iy0
  //     0x8103 iy iy1
  //
  // A name that several lines have stands for the first. Unless they are listed, the pauses 1, 2, 4
  // and 8 are labelled "pau" and "." is the syllable boundary.
  // `tags` has names between blanks, numbered on from the last number among them: "16 CC CD DT".
  Symbols(std::string_view phones, std::string_view tags);

  // The phoneme set, label set and tag set, which every language data file needs.
  Sections sections() const;

  // A value that has no name is written as a number: 0x100.
  PhonemeIds Ids(std::string_view names) const;
  uint8_t Tag(std::string_view name) const;

  // Lines of a word, perhaps with a tag, and its phonemes: "live/JJ l ay1 v".
  std::vector<LexiconEntry> ReadLexicon(std::string_view text) const;
  // Lines of a character or symbol and its phonemes: "w d ah1 . b ax l . y uw".
  std::map<std::string, PhonemeIds> ReadSounds(std::string_view text) const;

 private:
  void AddPhone(std::string_view line);

  std::map<std::string, PhonemeId> ids_;
  std::map<PhonemeId, std::string> labels_;
  std::map<uint8_t, std::string> tags_;
};

// Lines of a word and, after a blank, its value if it has one.
WordValues ReadWordValues(std::string_view text, bool caseSensitive = false);

}  // namespace zuv::voicekit
