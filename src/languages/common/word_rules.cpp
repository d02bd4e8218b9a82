#include "languages/common/word_rules.h"

#include "frontend/pipeline/bases/stress.h"

namespace zuv {

void UnstressWords(CUtterance& utterance, WordList words) {
  for (CWord& word : utterance.words()) {
    if (bArrayMemberCaseInsensitive(word.text(), words)) RemoveStress(word);
  }
}

void AbsorbMarkers(CUtterance& utterance, const EndingMarker& marker) {
  for (CWord& stem : utterance.words()) {
    while (stem.next() && stem.next()->text() == marker.text) {
      utterance.DeleteWord(*stem.next());
      CPhoneme& sound = utterance.AddPhone(stem, marker.sound);
      if (CSyllable* last = stem.syllables().last()) utterance.AppendToSyllable(*last, sound);
      if (!marker.spelling.empty()) stem.SetText(stem.text() + std::string(marker.spelling));
      if (!marker.repeats) break;
    }
  }
}

}  // namespace zuv
