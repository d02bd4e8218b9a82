/*
 * Parses nested lists by recursive descent over a view that shrinks from the front as text is
 * taken. Next skips blanks and starts Read, which calls itself for each item of a list and
 * ReadString for quoted text.
 */
#include "voicekit/demo/s_expression.h"

#include <stdexcept>

#include "utilities/ascii.h"

namespace zuv::voicekit {
namespace {

// Bounds the recursion of Read, so that deeply nested input throws instead of exhausting the call
// stack.
constexpr int kDeepestList = 1000;

}  // namespace

const SExpression& SExpression::operator[](size_t index) const {
  if (index >= items.size()) throw std::runtime_error("a list is too short");
  return items[index];
}

std::optional<SExpression> SExpressionReader::Next() {
  if (!SkipBlanks()) return std::nullopt;
  return Read(0);
}

bool SExpressionReader::SkipBlanks() {
  while (!rest_.empty()) {
    if (rest_.front() == ';') {
      TakeField(rest_, '\n');
    } else if (IsAsciiSpace(rest_.front()) || rest_.front() == '\'') {
      Take(1);
    } else {
      return true;
    }
  }
  return false;
}

SExpression SExpressionReader::Read(int depth) {
  if (rest_.front() == ')') throw std::runtime_error("a bracket closes no list");
  if (depth > kDeepestList) throw std::runtime_error("lists are nested too deeply");
  SExpression read;
  if (rest_.front() != '(') {
    read.atom = rest_.front() == '"' ? ReadString() : Take(rest_.find_first_of("() \t\r\n"));
    return read;
  }
  read.isList = true;
  Take(1);
  while (SkipBlanks() && rest_.front() != ')') read.items.push_back(Read(depth + 1));
  // Take returns nothing only at the end of the text, so an empty result means the bracket is
  // missing.
  if (Take(1).empty()) throw std::runtime_error("a list is not closed");
  return read;
}

std::string_view SExpressionReader::ReadString() {
  Take(1);
  size_t size = 0;
  while (size < rest_.size() && rest_[size] != '"') size += rest_[size] == '\\' ? 2 : 1;
  const std::string_view text = Take(size);
  if (Take(1).empty()) throw std::runtime_error("a string is not closed");
  return text;
}

std::string_view SExpressionReader::Take(size_t size) {
  const std::string_view taken = rest_.substr(0, size);
  rest_.remove_prefix(taken.size());
  return taken;
}

}  // namespace zuv::voicekit
