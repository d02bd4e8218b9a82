/*
 * Turns a word into phonemes, or phonemes into syllables, by walking decision trees. CCART hands a
 * word to the first of its models that is loaded. The G2P models number the letters, let a
 * Prediction walk one tree for each, and join the names of the outputs; earlier outputs feed later
 * questions, so letters must be taken in order. The FG2P model instead compares single bytes in a
 * padded window around each letter. Index must have filled the tables first, and the walks count
 * their steps, so that links that form a loop still end.
 */
#include "frontend/data/cart.h"

#include <algorithm>

#include "utilities/ascii.h"
#include "utilities/code_page.h"
#include "utilities/folding.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

constexpr std::string_view kBoundaryName = "~";
constexpr std::string_view kEmptyName = "-";
constexpr size_t kLongestSymbol = 7;
constexpr uint32_t kWidestContext = 9;
constexpr size_t kFirstListedLetter = 3;

std::vector<std::string_view> ReadRows(ByteReader& in, uint64_t count, uint32_t width) {
  std::vector<std::string_view> rows;
  // Dividing what remains, rather than multiplying count by width, cannot overflow; the width is
  // tested first because it is the divisor.
  if (!in.require(width > 0 && count <= in.remaining() / width)) return rows;
  while (rows.size() < count) rows.push_back(in.paddedText(width));
  return rows;
}

// Counted from 1; 0 if it is not there.
size_t NumberOf(const std::vector<std::string_view>& rows, std::string_view name) {
  const auto found = std::ranges::find(rows, name);
  return found == rows.end() ? 0 : found - rows.begin() + 1;
}

}  // namespace

// Predicts the outputs of one word, from its first letter to its last.
class CCART_G2P::Prediction {
 public:
  enum class Task { Phonemes, Syllables };

  // Keeps a reference and a span, so the model and the letters must outlive it. Run moves the
  // position on and never resets it, so each word needs a new Prediction.
  Prediction(const CCART_G2P& model, std::span<const uint32_t> letters, Task task)
      : model_(model), letters_(letters), task_(task) {}

  std::vector<uint8_t> Run() {
    std::vector<uint8_t> outputs;
    for (; position_ < std::ssize(letters_); ++position_) {
      outputs.push_back(Descend());
      if (outputs.back() != model_.emptyOutput_) spoken_.push_back(outputs.back());
    }
    return outputs;
  }

 private:
  uint8_t Descend() const {
    // Letters are numbered from 1 and roots from 0.
    auto state = model_.state(model_.roots_[letters_[position_] - 1]);
    // A path without a loop visits no state twice, so the number of states is enough steps for any
    // sound tree.
    size_t stepsLeft = model_.narrowStates_.size() + model_.wideStates_.size();
    for (; state && stepsLeft > 0; --stepsLeft) {
      // A question number past the table marks a leaf. Its output 0 stands for the empty output,
      // as does a link that leads to no state.
      if (state->question >= model_.questions_.size()) {
        return state->output ? state->output : model_.emptyOutput_;
      }
      state = Next(*state, model_.questions_[state->question]);
    }
    return model_.emptyOutput_;
  }

  std::optional<WideState> Next(const WideState& state, const Question& question) const {
    const auto follow = [&](bool yes) { return model_.state(yes ? state.yes : state.no); };
    if (question.kind != 'J' || task_ != Task::Phonemes) return follow(Holds(question));
    // A joint question takes up two states.
    if (LetterAt(position_ + question.offset) != question.operand[0]) return follow(false);
    // The letter has matched. The output now picks the yes or the no state, and the walk goes on
    // from the no link of the state picked, without asking that state's question.
    const auto second = follow(OutputBefore(question.offset) == question.operand[1]);
    return second ? model_.state(second->no) : std::nullopt;
  }

  // The kinds depend on the task: 'P' tests an earlier output when predicting phonemes, but an
  // input symbol when predicting syllables, where 'S' tests the outputs.
  bool Holds(const Question& question) const {
    const ptrdiff_t offset = question.offset;
    const bool phonemes = task_ == Task::Phonemes;
    if (question.kind == (phonemes ? 'G' : 'P')) return AllInSet(question, position_ + offset, 1);
    if (question.kind == (phonemes ? 'P' : 'S')) return InSet(question, OutputBefore(offset));
    if (!phonemes) return false;
    // 'S' looks at the first letters of the word and 'E' at the last: with an offset of 2 in a
    // word of 5, positions 0 and 1, or 3 and 4.
    if (question.kind == 'S') return AllInSet(question, 0, offset);
    if (question.kind == 'E') return AllInSet(question, std::ssize(letters_) - offset, offset);
    return question.kind == 'N' && MatchesSequence(question);
  }

  static bool InSet(const Question& question, uint32_t symbol) {
    // One bit for each symbol, lowest first: symbol 10 is bit 2 of byte 1. Symbols past the
    // operand are not in the set.
    return symbol / 8 < question.operand.size() && (question.operand[symbol / 8] >> symbol % 8 & 1);
  }

