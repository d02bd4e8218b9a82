// Reads the bracketed lists in which the source dictionary and its letter-to-sound rules come.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace zuv::voicekit {

// An atom or a list. It points into the text that was read.
struct SExpression {
  std::string_view atom;  // of a string, what stands between its quotes
  std::vector<SExpression> items;
  bool isList = false;

  // Throws if there is no such item.
  const SExpression& operator[](size_t index) const;
  // Whether this is a list that begins with the atom `name`.
  bool IsCallOf(std::string_view name) const { return !items.empty() && items[0].atom == name; }
};

// Comments and quoting marks are passed over. Unbalanced brackets throw.
class SExpressionReader {
 public:
  explicit SExpressionReader(std::string_view text) : rest_(text) {}

  // Nothing at the end of the text.
  std::optional<SExpression> Next();

 private:
  // False at the end of the text.
  bool SkipBlanks();
  SExpression Read(int depth);
  std::string_view ReadString();
  std::string_view Take(size_t size);

  std::string_view rest_;
};

}  // namespace zuv::voicekit
