// Byte-level text helpers. None of them depends on the host's locale.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

inline constexpr std::string_view kAsciiSpaces = " \t\n\v\f\r";

// The predicates take bytes and code points alike.
constexpr bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLower(char32_t c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiLetter(char32_t c) { return IsAsciiUpper(c) || IsAsciiLower(c); }
constexpr bool IsAsciiAlnum(char32_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
constexpr bool IsAsciiSpace(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr char AsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

// Ignores the case of A to Z only; folding.h has the comparison for all scripts.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Whether `text` is one or more digits.
bool IsAllDigits(std::string_view text);

// A C string from a host, with null as empty.
constexpr std::string_view ViewOf(const char* text) { return text ? text : std::string_view(); }

constexpr bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
constexpr bool Contains(std::string_view text, char byte) {
  return text.find(byte) != std::string_view::npos;
}

std::string_view TrimLeft(std::string_view text, std::string_view bytes = kAsciiSpaces);
std::string_view TrimRight(std::string_view text, std::string_view bytes = kAsciiSpaces);
std::string_view Trim(std::string_view text, std::string_view bytes = kAsciiSpaces);

// Every field, also the empty ones: "a,,b," has four and "" has one.
std::vector<std::string_view> Split(std::string_view text, char delimiter);

// The fields as STRTOK yields them, without an empty last one: "a,,b," has three and "" none.
std::vector<std::string_view> SplitFields(std::string_view text, char delimiter);

// The non-empty runs between any of `separators`.
std::vector<std::string_view> SplitWords(std::string_view text,
                                         std::string_view separators = kAsciiSpaces);

// The same words one at a time, for a text whose words need not all be held at once.
class Words {
 public:
  explicit Words(std::string_view text, std::string_view separators = kAsciiSpaces);
  // None after the last.
  std::optional<std::string_view> next();

 private:
  bool separates(size_t at) const { return separates_[static_cast<unsigned char>(text_[at])]; }

  std::string_view text_;
  size_t at_ = 0;
  // One look-up a byte, where searching the separators would take one comparison for each.
  std::array<bool, 256> separates_{};
};

// Removes the first field and its delimiter from `rest` and returns the field.
std::string_view TakeField(std::string_view& rest, char delimiter);

// `text` with every `from` replaced, left to right. An empty `from` matches nowhere.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

template <typename Strings>
std::string Join(const Strings& parts, std::string_view separator) {
  std::string joined;
  std::string_view before;
  for (const auto& part : parts) {
    joined.append(before).append(part);
    before = separator;
  }
  return joined;
}

}  // namespace zuv
