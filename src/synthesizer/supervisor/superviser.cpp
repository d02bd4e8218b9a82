/*
 * Keeps one pending text, which GetUtterance takes out and rewrites.
 */
#include "synthesizer/supervisor/superviser.h"

#include "synthesizer/supervisor/rewriting.h"

namespace zuv {

void CSuperviser::InputText(std::string_view text, const TextLocale& locale) {
  Clean();
  input_ = text;
  locale_ = locale;
}

std::optional<std::string> CSuperviser::GetUtterance() {
  if (input_.empty()) return std::nullopt;
  std::string text = JoinSurrogatePairs(input_);
  Clean();
  // Names go in first, since the reduction drops emoji beyond U+FFFF.
  if (namesEmoji_) text = ReduceToBasicPlane(NameEmoji(text, locale_).value_or(text));
  return FoldForeignLetters(NameOperators(text, locale_.language), locale_.language);
}

// Swapping releases the storage, which clear() may keep. The locale stays, as it is still read
// afterwards.
void CSuperviser::Clean() { std::string().swap(input_); }

}  // namespace zuv
