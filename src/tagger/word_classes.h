// Numbers that group words which behave alike, so that what is learnt about one helps the others.
//
// Stored as: u64 end position, i32 count, and for each word an i32 length, its bytes and an i32
// class. In text a line has the word, one space and the class.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <unordered_map>

#include "utilities/byte_reader.h"

namespace zuv::metagger {

class DRoW {
 public:
  static constexpr int32_t kNoClass = -1;

  bool empty() const { return classes_.empty(); }
  int32_t classOf(const std::string& word) const;

  // These add to the map; a word that is there already gets the new class.
  void load_classes_bin(ByteReader& in);
  // A bad line or an unreadable file throws std::runtime_error. An empty path names no file.
  void load_classes_txt(std::istream& text);
  int load_classes_txt(const std::string& path);

  // Throws std::runtime_error if a word is too long to be loaded again.
  void save_classes_bin(std::ostream& out) const;

 private:
  std::unordered_map<std::string, int32_t> classes_;
};

}  // namespace zuv::metagger
