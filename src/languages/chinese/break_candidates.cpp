/*
 * Turns the scores of a tree ensemble into phrase breaks in two passes over the sentence's words.
 * PredictBreakCandidates gathers the words, ScoreStretches writes a break after those still
 * undecided, and WeighCandidates reads these breaks, changes them and feeds the PhraseBuilder word
 * by word, so the passes cannot be swapped. Between them Break::SsmlSilence stands for a candidate
 * that is still to be weighed. What a won break becomes, and which rules weigh it, comes from the
 * policy; both policies run the same code.
 */
#include "languages/chinese/break_candidates.h"

#include <algorithm>
#include <vector>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/phrase_builder.h"
#include "languages/chinese/published_state.h"
#include "languages/chinese/tags.h"

namespace zuv {
namespace {

constexpr size_t kBreakTree = 1;  // "SPB", 0xd0000002
constexpr uint32_t kTrees = 42;
constexpr size_t kTreeNumberSlot = 1;
// A stretch of exactly 12 syllables is still left unscored; it takes 13.
constexpr uint32_t kShortestScoredStretch = 12;

// The slots of the break trees' features.
enum Slot : size_t {
  // The windows of texts, tags and syllables are five slots wide with the current word in the
  // middle, so its text is in slot 4 and its tag in slot 9.
  kTexts = 2,  // the words from two before to two after
  kTags = 7,
  kSyllables = 20,
  kWords = 25,
  kPosition = 26,
  kWordsLeft = 27,
  kStretchSyllables = 28,
  kSyllablesSoFar = 29,
  kSyllablesLeft = 30,
  kHypothesis = 31,
  kSlots = 40,
};

// Syllable counts of a candidate's phrase and of what follows, that make it a pause.
constexpr uint32_t kLongEnough = 5;
constexpr uint32_t kLongPhrase = 9;
constexpr uint32_t kLongSpan = 13;

constexpr std::string_view kCantoneseBehind[] = {"上", "的", "為", "是", "給"};
constexpr std::string_view kTaiwanBehind[] = {"上", "的", "為", "是", "給", "時", "間", "內"};
constexpr std::string_view kTaiwanBefore[] = {"而", "並", "來"};

// A candidate, Break::SsmlSilence, is no pause here: stretches run on across it.
bool Pauses(const CWord& word) {
  return word.breakAfter == Break::Short || word.breakAfter == Break::Long;
}

uint32_t SyllablesOf(const CWord* word) {
  return word ? static_cast<uint32_t>(word->syllables().size()) : 0;
}

bool IsOneOf(std::string_view text, std::span<const std::string_view> texts) {
  for (const std::string_view one : texts) {
    if (text == one) return true;
  }
  return false;
}

_eTypeResult Score(const CDecisionTree& tree, std::vector<TreeFeature>& features, float& none,
                   float& boundary) {
  // The same record is scored twice and differs only in the hypothesis: 0 for no break, 1 for a
  // break. If the first round fails, `boundary` is not set.
  features[kHypothesis] = 0;
  _eTypeResult result = tree.Score(features, kTreeNumberSlot, kTrees, kResultBadBreakLeaf, none);
  if (result != kResultOk) return result;
  features[kHypothesis] = 1;
  return tree.Score(features, kTreeNumberSlot, kTrees, kResultBadBreakLeaf, boundary);
}

// The record as the ensemble last saw it, moved on to a next word that is not there: the counts
// of what is still to come, and a window of texts, tags and syllables shifted one word left.
void MoveToNextWord(std::vector<TreeFeature>& features, uint32_t wordsLeft,
                    uint32_t syllablesLeft) {
  features[kWordsLeft] = std::min(wordsLeft, 15u);
  features[kSyllablesLeft] = std::min(syllablesLeft, 25u);
  constexpr size_t kWindow = 5;  // two words on either side of the current one
  for (const size_t first : {kTexts, kTags, kSyllables}) {
    // Moves four of the five slots and leaves the last to be filled below: texts a b c d e become
    // b c d e END.
    std::shift_left(features.begin() + first, features.begin() + first + kWindow, 1);
  }
  features[kTexts + kWindow - 1] = "END";
  features[kTags + kWindow - 1] = 0;
  features[kSyllables + kWindow - 1] = 0;
}

_eTypeResult ScoreStretches(const std::vector<CWord*>& words, const CDecisionTree& tree,
                            const BreakCandidatePolicy& policy) {
  std::vector<TreeFeature> features(kSlots);
  const auto show = [&](_eTypeResult result) {
    if (policy.shows) policy.shows(features);
    return result;
  };
  size_t start = 0;
  uint32_t total = 0, syllables = 0, soFar = 0, position = 0;
  bool scored = false;  // the member and hypothesis slots keep what the last scoring left there
  for (size_t index = 0; index < words.size(); ++index) {
    // Breaks chosen in this loop count as well: where the policy makes a won break a pause, the
    // next word opens a new stretch and is counted afresh. Where it makes a candidate, the stretch
    // goes on.
    const bool starts = index == 0 || Pauses(*words[index - 1]);
    if (starts) {
      start = index;
      total = syllables = soFar = 0;
      for (size_t at = index; at < words.size(); ++at) {
        ++total;
        syllables += SyllablesOf(words[at]);
        if (Pauses(*words[at])) break;
      }
    }
    position = static_cast<uint32_t>(index - start) + 1;
    const uint32_t before = soFar;
    soFar += SyllablesOf(words[index]);
    // Only a pause on this word or the next can cut the window, as it reaches just two words to
    // the right.
    size_t end = words.size();  // beyond a pause on the right the stretch has ended
    if (Pauses(*words[index])) {
      end = index + 1;
    } else if (index + 1 < words.size() && Pauses(*words[index + 1])) {
      end = index + 2;
    }
    std::fill(features.begin(), features.end(), TreeFeature());
    features[0] = "SPB";
    // Score leaves the hypothesis at 1; it is put back after the wipe together with the last
    // member's number, 41, so that a record shown from an unscored stretch holds them too.
    if (scored) {
      features[kTreeNumberSlot] = kTrees - 1;
      features[kHypothesis] = 1;
    }
    for (int offset = -2; offset <= 2; ++offset) {
      const auto at = static_cast<std::ptrdiff_t>(index) + offset;
      const bool inside = at >= std::ptrdiff_t(start) && at < std::ptrdiff_t(end);
      const CWord* word = inside ? words[at] : nullptr;
      features[kTexts + 2 + offset] =
          word ? TreeFeature(word->text()) : TreeFeature(offset < 0 ? "BEG" : "END");
      features[kTags + 2 + offset] = word ? word->posTag : 0;
      features[kSyllables + 2 + offset] = SyllablesOf(word);
    }
    features[kWords] = std::min(total, 20u);
    features[kPosition] = std::min(position, 15u);
    features[kStretchSyllables] = std::min(syllables, 50u);
    features[kSyllablesSoFar] = std::min(soFar, 25u);
    // The Cantonese counts of what is still to come lag one word behind.
    const uint32_t stale = policy.staleCounts && position > 1 ? 1 : 0;
    const uint32_t previousSyllables = position > 1 ? SyllablesOf(words[index - 1]) : 0;
    // The word itself is counted in both. In a stretch of 2, 3 and 1 syllables the second word
    // gets 2 words and 4 syllables; stale counts give it 3 and 6, those of the word before.
    features[kWordsLeft] = std::min(total - position + 1 + stale, 15u);
    features[kSyllablesLeft] = std::min(syllables - before + (stale ? previousSyllables : 0), 25u);
    // Comes after the record is filled, because the last word's record is shown even when it is
    // not scored.
    if (syllables <= kShortestScoredStretch) continue;
    float none = 0.0f, boundary = 0.0f;
    if (const _eTypeResult result = Score(tree, features, none, boundary)) return show(result);
    scored = true;
    CWord& word = *words[index];
    // Breaks set beforehand are kept, and a tie means no break.
    if (word.breakAfter == Break::Undecided) {
      word.breakAfter = boundary > none ? policy.won : Break::None;
    }
  }
  if (!words.empty()) MoveToNextWord(features, total - position, syllables - soFar);
  return show(kResultOk);
}

// The syllables from the word after `index` through the first that ends like `stops`.
template <typename Stops>
uint32_t SyllablesUpTo(const std::vector<CWord*>& words, size_t index, Stops stops) {
  uint32_t count = 0;
  for (size_t at = index + 1; at < words.size(); ++at) {
    count += SyllablesOf(words[at]);
    if (stops(*words[at])) break;
  }
  return count;
}

// Confirms, moves or drops each candidate, then builds the phrases and their pauses.
void WeighCandidates(CUtterance& utterance, const std::vector<CWord*>& words,
                     const BreakCandidatePolicy& policy) {
  PhraseBuilder phrases(utterance, kPhraseAtEveryBreak);
  uint32_t phrase = 0;  // the syllables of the open accentual phrase
  for (size_t index = 0; index < words.size(); ++index) {
    CWord& word = *words[index];
    phrases.Add(word);
    phrase += SyllablesOf(&word);
    CWord* next = index + 1 < words.size() ? words[index + 1] : nullptr;
    if (word.breakAfter == Break::SsmlSilence) {
      // Dropped first: the candidate is lost unless a test below makes it a pause.
      word.breakAfter = Break::None;
      if (!next) {
        if (policy.endKeepsLongPhrase && phrase >= kLongPhrase) word.breakAfter = Break::Short;
      } else {
        const uint32_t toNext = SyllablesUpTo(words, index, [](const CWord& w) {
          return Pauses(w) || w.breakAfter == Break::SsmlSilence;
        });
        // Passes over candidates, so it is never below toNext. With 9 syllables behind, 3 to the
        // next candidate and 6 to the next pause, the span of 12 is too short, but the long phrase
        // still carries the break.
        const uint32_t toPause = SyllablesUpTo(words, index, Pauses);
        const bool longEnough =
            (phrase + toNext >= kLongSpan && phrase >= kLongEnough && toNext >= kLongEnough) ||
            (phrase >= kLongPhrase && (policy.longPhraseAlone || toPause >= kLongEnough));
        if (longEnough) {
          if (IsOneOf(next->text(), policy.takeBreakBehind)) {
            // toNext includes the word that the break moves behind. If it is too small, the break
            // is lost rather than left before that word.
            if (toNext >= kLongEnough) next->breakAfter = Break::Short;
          } else if (policy.numeralTag == 0 || word.posTag != policy.numeralTag) {
            word.breakAfter = Break::Short;
          }
        }
      }
    }
    if (next && next->breakAfter == Break::SsmlSilence &&
        IsOneOf(next->text(), policy.pullBreakBefore)) {
      // Cleared before the loop gets to that word, so it is not weighed there; with fewer than
      // five syllables so far it is simply dropped.
      next->breakAfter = Break::None;
      if (phrase >= kLongEnough) word.breakAfter = Break::Short;
    }
    phrases.ApplyBreak(word);
    if (word.breakAfter != Break::None) phrase = 0;
  }
}

}  // namespace

// The trees leave no candidates under this policy, so the weighing rules touch only those that
// were there before.
const BreakCandidatePolicy kCantoneseBreaks{.won = Break::Short,
                                            .staleCounts = true,
                                            .longPhraseAlone = true,
                                            .endKeepsLongPhrase = true,
                                            .takeBreakBehind = kCantoneseBehind,
                                            .numeralTag = 0,
                                            .pullBreakBefore = {}};
const BreakCandidatePolicy kTaiwanBreaks{.won = Break::SsmlSilence,
                                         .staleCounts = false,
                                         .longPhraseAlone = false,
                                         .endKeepsLongPhrase = false,
                                         .takeBreakBehind = kTaiwanBehind,
                                         .numeralTag = CTWChineseTags::PoSTag_Num,
                                         .pullBreakBefore = kTaiwanBefore,
                                         .shows = PublishTaiwanBreakFeatures};

_eTypeResult PredictBreakCandidates(CUtterance& utterance, const CLanguageData& data,
                                    const BreakCandidatePolicy& policy) {
  const CDecisionTree& tree = data.decisionTree(kBreakTree);
  if (!tree.loaded()) return kResultNoBreakTree;
  std::vector<CWord*> words;
  for (CWord& word : utterance.words()) words.push_back(&word);
  if (const _eTypeResult result = ScoreStretches(words, tree, policy)) return result;
  WeighCandidates(utterance, words, policy);
  return kResultOk;
}

}  // namespace zuv
