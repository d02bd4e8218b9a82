/*
 * Makes a whole text the single sentence of an utterance, and prints tokens in a form that tests
 * can compare.
 */
#include "frontend/text/sentence_of.h"

#include "frontend/markup/token_types.h"
#include "utilities/ascii.h"

namespace zuv::test {

SentenceOf::SentenceOf(std::string input) : text(std::move(input)) {
  // Origins point into this text, so the utterance gets the member, which lives as long as it
  // does.
  utterance.SetUtterance(text);
  const auto tokens = utterance.ssml().tokens();
  const size_t begin = tokens.empty() ? 0 : tokens.front().offset - utterance.currentOffset();
  utterance.SetSentence(begin, utterance.GetCurrentText().size() - begin);
}

std::string PrintTokens(const UnitList<CToken>& tokens, bool withFrame) {
  std::vector<std::string> printed;
  for (const CToken& token : tokens) {
    if (token.text.empty() && !withFrame) continue;
    std::string_view name = ViewOf(CStaticTokens::GetStaticTokenName(token.type));
    if (name.starts_with("T_")) name.remove_prefix(2);
    printed.push_back(std::string(name) + "(" + token.text + ")");
  }
  return Join(printed, " ");
}

}  // namespace zuv::test
