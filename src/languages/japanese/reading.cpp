/*
 * Turns the text of words into readings, and readings into syllables and phones. WalkKana moves a
 * window of characters over a text and hands each tree answer to a callback: one caller joins the
 * answers into a reading, the other decodes them to katakana. ReadWords finishes the readings of
 * the whole utterance before it builds the first syllable, so an error in a reading leaves no
 * syllables behind.
 */
#include "languages/japanese/reading.h"

#include <array>
#include <vector>

#include "utilities/ascii.h"
#include "utilities/utf8.h"

namespace zuv::japanese {
namespace {

constexpr size_t kKanaTree = 0;  // tree 1
constexpr size_t kCharactersAfterFocus = 7;
constexpr char32_t kKatakanaBase = U'\u30A0';
// A longer run of a reading is cut there, and its rest is a name of its own.
constexpr size_t kLongestName = 10;

// The number of characters a leaf covers and the text it gives for them.
struct Answer {
  size_t count;
  std::string_view rest;
};

// An answer that covers no character would leave the window where it is, and counts as none.
std::optional<Answer> ReadAnswer(std::string_view leaf) {
  if (leaf.empty() || leaf.front() < '1' || leaf.front() > '9') return std::nullopt;
  std::string_view rest = leaf.substr(1);
  // The text ends at the first zero byte, or with the leaf if there is none: "2k a" gives count 2
  // and "k a".
  rest = rest.substr(0, rest.find('\0'));
  return Answer{static_cast<size_t>(leaf.front() - '0'), rest};
}

}  // namespace

// Calls `take` once per step, with the answer's text or nothing, and with the character in focus.
// The step is as long as the answer says, or one character without an answer: a count of 2 at
// character 0 goes on at character 2.
template <typename Take>
_eTypeResult WalkKana(const CDecisionTree& tree, KanaTable table, uint8_t tag,
                      std::string_view text, Take take) {
  const std::vector<std::string_view> characters = SplitUtf8Chars(text);
  std::array<TreeFeature, 4 + kCharactersAfterFocus> features;  // table, tag, the window
  features[0] = TreeFeature(table == KanaTable::Reading ? "G2P" : "GANA");
  features[1] = TreeFeature(tag);
  // Positions past the end read as empty, so the window keeps its size near the end of the text.
  const auto at = [&](size_t i) { return i < characters.size() ? characters[i] : ""; };
  for (size_t focus = 0; focus < characters.size();) {
    features[2] = TreeFeature(focus > 0 ? characters[focus - 1] : "");
    for (size_t i = 0; i <= kCharactersAfterFocus; ++i)
      features[3 + i] = TreeFeature(at(focus + i));
    std::string_view leaf;
    const _eTypeResult result = tree.Do(features, leaf);
    // A missing answer is normal and handled below; another failure ends the walk, and what `take`
    // has already written stays.
    if (result != kResultOk && result != kResultNoTreeAnswer) return result;
    const std::optional<Answer> answer = result == kResultOk ? ReadAnswer(leaf) : std::nullopt;
    take(answer ? std::optional(answer->rest) : std::nullopt, characters[focus]);
    // A count may reach past the last character; the loop then simply ends.
    focus += answer ? answer->count : 1;
  }
  return kResultOk;
}

_eTypeResult KatakanaByTree(const CDecisionTree& tree, uint8_t tag, std::string_view text,
                            std::string& katakana) {
  return WalkKana(tree, KanaTable::Katakana, tag, text,
                  [&](std::optional<std::string_view> answer, std::string_view focus) {
                    if (!answer) {
                      katakana += focus;
                      return;
                    }
                    for (const char byte : *answer) {
                      // Each byte is an offset into the katakana block: 0x02 gives U+30A2, ア.
                      // Without the cast, bytes from 0x80 up could turn negative where char is
                      // signed.
                      AppendUtf8(katakana, kKatakanaBase + static_cast<uint8_t>(byte));
                    }
                  });
}

namespace {

_eTypeResult Read(const CDecisionTree& tree, const CWord& word, std::string& reading) {
  return WalkKana(tree, KanaTable::Reading, word.posTag, word.text(),
                  [&](std::optional<std::string_view> answer, std::string_view) {
                    // A character without an answer is left out of the reading, while
                    // KatakanaByTree keeps it.
                    if (!answer) return;
                    if (!reading.empty()) reading += kSyllableBreak;
                    reading += *answer;
                  });
}

// Blanks part the names; the slash of " / " ends a syllable, and anything after it starts the next.
// A run of more than ten bytes is read as a name of ten and what follows.
void BuildSyllables(CUtterance& utterance, const CLanguageData& data, CWord& word) {
  const std::string_view reading = word.pronunciation;
  CSyllable* syllable = nullptr;
  for (size_t at = 0; at < reading.size();) {
    if (IsAsciiSpace(static_cast<unsigned char>(reading[at]))) {
      ++at;
      continue;
    }
    const size_t end =
        std::min({reading.find_first_of(" \t\r\n", at), reading.size(), at + kLongestName});
    const std::string_view name = reading.substr(at, end - at);
    at = end;
    // The syllable is opened before the name is looked up, so a name that the phoneme set lacks
    // still leaves one.
    if (!syllable) syllable = &utterance.AddSyllable(word);
    const std::optional<PhonemeId> id = data.phonemeSet().IdOf(name);
    if (!id || *id == 0) continue;
    if (*id == kSyllableBreakId) {
      // "k a / N" puts k and a in one syllable and N in a second. A break at the very end opens
      // nothing.
      syllable = at < reading.size() ? &utterance.AddSyllable(word) : nullptr;
      continue;
    }
    utterance.AppendToSyllable(*syllable, utterance.AddPhone(word, *id));
  }
}

}  // namespace

_eTypeResult ReadWords(CUtterance& utterance, const CLanguageData& data) {
  const CDecisionTree& tree = data.decisionTree(kKanaTree);
  if (!tree.loaded()) return kResultNoKanaTree;
  for (CWord& word : utterance.words()) {
    // A given pronunciation is kept and needs no text, but its syllables are built below like the
    // others.
    if (word.kind == G2PKind::Given) continue;
    if (word.text().empty()) return kResultWordWithoutKana;
    std::string reading;
    if (const _eTypeResult result = Read(tree, word, reading)) return result;
    word.pronunciation = std::move(reading);
  }
  for (CWord& word : utterance.words()) BuildSyllables(utterance, data, word);
  return kResultOk;
}

}  // namespace zuv::japanese
