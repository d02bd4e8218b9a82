// A position in markup text, for the two scanners. It only ever moves forward, which keeps them
// linear whatever the input is.
#pragma once

#include <algorithm>
#include <string_view>

#include "utilities/ascii.h"
#include "utilities/utf8.h"

namespace zuv {

class MarkupCursor {
 public:
  static constexpr std::string_view kBlanks = " \t\r\n";

  explicit MarkupCursor(std::string_view text) : text_(text) {}

  size_t position() const { return position_; }
  bool atEnd() const { return position_ == text_.size(); }
  std::string_view rest() const { return text_.substr(position_); }
  std::string_view since(size_t begin) const { return text_.substr(begin, position_ - begin); }

  bool Take(std::string_view expected) {
    if (!rest().starts_with(expected)) return false;
    position_ += expected.size();
    return true;
  }

  // Letters, digits and any of `signs`.
  std::string_view TakeName(std::string_view signs) {
    const size_t begin = position_;
    while (!atEnd() && (IsAsciiAlnum(text_[position_]) || Contains(signs, text_[position_]))) {
      ++position_;
    }
    return since(begin);
  }

  // Whether there was any.
  bool SkipAnyOf(std::string_view bytes) {
    const size_t begin = position_;
    position_ = std::min(text_.find_first_not_of(bytes, position_), text_.size());
    return position_ != begin;
  }
  bool SkipSpaces() { return SkipAnyOf(" "); }
  void SkipBlanks() { SkipAnyOf(kBlanks); }

  // Stops before the next `byte`; false, and at the end, if there is none.
  bool SkipTo(char byte) {
    position_ = std::min(text_.find(byte, position_), text_.size());
    return !atEnd();
  }

  void SkipPreamble() {
    Take(kByteOrderMark);
    SkipBlanks();
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
};

}  // namespace zuv
