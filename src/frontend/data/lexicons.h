// The word tables of the language data.
#pragma once

#include <string>
#include <vector>

#include "frontend/data/resource.h"

namespace zuv {

using Pronunciation = std::vector<PhonemeId>;

// Pronunciations by word. A tag chooses among those of one spelling: "live" as verb or adjective.
class IG2PLexicon : public CLanguageData_base {
 public:
  // An entry with this tag serves any word whose own tag has none.
  static constexpr uint8_t kGeneralTag = 1;

  virtual std::optional<Pronunciation> Lookup(std::string_view word, uint8_t tag) const = 0;
};

// Prefers the tag asked for to the general one. Asked with the general tag, it takes any entry.
class CG2PLexicon : public IG2PLexicon {
 public:
  struct Entry {
    uint32_t word;
    uint32_t pronunciation;
    uint8_t tag;
    uint8_t unused[3];
  };

  std::optional<Pronunciation> Lookup(std::string_view word, uint8_t tag) const override;

 private:
  void Index(ByteReader& in) override;

  Table<Entry> entries_;
  Pool pool_;
  bool caseSensitive_ = false;
};

// Words and pronunciations are strings of up to 256 shared pieces. It takes the first variant that
// has the tag asked for or the general one.
class CG2PLexicon_opt256 : public IG2PLexicon {
 public:
  struct Header {
    uint32_t entries;
    uint32_t caseSensitive;
    uint32_t wordPieces;
    uint32_t soundPieces;
    uint32_t soundPoolUnits;
    uint32_t unused5;
    int32_t shortestWord;
    int32_t longestWord;
    uint32_t unused8;
    int32_t longestPronunciation;
  };

  std::optional<Pronunciation> Lookup(std::string_view word, uint8_t tag) const override;

 private:
  void Index(ByteReader& in) override;
  // Both read a count and that many piece numbers, and fail `entry` on a bad one.
  void DecodeWord(ByteReader& entry, std::string& word) const;
  Pronunciation DecodePronunciation(ByteReader& entry) const;

  Header header_{};
  Table<uint32_t> entries_;
  std::vector<std::string_view> wordPieces_;
  std::vector<Table<PhonemeId>> soundPieces_;
  Pool pool_;
};

// Numbered lists of words with a value each: abbreviations, units, month names.
class CLexicon : public CLanguageData_base {
 public:
  struct List {
    uint32_t first;  // counted in records, of which the lists are the first
    uint32_t count;
    uint32_t caseSensitive;
  };
  struct Entry {
    uint32_t word;
    uint32_t value;
    uint32_t valueLength;
  };

  size_t listCount() const { return lists_.size(); }
  // Nothing too if there is no such list.
  std::optional<std::string_view> Lookup(uint32_t list, std::string_view word) const;

 private:
  void Index(ByteReader& in) override;
  Table<Entry> EntriesOf(const List& list) const;

  Table<List> lists_;
  Pool pool_;
};

// How single characters are said when a word is spelled.
class CG2PCharReading : public CLanguageData_base {
 public:
  struct Entry {
    uint32_t reading;
    uint16_t character;
    uint16_t unused;
  };

  // None for an unknown character.
  Table<PhonemeId> Lookup(std::string_view character) const;

 private:
  void Index(ByteReader& in) override;

  Table<Entry> entries_;
  Pool pool_;
};

}  // namespace zuv
