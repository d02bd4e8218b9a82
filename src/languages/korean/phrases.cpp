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

}  // namespace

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
