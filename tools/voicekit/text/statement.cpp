#include "voicekit/text/statement.h"

#include <filesystem>
#include <stdexcept>

#include "utilities/ascii.h"
#include "utilities/numbers.h"
#include "voicekit/common/files.h"

namespace zuv::voicekit {
namespace {

constexpr int kDeepestInclude = 16;

size_t NameLength(std::string_view text) {
  size_t length = 0;
  while (length < text.size() && (IsAsciiAlnum(text[length]) || text[length] == '_')) ++length;
  return length;
}

std::vector<Statement> SplitStatements(const SourceText& source) {
  std::vector<std::pair<std::string, size_t>> found;
  size_t number = 0;
  for (const std::string_view line : Split(source.text, '\n')) {
    ++number;
    if (Trim(line).empty() || Trim(line).starts_with('#')) continue;
    if (found.empty() || !IsAsciiSpace(line.front())) found.emplace_back("", number);
    found.back().first.append(line).push_back('\n');
  }
  std::vector<Statement> statements;
  for (auto& [text, line] : found) {
    statements.emplace_back(std::move(text), source.path + ":" + std::to_string(line));
  }
  return statements;
}

void Gather(const SourceText& source, int depth, std::vector<Statement>& all) {
  namespace fs = std::filesystem;
  for (Statement& statement : SplitStatements(source)) {
    if (!statement.TakeKeyword("include")) {
      all.push_back(std::move(statement));
      continue;
    }
    if (depth == kDeepestInclude) statement.Fail("files include each other");
    const std::string name = statement.Word();
    fs::path path = fs::path(source.path).parent_path() / name;
    if (!fs::exists(path)) path = fs::path(ZUV_DATA_FOLDER) / name;
    if (!fs::exists(path)) statement.Fail("cannot find " + name);
    Gather(SourceText::Load(path), depth + 1, all);
  }
}

}  // namespace

SourceText SourceText::Load(const std::string& path) { return {LoadText(path), path}; }

std::vector<Statement> Statement::ReadAll(const SourceText& source) {
  std::vector<Statement> all;
  Gather(source, 0, all);
  return all;
}

void Statement::Fail(std::string_view message) const {
  const std::string near(Trim(std::string_view(text_).substr(position_, 30)));
  throw std::runtime_error(place_ + ": " + std::string(message) +
                           (near.empty() ? "" : ", before: " + near));
}

std::string_view Statement::Rest() {
  std::string_view rest = TrimLeft(std::string_view(text_).substr(position_));
  while (rest.starts_with('#')) {
    TakeField(rest, '\n');
    rest = TrimLeft(rest);
  }
  position_ = text_.size() - rest.size();
  return rest;
}

bool Statement::AtEnd() { return Rest().empty(); }
bool Statement::AtDigit() { return !AtEnd() && IsAsciiDigit(text_[position_]); }
bool Statement::At(std::string_view sign) { return Rest().starts_with(sign); }
bool Statement::Take(std::string_view sign) { return At(sign) && TakeAttached(sign); }

bool Statement::TakeAttached(std::string_view sign) {
  if (text_.compare(position_, sign.size(), sign) != 0) return false;
  position_ += sign.size();
  return true;
}

bool Statement::TakeKeyword(std::string_view keyword) {
  return NameLength(Rest()) == keyword.size() && Take(keyword);
}

void Statement::Expect(std::string_view sign) {
  if (!Take(sign)) Fail("expected " + std::string(sign));
}

void Statement::ExpectEnd() {
  if (!AtEnd()) Fail("expected the end of the statement");
}

std::string Statement::Name() {
  const size_t length = NameLength(Rest());
  if (length == 0) Fail("expected a name");
  position_ += length;
  return text_.substr(position_ - length, length);
}

std::string Statement::Word(std::string_view stops) {
  std::string word;
  for (const char byte : Rest()) {
    if (IsAsciiSpace(byte) || Contains(stops, byte)) break;
    word += byte;
  }
  if (word.empty()) Fail("expected a word");
  position_ += word.size();
  return word;
}

uint64_t Statement::Number(uint64_t highest) {
  if (!AtDigit()) Fail("expected a number");
  const auto [value, size] = LeadingInt64(Rest());
  if (static_cast<uint64_t>(value) > highest) Fail("the number is too large");
  position_ += size;
  return value;
}

Interval Statement::Range() {
  const uint64_t low = Number();
  if (!TakeAttached("..")) return {low, low};
  const uint64_t high = IsAsciiDigit(text_[position_]) ? Number() : Interval::kOpen;
  if (high < low) Fail("the range is empty");
  return {low, high};
}

char Statement::TakeByte() {
  if (position_ + 1 >= text_.size() || text_[position_] == '\n') Fail("a quote or [ is not closed");
  if (!TakeAttached("\\")) return text_[position_++];
  if (TakeAttached("n")) return '\n';
  if (TakeAttached("t")) return '\t';
  if (!TakeAttached("x")) return text_[position_++];
  const auto byte = ParseInteger(std::string_view(text_).substr(position_, 2), 16);
  if (!byte) Fail("expected two hexadecimal digits");
  position_ += 2;
  return static_cast<char>(*byte);
}

std::optional<Spelling> Statement::TakeQuoted() {
  const bool anyCase = Take("'");
  if (!anyCase && !Take("\"")) return std::nullopt;
  Spelling spelling{"", anyCase};
  while (!TakeAttached(anyCase ? "'" : "\"")) spelling.text += TakeByte();
  return spelling;
}

std::optional<std::string> Statement::TakeByteClass() {
  if (!Take("[")) return std::nullopt;
  const bool negated = TakeAttached("^");
  bool listed[256] = {};
  while (!TakeAttached("]")) {
    const uint8_t low = TakeByte();
    const uint8_t high = TakeAttached("-") ? TakeByte() : low;
    for (int byte = low; byte <= high; ++byte) listed[byte] = true;
  }
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) {
    if (listed[byte] != negated) bytes += static_cast<char>(byte);
  }
  return bytes;
}

}  // namespace zuv::voicekit
