/*
 * Turns Lisp-style text into lexicon entries and into trees that spell out unknown words. Readings
 * of one word must stand next to each other in the dictionary text, because they are gathered only
 * until the headword changes. Entries carry lower-case words and phoneme ids, and get a word-class
 * tag only where a word has several readings. The trees of all letters share one node list and
 * refer to their children by index.
 */
#include "voicekit/demo/english_dictionary.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "utilities/ascii.h"
#include "voicekit/demo/s_expression.h"

namespace zuv::voicekit {
namespace {

constexpr std::pair<std::string_view, std::string_view> kTagOfWordClass[] = {
    {"dt", "DT"}, {"j", "JJ"}, {"v", "VB"}, {"n", "NN"}};

// The other additions are mostly abbreviations, such as "Mar", that would hide ordinary words.
constexpr std::string_view kMendedWords[] = {"to", "bought", "lived", "usual", "usually"};

// In the order of the model's key: three letters before and three after.
constexpr std::string_view kNeighbours[] = {"p.p.p.name", "p.p.name", "p.name",
                                            "n.name",     "n.n.name", "n.n.n.name"};

// From (word class (((phone ...) stress) ...)).
LexiconEntry ConvertEntry(const SExpression& entry, const Symbols& symbols) {
  // Syllables are parted by ". " and a stressed vowel gets "1": (((hh ax) 0) ((l ow) 1)) becomes
  // "hh ax . l ow1 ".
  std::string names;
  for (const SExpression& syllable : entry[2].items) {
    if (!names.empty()) names += ". ";
    for (const SExpression& phone : syllable[0].items) {
      const bool isVowel = phone.atom.find_first_of("aeiou") == 0;
      names.append(phone.atom).append(isVowel && syllable[1].atom == "1" ? "1 " : " ");
    }
  }
  return {AsciiLower(entry[0].atom), symbols.Ids(names)};
}

// The first reading goes in untagged, and then again under its tag if its class is in the table. A
// noun reading followed by a verb reading gives three entries: the noun untagged, the verb as VB,
// the noun as NN. Nouns come last in the table, and LetterNames relies on that.
void AddReadings(const std::vector<SExpression>& readings, const Symbols& symbols,
                 std::vector<LexiconEntry>& entries) {
  if (readings.empty()) return;
  entries.push_back(ConvertEntry(readings.front(), symbols));
  if (readings.size() == 1) return;
  for (const auto& [wordClass, tag] : kTagOfWordClass) {
    // Finds the first reading of the class; later ones of the same class are dropped.
    const auto reading = std::ranges::find(readings, wordClass, [](auto& e) { return e[1].atom; });
    if (reading == readings.end()) continue;
    entries.push_back(ConvertEntry(*reading, symbols));
    entries.back().tag = symbols.Tag(tag);
  }
}

bool IsWantedAddition(std::string_view word) {
  // Asking for a letter in front lets "don't" in and keeps "'s" out.
  const bool isContraction = Contains(word, '\'') && IsAsciiLetter(word.front());
  return isContraction || std::ranges::count(kMendedWords, word) > 0;
}

// A question is ((neighbour is letter) yes no); a leaf is a list of chances that ends in the
// answer.
size_t AddTree(const SExpression& tree, std::vector<LetterNode>& nodes) {
  // The node takes its place before its children do, so a question with two leaves in an empty
  // list gets 0, and its leaves 1 and 2.
  const size_t index = nodes.size();
  nodes.emplace_back();
  const SExpression& head = tree[0];
  if (tree.items.size() == 1) {
    const std::string_view answer = head[head.items.size() - 1].atom;
    // An answer "k-s" is stored as "k s"; "_epsilon_" leaves the phonemes empty, for a silent
    // letter.
    if (answer != "_epsilon_") nodes[index].phonemes = ReplaceAll(answer, "-", " ");
    return index;
  }
  const auto neighbour = std::ranges::find(kNeighbours, head[0].atom);
  if (neighbour == std::end(kNeighbours) || head[2].atom.size() != 1) {
    throw std::runtime_error("a letter-to-sound rule asks about " + std::string(head[0].atom));
  }
  const size_t ifEqual = AddTree(tree[1], nodes);
  const size_t otherwise = AddTree(tree[2], nodes);
  // Filled in by index only now, since the recursive calls may have moved the nodes to new
  // storage.
  nodes[index] = {static_cast<uint8_t>(neighbour - kNeighbours), head[2].atom[0], ifEqual,
                  otherwise};
  return index;
}

}  // namespace

std::vector<LexiconEntry> ConvertDictionary(std::string_view text, const Symbols& symbols) {
  std::vector<LexiconEntry> entries;
  std::vector<SExpression> readings;
  SExpressionReader reader(text);
  while (auto entry = reader.Next()) {
    if (!entry->isList) continue;  // the file's signature
    if (!readings.empty() && readings.front()[0].atom != (*entry)[0].atom) {
      AddReadings(readings, symbols, entries);
      readings.clear();
    }
    readings.push_back(std::move(*entry));
  }
  // No later headword follows to flush the last word.
  AddReadings(readings, symbols, entries);
  return entries;
}

std::vector<LexiconEntry> ConvertAdditions(std::string_view text, const Symbols& symbols) {
  std::vector<LexiconEntry> entries;
  SExpressionReader reader(text);
  while (const auto definition = reader.Next()) {
    for (const SExpression& call : definition->items) {
      if (call.IsCallOf("lex.add.entry") && IsWantedAddition(call[1][0].atom)) {
        // Correcting with one entry at a time makes a later addition replace an earlier one of the
        // same word.
        Correct(entries, {ConvertEntry(call[1], symbols)});
      }
    }
  }
  return entries;
}

void Correct(std::vector<LexiconEntry>& entries, const std::vector<LexiconEntry>& corrections) {
  std::set<std::string> corrected;
  for (const LexiconEntry& entry : corrections) corrected.insert(AsciiLower(entry.word));
  // Words in `entries` are compared as they stand, so they must be in lower case already. Erasing
  // comes before inserting, so several corrections of one word all stay.
  std::erase_if(entries, [&](const LexiconEntry& entry) { return corrected.contains(entry.word); });
  entries.insert(entries.end(), corrections.begin(), corrections.end());
}

std::map<std::string, PhonemeIds> LetterNames(const std::vector<LexiconEntry>& entries) {
  std::map<std::string, PhonemeIds> names;
  for (const LexiconEntry& entry : entries) {
    if (entry.word.size() != 1 || !IsAsciiLower(entry.word[0])) continue;
    // The last reading holds: of "a", the noun's and not the article's.
    names[entry.word] = names[AsciiUpper(entry.word)] = entry.phonemes;
  }
  return names;
}

LetterTrees ConvertLetterRules(std::string_view text) {
  const auto assignment = SExpressionReader(text).Next();
  if (!assignment) throw std::runtime_error("there are no letter-to-sound rules");
  LetterTrees trees;
  for (const SExpression& rule : (*assignment)[2].items) {
    const std::string_view letter = rule[0].atom;
    // Keeps the index below within 0 to 25; rules under other names are skipped.
    if (letter.size() != 1 || !IsAsciiLower(letter[0])) continue;
    trees.roots[letter[0] - 'a'] = AddTree(rule[1], trees.nodes);
  }
  return trees;
}

}  // namespace zuv::voicekit