  bool AllInSet(const Question& question, ptrdiff_t first, ptrdiff_t count) const {
    for (ptrdiff_t i = first; i < first + count; ++i) {
      if (!InSet(question, LetterAt(i))) return false;
    }
    return true;
  }

  // A positive offset counts letters before this one, a negative one letters after it.
  bool MatchesSequence(const Question& question) const {
    const int offset = question.offset;
    // At position 5, an offset of 3 compares letters 2, 3 and 4, and an offset of -2 compares
    // letters 6 and 7. A 0 in the operand ends the sequence early.
    const ptrdiff_t first = offset >= 0 ? position_ - offset : position_ + 1;
    const size_t count = std::clamp<size_t>(std::abs(offset), 1, question.operand.size());
    for (size_t i = 0; i < count && question.operand[i] != 0; ++i) {
      if (LetterAt(first + static_cast<ptrdiff_t>(i)) != question.operand[i]) return false;
    }
    return true;
  }

  uint32_t LetterAt(ptrdiff_t position) const {
    const bool inside = position >= 0 && position < std::ssize(letters_);
    // Positions outside the word read as one number past the last letter, which questions can test
    // like any other.
    return inside ? letters_[position] : model_.roots_.size() + 1;
  }

  // Counts back over the outputs that were not empty, so -1 may belong to a letter further back
  // than the previous one. Before the first of them, and for offsets of 0 or more, it gives the
  // boundary.
  uint8_t OutputBefore(ptrdiff_t offset) const {
    const bool exists = offset < 0 && -offset <= std::ssize(spoken_);
    return exists ? spoken_.end()[offset] : model_.boundaryOutput_;
  }

  const CCART_G2P& model_;
  std::span<const uint32_t> letters_;
  Task task_;
  ptrdiff_t position_ = 0;
  std::vector<uint8_t> spoken_;  // the outputs so far that are not empty
};

void CCART_G2P::Index(ByteReader& in) {
  const auto header = in.read<Header>();
  roots_ = in.table<uint32_t>(header.letters);
  narrowStates_ = in.table<NarrowState>(hasWideStates() ? 0 : header.states);
  wideStates_ = in.table<WideState>(hasWideStates() ? header.states : 0);
  questions_ = in.table<Question>(header.questions);
  // The letter rows include one for the boundary, which has no root; hence one more row than
  // letters.
  letters_ = ReadRows(in, uint64_t{header.letters} + 1, header.letterWidth);
  phonemes_ = ReadRows(in, uint64_t{header.phonemes} + 1, header.phonemeWidth);
  // If the boundary is missing, 0 - 1 wraps to a huge number, which the next check refuses.
  boundaryRow_ = NumberOf(letters_, kBoundaryName) - 1;
  in.require(boundaryRow_ < letters_.size());
  boundaryOutput_ = static_cast<uint8_t>(NumberOf(phonemes_, kBoundaryName));
  emptyOutput_ = static_cast<uint8_t>(NumberOf(phonemes_, kEmptyName));
}

std::optional<CCART_G2P::WideState> CCART_G2P::state(uint32_t index) const {
  if (index < wideStates_.size()) return wideStates_[index];
  if (index >= narrowStates_.size()) return std::nullopt;
  const NarrowState narrow = narrowStates_[index];
  return WideState{narrow.question, 0, narrow.yes, narrow.no, narrow.output, {}};
}

template <typename Order>
uint32_t CCART_G2P::SearchGraphemeIndex(Order order) const {
  // Needs the rows sorted in the sense of `order`, which is positive while the symbol sorts after
  // the row.
  const auto found =
      std::ranges::partition_point(letters_, [&](auto row) { return order(row) > 0; });
  const size_t row = found - letters_.begin();
  if (found == letters_.end() || order(*found) != 0 || row == boundaryRow_) return 0;
  // Skips the boundary row, so that numbers match the roots: with the boundary in row 2, row 1
  // gives 2 and row 3 gives 3.
  return row < boundaryRow_ ? row + 1 : row;
}

std::string CCART_G2P::ConvertToPhoneticString(std::span<const uint8_t> outputs) const {
  std::string text;
  for (const uint8_t output : outputs) {
    if (output == 0 || output > phonemes_.size() || phonemes_[output - 1] == kEmptyName) continue;
    text.append(phonemes_[output - 1]).push_back(' ');
  }
  // One output can name several phonemes: "K+S" becomes "K S".
  std::ranges::replace(text, '+', ' ');
  if (!text.empty()) text.pop_back();
  return text;
}

std::string CCART_G2P::Process(std::string_view word, bool ignoreCase) const {
  std::vector<uint32_t> letters;
  for (const std::string_view letter : SplitUtf8Chars(word)) {
    const uint32_t number = SearchGraphemeIndex([&](std::string_view row) {
      // The row is compared only over the letter's length, so a longer row that begins with the
      // letter matches too.
      return ignoreCase ? CompareFolded(letter, row, letter.size())
                        : letter.compare(row.substr(0, letter.size()));
    });
    // An unknown letter is dropped, and its neighbours then count as adjacent.
    if (number != 0) letters.push_back(number);
  }
  return ConvertToPhoneticString(Prediction(*this, letters, Prediction::Task::Phonemes).Run());
}

