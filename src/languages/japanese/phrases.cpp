/*
 * Works out where a sentence pauses and groups its words accordingly. ReadEdgeWeights fills the
 * transition and outside weights of the model, and PredictBreaks needs them before it can score a
 * sentence. PredictBreaks multiplies tree answers into a weight per word and label, runs a forward
 * pass for scaling, then finds the best chain and traces it back into breakAfter. BuildPhrases
 * reads only breakAfter, so it belongs after the prediction; a word still undecided by then gets
 * no break.
 */
#include "languages/japanese/phrases.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace zuv::japanese {
namespace {

constexpr size_t kLabels = 3;
constexpr size_t kStates = kLabels + 1;  // the last stands for the sentence's start and end
constexpr size_t kTemplates = 10;
// Slot 0 holds the template number, slots 1 to 3 the readings, slots 4 to 9 the tags.
constexpr size_t kFeatures = 10;
constexpr size_t kWeightBytes = 12;
// A previous score below this is raised to it, so that a score of zero does not wipe out the
// weights it is multiplied with.
constexpr float kLeastScore = 1e-37f;
constexpr PhonemeId kLongPauseId = 2;

// Each weight is four bytes, the highest first: 3F 80 00 00 gives 1.0.
std::optional<BreakWeights> ReadWeights(std::string_view leaf) {
  if (leaf.size() != kWeightBytes) return std::nullopt;
  BreakWeights weights{};
  for (size_t i = 0; i < kLabels; ++i) {
    uint32_t bits = 0;
    for (size_t b = 0; b < 4; ++b) bits = bits << 8 | static_cast<uint8_t>(leaf[4 * i + b]);
    weights[i] = std::bit_cast<float>(bits);
  }
  return weights;
}

// The features of word t: its neighbours' readings and the tags around it.
std::array<TreeFeature, kFeatures> FeaturesOf(std::span<const CWord* const> words, size_t t) {
  const auto word = [&](ptrdiff_t offset) -> const CWord* {
    const auto i = static_cast<ptrdiff_t>(t) + offset;
    return i >= 0 && static_cast<size_t>(i) < words.size() ? words[static_cast<size_t>(i)]
                                                           : nullptr;
  };
  // Slot 0 stays unset here, because PredictBreaks asks about the same word once per template and
  // changes just that slot. Neighbours beyond the sentence give an empty reading and tag 0.
  std::array<TreeFeature, kFeatures> features;
  for (ptrdiff_t offset = -1; offset <= 1; ++offset) {
    const CWord* w = word(offset);
    features[static_cast<size_t>(2 + offset)] =
        TreeFeature(w ? std::string_view(w->pronunciation) : "");
  }
  for (ptrdiff_t offset = -2; offset <= 3; ++offset) {
    const CWord* w = word(offset);
    // Offsets -2 to 3 land in slots 4 to 9, right after the readings.
    features[static_cast<size_t>(6 + offset)] = TreeFeature(w ? w->posTag : 0);
  }
  return features;
}

}  // namespace

_eTypeResult ReadEdgeWeights(const CDecisionTree& tree, KanaModel& model) {
  constexpr std::string_view kKeys[] = {"@@@edge=0", "@@@edge=1", "@@@edge=2", "@@@edge=O"};
  // The first three keys fill the transition rows of labels 0 to 2, the last one the outside
  // weights. A failure midway leaves the rows read so far in the model.
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    const std::array<TreeFeature, 2> features{TreeFeature(0), TreeFeature(kKeys[i])};
    std::string_view leaf;
    if (tree.Do(features, leaf) != kResultOk) return kResultBadKanaDictionary;
    const std::optional<BreakWeights> weights = ReadWeights(leaf);
    if (!weights) return kResultBadKanaDictionary;
    (i < kLabels ? model.transitions[i] : model.outside) = *weights;
  }
  return kResultOk;
}

