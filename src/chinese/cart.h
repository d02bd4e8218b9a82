// The module's letter-to-sound model for Latin words: a tree per letter that predicts one phone
// for each letter from the letters around it and the phones already predicted before it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "utilities/byte_reader.h"

namespace zuv::chinese {

// What a file that does not load gives: the header or a table is cut short.
enum class CartLoadError {
  kHeader = -4,
  kLetters = -5,
  kPhones = -6,
  kNodes = -7,
  kRoots = -8,
  kLinks = -9,
};

// Which letter of a word is decided first; the trees of a model are grown for one of them.
enum class CartOrder { kFirstToLast, kLastToFirst };

// What the answer lists: the phones, or each phone with the value its leaf holds.
enum class CartOutput { kPhones, kPhonesAndValues };

class CartModel {
 public:
  static constexpr size_t kLongestWord = 127;  // bytes; longer words are cut at a whole letter
  static constexpr size_t kHeaderBytes = 16;

  // The counts of a file's header.
  struct Counts {
    uint32_t letters, phones, nodes, links;
  };
  // The counts at the start of a file; none when its header is short.
  static std::optional<Counts> ReadCounts(ByteSpan file);
  // The bytes of a file with these counts: its header and its five tables.
  static uint64_t FileBytes(const Counts& counts);

  // Keeps a copy of the bytes. 0, or a CartLoadError; after an error the model is not loaded.
  int Load(ByteSpan bytes);
  // Reads tables laid out as in a file after its header, in place: they must outlive the model.
  // 0, or the CartLoadError of the first table that `tables` cannot hold.
  int View(const Counts& counts, ByteSpan tables);
  bool loaded() const { return loaded_; }

  // Phone-string form: a tab, then the phone names separated by blanks ("\tk ae t"); empty when
  // no phone results or the model is not loaded. Line form: a line break, then a line "name value"
  // for each letter whose leaf holds a value other than 0 ("\nk 1\nae 2\n"). Letters the model
  // does not know are dropped with a line on standard output, and "+" in a phone name becomes a
  // blank.
  std::string Process(std::string_view word, CartOrder order = CartOrder::kFirstToLast,
                      CartOutput output = CartOutput::kPhones) const;

  // The file's counts and tables, as loaded; all empty before.
  struct Layout {
    uint32_t letters, phones, nodes, links;
    ByteSpan tables;  // the five back to back, as in the file
    ByteSpan letterTable, phoneTable, nodeTable, rootTable, linkTable;
    uint8_t fillerPhone;     // the id of "~" among the phones
    uint8_t fillerPosition;  // the place of "~" in the letter table, from 1
    uint8_t fillerLetter;    // the id of a position outside the word: letters + 1 (0 without "~")
  };
  Layout layout() const;

 private:
  struct Link {
    uint16_t node;
    uint16_t yes;
    uint16_t no;
    uint8_t phone;
    uint8_t value;
  };
  static_assert(sizeof(Link) == 8);
  static constexpr size_t kLetterWidth = 3;
  static constexpr size_t kPhoneWidth = 10;
  static constexpr size_t kNodeWidth = 34;
  // A name fills at most 9 of its entry's 10 bytes, before its zero.
  static constexpr size_t kLongestPhoneName = kPhoneWidth - 1;
  static constexpr uint8_t kNoId = 0;

  // What the tree of one position answers.
  struct Leaf {
    uint8_t phone = kNoId;
    uint8_t value = 0;
  };
  class Decider;
  static constexpr size_t kLineBytes = 16;  // a phone name, a blank, a value and a line break

  std::string PhoneString(std::span<const Leaf> leaves) const;
  std::string PhoneLines(std::span<const Leaf> leaves) const;
  uint8_t FindLetter(std::string letter) const;
  uint8_t FindPhone(std::string_view name) const;
  std::string_view PhoneName(uint8_t id) const;

  Bytes image_;      // the whole file when loaded from its bytes; empty for a view
  ByteSpan tables_;  // all five, inside image_ or the viewed bytes
  bool loaded_ = false;
  uint32_t letters_ = 0;
  uint32_t phones_ = 0;  // entries less one
  uint32_t nodes_ = 0;
  ByteSpan letterTable_, phoneTable_, nodeTable_, rootTable_, linkTable_;
  Table<uint32_t> roots_;
  Table<Link> links_;
  uint8_t fillerPosition_ = 0;  // of "~" in the letter table, from 1
  uint8_t fillerPhone_ = kNoId;
};

}  // namespace zuv::chinese
