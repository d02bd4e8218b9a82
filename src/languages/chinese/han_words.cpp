/*
 * Finds the words of a Han text by filling a lattice with candidates and keeping its best path.
 * AddHanWords first decodes the text into character offsets, then HanSearch::Run collects the
 * candidates from each position, and AppendPath writes the chosen ones to the utterance. A
 * candidate carries only an index into found_, where its text, pronunciation and tag wait, so each
 * addition to the lattice needs exactly one entry pushed there after it. Leaves are read by fixed
 * character positions, and one that does not fit counts as no answer. The utterance is not touched
 * until the whole search has succeeded.
 */
#include "languages/chinese/han_words.h"

#include <algorithm>
#include <array>
#include <bit>

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

// Also the longest dictionary word that can be found, since a leaf longer than the question's
// limit is refused.
constexpr size_t kWindow = 10;
constexpr float kFillerScore = -10.0f;

// Where each field of a dictionary leaf starts: "2 1 19 3F800000  zh ong1 g uo2" is a word of two
// characters with one reading, tag 0x19 and score 1.0.
constexpr size_t kLengthDigit = 0;
constexpr size_t kReadingCountDigit = 2;
constexpr size_t kFirstReading = 4;
// Two tag digits, a space, eight score digits and a space. In the example the reading fills 4 to
// 15, and the pronunciation starts at 12 * 1 + 5 = 17; with two readings it would start at 29.
constexpr size_t kReadingSize = 12;
constexpr size_t kScoreOffset = 3;  // after the tag
constexpr size_t kScoreDigits = 8;
// Used when the reading count is 0; the formula for listed readings would give 5, one character
// too early.
constexpr size_t kUnlistedPronunciation = 6;
constexpr size_t kPronunciationAfterReadings = 5;
// A leaf of the names and idioms: "4 15   ..." with the pronunciation from 6.
constexpr size_t kNameTag = 2;
constexpr size_t kNamePronunciation = 6;

// A character that is no hex digit counts as 0 and raises no error.
uint32_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// Eight digits fill the 32 bits exactly, and a longer string would lose its first digits. "19"
// gives 1 * 16 + 9 = 25.
uint32_t Hex(std::string_view digits) {
  uint32_t value = 0;
  for (const char c : digits) value = value << 4 | HexDigit(c);
  return value;
}

// A stored leaf may end with its NUL.
std::string_view LeafText(std::string_view leaf) {
  return leaf.ends_with('\0') ? leaf.substr(0, leaf.size() - 1) : leaf;
}

// The text is a view into the caller's text, which must outlive the search.
struct Found {
  std::string_view text;
  std::string_view pronunciation;  // in the language data
  uint8_t tag;
};

class HanSearch {
 public:
  // The offsets must hold at least the end of the text, or the size minus one would wrap. The
  // lattice is sized from offsets_, so that member has to stay declared before lattice_.
  HanSearch(const CLanguageData& data, const HanWordPolicy& policy, std::string_view text,
            std::vector<uint32_t> offsets)
      : data_(data),
        policy_(policy),
        text_(text),
        offsets_(std::move(offsets)),
        lattice_(offsets_.size() - 1) {}

  _eTypeResult Run() {
    for (size_t position = 0; position < characters();) {
      if (policy_.namesAndIdioms) {
        // A hit jumps past the whole name, so the dictionary is asked neither at its first
        // character nor inside it.
        if (const size_t length = AddNameOrIdiom(position)) {
          position += length;
          continue;
        }
      }
      if (const _eTypeResult result = AddWords(position); result != kResultOk) return result;
      ++position;
    }
    return kResultOk;
  }

