// The small tables that name a language's phonemes and parts of speech.
#pragma once

#include <vector>

#include "frontend/data/resource.h"

namespace zuv {

// Phoneme names as lexicons, models and markup write them.
class CPhonemeSet : public CLanguageData_base {
 public:
  struct Entry {
    uint16_t name;
    PhonemeId id;
  };

  std::optional<PhonemeId> IdOf(std::string_view name) const;
  // Of several names for one id, the first in byte order.
  std::optional<std::string_view> NameOf(PhonemeId id) const;

 private:
  void Index(ByteReader& in) override;

  Table<Entry> entries_;
  std::vector<Entry> byId_;  // in the order of `entries_` where ids are equal
  Pool pool_;
};

// Phoneme names as labels write them.
class CLabelSet : public CLanguageData_base {
 public:
  struct Entry {
    PhonemeId id;
    uint16_t name;  // 0: none
  };

  std::optional<std::string_view> NameOf(PhonemeId id) const;

 private:
  void Index(ByteReader& in) override;

  Table<Entry> entries_;
  Pool pool_;
};

// Records of one tag byte and a string, reached through a sorted table of offsets.
class TaggedStrings {
 public:
  void Index(ByteReader& in, ByteSpan image, uint32_t count);

  const Table<uint32_t>& records() const { return records_; }
  uint8_t TagOf(uint32_t record) const { return pool_.Text(record, 1).front(); }
  std::string_view StringOf(uint32_t record) const { return pool_.String(record + size_t{1}); }

 private:
  Table<uint32_t> records_;
  Pool pool_;
};

class CPoSTagSet : public CLanguageData_base {
 public:
  std::optional<std::string_view> NameOf(uint8_t tag) const;
  std::optional<uint8_t> IdOf(std::string_view name) const;

 private:
  void Index(ByteReader& in) override;

  TaggedStrings names_;
};

// The simplest tagger: a list of words with their tags.
class CGPoS : public CLanguageData_base {
 public:
  // The default tag for a word that is not listed.
  uint8_t TagOf(std::string_view word) const;

 private:
  void Index(ByteReader& in) override;

  TaggedStrings words_;
  uint8_t defaultTag_ = 0;
  bool caseSensitive_ = false;
};

// The language's phonemes for each X-SAMPA symbol.
class CXSAMPASet : public CLanguageData_base {
 public:
  struct Entry {
    uint16_t unused[3];
    uint16_t name;
    uint16_t list;
    uint16_t listLength;
  };

  // None for an unknown symbol.
  Table<PhonemeId> GetPhonemes(std::string_view symbol) const;

  // The symbols in byte order.
  size_t size() const { return entries_.size(); }
  std::string_view SymbolAt(size_t index) const { return pool_.String(entries_[index].name); }
  Table<PhonemeId> PhonemesAt(size_t index) const;

 private:
  void Index(ByteReader& in) override;

  Table<Entry> entries_;
  Pool pool_;
};

using CIPASet = CXSAMPASet;

// Two tables that the tokenizer is handed and does not consult.
class CCompressedTrie : public CLanguageData_base {
 public:
  ByteSpan firstTable() const { return tables_[0]; }
  ByteSpan secondTable() const { return tables_[1]; }

 private:
  void Index(ByteReader& in) override;

  std::array<ByteSpan, 2> tables_;
};

// Payloads that are only kept here.
using CPropertySet = CLanguageData_base;
using CAdditionalBinary = CLanguageData_base;

}  // namespace zuv
