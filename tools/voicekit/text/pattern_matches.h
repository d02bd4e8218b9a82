// The left side of a pattern. Stored patterns are plain rows of tokens, so choices and optional
// parts are multiplied out here: `"$" _? n:NUMBER` gives two rows.
#pragma once

#include "voicekit/text/pattern.h"
#include "voicekit/text/vocabulary.h"

namespace zuv::voicekit {

struct Capture {
  size_t begin = 0;
  size_t end = 0;
  std::optional<std::string> key;  // its text, if it is a member of a set that is several tokens
};

struct TokenRow {
  // The name under which the part between [ and ] is captured.
  static constexpr const char* kReplaced = "[]";

  std::vector<PatternItem> items;
  std::map<std::string, Capture> captures;
  std::optional<std::string> key;
};

// In order of priority.
using TokenRows = std::vector<TokenRow>;

class MatchReader {
 public:
  explicit MatchReader(const Vocabulary& vocabulary) : vocabulary_(vocabulary) {}

  void ReadDefinition(Statement& in);
  TokenRows ReadChoice(Statement& in) const;

 private:
  TokenRows ReadSequence(Statement& in) const;
  TokenRows ReadItem(Statement& in) const;
  TokenRows ReadNamed(Statement& in, const std::string& name) const;
  std::shared_ptr<TokenTests> ReadTests(Statement& in) const;
  void ReadTexts(Statement& in, TextMatch match, TokenTests& tests) const;

  const Vocabulary& vocabulary_;
  std::map<std::string, TokenRows> definitions_;
};

}  // namespace zuv::voicekit
