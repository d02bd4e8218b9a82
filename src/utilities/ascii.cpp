/*
 * Changes case, trims, splits and replaces in plain bytes, so the bytes of multi-byte UTF-8
 * characters pass through the case changes untouched. Trimming and splitting copy no text: they
 * return views into the caller's, which has to outlive them. The field splitters rest on TakeField
 * and keep empty fields, while SplitWords rests on Words and drops them.
 */
#include "utilities/ascii.h"

#include <algorithm>
#include <array>

namespace zuv {

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool IsAllDigits(std::string_view text) {
  // all_of holds for an empty range, hence the separate test.
  return !text.empty() && std::ranges::all_of(text, IsAsciiDigit);
}

std::string_view TrimLeft(std::string_view text, std::string_view bytes) {
  // When every byte is to be trimmed the search gives npos, which substr would reject by throwing;
  // the minimum turns it into an empty view at the end.
  return text.substr(std::min(text.find_first_not_of(bytes), text.size()));
}

std::string_view TrimRight(std::string_view text, std::string_view bytes) {
  const size_t last = text.find_last_not_of(bytes);
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string_view Trim(std::string_view text, std::string_view bytes) {
  return TrimRight(TrimLeft(text, bytes), bytes);
}

std::string_view TakeField(std::string_view& rest, char delimiter) {
  const std::string_view field = rest.substr(0, rest.find(delimiter));
  // The last field has no delimiter after it, so one byte more than its size would pass the end:
  // for "b" the minimum of 2 and 1 is taken.
  rest.remove_prefix(std::min(field.size() + 1, rest.size()));
  return field;
}

std::vector<std::string_view> SplitFields(std::string_view text, char delimiter) {
  std::vector<std::string_view> fields;
  while (!text.empty()) fields.push_back(TakeField(text, delimiter));
  return fields;
}

std::vector<std::string_view> Split(std::string_view text, char delimiter) {
  auto fields = SplitFields(text, delimiter);
  // SplitFields stops once nothing is left, so it misses the empty field after a final delimiter,
  // and the one field of an empty text.
  if (text.empty() || text.back() == delimiter) fields.push_back(text.substr(text.size()));
  return fields;
}

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  Words cursor(text, separators);
  while (const auto word = cursor.next()) words.push_back(*word);
  return words;
}

Words::Words(std::string_view text, std::string_view separators) : text_(text) {
  // A char may be negative, so it is made unsigned before it serves as an index.
  for (const char c : separators) separates_[static_cast<unsigned char>(c)] = true;
}

std::optional<std::string_view> Words::next() {
  while (at_ < text_.size() && separates(at_)) ++at_;
  if (at_ == text_.size()) return std::nullopt;
  const size_t start = at_;
  while (at_ < text_.size() && !separates(at_)) ++at_;
  return text_.substr(start, at_ - start);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // The search goes on behind each match, so a replacement is not searched again: "aaa" with "aa"
  // replaced by "b" gives "ba". An empty `from` would match at 0 without end.
  for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  result.append(text);
  return result;
}

}  // namespace zuv
