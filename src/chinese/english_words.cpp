/*
 * Turns one ASCII word into the blank-separated units used for English in Chinese text.
 * EnglishReader::Read tries its sources in a fixed order and returns the first answer: the
 * injected data road, the two sorted word tables, letter-by-letter spelling, then the injected
 * letter-to-sound model, whose phone names RewriteEnglishPhones maps to units. The rewriting is
 * driven by rule tables keyed by pattern length, tried from longest to shortest. Nothing is kept
 * between calls beyond the two functions the reader holds.
 */
#include "chinese/english_words.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "chinese/tables.h"

namespace zuv::chinese {
namespace {

constexpr size_t kRunThatIsSpelled = 4;  // non-vowels in a row: no English word reads so

struct Rule {
  std::string_view pattern;
  std::string_view output;
};

// Indexed by the upper-case letter less 'A', so the 26 entries must stay in alphabetical order. An
// entry may hold several units, and SpellEnglish adds the blank that ends the last one.
constexpr std::array kLetters = {"ei1",
                                 "b ii1",
                                 "s ei1",
                                 "d ii4",
                                 "ii4",
                                 "ee1 f",
                                 "j ii1",
                                 "ee1 q",
                                 "ai1",
                                 "j ei1",
                                 "k ei1",
                                 "ai2 l ou5",
                                 "ai2 m uu4",
                                 "en1",
                                 "ou1",
                                 "p ii1",
                                 "k iu1",
                                 "aa1 r",
                                 "ai2 s iz3",
                                 "t ii1",
                                 "iu1",
                                 "ui1",
                                 "d aa1 b iz1 l iu1",
                                 "ee1 k s iz5",
                                 "ub4",
                                 "z ei4"};

// A vowel and the "ng" that follows it.
constexpr Rule kFiveCharacterRules[] = {
    {"aa ng", "ab1 "},     {"iy ng", "ig1 "},     {"uw ng", "uf1 "},     {"ax ng", "eb1 "},
    {"ah ng", "eb1 "},     {"ao ng", "aa1 ob1 "}, {"eh ng", "eb1 "},     {"ae ng", "eb1 "},
    {"uh ng", "uf1 "},     {"ey ng", "ee1 ig1 "}, {"ay ng", "aa1 ig1 "}, {"ow ng", "ou1 "},
    {"aw ng", "aa1 uf1 "}, {"oy ng", "oo1 uf1 "}, {"ea ng", "eb1 "},     {"ia ng", "ii1 ab1 "},
    {"oh ng", "ob1 "},     {"ua ng", "uu1 ab1 "}, {"ih ng", "ig1 "}};
// A glide and the vowel that follows it.
constexpr Rule kFourCharacterRules[] = {
    {"w aa", "ua1 "}, {"w iy", "ui1 "}, {"w uw", "uu1 "}, {"w ax", "ue1 "}, {"w ah", "ue1 "},
    {"w eh", "ue1 "}, {"w ae", "ue1 "}, {"w uh", "uu1 "}, {"w ih", "ui1 "}, {"w oh", "uo1 "},
    {"y aa", "ia1 "}, {"y iy", "ii1 "}, {"y uw", "iu1 "}, {"y ax", "ie1 "}, {"y ah", "ie1 "},
    {"y eh", "ie1 "}, {"y ae", "ie1 "}, {"y uh", "iu1 "}, {"y ih", "ii1 "}, {"y oh", "io1 "}};
// Tried after the longer tables, so a vowel gets here only when no glide or "ng" rule took it.
// Each output ends in a blank, which keeps units apart when they are appended.
constexpr Rule kTwoCharacterRules[] = {
    {"aa", "aa1 "},     {"iy", "ii1 "},     {"ih", "ii1 "}, {"uw", "uu1 "}, {"uh", "uu1 "},
    {"ax", "ee1 "},     {"ah", "ee1 "},     {"eh", "ee1 "}, {"ae", "ee1 "}, {"ea", "ee1 "},
    {"ao", "ao1 "},     {"er", "er1 "},     {"ey", "ei1 "}, {"ay", "ai1 "}, {"ow", "ou1 "},
    {"aw", "aa1 uu1 "}, {"oy", "oo1 ii1 "}, {"ia", "ia1 "}, {"oh", "oo1 "}, {"ua", "ua1 "},
    {"ch", "a "},       {"sh", "o "},       {"zh", "u "},   {"jh", "u "},   {"dh", "d "},
    {"th", "d "},       {"hh", "h "},       {"ng", "uf "}};

// Covers a consonant standing alone, including a "w" or "y" that no glide rule joined to its
// vowel: "w ey" gives "uu ei1 ". A character without a unit gives an empty view, so it adds
// nothing.
std::string_view OneLetterRule(char c) {
  switch (c) {
    case 'b':
    case 'v':
      return "b ";
    case 'w':
      return "uu ";
    case 'y':
      return "ii ";
    default:
      break;
  }
  static constexpr std::string_view kKept = "dfgklmnprstz";
  const size_t at = kKept.find(c);
  if (at == std::string_view::npos) return {};
  // Each kept letter takes two characters here, in the order of kKept, so 'k' at index 3 reads
  // from offset 6. The two strings must change together.
  static constexpr std::string_view kUnits = "d f g k l m n p r s t z ";
  return kUnits.substr(2 * at, 2);
}

// Orders by the first pair of letters that differ once lowered; when one text is the start of the
// other, the shorter comes first. The word tables must be sorted by this same order for the binary
// search in FindWord to work.
int CompareFolded(std::string_view a, std::string_view b) {
  const auto fold = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  const auto [ia, ib] = std::ranges::mismatch(a, b, {}, fold, fold);
  if (ia == a.end()) return ib == b.end() ? 0 : -1;
  if (ib == b.end()) return 1;
  return fold(*ia) < fold(*ib) ? -1 : 1;
}

// The transcription of a word in a table sorted without regard to case.
std::optional<std::string_view> FindWord(std::span<const PooledPair> table, std::string_view word) {
  const auto found = std::ranges::lower_bound(
      table, word, [](auto a, auto b) { return CompareFolded(a, b) < 0; },
      [](const PooledPair& row) { return std::string_view(PoolText(row.key)); });
  // The search stops at the first row not below the word, which may be a later word or the end of
  // the table, so equality is checked here.
  if (found == table.end() || CompareFolded(PoolText(found->key), word) != 0) return std::nullopt;
  return PoolText(found->value);
}

bool IsVowel(char c) { return std::string_view("AEIOUYaeiouy").find(c) != std::string_view::npos; }

// The acronym list is matched with case, unlike the word tables. Otherwise the letters decide:
// "nth" has no vowel and is spelled, while "rhythm" is not, since its y counts as a vowel and
// resets the run, which then reaches only 3.
bool IsSpelled(std::string_view word) {
  if (std::ranges::any_of(SpelledAcronyms(), [&](uint32_t at) { return word == PoolText(at); })) {
    return true;
  }
  if (word.size() <= 1) return true;
  size_t run = 0;
  bool vowel = false;
  for (const char c : word) {
    run = IsVowel(c) ? 0 : run + 1;
    vowel = vowel || IsVowel(c);
    if (run >= kRunThatIsSpelled) return true;
  }
  return !vowel;
}

}  // namespace

std::string SpellEnglish(std::string_view word) {
  std::string units;
  for (const char c : word) {
    const int letter = std::toupper(static_cast<unsigned char>(c)) - 'A';
    if (letter >= 0 && letter < static_cast<int>(kLetters.size())) {
      units.append(kLetters[letter]).append(" ");
    }
  }
  return units;
}

std::string RewriteEnglishPhones(std::string_view phones) {
  std::string units;
  size_t p = 0;
  const auto apply = [&](std::span<const Rule> rules) {
    for (const Rule& rule : rules) {
      // At each position the longest patterns must be tried first: "s ih ng" gives "s ig1 ", but
      // with the two-character table first, "ih" and "ng" would match separately and give "s ii1
      // uf ".
      if (phones.substr(p).starts_with(rule.pattern)) {
        units += rule.output;
        p += rule.pattern.size();
        return true;
      }
    }
    return false;
  };
  while (p < phones.size()) {
    if (phones[p] == ' ') {
      ++p;
      continue;
    }
    if (apply(kFiveCharacterRules) || apply(kFourCharacterRules) || apply(kTwoCharacterRules)) {
      continue;
    }
    const char c = phones[p];
    // Taken before p moves on. The special ending for "s" needs it to be the very last byte; an
    // "s" with a blank after it goes through OneLetterRule and gives "s ".
    const bool last = p + 1 == phones.size();
    const bool single = last || phones[p + 1] == ' ';
    ++p;
    if (!single) continue;  // what no rule covers loses its letters but the last
    units += last && c == 's' ? "siz5 " : OneLetterRule(c);
  }
  return units;
}

std::string EnglishReader::Read(std::string_view word) const {
  // An engaged result ends the search even when it is an empty string; only nullopt lets the
  // tables have their turn.
  if (data_) {
    if (auto units = data_(word)) return *units;
  }
  if (const auto found = FindWord(EnglishProducts(), word)) return std::string(*found) + " ";
  if (const auto found = FindWord(EnglishWords(), word)) return std::string(*found) + " ";
  if (word.empty()) return {};
  if (IsSpelled(word)) return SpellEnglish(word);
  const std::string phones = letterToSound_ ? letterToSound_(word) : std::string();
  // Drops the tab that leads the model's answer. The min keeps the offset within an empty answer,
  // where substr(1) would throw.
  return RewriteEnglishPhones(std::string_view(phones).substr(std::min<size_t>(1, phones.size())));
}

}  // namespace zuv::chinese
