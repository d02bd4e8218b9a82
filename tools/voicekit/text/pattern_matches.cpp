#include "voicekit/text/pattern_matches.h"

#include <algorithm>

#include "frontend/text/token_scanner.h"

namespace zuv::voicekit {
namespace {

constexpr size_t kMostRows = 20'000;

TextList& ListFor(TokenTests& tests, const Spelling& spelling) {
  return spelling.anyCase ? tests.anyCase : tests.exact;
}

// A sign is told by its type alone, so "-" also matches the other hyphens, and " " any blank.
bool NeedsTextTest(const ScannedToken& token) {
  return CStaticTokens::IsIndexable(token.type) || token.type == TOKEN_MATHEMATICAL_OPERATOR ||
         (token.type == T_WHITESPACE && token.text != " ");
}

// Members of several tokens come first, the longest foremost; the others share one row per type.
TokenRows RowsOf(const WordTable& table) {
  TokenRows rows;
  std::map<uint16_t, std::shared_ptr<TokenTests>> shared;
  for (const auto& [key, value] : table) {
    std::vector<ScannedToken> tokens;
    for (TokenScanner scanner(key.text, kLexerAllLetters); !scanner.atEnd();) {
      tokens.push_back(scanner.Next());
    }
    TokenRow row;
    for (const ScannedToken& token : tokens) {
      const bool tested = NeedsTextTest(token);
      if (tested && token.text == key.text) {
        auto& tests = shared[token.type];
        if (!tests) tests = std::make_shared<TokenTests>();
        ListFor(*tests, key).entries.push_back({token.text, ""});
        continue;
      }
      auto tests = tested ? std::make_shared<TokenTests>() : nullptr;
      if (tests) ListFor(*tests, key).entries.push_back({token.text, ""});
      row.items.push_back({token.type, tests});
    }
    row.key = key.text;
    if (!row.items.empty()) rows.push_back(std::move(row));
  }
  std::ranges::stable_sort(rows, std::greater(), [](const TokenRow& r) { return r.items.size(); });
  for (const auto& [type, tests] : shared) rows.push_back({{{type, tests}}, {}, {}});
  return rows;
}

TokenRow Joined(TokenRow row, const TokenRow& more) {
  const size_t shift = row.items.size();
  for (const auto& [name, capture] : more.captures) {
    row.captures[name] = {capture.begin + shift, capture.end + shift, capture.key};
  }
  if (!more.items.empty()) row.key = shift == 0 ? more.key : std::nullopt;
  row.items.insert(row.items.end(), more.items.begin(), more.items.end());
  return row;
}

TokenRows Captured(TokenRows rows, const std::string& name) {
  for (TokenRow& row : rows) row.captures[name] = {0, row.items.size(), row.key};
  return rows;
}

}  // namespace

void MatchReader::ReadDefinition(Statement& in) {
  const std::string name = in.Name();
  vocabulary_.RequireUnused(in, name);
  in.Expect("=");
  if (!definitions_.emplace(name, ReadChoice(in)).second) in.Fail("the name " + name + " is taken");
  in.ExpectEnd();
}

TokenRows MatchReader::ReadChoice(Statement& in) const {
  TokenRows rows;
  do {
    for (TokenRow& row : ReadSequence(in)) rows.push_back(std::move(row));
  } while (in.Take("|"));
  return rows;
}

TokenRows MatchReader::ReadSequence(Statement& in) const {
  TokenRows rows(1);
  while (!in.AtEnd() && !in.At("->") && !in.At("|") && !in.At(")") && !in.At("]")) {
    TokenRows choices = ReadItem(in);
    if (in.TakeAttached("?")) choices.emplace_back();
    if (rows.size() * choices.size() > kMostRows) in.Fail("the pattern has too many forms");
    TokenRows longer;
    for (const TokenRow& row : rows) {
      for (const TokenRow& choice : choices) longer.push_back(Joined(row, choice));
    }
    rows = std::move(longer);
  }
  return rows;
}

TokenRows MatchReader::ReadItem(Statement& in) const {
  if (const auto spelling = in.TakeQuoted()) return RowsOf({{*spelling, ""}});
  if (const bool replaced = in.Take("["); replaced || in.Take("(")) {
    TokenRows rows = ReadChoice(in);
    in.Expect(replaced ? "]" : ")");
    return replaced ? Captured(std::move(rows), TokenRow::kReplaced) : rows;
  }
  const std::string name = in.Name();
  return in.TakeAttached(":") ? Captured(ReadItem(in), name) : ReadNamed(in, name);
}

TokenRows MatchReader::ReadNamed(Statement& in, const std::string& name) const {
  if (const auto found = definitions_.find(name); found != definitions_.end()) return found->second;
  if (const WordTable* table = vocabulary_.FindTable(name)) return RowsOf(*table);
  const auto type = name == "_" ? T_WHITESPACE : vocabulary_.FindType(name);
  if (!type) in.Fail("the name " + name + " is not declared");
  return {{{{*type, in.TakeAttached("{") ? ReadTests(in) : nullptr}}, {}, {}}};
}

std::shared_ptr<TokenTests> MatchReader::ReadTests(Statement& in) const {
  auto tests = std::make_shared<TokenTests>();
  do {
    if (const bool length = in.TakeKeyword("length"); length || in.AtDigit()) {
      do {
        (length ? tests->lengths : tests->values).push_back(in.Range());
      } while (in.AtDigit());
    } else if (in.TakeKeyword("prefix")) {
      ReadTexts(in, TextMatch::Prefix, *tests);
    } else {
      ReadTexts(in, in.TakeKeyword("suffix") ? TextMatch::Suffix : TextMatch::Whole, *tests);
    }
  } while (in.Take(";"));
  in.Expect("}");
  return tests;
}

void MatchReader::ReadTexts(Statement& in, TextMatch match, TokenTests& tests) const {
  do {
    for (const auto& [key, value] : vocabulary_.ReadMembers(in, false, ";}")) {
      TextList& list = ListFor(tests, key);
      if (!list.entries.empty() && list.match != match)
        in.Fail("one test cannot mix kinds of match");
      list.match = match;
      const auto upper = in.TakeAttached("..") ? in.TakeQuoted() : Spelling{};
      if (!upper || (!upper->text.empty() && match != TextMatch::Whole)) in.Fail("a bad range");
      list.entries.push_back({key.text, upper->text});
    }
  } while (!in.At(";") && !in.At("}"));
}

}  // namespace zuv::voicekit