  void AppendPath(CUtterance& utterance, const _sTypeParameterForAddNewWords& parameters) {
    const CWord* last = utterance.words().last();
    // The class of the last word already in the utterance, so that the path also scores the
    // transition from earlier text into this one. The first word of an utterance has none.
    const auto previous = last ? std::optional<uint32_t>(last->wordClass) : std::nullopt;
    for (const WordCandidate* candidate : lattice_.BestPath(policy_.scores, previous)) {
      const Found& found = found_[candidate->payload];
      // A silent word still takes its place on the path and affects the scores; it is dropped only
      // here.
      if (std::ranges::find(policy_.silent, found.text) != policy_.silent.end()) continue;
      CWord& word = utterance.AddWord(found.text);
      word.posTag = found.tag;
      word.wordClass = static_cast<uint8_t>(candidate->wordClass);
      word.pronunciation = found.pronunciation;
      ApplyMarkup(word, parameters.firstToken());
    }
  }

 private:
  size_t characters() const { return offsets_.size() - 1; }

  std::string_view Characters(size_t position, size_t count) const {
    return text_.substr(offsets_[position], offsets_[position + count] - offsets_[position]);
  }

  // The next ten characters, "" beyond the text and at `masked`, which keeps longer words out.
  std::array<TreeFeature, kWindow> Window(size_t position, size_t masked = kWindow) const {
    std::array<TreeFeature, kWindow> window;
    for (size_t i = 0; i < kWindow; ++i) {
      // Only the slot at `masked` is blanked, and the slots after it still show their characters.
      // With 2, slots 0 and 1 are filled, slot 2 is "" and slot 3 is filled again. The default
      // lies outside the window and so masks nothing.
      window[i] = i != masked && position + i < characters() ? Characters(position + i, 1) : "";
    }
    return window;
  }

  void Add(size_t position, size_t length, uint8_t tag, float own, std::string_view pronunciation) {
    // A tag below the first one wraps to a huge class here, which is why the next line compares
    // the tags themselves before it asks the tables.
    const uint32_t wordClass = tag - policy_.firstTag;
    if (tag < policy_.firstTag || !policy_.scores.Has(wordClass)) return;  // outside the tables
    lattice_.Add(policy_.scores, {.cell = static_cast<uint32_t>(position),
                                  .characters = static_cast<uint32_t>(length),
                                  .wordClass = wordClass,
                                  .own = own,
                                  .payload = found_.size()});
    found_.push_back({Characters(position, length), pronunciation, tag});
  }

  // The length of the name or idiom that starts here, or 0. Each further character of it gets a
  // filler, so that no word can end inside it.
  size_t AddNameOrIdiom(size_t position) {
    const CDecisionTree& tree = data_.decisionTree(kNameAndIdiomTree);
    std::string_view leaf;
    // A missing tree, or any failure of it, only means that no name starts here; the dictionary is
    // asked next.
    if (!tree.loaded() || tree.Do(Window(position), leaf) != kResultOk) return 0;
    leaf = LeafText(leaf);
    if (leaf.size() < kNamePronunciation) return 0;
    const size_t length = leaf[kLengthDigit] - '0';
    // The first test rejects characters below the digits, and the second keeps a name from running
    // past the end of the text.
    if (leaf[kLengthDigit] < '1' || length > characters() - position) return 0;
    Add(position, length, static_cast<uint8_t>(Hex(leaf.substr(kNameTag, 2))), 0.0f,
        leaf.substr(kNamePronunciation));
    const uint32_t fillerClass = policy_.fillerTag - policy_.firstTag;
    // A name of four characters at position 5 gets fillers at 6, 7 and 8.
    for (size_t inside = position + 1; inside < position + length; ++inside) {
      lattice_.Add(policy_.scores, {.cell = static_cast<uint32_t>(inside),
                                    .wordClass = fillerClass,
                                    .own = kFillerScore,
                                    .payload = found_.size()});
      // An empty entry keeps found_ in step with the payload just given out; without it, later
      // candidates would point at the wrong words.
      found_.push_back({});
    }
    return length;
  }

