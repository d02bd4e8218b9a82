// What the French rules know of each word of the sentence beside the word itself: its folded text,
// its eight-letter tag, and how it is joined to its neighbours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/utterance/units.h"

namespace zuv::french {

struct WordRecord {
  CWord* word = nullptr;
  std::string written;  // trimmed, in its own case and accents
  std::string text;     // lower-cased and unaccented, without a final hyphen
  std::string lowered;  // `written` lower-cased and unaccented
  std::string tag;      // never empty
  bool number = false;  // a number in words
  bool foreign = false;
  bool hyphenFromPrevious = false;  // "peut-être": set on "être"
  bool hyphenToNext = false;        // and on "peut"
  uint16_t followingToken = 0;      // the type of the punctuation after the word; 0 for none
  WordRecord* previous = nullptr;
  WordRecord* next = nullptr;

  char tagClass() const { return tag.empty() ? '\0' : tag.front(); }
  bool HasPhonemes() const { return word && !word->phonemes().empty(); }
  CPhoneme* FirstPhoneme() const { return word ? word->phonemes().first() : nullptr; }
  CPhoneme* LastPhoneme() const { return word ? word->phonemes().last() : nullptr; }
};

// Linked in the order of the words. Records keep their addresses until the list is rebuilt.
class WordRecords {
 public:
  void Rebuild(std::vector<WordRecord> records);
  void Clear() { records_.clear(); }

  bool empty() const { return records_.empty(); }
  size_t size() const { return records_.size(); }
  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  WordRecord& operator[](size_t index) { return records_[index]; }

 private:
  std::vector<WordRecord> records_;
};

}  // namespace zuv::french