_eTypeResult PredictBreaks(CUtterance& utterance, const CDecisionTree& tree,
                           const KanaModel& model) {
  std::vector<CWord*> words;
  for (CWord& word : utterance.words()) words.push_back(&word);
  const size_t T = words.size();
  if (T == 0) return kResultOk;
  if (!tree.loaded()) return kResultNoBreakTree;
  const std::vector<const CWord*> view(words.begin(), words.end());

  using Row = std::array<float, kStates>;
  // Weights start at 1, the neutral factor, so a word for which no template answers favours no
  // label. The extra row T is the sentence's end.
  std::vector<Row> node(T + 1, Row{1, 1, 1, 1}), alpha(T + 1, Row{}), delta(T + 1, Row{});
  std::vector<std::array<size_t, kStates>> back(T + 1);
  std::vector<float> scale(T + 1);
  for (size_t t = 0; t < T; ++t) {
    std::array<TreeFeature, kFeatures> features = FeaturesOf(view, t);
    for (size_t k = 0; k < kTemplates; ++k) {
      features[0] = TreeFeature(k);
      std::string_view leaf;
      if (tree.Do(features, leaf) != kResultOk) continue;
      // An answer of another length is skipped like a failed one.
      if (const auto weights = ReadWeights(leaf)) {
        for (size_t l = 0; l < kLabels; ++l) node[t][l] *= (*weights)[l];
      }
    }
    const auto code = static_cast<uint8_t>(words[t]->breakAfter);
    // A break code that is already a label gives that label a head start of 1, to which the
    // forward pass adds.
    if (code < kLabels) alpha[t][code] = 1;
  }
  const auto& trans = model.transitions;
  const std::array<float, kStates> outside{model.outside[0], model.outside[1], model.outside[2], 1};
  // Forward pass. Labels inside the sentence sum the previous row through the transitions; the
  // outside state and the end row take a plain sum. Only the totals are used later.
  for (size_t t = 0; t <= T; ++t) {
    for (size_t k = 0; k < kStates; ++k) {
      if (t == 0) {
        alpha[0][k] += k < kLabels ? node[0][k] : 1.0f;
      } else if (t < T && k < kLabels) {
        float sum = alpha[t - 1][kLabels];
        for (size_t j = 0; j < kLabels; ++j) sum += alpha[t - 1][j] * trans[j][k];
        alpha[t][k] += node[t][k] * sum;
      } else {
        float sum = 0;
        for (size_t j = 0; j < kStates; ++j) sum += alpha[t - 1][j];
        alpha[t][k] += sum;
      }
    }
    float total = 0;
    for (const float value : alpha[t]) total += value;
    scale[t] = total;
    // Each row is brought to a sum of 1, which keeps long sentences in float range. The outside
    // state of the next row then receives about 1, so with finite, non-negative weights the next
    // total cannot be zero.
    for (float& value : alpha[t]) value /= total;
  }
  // Best-chain pass: back[t][k] remembers which state at t - 1 scored highest for state k at t.
  // Dividing by scale[t] treats a whole row alike and leaves its order as it is.
  for (size_t t = 0; t <= T; ++t) {
    for (size_t k = 0; k < kStates; ++k) {
      const float n = t < T && k < kLabels ? node[t][k] : 1.0f;
      if (t == 0) {
        back[0][k] = kLabels;
        delta[0][k] = n / scale[0];
        continue;
      }
      size_t chosen = 0;
      float best = 0;
      for (size_t j = 0; j < kStates; ++j) {
        const float tr = t < T && j < kLabels && k < kLabels ? trans[j][k] : 1.0f;
        const float candidate = outside[j] * n * tr * std::max(delta[t - 1][j], kLeastScore);
        // The first candidate is taken whatever its value, so a state is chosen in any case; on a
        // tie the lower state stays.
        if (j == 0 || candidate > best) {
          chosen = j;
          best = candidate;
        }
      }
      back[t][k] = chosen;
      delta[t][k] = best / scale[t];
    }
  }
  std::vector<size_t> path(T);
  // Row t names the state of word t - 1, so the walk starts from the outside state in row T. With
  // two words, row 2 gives path[1], and row 1 at that state gives path[0].
  for (size_t t = T, state = kLabels; t >= 1; --t) {
    state = back[t][state];
    path[t - 1] = state;
  }
  for (size_t t = 0; t < T; ++t) {
    if (words[t]->breakAfter != Break::Undecided) continue;
    // The outside state can also turn up on the path, and counts as no break.
    words[t]->breakAfter = path[t] == 1 ? Break::Short : path[t] == 2 ? Break::Long : Break::None;
  }
  return kResultOk;
}

// Phrases are opened only when a word needs one, so a break after the last word leaves no empty
// phrase, and an utterance without words gets none.
void BuildPhrases(CUtterance& utterance) {
  CIP* intonationPhrase = nullptr;
  CAP* phrase = nullptr;
  for (CWord& word : utterance.words()) {
    if (!intonationPhrase) intonationPhrase = &utterance.AddIntonationPhrase();
    if (!phrase) phrase = &utterance.AddAccentualPhrase(*intonationPhrase);
    utterance.AppendToPhrase(*phrase, word);
    switch (word.breakAfter) {
      case Break::None:
      case Break::Ssml:
      case Break::SsmlSilence:
        break;
      case Break::Short:
      case Break::Long:
        // A word without phonemes keeps its short break as it is, though the phrase still ends
        // there.
        if (!word.phonemes().empty()) word.breakAfter = Break::Long;
        utterance.InsertPauseAfter(word, kLongPauseId);  // none at the end of the sentence
        phrase = nullptr;
        break;
      default:
        word.breakAfter = Break::None;
    }
  }
}

}  // namespace zuv::japanese
