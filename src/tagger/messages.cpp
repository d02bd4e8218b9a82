/*
 * Joins each message to its newline before a single write and a flush, with Log and Fail both
 * going through Report.
 */
#include "tagger/messages.h"

#include <cstdio>

bool metagger_logging = false;

namespace zuv::metagger {

void Report(std::string_view line) {
  const std::string ended = std::string(line) + '\n';
  std::fwrite(ended.data(), 1, ended.size(), stderr);
  std::fflush(stderr);
}

void Log(std::string_view line) {
  if (metagger_logging) Report(line);
}

void Fail(const std::string& line) {
  Report(line);
  throw std::runtime_error(line);
}

}  // namespace zuv::metagger
