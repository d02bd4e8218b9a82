// The predicates that describe a word to the model. Trained models hold these names, so they are
// part of the file format.
#pragma once

#include "tagger/window.h"
#include "tagger/word_classes.h"

namespace zuv::metagger {

// Serves one pass, and keeps its memory from word to word.
class ContextBuilder {
 public:
  ContextBuilder(const Dictionary& dictionary, const DRoW& wordClasses)
      : dictionary_(dictionary), wordClasses_(wordClasses) {}

  // The names that hold for the window's focus, sorted and each once, and last the one for the
  // previous tag. They are valid until the next call.
  std::span<const std::string_view> createContext_(Window window, std::string_view previousTag);

 private:
  void add(std::string_view first, std::string_view second = {}, std::string_view third = {});
  void addItem(std::string_view place, const DictionaryItem& item);
  void addShape(std::string_view word);
  void addAffixes(std::string_view word);

  const Dictionary& dictionary_;
  const DRoW& wordClasses_;
  std::string text_;          // the names, one after another
  std::vector<size_t> ends_;  // of each name in text_
  std::vector<std::string_view> names_;
};

}  // namespace zuv::metagger
