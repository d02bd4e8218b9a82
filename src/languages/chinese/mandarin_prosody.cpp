// Mandarin prosodic words and phrase breaks. Both are scored by ensembles of trees that see a
// word with its neighbours, once as if a boundary followed it and once as if none did.
#include "frontend/data/language_data.h"
#include "frontend/pipeline/phrase_builder.h"
#include "languages/chinese/mandarin.h"
#include "languages/chinese/mandarin_context.h"
#include "languages/chinese/published_state.h"
#include "utilities/folding.h"

namespace zuv {
namespace {

using namespace mandarin;

constexpr uint32_t kRhymeTrees = 54;
constexpr uint32_t kBreakTrees = 42;
constexpr size_t kTreeNumberSlot = 1;
constexpr size_t kCharacterSize = 3;

// Stretches of this many syllables or fewer are not scored.
constexpr uint32_t kShortestScoredStretch = 12;
// A break is predicted when its score passes this share of the score of none.
constexpr float kBreakMargin = 0.99f;

uint32_t SyllablesOf(const CWord* word) {
  return word ? static_cast<uint32_t>(word->syllables().size()) : 0;
}

// The prosodic-word features: the texts, syllable counts and tags of the words from three before
// to three after, the decisions for the three before, and where the word stands.
struct RhymeSlots {
  enum : size_t {
    Texts = 2,
    Syllables = 9,
    Tags = 16,
    Decisions = 23,
    Position = 30,
    Remaining = 31,
    Hypothesis = 32,
    Count = 33,
  };
};

// The phrase-break features, within a stretch of words between breaks.
struct BreakSlots {
  enum : size_t {
    Texts = 2,
    Tags = 7,
    Syllables = 20,
    Words = 25,
    Position = 26,
    WordsLeft = 27,
    StretchSyllables = 28,
    SyllablesSoFar = 29,
    SyllablesLeft = 30,
    Hypothesis = 31,
    Count = 32,
  };
};

// The two scores of a word, by the hypothesis in `slot`.
_eTypeResult ScoreBoth(const CDecisionTree& tree, std::span<TreeFeature> features, size_t slot,
                       uint32_t trees, _eTypeResult badLeaf, float& none, float& boundary) {
  features[slot] = 0;
  _eTypeResult result = tree.Score(features, kTreeNumberSlot, trees, badLeaf, none);
  if (result != kResultOk) return result;
  features[slot] = 1;
  return tree.Score(features, kTreeNumberSlot, trees, badLeaf, boundary);
}

// The sizes of the prosodic words, in three-byte units of their text: a word of s syllables gives
// its first 3s bytes. A blank there closes the entry early; a word shorter than that ends the list.
class RhymeList {
 public:
  void Add(const CWord& word) {
    if (ended_) return;
    const size_t size = kCharacterSize * word.syllables().size();
    if (word.text().size() < size) {
      ended_ = true;
      return;
    }
    for (const char byte : std::string_view(word.text()).substr(0, size)) {
      if (byte == ' ') {
        Close();
      } else {
        ++bytes_;
      }
    }
  }

  void Close() {
    if (ended_) return;
    entries_.push_back(static_cast<uint8_t>(std::min<size_t>(bytes_ / kCharacterSize, 255)));
    bytes_ = 0;
  }

  std::vector<uint8_t> Take() { return std::move(entries_); }

