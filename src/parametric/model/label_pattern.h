// The wildcard patterns that a voice's questions try on a full-context label.
#pragma once

#include <optional>
#include <string_view>

namespace zuv {

// As WildcardMatch, with two oddities that voices may rely on: a pattern without stars matches
// every label that ends with it, and in "*?a*" the first '?' stands for itself.
class LabelPattern {
 public:
  // `pattern` must outlive the object.
  explicit LabelPattern(std::string_view pattern);

  bool Matches(std::string_view label) const;

  // The piece that the label must contain, for a pattern that asks no more than that ("*-aa+*").
  std::optional<std::string_view> piece() const {
    return shape_ == Shape::Substring ? std::optional(body_) : std::nullopt;
  }

 private:
  enum class Shape { Substring, Inside, Prefix, Suffix, General };

  std::string_view pattern_;
  std::string_view body_;  // without the stars at the ends
  size_t shortestLabel_ = 0;
  Shape shape_ = Shape::General;
};

inline bool HTS_pattern_match(std::string_view label, std::string_view pattern) {
  return LabelPattern(pattern).Matches(label);
}

}  // namespace zuv
