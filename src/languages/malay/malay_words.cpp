#include "languages/malay/malay_words.h"

#include <algorithm>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/pronouncer.h"
#include "languages/common/phoneme_names.h"
#include "languages/common/phrase_break_trees.h"
#include "utilities/ascii.h"

namespace zuv::malay {
namespace {

constexpr size_t kShortestAcronym = 2;
constexpr size_t kLongestAcronym = 3;
constexpr std::string_view kMarkedConsonants = "bdfgklmnpstvwyz";
constexpr std::string_view kVowels = "aeiou";

// Every piece is spelled, so the automaton only decides where the spelling stops: at a byte for
// which it has no move, such as the q of "kq" where it has none for q.
constexpr ScanRules kAcronymScan{.stuckFails = true, .saysNothing = true};

}  // namespace

bool IsSpelledAcronym(std::string_view text) {
  return text.size() >= kShortestAcronym && text.size() <= kLongestAcronym &&
         CountVowelLetters(text, text.size()) == 0 &&
         std::ranges::all_of(text, [](char c) { return IsAsciiUpper(c); });
}

std::string SpellWithAutomaton(const CLanguageData& data, std::string_view text) {
  if (!data.characterReading().loaded()) return "";
  if (!data.pronounceability().loaded()) return SpellNames(data, text);
  std::string names;
  PronounceabilityWalk walk(data.pronounceability(), text, kAcronymScan);
  while (const auto piece = walk.Next()) names += SpellNames(data, piece->text);
  return names;
}

std::string convertToPhonemeFormat(std::string_view names) {
  std::string out;
  for (size_t at = 0; at < names.size(); ++at) {
    const char c = names[at];
    out += c;
    const bool afterVowel = at > 0 && kVowels.find(names[at - 1]) != std::string_view::npos;
    const bool beforeMark = at + 1 < names.size() && (names[at + 1] == '_' || names[at + 1] == 'h');
    if (kMarkedConsonants.find(c) != std::string_view::npos && !afterVowel && !beforeMark) {
      out += '_';
    }
  }
  return out;
}

}  // namespace zuv::malay
