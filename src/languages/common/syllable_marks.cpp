/*
 * Finds syllable boundaries in a word's phoneme names and groups the word's phonemes by them. The
 * names are reduced to a consonant-vowel pattern, a model answers with marks, and these are
 * written back into the names as dots. The marked text is then walked alongside the word's
 * phonemes, so both must be in the same order.
 */
#include "languages/common/syllable_marks.h"

#include "frontend/data/cart.h"
#include "frontend/data/symbol_sets.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

constexpr std::string_view kSeparators = " \t.";
constexpr char kMark = '.';
constexpr char kBoundary = '1';

std::string_view TrimEnd(std::string_view text) {
  const size_t last = text.find_last_not_of(kSeparators);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The syllabifier gives one mark for each symbol of the pattern, a byte apart.
void MarkChunk(std::string_view chunk, std::string_view marks, std::string& out) {
  // A mark belongs to the symbol before the blank. With "k a l e" and "0 1 0 0", the second blank
  // meets the 1 and the result is "k a . l e".
  size_t mark = 0;
  for (const char c : chunk) {
    out += c;
    if (c != ' ' || mark >= marks.size()) continue;
    if (marks[mark] == kBoundary) out += ". ";
    mark += mark + 1 < marks.size() ? 2 : 1;
  }
  if (mark < marks.size() && marks[mark] == kBoundary) {
    out += " .";
  } else if (out.ends_with(' ')) {
    out.pop_back();
  }
}

}  // namespace

std::string ConsonantVowelPattern(std::string_view names, std::string_view vowelLetters) {
  std::string pattern;
  for (size_t at = 0; at < names.size(); ++at) {
    if (vowelLetters.find(names[at]) == std::string_view::npos) {
      pattern += names[at];
      continue;
    }
    // Each vowel name needs a digit of its own: in "a l e0" the first vowel skips ahead to the 0,
    // and the pattern is just "V0".
    pattern += 'V';
    while (at < names.size() && !IsDigit(names[at])) ++at;
    if (at == names.size()) break;
    pattern += names[at];
  }
  return pattern;
}

std::string G2P_PreSyllable(std::string_view names, std::string_view vowelLetters,
                            const CCART& syllabifier) {
  const CCART_G2P_A& model = syllabifier.syllabifier();
  std::string out;
  std::string_view rest = names;
  // A failed search gives npos, which the minimum turns into the whole length, so text of
  // separators alone leaves nothing.
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(kSeparators)));
  while (!rest.empty()) {
    const size_t end = std::min(rest.size(), rest.find(kMark));
    const std::string_view chunk = TrimEnd(rest.substr(0, end));
    if (chunk.size() == 1) {
      out += chunk;
    } else {
      const std::string marks =
          model.loaded() ? model.Syllabify(ConsonantVowelPattern(chunk, vowelLetters)) : "";
      MarkChunk(chunk, marks, out);
    }
    out += " . ";
    rest.remove_prefix(end);
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(kSeparators)));
  }
  out.resize(TrimEnd(out).size());
  return out;
}

// Names left over after the last phoneme are ignored, and phonemes left over after the last name
// join no syllable.
void G2P_tok(CUtterance& utterance, CWord& word, std::string_view marked,
             const CPhonemeSet& phonemes, const Dealing& dealing) {
  CSyllable* syllable = &utterance.AddSyllable(word);
  CPhoneme* phoneme = word.phonemes().first();
  for (const std::string_view name : Split(marked, ' ')) {
    if (name == ".") {
      syllable = &utterance.AddSyllable(word);
      continue;
    }
    if (!phoneme || name.empty()) continue;
    if (dealing.matchesNames && phonemes.IdOf(name) != phoneme->id) continue;
    utterance.AppendToSyllable(*syllable, *phoneme);
    if (dealing.isVowel(phoneme->id)) {
      syllable->nucleus = phoneme;
      if (dealing.stress) {
        // The vowel must get its stress first, as the syllable copies it.
        dealing.stress(*phoneme, name);
        syllable->stress = phoneme->stress;
      }
    }
    phoneme = phoneme->nextInWord();
  }
}

}  // namespace zuv
