/*
 * Splits a piece of kana text into its cheapest chain of words and adds them to the utterance.
 * AddKanaWords cuts the piece into characters, Segmenter lays dictionary words and unknown spans
 * over them as a lattice and finds the best path, and MakeWord writes each chosen word in
 * katakana. The utterance carries the context from one piece to the next: StartClass reads the
 * class of the last word added, so pieces must come in text order.
 */
#include "languages/japanese/kana_words.h"

#include <limits>
#include <vector>

#include "languages/japanese/kana.h"
#include "languages/japanese/reading.h"
#include "utilities/utf8.h"

namespace zuv::japanese {
namespace {

// Costs are capped one below this, so a path that was reached always differs from one that was
// not.
constexpr uint32_t kUnreached = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kUnknownCostFactor = 10;

// One possible word in the lattice. Its own cost and the cost of the way to it are kept apart.
struct Candidate {
  size_t start, count;  // in characters
  uint8_t wordClass;
  uint8_t attribute;
  uint32_t cost;
  // The cheapest way here from the start, with the connection into this word but without its own
  // cost.
  uint32_t pathCost = kUnreached;
  // Null for a word at the first character, where the chain ends when read backwards, and for a
  // word that no path has reached.
  const Candidate* back = nullptr;
};

// Candidates by the character they start at.
using Lattice = std::vector<std::vector<Candidate>>;

// Serves one piece and one call of Segment, which fills the lattice. The chain it returns points
// into that lattice, so the Segmenter must outlive the use of the chain.
class Segmenter {
 public:
  Segmenter(const KanaModel& model, std::span<const std::string_view> characters)
      : model_(model), characters_(characters), lattice_(characters.size()) {}

  // The chosen chain, first word first; empty if none reaches the end.
  std::vector<const Candidate*> Segment(uint8_t startClass);

 private:
  // Joins neighbouring characters without copying, which works only because their views lie side
  // by side in one buffer.
  std::string_view Span(size_t start, size_t count) const {
    const char* first = characters_[start].data();
    const std::string_view& last = characters_[start + count - 1];
    return {first, static_cast<size_t>(last.data() + last.size() - first)};
  }
  void AddDictionaryWords();
  void AddUnknownSpans();

  const KanaModel& model_;
  std::span<const std::string_view> characters_;
  Lattice lattice_;
};

void Segmenter::AddDictionaryWords() {
  const size_t n = characters_.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t k = 1; k <= kLongestEntry && i + k <= n; ++k) {
      for (const KanaEntry& entry : model_.Find(Span(i, k), k)) {
        lattice_[i].push_back({.start = i,
                               .count = k,
                               .wordClass = entry.wordClass,
                               .attribute = model_.Attribute(entry.wordClass),
                               .cost = entry.cost});
      }
    }
  }
}

// A span that no word starts in runs to the next one that does, as a word of every class.
void Segmenter::AddUnknownSpans() {
  const size_t n = characters_.size();
  std::vector<bool> covered(n);
  // Noted before any span is added, so that only dictionary words count as cover.
  for (size_t i = 0; i < n; ++i) covered[i] = !lattice_[i].empty();
  // Each uncovered character gets its own spans, even inside a run, because a dictionary word may
  // end there. If words start only at 0 and 4, spans of 3, 2 and 1 characters start at 1, 2 and 3.
  for (size_t i = 0; i < n; ++i) {
    if (covered[i]) continue;
    size_t end = i + 1;
    while (end < n && !covered[end]) ++end;
    const auto length = static_cast<uint32_t>(end - i);
    // With a candidate for every class, the connection costs help to choose the class of the
    // unknown word. An unknown cost of 50 over three characters gives 50 * 3 * 10 = 1500.
    for (uint8_t c = 0; c < model_.classCount(); ++c) {
      // The span's cost grows with its length, which need not fit a byte.
      const uint64_t cost = uint64_t{model_.UnknownCost(c)} * length * kUnknownCostFactor;
      lattice_[i].push_back(
          {.start = i,
           .count = length,
           .wordClass = c,
           .attribute = model_.Attribute(c),
           .cost = static_cast<uint32_t>(std::min<uint64_t>(cost, kUnreached - 1))});
    }
  }
}

