/*
 * Reads the model's symbols into two maps, from text to id and from id to entry, and then looks up
 * the marks and the separator that the rest of the driver asks for by member. All lines have to be
 * read before those lookups.
 */
#include "port/neural/driver/symbol_table.h"

#include "port/neural/layers/record_reader.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::neural {

SymbolTable::SymbolTable(std::string_view text) {
  for (const std::string_view line : SplitFields(text, '\n')) loadLine(line);
  space = find(ids_.contains("-") ? "-" : " ");
  if (space != kAbsent) ids_["SPACE"] = space;
  comma = find(",");
  period = find(".");
  // Taken before the entry for "!" is redirected below; afterwards it would be the full stop's id.
  exclamation = find("!");
  question = find("?");
  end = find("~");
  // Only a sentence's type makes an exclamation; the mark in its text reads as a full stop.
  ids_["!"] = period;
}

void SymbolTable::loadLine(std::string_view line) {
  constexpr size_t kNone = std::string_view::npos;
  const size_t open = line.find('"');
  if (open == kNone) return;
  // A symbol is never empty, so three quotes stand for a quote.
  const size_t close = line.find('"', open + 2);
  Require(close != kNone, "a symbol's quote is not closed");

  Entry entry{std::string(line.substr(open + 1, close - open - 1))};
  // Skips the closing quote and the blank behind it; the minimum keeps substr within the line. For
  // the line "a" 5 30 this leaves 5 30, so the id is 5 and the budget 30.
  const std::string_view numbers = line.substr(std::min(close + 2, line.size()));
  const int id = LeadingInt(numbers).value;
  Require(id >= 0, "a symbol's id is negative");
  if (const size_t blank = numbers.find(' '); blank != kNone) {
    entry.budget = LeadingInt(numbers.substr(blank)).value;
  }
  // The text is used as a key before the entry is moved away.
  ids_[entry.text] = id;
  entries_[id] = std::move(entry);
}

int SymbolTable::find(std::string_view symbol) const {
  const auto found = ids_.find(symbol);
  return found == ids_.end() ? kAbsent : found->second;
}

// An id without an entry gives the default one, so callers need not check first.
const SymbolTable::Entry& SymbolTable::operator[](int id) const {
  static const Entry kUndefined;
  const auto found = entries_.find(id);
  return found == entries_.end() ? kUndefined : found->second;
}

}  // namespace zuv::neural
