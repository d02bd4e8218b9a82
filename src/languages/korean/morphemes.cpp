/*
 * Cuts words into tagged morphemes by asking decision trees, then joins neighbouring words whose
 * tags belong together. TagMorphemes runs one Tagger over the words in order. A word with a lookup
 * tag becomes a single morpheme; in other words an optional chunk tree may take several characters
 * at once where a morpheme starts, and the character tree decides one by one where it does not.
 * The class of the last finished morpheme passes from word to word, so the order matters.
 * JoinBoundWords compares morpheme tags and therefore has to run after tagging.
 */
#include "languages/korean/morphemes.h"

#include <array>
#include <string>

#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::korean {
namespace {

constexpr size_t kCharacterTree = 0;  // tree 1
constexpr size_t kChunkTree = 8;      // tree 9
constexpr uint8_t kEndsMorpheme = 0x80;
constexpr uint8_t kChunkFallbackTag = 0x11;
constexpr uint8_t kBoundNounTag = 0x1F;
constexpr uint8_t kAfterBoundNoun = 0x91;
constexpr size_t kLongestChunk = 16;
constexpr size_t kContextCharacters = 10;
constexpr size_t kCharacterFeatures = 12;
constexpr size_t kChunkFeatures = 38;

// The class of a tag, which the next morpheme's tree is told: 0 for tags that have none.
constexpr uint8_t ClassOf(uint8_t tag) {
  constexpr uint8_t kFirst = 0x91;
  constexpr std::array<uint8_t, 0xE7 - kFirst + 1> kClasses = [] {
    std::array<uint8_t, 0xE7 - kFirst + 1> classes{};
    const std::pair<uint8_t, uint8_t> rows[] = {
        {0x91, 0x11}, {0x92, 'Q'}, {0x93, 'R'}, {0x94, 'U'}, {0x95, '&'}, {0x96, 'b'}, {0x97, 'a'},
        {0xA1, '!'},  {0xA2, 'b'}, {0xA3, 'a'}, {0xA4, 'g'}, {0xA5, 'e'}, {0xA6, '&'}, {0xA7, 'b'},
        {0xA8, 'a'},  {0xA9, 'g'}, {0xAA, 'e'}, {0xB1, '1'}, {0xB2, '2'}, {0xC1, 'A'}, {0xD1, 'Q'},
        {0xD2, 'R'},  {0xD3, 'S'}, {0xD4, 'U'}, {0xD5, 'U'}, {0xE1, 'a'}, {0xE2, 'b'}, {0xE3, 'a'},
        {0xE4, 'g'},  {0xE5, 'e'}, {0xE6, 'Q'}, {0xE7, 'g'}};
    for (const auto& [value, klass] : rows) classes[value - kFirst] = klass;
    return classes;
  }();
  // Gaps inside the range hold 0 too: 0xB1 gives '1', while 0x98 and tags below 0x91 give 0.
  return tag >= kFirst && size_t{tag} - kFirst < kClasses.size() ? kClasses[tag - kFirst] : 0;
}

class Tagger {
 public:
  Tagger(CUtterance& utterance, const CLanguageData& data)
      : utterance_(utterance), data_(data), chunks_(data.decisionTree(kChunkTree).loaded()) {}

  _eTypeResult TagWord(CWord& word);

 private:
  // The character `offset` places from `index` in the word; past its end a blank and then the
  // next word's characters.
  std::string_view CharacterAt(const CWord& word, size_t index, ptrdiff_t offset) const;
  void FillChunkFeatures(const CWord& word, size_t index, size_t steps);
  _eTypeResult TryChunk(CWord& word, size_t& index, size_t steps, bool& taken);
  _eTypeResult TagCharacter(CWord& word, size_t index, uint8_t& previousLeaf);