std::vector<const Candidate*> Segmenter::Segment(uint8_t startClass) {
  // Dictionary words go in first, since the unknown spans fill the gaps they leave. After both
  // steps the lattice must not grow, or the back pointers would dangle.
  AddDictionaryWords();
  AddUnknownSpans();
  const size_t n = characters_.size();
  // Sums in 64 bits and caps the result, so that a very dear path cannot wrap round and look
  // cheap.
  const auto add = [](uint64_t a, uint64_t b, uint64_t c) {
    return static_cast<uint32_t>(std::min<uint64_t>(a + b + c, kUnreached - 1));
  };
  for (Candidate& first : lattice_[0])
    first.pathCost = model_.Connection(startClass, first.wordClass);
  const Candidate* best = nullptr;
  uint32_t bestCost = kUnreached;
  // Going left to right settles each path cost before it is used, as every predecessor starts
  // earlier. Say start to A costs 20, A 100, A to B 30, B 200 and B to end 10: B gets the path
  // cost 30 + 100 + 20 = 150, and the chain 10 + 200 + 150 = 360.
  for (size_t i = 0; i < n; ++i) {
    for (const Candidate& t : lattice_[i]) {
      if (i != 0 && !t.back) continue;
      const size_t end = i + t.count;
      if (end < n) {
        for (Candidate& u : lattice_[end]) {
          const uint32_t cost =
              add(model_.Connection(t.wordClass, u.wordClass), t.cost, t.pathCost);
          if (u.pathCost >= cost) {  // a later predecessor wins a tie
            u.pathCost = cost;
            u.back = &t;
          }
        }
      } else {
        const uint32_t cost =
            add(model_.Connection(t.wordClass, model_.endClass()), t.cost, t.pathCost);
        // Here too the later of two equal chains wins.
        if (cost <= bestCost) {
          bestCost = cost;
          best = &t;
        }
      }
    }
  }
  std::vector<const Candidate*> path;
  for (const Candidate* c = best; c; c = c->back) path.insert(path.begin(), c);
  return path;
}

// The class of the word before, unless a pause parts them.
uint8_t StartClass(const CUtterance& utterance, const KanaModel& model) {
  const CWord* last = utterance.words().last();
  if (!last || last->breakAfter == Break::Short || last->breakAfter == Break::Long) {
    return model.startClass();
  }
  // A class outside the model counts as a sentence start, which keeps the connection lookup inside
  // its table.
  return last->wordClass < model.classCount() ? last->wordClass : model.startClass();
}

_eTypeResult MakeWord(CUtterance& utterance, const CDecisionTree& tree,
                      const _sTypeParameterForAddNewWords& parameters, std::string_view kana,
                      uint8_t attribute, uint8_t wordClass) {
  bool allKana = true;
  std::string text = HiraganaToKatakana(kana, allKana);
  if (!allKana) {
    std::string katakana;
    // Runs before AddWord, so a failure leaves no half-made word behind; words added earlier stay.
    if (const _eTypeResult result = KatakanaByTree(tree, attribute, text, katakana)) return result;
    text = std::move(katakana);
  }
  CWord& word = utterance.AddWord(text);
  // Neither of the pauses that StartClass looks for, so the next piece can connect to this word's
  // class.
  word.breakAfter = Break::Undecided;
  word.posTag = attribute;
  word.lookupTag = kUntagged;
  word.wordClass = wordClass;
  ApplyMarkup(word, parameters.firstToken());
  return kResultOk;
}

}  // namespace

_eTypeResult AddKanaWords(CUtterance& utterance, const KanaModel& model, const CDecisionTree& tree,
                          const _sTypeParameterForAddNewWords& parameters, std::string_view piece) {
  if (!IsValidUtf8(piece)) return kResultRunInvalidUtf8;
  // A tag given from outside replaces the segmentation: the whole piece becomes one word with that
  // tag as its attribute and class 0.
  if (parameters.tag != 0) return MakeWord(utterance, tree, parameters, piece, parameters.tag, 0);
  const std::vector<std::string_view> characters = SplitUtf8Chars(piece);
  Segmenter segmenter(model, characters);
  // StartClass is asked once, before the loop adds words that would change its answer.
  for (const Candidate* word : segmenter.Segment(StartClass(utterance, model))) {
    const std::string_view& last = characters[word->start + word->count - 1];
    const char* first = characters[word->start].data();
    const std::string_view text(first, static_cast<size_t>(last.data() + last.size() - first));
    if (const _eTypeResult result =
            MakeWord(utterance, tree, parameters, text, word->attribute, word->wordClass)) {
      return result;
    }
  }
  return kResultOk;
}

}  // namespace zuv::japanese
