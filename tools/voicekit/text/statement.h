// One statement of a pattern or automaton source, and a reading position in it. A statement is a
// line with the indented lines after it. Every reading call first skips blanks and comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "voicekit/text/compilers.h"

namespace zuv::voicekit {

// "Double quotes" match exactly, 'single quotes' in any case.
struct Spelling {
  std::string text;
  bool anyCase = false;
};

struct Interval {
  static constexpr uint64_t kOpen = UINT64_MAX;

  uint64_t low = 0;
  uint64_t high = kOpen;

  bool Holds(uint64_t value) const { return low <= value && value <= high; }
  auto operator<=>(const Interval&) const = default;
};

class Statement {
 public:
  Statement(std::string text, std::string place)
      : text_(std::move(text)), place_(std::move(place)) {}

  // With the statements of included files in their places.
  static std::vector<Statement> ReadAll(const SourceText& source);

  [[noreturn]] void Fail(std::string_view message) const;

  bool AtEnd();
  bool AtDigit();
  bool At(std::string_view sign);
  bool Take(std::string_view sign);
  bool TakeAttached(std::string_view sign);  // only if no blank comes first
  bool TakeKeyword(std::string_view keyword);
  void Expect(std::string_view sign);
  void ExpectEnd();

  std::string Name();
  std::string Word(std::string_view stops = "");  // up to a blank or one of `stops`
  uint64_t Number(uint64_t highest = Interval::kOpen - 1);
  Interval Range();  // 3, 3..5 or 3..
  std::optional<Spelling> TakeQuoted();
  std::optional<std::string> TakeByteClass();  // the bytes of [a-z_] or [^0-9]

  size_t position() const { return position_; }
  void Seek(size_t position) { position_ = position; }

 private:
  std::string_view Rest();
  char TakeByte();

  std::string text_;
  std::string place_;
  size_t position_ = 0;
};

}  // namespace zuv::voicekit
