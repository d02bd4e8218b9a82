#include "parametric/model/label_pattern.h"

#include <algorithm>

#include "utilities/wildcard.h"

namespace zuv {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

bool MatchesAt(std::string_view label, size_t at, std::string_view body) {
  return std::ranges::equal(label.substr(at, body.size()), body,
                            [](char c, char wanted) { return wanted == '?' || c == wanted; });
}

}  // namespace

LabelPattern::LabelPattern(std::string_view pattern) : pattern_(pattern), body_(pattern) {
  const bool openStart = body_.starts_with('*');
  if (openStart) body_.remove_prefix(1);
  const bool openEnd = body_.ends_with('*');
  if (openEnd) body_.remove_suffix(1);

  if (!(openStart && openEnd)) shortestLabel_ = body_.size();
  if (body_.find('*') != kNowhere) {
    shape_ = Shape::General;
  } else if (openStart && openEnd) {
    shape_ = body_.find('?', 1) == kNowhere ? Shape::Substring : Shape::Inside;
  } else {
    shape_ = openEnd ? Shape::Prefix : Shape::Suffix;
  }
}

bool LabelPattern::Matches(std::string_view label) const {
  if (label.size() < shortestLabel_) return false;
  switch (shape_) {
    case Shape::Substring:
      return label.find(body_) != kNowhere;
    case Shape::Inside:
      for (size_t at = label.find(body_[0]); at != kNowhere; at = label.find(body_[0], at + 1)) {
        if (MatchesAt(label, at, body_)) return true;
      }
      return false;
    case Shape::Prefix:
      return MatchesAt(label, 0, body_);
    case Shape::Suffix:
      return MatchesAt(label, label.size() - body_.size(), body_);
    case Shape::General:
      break;
  }
  return WildcardMatch(label, pattern_);
}

}  // namespace zuv
