#include "voicekit/text/vocabulary.h"

#include "frontend/markup/token_types.h"

namespace zuv::voicekit {
namespace {

constexpr std::string_view kMapSigns = ":|,";

// "[A-Z][a-z]" stands for all 676 pairs.
std::vector<std::string> ExpandClasses(Statement& in) {
  std::vector<std::string> words{""};
  for (bool more = in.At("["); more;) {
    const std::string bytes = *in.TakeByteClass();
    std::vector<std::string> longer;
    for (const std::string& word : words) {
      for (const char byte : bytes) longer.push_back(word + byte);
    }
    words = std::move(longer);
    const size_t end = in.position();
    more = in.TakeAttached("[");
    in.Seek(end);
  }
  return words;
}

std::string ReadValue(Statement& in) {
  if (in.At("\"")) return in.TakeQuoted()->text;
  std::string value = in.Word(kMapSigns);
  while (!in.AtEnd() && !in.At(",") && !in.At("|")) value += " " + in.Word(kMapSigns);
  return value;
}

void Append(WordTable& table, const WordTable& more) {
  table.insert(table.end(), more.begin(), more.end());
}

}  // namespace

bool Vocabulary::TakeDeclaration(Statement& in) {
  if (in.TakeKeyword("set")) {
    ReadSet(in);
  } else if (in.TakeKeyword("map")) {
    ReadMaps(in);
  } else if (in.TakeKeyword("type")) {
    while (!in.AtEnd()) {
      const std::string name = in.Name();
      RequireUnused(in, name);
      types_.emplace(name, CStaticTokens::GetNumberOfStaticTokens() + types_.size());
    }
  } else {
    return false;
  }
  return true;
}

void Vocabulary::ReadSet(Statement& in) {
  const std::string name = in.Name();
  RequireUnused(in, name);
  const bool anyCase = in.TakeKeyword("anycase");
  in.Expect("=");
  WordTable members;
  while (!in.AtEnd()) Append(members, ReadMembers(in, anyCase, ""));
  tables_[name] = std::move(members);
}

// Several maps over the same keys are declared together, a column for each. A column that is left
// out repeats the one before it.
void Vocabulary::ReadMaps(Statement& in) {
  std::vector<std::string> names;
  bool anyCase = false;
  do {
    RequireUnused(in, names.emplace_back(in.Name()));
    anyCase = in.TakeKeyword("anycase");
  } while (!in.Take("="));

  std::vector<WordTable> maps(names.size());
  while (!in.AtEnd()) {
    const bool copiesMaps = in.At("$");
    WordTable entries = ReadMembers(in, anyCase, kMapSigns);
    while (!copiesMaps && !in.Take(":")) Append(entries, ReadMembers(in, anyCase, kMapSigns));
    for (size_t column = 0; column < maps.size(); ++column) {
      if (copiesMaps) {
        if (column > 0 && in.Take("|")) entries = ReadMembers(in, anyCase, kMapSigns);
      } else if (column == 0 || in.Take("|")) {
        const std::string value = ReadValue(in);
        for (WordEntry& entry : entries) entry.value = value;
      }
      Append(maps[column], entries);
    }
    if (!in.AtEnd()) in.Expect(",");
  }
  for (size_t column = 0; column < maps.size(); ++column) tables_[names[column]] = maps[column];
}

WordTable Vocabulary::ReadMembers(Statement& in, bool anyCase, std::string_view stops) const {
  if (in.Take("$")) {
    const std::string name = in.Name();
    const WordTable* table = FindTable(name);
    if (!table) in.Fail("there is no set or map " + name);
    return *table;
  }
  if (const auto quoted = in.TakeQuoted()) {
    return {{{quoted->text, anyCase || quoted->anyCase}, quoted->text}};
  }
  WordTable members;
  for (const std::string& word : in.At("[") ? ExpandClasses(in) : std::vector{in.Word(stops)}) {
    members.push_back({{word, anyCase}, word});
  }
  return members;
}

const WordTable* Vocabulary::FindTable(const std::string& name) const {
  const auto found = tables_.find(name);
  return found == tables_.end() ? nullptr : &found->second;
}

std::optional<uint16_t> Vocabulary::FindType(const std::string& name) const {
  if (const auto found = types_.find(name); found != types_.end()) return found->second;
  if (const auto type = CStaticTokens::FindStaticToken("T_" + name)) return *type;
  return CStaticTokens::FindStaticToken(name);
}

uint16_t Vocabulary::ReadType(Statement& in) const {
  const std::string name = in.Name();
  const auto type = FindType(name);
  if (!type) in.Fail("there is no token type " + name);
  return *type;
}

void Vocabulary::RequireUnused(const Statement& in, const std::string& name) const {
  if (FindTable(name) || FindType(name)) in.Fail("the name " + name + " is taken");
}

}  // namespace zuv::voicekit
