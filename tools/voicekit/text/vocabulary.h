// The names that a source declares for its patterns and rules: sets, maps and token types.
#pragma once

#include <map>

#include "voicekit/text/statement.h"

namespace zuv::voicekit {

struct WordEntry {
  Spelling key;
  std::string value;  // in a set, the key again
};

// A set or a map.
using WordTable = std::vector<WordEntry>;

class Vocabulary {
 public:
  // Reads a `set`, `map` or `type` statement; false for any other.
  bool TakeDeclaration(Statement& in);

  const WordTable* FindTable(const std::string& name) const;
  // A declared type, or a built-in one with or without its "T_".
  std::optional<uint16_t> FindType(const std::string& name) const;
  uint16_t ReadType(Statement& in) const;

  // One member of a set as it is written: quoted, bare, with [classes], or $ANOTHER_SET.
  WordTable ReadMembers(Statement& in, bool anyCase, std::string_view stops) const;

  void RequireUnused(const Statement& in, const std::string& name) const;

 private:
  void ReadSet(Statement& in);
  void ReadMaps(Statement& in);

  std::map<std::string, WordTable> tables_;
  std::map<std::string, uint16_t> types_;
};

}  // namespace zuv::voicekit
