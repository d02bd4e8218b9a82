/*
 * Turns the stress marks inside vowel ids into stress on phonemes and syllables, and from there
 * into labels. Syllables must be built first, because stress reaches a syllable only through a
 * phoneme that already belongs to one. PreGenerateLabel then picks up stress that was set on a
 * phoneme alone.
 */
#include "frontend/pipeline/bases/stress_language.h"

#include <algorithm>

#include "frontend/output/stress_labels.h"
#include "frontend/pipeline/bases/stress.h"

namespace zuv {

_eTypeResult CLanguageDependent_1::PostG2P() {
  ApplyPostlexicalRules();
  return kResultOk;
}

_eTypeResult CLanguageDependent_1::Syllabify() {
  const SyllablePolicy policy{
      .closesAfter = [this](const SyllableContext& at) { return bSylBoundary(at); },
      .isNucleus = [this](PhonemeId id) { return bSyllableNucleus(id); },
      .stopsAtZeroId = false};
  for (CWord& word : utterance().words()) BuildSyllables(utterance(), word, classes(), policy);
  return kResultOk;
}

bool CLanguageDependent_1::bSylBoundary(const SyllableContext& at) const {
  if (at.nucleiLeft == 0 || !at.syllableHasNucleus) return false;
  // After the first a of "aksta" come k and s, so the syllable goes on and k closes it; in "kata"
  // next2 is a nucleus and the first a closes it.
  return !at.isNucleus || bSyllableNucleus(at.next1) || bSyllableNucleus(at.next2) ||
         bYod(at.next2);
}

_eTypeResult CLanguageDependent_1::PostSyllabify() {
  // Goes first so that an AssignStress override sees vowel ids without stress marks.
  TranslateStress();
  AssignStress();
  return kResultOk;
}

void CLanguageDependent_1::TranslateStress() {
  for (CPhoneme& phoneme : utterance().phonemes()) {
    const PhonemeId id = phoneme.id;
    if (!classes().bVowel(id) && !classes().bSyllabicSonorant(id)) continue;
    if (classes().bVowelStress2(id)) {
      phoneme.id = id & ~classes().secondaryStress;
      SetStress(phoneme, kSecondaryStress);
    } else if (classes().bVowelStress1(id)) {
      phoneme.id = id & ~classes().primaryStress;
      SetStress(phoneme, kPrimaryStress);
    }
  }
}

_eTypeResult CLanguageDependent_1::PreGenerateLabel() {
  for (CSyllable& syllable : utterance().syllables()) {
    for (const CPhoneme& phoneme : syllable.phonemes()) {
      // Starts from the syllable's own stress, so it can raise it but not lower it.
      syllable.stress = std::max(syllable.stress, phoneme.stress);
    }
  }
  return kResultOk;
}

_eTypeResult CLanguageDependent_1::GenerateLabel() {
  labels().Initialize();  // a queue that is in use is added to
  return WriteStressLabels(outputSource(), labels());
}

}  // namespace zuv
