#include <algorithm>
#include <optional>
#include <vector>

#include "languages/korean/sound.h"

namespace zuv::korean {
namespace {

bool Pauses(const CWord* word) {
  return word->breakAfter == Break::Short || word->breakAfter == Break::Long;
}

// Two words without a pause after them on this side of `word`.
bool RoomOn(const CWord* word, CWord* (CWord::*step)() const) {
  for (int i = 0; i < 2; ++i) {
    word = (word->*step)();
    if (!word || Pauses(word)) return false;
  }
  return true;
}

constexpr size_t kExceptionTree = 1;  // tree 2
constexpr size_t kWindowWords = 3;
constexpr size_t kMorphemeSlots = 10;
constexpr size_t kFeaturesPerWord = 2 * kMorphemeSlots;
constexpr char kLeaveOpen = 'X';

// A word's last morphemes, the last in the last slot, each its text and tag. Slots without a
// morpheme, and words past the sentence, are an empty text and tag 0.
void DescribeWord(const CWord* word, std::span<TreeFeature> features) {
  for (size_t slot = 0; slot < kMorphemeSlots; ++slot) {
    features[2 * slot] = std::string_view();
    features[2 * slot + 1] = 0;
  }
  if (!word) return;
  const size_t shown = std::min(word->morphemes.size(), kMorphemeSlots);
  const size_t skipped = word->morphemes.size() - shown;
  for (size_t i = 0; i < shown; ++i) {
    const Morpheme& morpheme = word->morphemes[skipped + i];
    const size_t slot = kMorphemeSlots - shown + i;
    features[2 * slot] = word->TextOf(morpheme);
    features[2 * slot + 1] = morpheme.tag;
  }
}

std::optional<Break> BreakOfDigit(char digit) {
  switch (digit) {
    case '0':
      return Break::None;
    case '1':
      return Break::Short;
    case '2':
      return Break::Long;
    default:
      return std::nullopt;
  }
}

void DecideIfOpen(CWord* word, char digit) {
  const std::optional<Break> decided = BreakOfDigit(digit);
  if (word && decided && word->breakAfter == Break::Undecided) word->breakAfter = *decided;
}

}  // namespace

_eTypeResult PhraseBreakExceptions(CUtterance& utterance, const CDecisionTree& tree) {
  std::vector<CWord*> words;
  for (CWord& word : utterance.words()) words.push_back(&word);
  std::vector<TreeFeature> features(kWindowWords * kFeaturesPerWord);
  const auto wordAt = [&](size_t index) { return index < words.size() ? words[index] : nullptr; };
  for (size_t i = 0; i < words.size(); ++i) {
    for (size_t k = 0; k < kWindowWords; ++k) {
      DescribeWord(wordAt(i + k), std::span(features).subspan(k * kFeaturesPerWord));
    }
    std::string_view leaf;
    if (const _eTypeResult result = tree.Do(features, leaf)) return result;
    // A leaf is a digit for the word and perhaps one for the next; a stored NUL is no digit.
    if (leaf.empty() || leaf.front() == kLeaveOpen) continue;
    DecideIfOpen(words[i], leaf[0]);
    if (leaf.size() > 1) DecideIfOpen(wordAt(i + 1), leaf[1]);
  }
  return kResultOk;
}

_eTypeResult PhraseBreakByCrf(CUtterance& utterance, const CLanguageData& data) {
  if (const CDecisionTree& exceptions = data.decisionTree(kExceptionTree); exceptions.loaded()) {
    if (const _eTypeResult result = PhraseBreakExceptions(utterance, exceptions)) return result;
  }
  const CPBCRF& model = data.phraseBreakCrf();
  if (!model.loaded()) return kResultNoBreakTree;
  return model.Evaluate(kLanguageKoKr, utterance);
}

void PredictBreaks(CUtterance& utterance, const CLanguageData& data, const TPhrasingModel& model) {
  std::vector<TPhrasingData> morphemes;
  std::vector<CWord*> endsWord;  // the word that a morpheme ends, else null
  for (CWord& word : utterance.words()) {
    for (size_t i = 0; i < word.morphemes.size(); ++i) {
      const Morpheme& morpheme = word.morphemes[i];
      morphemes.push_back({.word = word.TextOf(morpheme),
                           .tag = data.posTagSet().NameOf(morpheme.tag).value_or("")});
      endsWord.push_back(i + 1 == word.morphemes.size() ? &word : nullptr);
    }
  }
  model.predict(morphemes);
  for (size_t i = 0; i < morphemes.size(); ++i) {
    CWord* word = endsWord[i];
    if (!morphemes[i].breakAfter || !word || word->breakAfter != Break::Undecided) continue;
    // The words before and after must be able to form phrases of two.
    if (RoomOn(word, &CWord::prev) && RoomOn(word, &CWord::next)) word->breakAfter = Break::Long;
  }
}

void BuildPhrases(CUtterance& utterance) {
  CIP* intonationPhrase = nullptr;
  CAP* phrase = nullptr;
  for (CWord& word : utterance.words()) {
    if (!phrase) {
      if (CPhoneme* first = word.phonemes().first()) first->id &= ~kVoicedBit;
      if (!intonationPhrase) intonationPhrase = &utterance.AddIntonationPhrase();
      phrase = &utterance.AddAccentualPhrase(*intonationPhrase);
    }
    utterance.AppendToPhrase(*phrase, word);
    if (!Pauses(&word)) continue;
    phrase = nullptr;
    const PhonemeId pause = word.breakAfter == Break::Short ? 1 : 2;
    utterance.InsertPauseAfter(word, pause);
  }
}

}  // namespace zuv::korean
