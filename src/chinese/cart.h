// The module's letter-to-sound model for Latin words: a tree per letter that predicts one phone
// for each letter from the letters around it and the phones already predicted before it.
#pragma once

#include <cstdint>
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

class CartModel {
 public:
  static constexpr size_t kLongestWord = 127;  // bytes; longer words are cut at a whole letter

  // Keeps a copy of the bytes. 0, or a CartLoadError; after an error the model is not loaded.
  int Load(ByteSpan bytes);
  bool loaded() const { return loaded_; }

  // A tab, then the phone names separated by blanks ("\tk ae t"); empty when no phone results or
  // the model is not loaded. Letters the model does not know are dropped with a line on standard
  // output, and "+" in a phone name becomes a blank.
  std::string Process(std::string_view word) const;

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
  static constexpr uint8_t kNoId = 0;

  class Decider;

  uint8_t FindLetter(std::string letter) const;
  uint8_t FindPhone(std::string_view name) const;
  std::string_view PhoneName(uint8_t id) const;

  Bytes image_;
  bool loaded_ = false;
  uint32_t letters_ = 0;
  uint32_t phones_ = 0;  // entries less one
  uint32_t nodes_ = 0;
  ByteSpan letterTable_, phoneTable_, nodeTable_;
  Table<uint32_t> roots_;
  Table<Link> links_;
  uint8_t fillerPosition_ = 0;  // of "~" in the letter table, from 1
  uint8_t fillerPhone_ = kNoId;
};

}  // namespace zuv::chinese