  CUtterance& utterance_;
  const CLanguageData& data_;
  bool chunks_;
  uint8_t lastClass_ = 0;      // of the last morpheme finished in the sentence
  uint8_t firstFeatures_ = 0;  // features 0 and 1 after a chunk
  // Filled where a morpheme starts and kept for its later characters, which the character tree
  // judges with the same values.
  std::array<TreeFeature, kChunkFeatures> chunkFeatures_{};
};

std::string_view Character(const CWord& word, size_t index) {
  return index < word.characters().size() ? word.TextOf(word.characters()[index])
                                          : std::string_view();
}

// From index 1 of a word of two characters, offset 1 is the blank and offset 3 is place 4 - 2 - 1
// = 1, the next word's second character. Places before the word are empty, and the view reaches no
// further than one word ahead.
std::string_view Tagger::CharacterAt(const CWord& word, size_t index, ptrdiff_t offset) const {
  const auto at = static_cast<ptrdiff_t>(index) + offset;
  const auto size = static_cast<ptrdiff_t>(word.characters().size());
  if (at < 0 || at == size) return {};
  if (at < size) return Character(word, static_cast<size_t>(at));
  const CWord* next = word.next();
  return next ? Character(*next, static_cast<size_t>(at - size - 1)) : std::string_view();
}

// Feature 0 is the steps so far, 1 to 10 the end of the previous word, 11 the characters left, 12
// to 27 the characters from `index` on, and 28 to 37 the start of the next word. Places without a
// character are empty. The tree asks by position, so the layout must not shift.
void Tagger::FillChunkFeatures(const CWord& word, size_t index, size_t steps) {
  const size_t left = word.characters().size() - index;
  chunkFeatures_[0] = TreeFeature(steps);
  const CWord* previous = word.prev();
  const size_t previousSize = previous ? previous->characters().size() : 0;
  for (size_t i = 0; i < kContextCharacters; ++i) {
    // Aligned to the right: a previous word of three characters fills features 8, 9 and 10.
    const size_t back = kContextCharacters - i;  // feature 10 is the last character
    chunkFeatures_[1 + i] =
        TreeFeature(back <= previousSize ? Character(*previous, previousSize - back) : "");
  }
  chunkFeatures_[11] = TreeFeature(left);
  for (size_t i = 0; i < kLongestChunk; ++i) {
    chunkFeatures_[12 + i] = TreeFeature(Character(word, index + i));
  }
  const CWord* next = word.next();
  for (size_t i = 0; i < kContextCharacters; ++i) {
    chunkFeatures_[28 + i] = TreeFeature(next ? Character(*next, i) : "");
  }
}

// A chunk leaf is a count of characters, a blank and a tag name: "2 NNG".
_eTypeResult Tagger::TryChunk(CWord& word, size_t& index, size_t steps, bool& taken) {
  taken = false;
  FillChunkFeatures(word, index, steps);
  std::string_view leaf;
  if (data_.decisionTree(kChunkTree).Do(chunkFeatures_, leaf) != kResultOk) return kResultOk;
  if (leaf.empty()) return kResultBadTaggingLeaf;
  const auto count = LeadingDigits(leaf);
  std::string_view rest = leaf.substr(count.size);
  const size_t left = word.characters().size() - index;
  // A count above `left` has to be refused, since the last character is looked up by it below.
  if (count.size == 0 || count.value < 1 || count.value > kLongestChunk || count.value > left ||
      (!rest.empty() && !IsAsciiSpace(rest.front()))) {
    return kResultBadMorphemeLeaf;
  }
  rest = TrimLeft(rest);
  // The name ends at a blank or a slash. A missing or unknown name gets the fallback tag.
  const std::string_view name = rest.substr(0, rest.find_first_of(" \t\r\n/"));
  const auto known = name.empty() ? std::nullopt : data_.posTagSet().IdOf(name);
  const uint8_t tag = known && *known != kUntagged ? *known : kChunkFallbackTag;
  const WordCharacter& first = word.characters()[index];
  const WordCharacter& last = word.characters()[index + count.value - 1];
  // Offsets and sizes are in bytes: two Hangul characters at the start of a word give offset 0 and
  // size 6.
  word.morphemes.back().offset = first.offset;
  word.morphemes.back().size = last.offset + last.size - first.offset;
  word.morphemes.back().tag = tag;
  firstFeatures_ = tag == kBoundNounTag ? kAfterBoundNoun : 0;
  index += count.value;
  // Inside the word the next morpheme is told firstFeatures_, which is 0x91 after tag 0x1F and 0
  // after others. The class of the tag itself is passed on only when the chunk ends the word.
  lastClass_ = index == word.characters().size() ? ClassOf(tag) : firstFeatures_;
  taken = true;
  return kResultOk;
}

// Adds one character to the open morpheme and asks whether it ends there. The leaf is one byte:
// below 0x80 the morpheme stays open, and from 0x80 on it ends with the rest as its tag, so 0xB1
// gives tag 0x31 and class '1'.
_eTypeResult Tagger::TagCharacter(CWord& word, size_t index, uint8_t& previousLeaf) {
  Morpheme& morpheme = word.morphemes.back();
  const WordCharacter& character = word.characters()[index];
  // A size of 0 marks a morpheme just pushed, whose start is not known yet.
  if (morpheme.size == 0) morpheme.offset = character.offset;
  morpheme.size = character.offset + character.size - morpheme.offset;

  const size_t after = word.characters().size() - index - 1;
  std::array<TreeFeature, kCharacterFeatures + kChunkFeatures> features{};
  features[0] = TreeFeature(lastClass_);
  features[1] = TreeFeature(previousLeaf);
  for (ptrdiff_t offset = -1; offset <= 3; ++offset) {
    // Offsets -1 to 3 land in features 2 to 6.
    features[static_cast<size_t>(3 + offset)] = TreeFeature(CharacterAt(word, index, offset));
  }
  features[7] = features[8] = TreeFeature(index);
  features[9] = features[10] = TreeFeature(after);
  features[11] = TreeFeature(0);
  if (chunks_) std::copy(chunkFeatures_.begin(), chunkFeatures_.end(), features.begin() + 12);

  std::string_view leaf;
  if (const _eTypeResult result = data_.decisionTree(kCharacterTree).Do(features, leaf)) {
    return result;
  }
  if (leaf.size() != 1) return kResultBadTaggingLeaf;
  const auto value = static_cast<uint8_t>(leaf.front());
  if (value >= kEndsMorpheme) {
    // An ending leaf such as 0x98 has no class to hand to the next morpheme, so it is refused.
    if (ClassOf(value) == 0) return kResultMorphemeEndWithoutClass;
    morpheme.tag = static_cast<uint8_t>(value - kEndsMorpheme);
    lastClass_ = ClassOf(value);
  }
  previousLeaf = value;
  return kResultOk;
}

_eTypeResult Tagger::TagWord(CWord& word) {
  word.morphemes.clear();
  // A tag from lookup settles the whole word without asking a tree, but its class must still be
  // recorded for the next word.
  if (word.lookupTag != kUntagged) {
    word.morphemes.push_back(
        {.size = static_cast<uint32_t>(word.text().size()), .tag = word.lookupTag});
    lastClass_ = ClassOf(word.lookupTag);
    return kResultOk;
  }
  // Starts anew in each word, unlike lastClass_.
  uint8_t previousLeaf = 0;
  size_t steps = 0;
  bool open = false;  // the last morpheme still takes characters
  for (size_t index = 0; index < word.characters().size();) {
    if (!open) {
      word.morphemes.push_back({.tag = kUntagged});
      if (chunks_) {
        bool taken = false;
        if (const _eTypeResult result = TryChunk(word, index, steps, taken)) return result;
        if (taken) {
          previousLeaf = firstFeatures_;
          // A chunk is one step whatever its length, so `steps` can fall behind `index`. `open` is
          // still false here, so the next round starts a new morpheme.
          ++steps;
          continue;
        }
      }
    }
    if (const _eTypeResult result = TagCharacter(word, index, previousLeaf)) return result;
    open = previousLeaf < kEndsMorpheme;
    ++index;
    ++steps;
  }
  return kResultOk;
}

}  // namespace

