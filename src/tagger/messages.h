// What the tagger writes to the standard error stream, and what it throws.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "zuv/switches.h"

namespace zuv {

// A mistake in the text of a lexicon.
class MeTaggerException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace metagger {

// Writes a line.
void Report(std::string_view line);

// Writes a line if metagger_logging is on.
void Log(std::string_view line);

// Writes a line and throws it as std::runtime_error.
[[noreturn]] void Fail(const std::string& line);

}  // namespace metagger
}  // namespace zuv
