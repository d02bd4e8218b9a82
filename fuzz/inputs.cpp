/*
 * Packs strings into one input and takes them apart again, reads seed texts, and gives the targets
 * their two checks: Touch for memory and Require for promises.
 */
#include "fuzz/inputs.h"

#include <cstdio>
#include <cstdlib>

#include "support/folders.h"
#include "utilities/ascii.h"
#include "voicekit/common/files.h"

namespace zuv::fuzz {
namespace {

constexpr std::string_view kPartMarker = "\n=PART=\n";

// Two markers give three parts, and a text without any gives one, so the result is never empty.
std::vector<std::string> SplitAt(std::string_view text, std::string_view marker) {
  std::vector<std::string> parts;
  for (size_t end; (end = text.find(marker)) != text.npos;) {
    parts.emplace_back(text.substr(0, end));
    text.remove_prefix(end + marker.size());
  }
  parts.emplace_back(text);
  return parts;
}

}  // namespace

Bytes JoinParts(const std::vector<std::string_view>& parts) {
  const std::string joined = Join(parts, kPartMarker);
  return {joined.begin(), joined.end()};
}

std::vector<std::string> SplitParts(ByteSpan input, size_t count) {
  std::vector<std::string> parts = SplitAt(AsText(input), kPartMarker);
  // This also drops surplus parts, so callers may index up to count - 1 whatever the input holds.
  parts.resize(count);
  return parts;
}

std::vector<std::string> SeedTexts(std::string_view name) {
  std::string file = voicekit::LoadText(test::SourcePath("fuzz/seeds/" + std::string(name)));
  if (file.ends_with('\n')) file.pop_back();
  return SplitAt(file, "\n\n");
}

void Touch(std::string_view bytes) {
  static thread_local std::string copy;
  // The copy reads each byte from first to last, the NUL not included.
  copy = bytes;
}

void Require(bool kept, const char* promise) {
  if (kept) return;
  std::fprintf(stderr, "ERROR: it does not hold that %s\n", promise);
  std::abort();
}

}  // namespace zuv::fuzz
