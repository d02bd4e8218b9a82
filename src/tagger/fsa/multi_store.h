// A map from a key to any number of values, kept as the minimal automaton of the lines
// "key TAB value", so that common beginnings and common endings are both stored once.
#pragma once

#include <memory>

#include "tagger/fsa/bin_dfsa.h"

namespace zuv::fsa {

// Whether `key` stands for itself: it has no TAB and neither of the reserved labels.
bool IsPlainKey(std::string_view key);

class FSAMultiStore {
 public:
  class Builder {
   public:
    // The key must be plain. An empty value is never found.
    void add(std::string_view key, std::string_view value);
    void addSeparatedLine(std::string line) { lines_.push_back(std::move(line)); }
    // Throws std::length_error if one key has more values than a store may be loaded with.
    std::unique_ptr<FSAMultiStore> build();

   private:
    std::vector<std::string> lines_;
  };

  // The key's values in ascending order, without those whose line is longer than 10,000 bytes.
  // kWildcard in the key matches any byte, and then the whole lines are returned.
  std::vector<std::string> get(std::string_view key) const;

  // The block of BinDFSA. A damaged one fails the reader or stream and leaves the store empty; the
  // forms that take a file name report and throw.
  void save(std::ostream& out) const { automaton_.save(out); }
  void save(const std::string& fileName) const;
  void load(ByteReader& in);
  void load(std::istream& in);
  void load(const std::string& fileName);

 private:
  std::vector<std::string> query(std::string_view key) const;

  BinDFSA automaton_;
};

}  // namespace zuv::fsa
