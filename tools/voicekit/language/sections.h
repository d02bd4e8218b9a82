// Writers for the tables of a language data file, and for the file itself. Each sorts its entries
// as the reader searches them, and throws std::runtime_error for what its format cannot hold.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frontend/utterance/phoneme_classes.h"
#include "utilities/byte_reader.h"

namespace zuv::voicekit {

using PhonemeIds = std::vector<PhonemeId>;

// Payloads by section tag.
using Sections = std::map<uint32_t, Bytes>;

// Empty payloads are left out.
Bytes WriteLanguageFile(const Sections& sections);

Bytes WritePhonemeSet(const std::map<std::string, PhonemeId>& ids);
Bytes WriteLabelSet(const std::map<PhonemeId, std::string>& names);
Bytes WriteTagSet(const std::map<uint8_t, std::string>& names);
Bytes WriteXsampaSet(const std::map<std::string, PhonemeIds>& symbols);
Bytes WriteCharacterReading(const std::map<std::string, PhonemeIds>& characters);

struct LexiconEntry {
  std::string word;
  PhonemeIds phonemes;
  uint8_t tag = 1;  // 1 fits any
};

// Entries of one word keep their order.
Bytes WriteLexicon(std::vector<LexiconEntry> entries, bool caseSensitive = false);

struct WordValues {
  std::map<std::string, std::string> values{};
  bool caseSensitive = false;
};

// The word lexicon; a list's number is its index.
Bytes WriteWordLists(const std::vector<WordValues>& lists);

// The tagger that is a list of words.
Bytes WriteWordTags(const std::map<std::string, uint8_t>& tags, uint8_t defaultTag,
                    bool caseSensitive = false);

}  // namespace zuv::voicekit