std::string CCART_G2P_A::Syllabify(std::string_view symbols) const {
  std::vector<uint32_t> numbers;
  for (const std::string_view symbol : SplitWords(symbols, " ")) {
    const uint32_t number = SearchGraphemeIndex(
        [symbol](std::string_view row) { return symbol.substr(0, kLongestSymbol).compare(row); });
    if (number != 0) numbers.push_back(number);
  }
  return ConvertToPhoneticString(Prediction(*this, numbers, Prediction::Task::Syllables).Run());
}

// The image gives no sizes, so each table reaches to its end.
template <typename T>
Table<T> CCART_FG2P::TableAt(uint64_t position, ByteReader& in) const {
  in.require(data_.HasBytes(position, sizeof(T)));
  return Table<T>(data_.At(position).rest());
}

void CCART_FG2P::Index(ByteReader& in) {
  header_ = in.read<Header>();
  in.require(header_.width >= 1 && header_.width <= kWidestContext && header_.rightStart <= 1);
  data_ = Pool(in.rest(), 0);
  // The header gives these positions in units of their own: 32-bit words for outputs, 16-bit words
  // for roots, bytes for rules.
  outputs_ = TableAt<uint32_t>(header_.outputs * sizeof(uint32_t), in);
  roots_ = TableAt<uint16_t>(header_.roots * sizeof(uint16_t), in);
  rules_ = TableAt<Rule>(header_.rules, in);

  letters_.clear();
  if (header_.letterList == 0) return;
  ByteReader list = data_.At((header_.letterList + kFirstListedLetter) * sizeof(uint32_t));
  while (const uint32_t position = list.u32()) {
    if (list.require(data_.HasBytes(position, 1))) letters_ += data_.Text(position, 1);
  }
  // A failure in the list's own reader must be passed on, or the load would go through with part
  // of the letters.
  in.require(list.ok());
}

std::optional<uint16_t> CCART_FG2P::RootOf(char letter) const {
  // Without a list only 'a' to 'z' have roots, so 'c' takes root 2. With one, a letter that is not
  // listed takes root 0.
  if (header_.letterList == 0 && !IsAsciiLower(letter)) return std::nullopt;
  size_t index = header_.letterList == 0 ? letter - 'a' : letters_.find(letter);
  if (index == std::string::npos) index = 0;
  return index < roots_.size() ? std::optional(roots_[index]) : std::nullopt;
}

uint8_t CCART_FG2P::ApplyRules(std::string_view window, uint16_t root) const {
  uint16_t index = root;
  for (size_t steps = std::min<size_t>(rules_.size(), UINT16_MAX); steps > 0; --steps) {
    if (index >= rules_.size()) break;
    const Rule rule = rules_[index];
    if (rule.position == Rule::kLeaf) return rule.letter;
    if (rule.position >= 2 * header_.width) break;
    // The letter itself is at window[width]. With a width of 4, position 3 is the byte before it,
    // and position 4 is the letter, or the byte after it if rightStart is 1.
    const size_t at = rule.position + (rule.position < header_.width ? 0 : header_.rightStart);
    index = static_cast<uint8_t>(window[at]) == rule.letter ? rule.ifEqual : rule.ifDifferent;
  }
  return 0;
}

std::string CCART_FG2P::Process(std::string_view word, _eTypeLanguage language) const {
  if (!loaded()) return {};
  const size_t width = header_.width;
  const std::string padding(width - 1, '0');
  // With a width of 4, "cat" becomes "000#cat#000". The loop runs from 4 to 6, the letters alone,
  // and each has 4 bytes on both sides, so no rule reads past the window.
  const std::string padded = padding + '#' + ToCodePage(word, language) + '#' + padding;

  std::vector<std::string> sounds;
  for (size_t at = width; at + width < padded.size(); ++at) {
    const auto root = RootOf(padded[at]);
    const uint8_t output =
        root ? ApplyRules(std::string_view(padded).substr(at - width), *root) : 0;
    if (output == 0 || output >= outputs_.size() || !data_.HasString(outputs_[output])) continue;
    const std::string_view reversed = data_.String(outputs_[output]);
    // The image stores each sound back to front.
    sounds.emplace_back(reversed.rbegin(), reversed.rend());
  }
  return Join(sounds, " ");
}

std::string CCART::Process(std::string_view word, _eTypeLanguage language, int mode) const {
  // The order decides when several models are loaded. Only the second heeds `mode`, where any
  // value but 0 ignores case; the last gives an empty string if it is not loaded either.
  if (g2p_.loaded()) return g2p_.Process(word);
  if (g2pA_.loaded()) return g2pA_.Process(word, mode != 0);
  return fg2p_.Process(word, language);
}

CLanguageData_base& CCART::model(Kind kind) {
  if (kind == Kind::FG2P) return fg2p_;
  return kind == Kind::G2P_A ? g2pA_ : g2p_;
}

void CCART::Unload() {
  for (const Kind kind : {Kind::G2P, Kind::G2P_A, Kind::FG2P}) model(kind).Unload();
}

}  // namespace zuv
