/*
 * Turns the words of a Korean sentence into break labels and stores the decisions in their
 * breakAfter. Evaluate collects the words, DecodeBreaks builds keys from their tags and edge
 * characters, and ApplyFeature multiplies the weights of the keys that the model has into a table
 * of words by labels. Decode finds the best path through that table with a Lattice, once for each
 * pass. The second pass has to follow the first, since its distance keys are read off the first
 * one's labels. The lookups rely on the checks that Index makes at loading.
 */
#include "frontend/data/crf.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/utterance/utterance.h"

namespace zuv {

// Positions are the words and then the end; states are the labels and then "outside".
class CCRF::Lattice {
 public:
  // The word count is a division by the number of labels, so that must not be 0; Index wants at
  // least two. labels_ is declared before the members that are computed from it and has to stay
  // there.
  Lattice(const CCRF& model, size_t pass, std::span<const float> scores)
      : labels_(model.labelCount()),
        words_(scores.size() / labels_),
        scores_(scores),
        transitions_(model.transitions_.slice(pass * labels_ * labels_, labels_ * labels_)),
        weights_(model.labelWeights_.slice(pass * (labels_ + 1), labels_ + 1)) {}

  // The forward algorithm's total at each position, which keeps the best scores near 1.
  std::vector<float> RowTotals(std::span<const int> favoured) const {
    std::vector<float> totals, previous, row;
    // `previous` takes the row after its division, so the sums do not shrink or grow with the
    // length of the sentence. At position 0 it is still empty, and only the scores count.
    for (size_t at = 0; at <= words_; ++at, previous = row) {
      row.assign(labels_ + 1, 0.0f);
      // FavouredLabel gives at most 2, which fits even with two labels, because the outside state
      // makes the row three long.
      if (at < favoured.size() && favoured[at] >= 0) row[favoured[at]] = 1.0f;
      float total = 0.0f;
      for (size_t state = 0; state <= labels_; ++state) {
        if (at == 0) row[state] += Score(at, state);
        for (size_t from = 0; from < previous.size(); ++from) {
          row[state] += previous[from] * Score(at, state) * Transition(at, from, state);
        }
        total += row[state];
      }
      // A row of zeros is divided by 1 and stays zero instead of turning into NaN.
      totals.push_back(total == 0.0f ? 1.0f : total);
      for (float& value : row) value /= totals.back();
    }
    return totals;
  }

  std::vector<size_t> BestPath(const std::vector<float>& totals) const {
    const size_t states = labels_ + 1;
    std::vector<size_t> cameFrom((words_ + 1) * states);
    std::vector<float> best(states), previous;
    for (size_t state = 0; state < states; ++state) best[state] = Score(0, state) / totals[0];
    for (size_t at = 1; at <= words_; ++at) {
      previous = best;
      for (size_t state = 0; state < states; ++state) {
        const auto [from, score] = BestStep(at, state, previous);
        cameFrom[at * states + state] = from;
        best[state] = score / totals[at];
      }
    }
    std::vector<size_t> path(words_);
    // The path is read backwards from the outside state at the end. Row `at` of cameFrom holds the
    // state at `at - 1`, so row 0 is never needed.
    for (size_t at = words_, state = labels_; at > 0; --at) {
      path[at - 1] = state = cameFrom[at * states + state];
    }
    return path;
  }

 private:
  // The floor for a previous score, so that one zero does not wipe out the differences between all
  // the paths behind it.
  static constexpr float kSmallestScore = 1e-37f;

  std::pair<size_t, float> BestStep(size_t at, size_t state,
                                    const std::vector<float>& previous) const {
    std::pair<size_t, float> best;
    for (size_t from = 0; from <= labels_; ++from) {
      const float score = weights_[from] * Score(at, state) * Transition(at, from, state) *
                          std::max(previous[from], kSmallestScore);
      // Only a strictly better score replaces the best, so a tie goes to the lowest state. The
      // first state is taken whatever its score.
      if (from == 0 || score > best.second) best = {from, score};
    }
    return best;
  }

  float Score(size_t at, size_t state) const {
    // The end and the outside state have no scores in the model; 1 leaves a product as it is.
    return at < words_ && state < labels_ ? scores_[at * labels_ + state] : 1.0f;
  }

  float Transition(size_t at, size_t from, size_t to) const {
    // With 3 labels, the step from 2 to 1 is at 2 * 3 + 1 = 7.
    return at < words_ && from < labels_ && to < labels_ ? transitions_[from * labels_ + to] : 1.0f;
  }

