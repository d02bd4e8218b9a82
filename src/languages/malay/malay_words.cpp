#include "languages/malay/malay_words.h"

#include <algorithm>

#include "frontend/data/language_data.h"
#include "languages/common/phoneme_names.h"
#include "languages/common/phrase_break_trees.h"
#include "utilities/ascii.h"
#include "utilities/utf8.h"

namespace zuv::malay {
namespace {

constexpr size_t kShortestAcronym = 2;
constexpr size_t kLongestAcronym = 3;
constexpr std::string_view kMarkedConsonants = "bdfgklmnpstvwyz";
constexpr std::string_view kVowels = "aeiou";

size_t FirstCharacterSize(std::string_view text) {
  return std::max<size_t>(DecodeUtf8(text).size, 1);
}

// How many bytes at the front of `piece` are spelled next: the piece accepted whole, else its first
// character; 0 to give its last character back; nothing when the automaton has no move.
std::optional<size_t> NextChunk(const CG2PPronounceability& automaton, std::string_view piece) {
  const size_t first = FirstCharacterSize(piece);
  const auto front = automaton.ScanForward(piece);
  if (!front) return std::nullopt;
  if (*front > 0) return *front == piece.size() ? piece.size() : first;
  const auto back = automaton.ScanBackward(piece);
  if (!back) return std::nullopt;
  if (first == piece.size()) return piece.size();
  if (*back == piece.size()) return piece.size();
  return 0;
}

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
  std::string_view rest = text;
  std::string_view piece = rest;
  while (!rest.empty()) {
    const auto chunk = NextChunk(data.pronounceability(), piece);
    if (!chunk) break;
    if (*chunk == 0) {
      size_t shorter = piece.size() - 1;
      while (shorter > 0 && IsUtf8Continuation(piece[shorter])) --shorter;
      piece = piece.substr(0, std::max(shorter, FirstCharacterSize(piece)));
      continue;
    }
    names += SpellNames(data, piece.substr(0, *chunk));
    rest.remove_prefix(*chunk);
    piece.remove_prefix(*chunk);
    if (piece.empty()) piece = rest;
  }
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