_eTypeResult TagMorphemes(CUtterance& utterance, const CLanguageData& data) {
  if (!data.decisionTree(kCharacterTree).loaded()) return kResultNoTaggingTree;
  // Checking the words before tagging any means that this error leaves their morphemes untouched.
  // An error from a tree comes later and leaves earlier words tagged.
  for (const CWord& word : utterance.words()) {
    if (word.text().empty()) return kResultWordWithoutText;
  }
  Tagger tagger(utterance, data);
  for (CWord& word : utterance.words()) {
    if (const _eTypeResult result = tagger.TagWord(word)) return result;
  }
  return kResultOk;
}

void JoinBoundWords(CUtterance& utterance) {
  // Mostly the high four bits decide: 0x11 before 0x52 joins and 0x31 before 0x52 does not. The
  // two character pairs are matched exactly.
  const auto joins = [](uint8_t a, uint8_t b) {
    const int highA = a >> 4, highB = b >> 4;
    return ((highA == 0x1 || highA == 0x7) && highB == 0x5) || (a == 'v' && b == 'u') ||
           (a == 'u' && b == '(');
  };
  for (CWord* word = utterance.words().first(); word;) {
    CWord* previous = word->prev();
    // Read before the merge, after which `word` may no longer be in the list.
    CWord* next = word->next();
    // Both sides need a morpheme to compare, and a break already decided between the words, other
    // than None, keeps them apart.
    if (previous && !previous->morphemes.empty() && !word->morphemes.empty() &&
        (previous->breakAfter == Break::None || previous->breakAfter == Break::Undecided) &&
        joins(previous->morphemes.back().tag, word->morphemes.front().tag)) {
      utterance.MergeWords(*previous, *word);
    }
    word = next;
  }
}

}  // namespace zuv::korean
