// The tagger's word lexicon: for each word form its records, "lemma code TAB further fields".
//
// In plain text a line has the word, its lemma and any further fields, between TABs and escaped for
// MeTaggerQuoter. '#' begins a comment anywhere, and a line that starts with a TAB is skipped.
#pragma once

#include "tagger/fsa/multi_store.h"

namespace zuv::fsa {

class FSALexiconBase {
 public:
  bool isEmpty() const { return !store_; }

  // In ascending order.
  std::vector<std::string> getRecords(std::string_view word) const;

  // Reading and loading replace the whole lexicon, or after a failure none of it. A bad line throws
  // MeTaggerException; the binary forms fail as those of FSAMultiStore do.
  void readPlainText(const std::string& fileName);
  void readPlainText(std::istream& text);
  void loadBinary(ByteReader& in);
  void loadBinary(std::istream& in);
  void loadBinary(const std::string& fileName);

  // An empty lexicon is saved as one that finds nothing.
  void saveBinary(std::ostream& out) const { store().save(out); }
  void saveBinary(const std::string& fileName) const { store().save(fileName); }

 private:
  const FSAMultiStore& store() const;

  std::shared_ptr<const FSAMultiStore> store_;
};

}  // namespace zuv::fsa