  size_t labels_;
  size_t words_;
  std::span<const float> scores_;
  Table<float> transitions_;
  Table<float> weights_;
};

Table<float> CCRF::FloatsAt(uint32_t position, uint64_t count) const {
  return data_.At(position * sizeof(float)).table<float>(count);
}

// A string is one byte of length and then its text, so it has at most 255 bytes.
std::optional<std::string_view> CCRF::StringAt(uint32_t position) const {
  ByteReader in = data_.At(position);
  const std::string_view text = in.text(in.u8());
  return in.ok() ? std::optional(text) : std::nullopt;
}

void CCRF::Index(ByteReader& in) {
  header_ = in.read<Header>();
  data_ = Pool(image(), in.position());
  // Cleared before the version is looked at, so that a refused model keeps nothing of one loaded
  // earlier.
  features_ = {};
  transitions_ = labelWeights_ = {};
  labelNames_.clear();
  // Another version has another layout. It loads, and Evaluate refuses it.
  if (header_.version != kVersion) return;

  const uint64_t labels = header_.labels;
  // The upper bound keeps the table sizes within 64 bits: 2 * 65535 * 65535 is about 8.6 billion,
  // already too much for 32.
  if (!in.require(labels >= 2 && labels <= UINT16_MAX)) return;
  features_ = in.table<Feature>(header_.features);
  transitions_ = FloatsAt(header_.transitions, kPasses * labels * labels);
  labelWeights_ = FloatsAt(header_.labelWeights, kPasses * (labels + 1));
  for (const Feature feature : features_) {
    // ApplyFeature dereferences the key and indexes the weights without a test of its own, so each
    // feature has to pass here.
    in.require(StringAt(feature.key) && !FloatsAt(feature.weights, kPasses * labels).empty());
  }
  for (const uint32_t name :
       data_.At(header_.labelNames * sizeof(uint32_t)).table<uint32_t>(labels)) {
    // A name that is empty or cannot be read adds no byte, and the comparison of sizes below then
    // refuses the model.
    labelNames_ += StringAt(name).value_or("").substr(0, 1);
  }
  in.require(!transitions_.empty() && !labelWeights_.empty() && labelNames_.size() == labels);
  // BestPath may return the outside state, whose number is labelCount(), so it needs a character
  // here too.
  labelNames_ += '0';
}

void CCRF::ApplyFeature(std::string_view key, size_t pass, std::span<float> scores) const {
  const auto found =
      Search(features_, [&](Feature feature) { return key.compare(*StringAt(feature.key)); });
  if (!found) return;
  const Table<float> weights = FloatsAt(found->weights, kPasses * labelCount());
  // The weights of one pass lie together: with 3 labels, the second pass starts at weight 3.
  for (size_t i = 0; i < labelCount(); ++i) scores[i] *= weights[pass * labelCount() + i];
}

std::string CCRF::Decode(size_t pass, std::span<const float> scores,
                         std::span<const int> favoured) const {
  const Lattice lattice(*this, pass, scores);
  std::string labels;
  // The favoured labels affect only the totals, which scale all states of a position alike. It is
  // Decide that makes a given break hold.
  for (const size_t state : lattice.BestPath(lattice.RowTotals(favoured))) {
    labels += labelNames_[state];
  }
  return labels;
}

namespace {

using Keys = std::vector<std::string>;

// The tags of a neighbour, exact and by their class, which is the high four bits.
void AddTagKeys(Keys& keys, char letter, const CWord* word) {
  if (!word) return keys.push_back(std::string(1, letter));
  // A tag of 0x23 gives the bytes 0x23 and 0x20 in the two keys. If all the low bits are 0, the
  // keys are equal and their weights count twice.
  for (const uint8_t mask : {0xFF, 0xF0}) {
    std::string& key = keys.emplace_back(1, letter);
    for (const Morpheme& morpheme : word->morphemes) key += static_cast<char>(morpheme.tag & mask);
  }
}

// The character at one end of a word, alone and with the tag there.
void AddEdgeKeys(Keys& keys, char letter, const CWord& word, bool atEnd) {
  std::string key(1, letter);
  const auto characters = word.characters();
  if (!characters.empty()) key += word.TextOf(atEnd ? characters.back() : characters.front());
  keys.push_back(key);
  const auto& morphemes = word.morphemes;
  if (!morphemes.empty())
    key += static_cast<char>((atEnd ? morphemes.back() : morphemes.front()).tag);
  keys.push_back(key);
}

Keys WordKeys(const std::vector<CWord*>& words, size_t index) {
  Keys keys;
  size_t neighbour = index - 2;  // before the sentence it wraps, and so lies outside too
  // From two words before to three after, with z for the word itself. For the first word, a and b
  // lie outside and give the bare letter.
  for (const char letter : {'a', 'b', 'z', 'c', 'd', 'e'}) {
    AddTagKeys(keys, letter, neighbour < words.size() ? words[neighbour] : nullptr);
    ++neighbour;
  }
  AddEdgeKeys(keys, 'f', *words[index], true);
  if (index + 1 < words.size()) AddEdgeKeys(keys, 'g', *words[index + 1], false);
  return keys;
}

// The words between this one and the first pass's nearest break, and long break, on each side.
Keys DistanceKeys(std::string_view labels, size_t index) {
  const std::string_view before = labels.substr(0, index), after = labels.substr(index + 1);
  // Without a break before, find_last_of gives npos, and adding 1 wraps it to 0, so the count runs
  // from the start of the sentence. For labels 01002 and index 2, the keys are h0, i2, j1 and k1.
  const auto back = [&](const char* breaks) { return index - (before.find_last_of(breaks) + 1); };
  const auto ahead = [&](const char* breaks) {
    return std::min(after.find_first_of(breaks), after.size());
  };
  return {'h' + std::to_string(back("12")), 'i' + std::to_string(back("2")),
          'j' + std::to_string(ahead("12")), 'k' + std::to_string(ahead("2"))};
}

int FavouredLabel(Break given) {
  // These are places in the model's list of labels, not the digits that Decide reads from their
  // names. -1 favours none.
  return given == Break::Short ? 0 : given == Break::None ? 1 : given == Break::Long ? 2 : -1;
}

Break Decide(Break given, char label, bool last) {
  if (given == Break::Ssml || given == Break::SsmlSilence) return given;
  if (last || (given == Break::Short && label == '2')) return Break::Long;
  // Values above Long are the open ones, which the label settles. A given Short gives way only to
  // a 2, or at the end of the sentence.
  return given <= Break::Long ? given : static_cast<Break>(label - '0');
}

void DecodeBreaks(const CCRF& model, const std::vector<CWord*>& words) {
  const size_t labels = model.labelCount();
  std::array<std::vector<float>, CCRF::kPasses> scores;
  scores.fill(std::vector<float>(words.size() * labels, 1.0f));
  const auto apply = [&](const Keys& keys, size_t pass, size_t word) {
    const auto row = std::span(scores[pass]).subspan(word * labels, labels);
    for (const std::string& key : keys) model.ApplyFeature(key, pass, row);
  };

  std::vector<int> favoured;
  for (size_t i = 0; i < words.size(); ++i) {
    const Keys keys = WordKeys(words, i);
    for (size_t pass = 0; pass < CCRF::kPasses; ++pass) apply(keys, pass, i);
    // Taken while breakAfter still holds what was given; the last loop overwrites it.
    favoured.push_back(FavouredLabel(words[i]->breakAfter));
  }
  const std::string first = model.Decode(0, scores[0], favoured);
  for (size_t i = 0; i < words.size(); ++i) apply(DistanceKeys(first, i), 1, i);
  const std::string second = model.Decode(1, scores[1], {});
  for (size_t i = 0; i < words.size(); ++i) {
    words[i]->breakAfter = Decide(words[i]->breakAfter, second[i], i + 1 == words.size());
  }
}

}  // namespace

// The breaks are written only after the last allocation, so running out of memory leaves them as
// they were.
_eTypeResult CPBCRF::Evaluate(_eTypeLanguage language, CUtterance& utterance) const try {
  if (language == kLanguageZhCn) return kResultOk;
  if (language != kLanguageKoKr) return kResultCrfLanguageNotSupported;
  std::vector<CWord*> words;
  for (CWord& word : utterance.words()) words.push_back(&word);
  // Tested before the version, so an empty sentence succeeds with whatever model is there.
  if (words.empty()) return kResultOk;
  // A model that was never loaded has version 0 and stops here too, before its label count of 0
  // could be used as a divisor.
  if (version() != kVersion) return kResultCrfVersionUnknown;
  DecodeBreaks(*this, words);
  return kResultOk;
} catch (const std::bad_alloc&) {
  return kResultNoMemoryForCrf;
}

}  // namespace zuv