 private:
  std::vector<uint8_t> entries_;
  size_t bytes_ = 0;
  bool ended_ = false;
};

// A Latin word, a word marked for numbers, and the texts of rules A to C.
bool IsLatin(const CWord* word) { return word && word->posTag == CCNChineseTags::PosTag_L; }
bool IsMarked(const CWord* word) { return word && word->posTag == CCNChineseTags::PosTag_M; }
bool TextIs(const CWord* word, std::string_view text) {
  return word && EqualsFolded(word->text(), text);
}

// A short break around a run of Latin words, as in "打开 WiFi 点 com": before the run (rule A)
// and after one of four words (rules B and C).
bool NeedsLatinBreak(const std::vector<CWord*>& words, size_t index) {
  const auto at = [&](int offset) -> const CWord* {
    const auto i = static_cast<std::ptrdiff_t>(index) + offset;
    return i >= 0 && i < std::ptrdiff_t(words.size()) ? words[i] : nullptr;
  };
  const auto all = [&](int from, int to, auto test) {
    for (int offset = from; offset <= to; ++offset) {
      if (!test(at(offset))) return false;
    }
    return true;
  };
  const auto exists = [](const CWord* w) { return w != nullptr; };
  const auto notLatin = [](const CWord* w) { return !IsLatin(w); };
  const auto plain = [](const CWord* w) { return !IsLatin(w) && !IsMarked(w); };
  const auto noBreak = [](const CWord* w) { return !HasBreak(*w); };

  const bool ruleA =
      all(-3, 3, exists) && all(-3, 0, notLatin) && IsLatin(at(1)) &&
      (TextIs(at(2), "点") || (IsLatin(at(2)) && (IsLatin(at(3)) || TextIs(at(3), "点")))) &&
      all(-3, 3, noBreak);
  const bool latinRun = all(-3, 0, IsLatin);
  const bool ruleB = latinRun && all(1, 3, exists) && all(1, 3, plain) && !TextIs(at(1), "冒号");
  const bool ruleC =
      latinRun && at(1) && !IsLatin(at(1)) && (TextIs(at(1), "回") || TextIs(at(1), "退"));
  return ruleA || ruleB || ruleC;
}

}  // namespace

_eTypeResult CCNChinese::Rhyme() {
  if (!data().decisionTree(kRhymeTree).loaded()) return kResultNoProsodicWordTree;
  return PredictRhymeBoundaries();
}

// A prosodic word ends after a break, at the end, and where the trees say so.
_eTypeResult CCNChinese::PredictRhymeBoundaries() {
  const CDecisionTree& tree = data().decisionTree(kRhymeTree);
  const std::vector<CWord*> words = Words();
  if (words.empty()) return kResultOk;
  PublishRhymes({});  // a sentence whose trees fail shows no prosodic words
  const auto n = static_cast<int>(words.size());
  std::vector<TreeFeature> features(RhymeSlots::Count);
  std::vector<bool> boundaries;
  RhymeList list;
  features[0] = "Rhyme";
  for (int i = 0; i < n; ++i) {
    for (int offset = -3; offset <= 3; ++offset) {
      const int at = i + offset;
      const CWord* word = at >= 0 && at < n ? words[at] : nullptr;
      features[RhymeSlots::Texts + 3 + offset] =
          word ? TreeFeature(word->text()) : TreeFeature(at < 0 ? "BEG" : "END");
      features[RhymeSlots::Syllables + 3 + offset] = SyllablesOf(word);
      features[RhymeSlots::Tags + 3 + offset] = word ? word->posTag : 0;
    }
    for (int back = 1; back <= 3; ++back) {
      features[RhymeSlots::Decisions + 3 - back] = i >= back && boundaries[i - back] ? 1 : 0;
    }
    const int position = std::min(i + 1, 7);
    features[RhymeSlots::Position] = position;
    features[RhymeSlots::Remaining] = std::min(n - position, 6) + 1;
    float none = 0.0f, boundary = 0.0f;
    const _eTypeResult result = ScoreBoth(tree, features, RhymeSlots::Hypothesis, kRhymeTrees,
                                          kResultNoProsodicWordTree, none, boundary);
    if (result != kResultOk) return result;
    const bool ends = HasBreak(*words[i]) || i == n - 1 || boundary > none;
    boundaries.push_back(ends);
    list.Add(*words[i]);
    if (ends) list.Close();
  }
  rhymes_ = list.Take();
  PublishRhymes(*rhymes_);
  return kResultOk;
}

_eTypeResult CCNChinese::PhraseBreak() {
  rhymes_.reset();
  Rhyme();
  if (!data().decisionTree(kBreakTree).loaded()) return kResultNoBreakTree;
  return PredictPhraseBreaks();
}

// Only undecided words in stretches of more than twelve syllables are scored; a won break is a
// break candidate, and the next word starts a stretch of its own.
_eTypeResult CCNChinese::PredictPhraseBreaks() {
  const CDecisionTree& tree = data().decisionTree(kBreakTree);
  const std::vector<CWord*> words = Words();
  std::vector<TreeFeature> features(BreakSlots::Count);
  size_t start = 0;
  uint32_t stretchWords = 0, stretchSyllables = 0, soFar = 0;
  for (size_t index = 0; index < words.size(); ++index) {
    if (index == 0 || HasBreak(*words[index - 1])) {
      start = index;
      stretchWords = stretchSyllables = soFar = 0;
      for (size_t at = index; at < words.size(); ++at) {
        ++stretchWords;
        stretchSyllables += SyllablesOf(words[at]);
        if (HasBreak(*words[at])) break;
      }
    }
    const uint32_t position = static_cast<uint32_t>(index - start) + 1;
    soFar += SyllablesOf(words[index]);
    // Beyond a break on the right the stretch has ended.
    size_t end = words.size();
    if (HasBreak(*words[index])) {
      end = index + 1;
    } else if (index + 1 < words.size() && HasBreak(*words[index + 1])) {
      end = index + 2;
    }
    std::fill(features.begin(), features.end(), TreeFeature());
    features[0] = "SPB";
    for (int offset = -2; offset <= 2; ++offset) {
      const auto at = static_cast<std::ptrdiff_t>(index) + offset;
      const CWord* word =
          at >= std::ptrdiff_t(start) && at < std::ptrdiff_t(end) ? words[at] : nullptr;
      features[BreakSlots::Texts + 2 + offset] =
          word ? TreeFeature(word->text()) : TreeFeature(offset < 0 ? "BEG" : "END");
      features[BreakSlots::Tags + 2 + offset] = word ? word->posTag : 0;
      features[BreakSlots::Syllables + 2 + offset] = SyllablesOf(word);
    }
    features[BreakSlots::Words] = std::min(stretchWords, 20u);
    features[BreakSlots::Position] = std::min(position, 15u);
    features[BreakSlots::WordsLeft] = std::min(stretchWords - position + 1, 15u);
    features[BreakSlots::StretchSyllables] = std::min(stretchSyllables, 50u);
    features[BreakSlots::SyllablesSoFar] = std::min(soFar, 25u);
    const uint32_t left = stretchSyllables - soFar + SyllablesOf(words[index]);
    features[BreakSlots::SyllablesLeft] = std::min(left, position == 1 ? 25u : 20u);
    if (stretchSyllables <= kShortestScoredStretch) continue;
    float none = 0.0f, boundary = 0.0f;
    const _eTypeResult result = ScoreBoth(tree, features, BreakSlots::Hypothesis, kBreakTrees,
                                          kResultBadBreakLeaf, none, boundary);
    if (result != kResultOk) return result;
    CWord& word = *words[index];
    if (word.breakAfter == Break::Undecided) {
      word.breakAfter = boundary > kBreakMargin * none ? Break::SsmlSilence : Break::None;
    }
  }
  return kResultOk;
}

// One intonation phrase; an accentual phrase closes after every break, and the short, long and
// model breaks put a pause phoneme after their word.
_eTypeResult CCNChinese::PostPhraseBreak() {
  const std::vector<CWord*> words = Words();
  for (size_t index = 0; index < words.size(); ++index) {
    if (NeedsLatinBreak(words, index)) words[index]->breakAfter = Break::Short;
  }
  return BuildPhrases(utterance(), kPhraseAtEveryBreak);
}

}  // namespace zuv