  // Every dictionary word that starts here, longest first.
  _eTypeResult AddWords(size_t position) {
    const CDecisionTree& tree = data_.decisionTree(kHanWordTree);
    // After a word of four characters the limit becomes 4 and the loop lowers it to 3, so the next
    // question can only find shorter words. Without a usable leaf the limit drops by one. It ends
    // because AddLeaf never returns more than the limit.
    for (size_t limit = std::min(kWindow, characters() - position); limit > 0; --limit) {
      std::string_view leaf;
      const _eTypeResult result = tree.Do(Window(position, limit), leaf);
      if (result == kResultNoTreeAnswer) continue;
      // Having no answer is normal, but any other failure ends the search for the whole text.
      if (result != kResultOk) return result;
      if (const size_t length = AddLeaf(position, limit, LeafText(leaf))) limit = length;
    }
    return kResultOk;
  }

  // The word's length, or 0 for a leaf that does not fit the question, which counts as none.
  size_t AddLeaf(size_t position, size_t limit, std::string_view leaf) {
    if (leaf.size() <= kReadingCountDigit) return 0;
    const size_t length = leaf[kLengthDigit] - '0';
    const size_t readings = leaf[kReadingCountDigit] - '0';
    if (leaf[kLengthDigit] < '1' || length > limit || leaf[kReadingCountDigit] < '0') return 0;
    if (readings == 0) {
      if (leaf.size() < kUnlistedPronunciation) return 0;
      // The dictionary gives no tag or score here, so the policy supplies both by length: one
      // character, two or three, four or more.
      const UnlistedReading& unlisted = length == 1   ? policy_.single
                                        : length <= 3 ? policy_.short_
                                                      : policy_.long_;
      Add(position, length, unlisted.tag, unlisted.own, leaf.substr(kUnlistedPronunciation));
      return length;
    }
    const size_t pronunciation = kReadingSize * readings + kPronunciationAfterReadings;
    // Guarantees that every reading lies inside the leaf before the loop cuts them out, even when
    // the count is not a sensible digit.
    if (leaf.size() < pronunciation) return 0;
    for (size_t j = 0; j < readings; ++j) {
      const std::string_view reading = leaf.substr(kFirstReading + kReadingSize * j, kReadingSize);
      // The digits are the bits of the float, not a number to convert: 3F800000 is 1.0. Each
      // reading becomes a candidate over the same characters, so the path chooses the tag along
      // with the word.
      const float own = std::bit_cast<float>(Hex(reading.substr(kScoreOffset, kScoreDigits)));
      Add(position, length, static_cast<uint8_t>(Hex(reading.substr(0, 2))), own,
          leaf.substr(pronunciation));
    }
    return length;
  }

  const CLanguageData& data_;
  const HanWordPolicy& policy_;
  std::string_view text_;
  std::vector<uint32_t> offsets_;  // of each character, and the end
  WordLattice lattice_;
  std::vector<Found> found_;
};

}  // namespace

_eTypeResult AddHanWords(CUtterance& utterance, const CLanguageData& data,
                         const _sTypeParameterForAddNewWords& parameters,
                         const HanWordPolicy& policy) {
  const std::string_view text = parameters.text;
  std::vector<uint32_t> offsets;
  for (size_t offset = 0; offset < text.size();) {
    const Utf8Char character = DecodeUtf8(text, offset);
    if (!character) return kResultRunInvalidUtf8;
    offsets.push_back(static_cast<uint32_t>(offset));
    offset += character.size;
  }
  // The end offset lets the last character be measured like the others. For empty text it is the
  // only entry, which makes zero characters and no words.
  offsets.push_back(static_cast<uint32_t>(text.size()));

  HanSearch search(data, policy, text, std::move(offsets));
  if (const _eTypeResult result = search.Run(); result != kResultOk) return result;
  search.AppendPath(utterance, parameters);
  return kResultOk;
}

}  // namespace zuv
