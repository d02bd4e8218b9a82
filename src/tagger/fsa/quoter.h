// Escapes for the fields of a lexicon in plain text.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace zuv {

class MeTaggerQuoter {
 public:
  // The `extra` bytes get a backslash too.
  explicit MeTaggerQuoter(std::string extra = "") : extra_(std::move(extra)) {}

  // A space becomes an underscore, which unescape leaves as it is.
  std::string escape(std::string_view text) const;
  // Throws MeTaggerException at a backslash that begins no escape.
  std::string unescape(std::string_view text) const;

 private:
  std::string extra_;
};

}  // namespace zuv
