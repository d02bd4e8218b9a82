// The symbols that a neural model reads: phones, punctuation and the separator between words.
#pragma once

#include <vector>

#include "port/neural/driver/side_texts.h"

namespace zuv::neural {

inline constexpr float kNoBreak = -1;

struct ControlParameters {
  // In percent.
  float rate = 100;
  float pitch = 100;
  float volume = 100;
  bool expletive = false;  // a beep takes the place of the sound
  bool pauseAfter = false;
  float breakTime = kNoBreak;  // seconds; negative for none
};

struct Symbol {
  int id;
  ControlParameters controls;
};

using Symbols = std::vector<Symbol>;

class SymbolTable {
 public:
  static constexpr int kAbsent = -1;

  struct Entry {
    std::string text = "!NULL!";
    int budget = 100;  // decoder steps, after which the attention counts as stuck on the symbol
  };

  SymbolTable() = default;
  // Lines of a quoted symbol, its id and perhaps its budget. Throws a ModelError for a quote that
  // is not closed and for a negative id.
  explicit SymbolTable(std::string_view text);

  int find(std::string_view symbol) const;
  const Entry& operator[](int id) const;
  // One more than the greatest id.
  size_t size() const { return entries_.empty() ? 0 : entries_.rbegin()->first + size_t{1}; }

  bool endsSentence(int id) const { return id == period || id == exclamation || id == question; }
  bool isPunctuation(int id) const { return id == comma || endsSentence(id); }
  bool endsInPunctuation(const Symbols& symbols) const {
    return !symbols.empty() && isPunctuation(symbols.back().id);
  }

  int space = kAbsent;
  int comma = kAbsent;
  int period = kAbsent;
  int exclamation = kAbsent;
  int question = kAbsent;
  int end = kAbsent;

 private:
  void loadLine(std::string_view line);

  NameMap<int> ids_;
  std::map<int, Entry> entries_;
};

// Leaves out a symbol that the model lacks.
inline void Append(Symbols& symbols, int id, ControlParameters controls) {
  if (id != SymbolTable::kAbsent) symbols.push_back({id, controls});
}

}  // namespace zuv::neural
