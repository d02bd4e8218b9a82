#include "frontend/pipeline/syllable_builder.h"

#include <algorithm>

namespace zuv {
namespace {

PhonemeId IdOf(const CPhoneme* phoneme) { return phoneme ? phoneme->id : 0; }

const CPhoneme* After(const CPhoneme* phoneme) { return phoneme ? phoneme->nextInWord() : nullptr; }

}  // namespace

void MarkVowels(CWord& word, const PhonemeClasses& classes) {
  for (CPhoneme& phoneme : word.phonemes()) {
    if (!classes.bVowel(phoneme.id)) continue;
    phoneme.longVowel = classes.bLongVowel(phoneme.id);
    phoneme.stress = classes.GetVowel_Stress(phoneme.id);
  }
}

void BuildSyllables(CUtterance& utterance, CWord& word, const PhonemeClasses& classes,
                    const SyllablePolicy& policy) {
  const auto isNucleus = [&](const CPhoneme& phoneme) {
    return policy.isNucleus ? policy.isNucleus(phoneme.id) : classes.bVowel(phoneme.id);
  };
  const auto nuclei = static_cast<uint32_t>(
      std::count_if(word.phonemes().begin(), word.phonemes().end(), isNucleus));

  uint32_t nucleiLeft = nuclei;
  CSyllable* open = nullptr;
  for (CPhoneme& phoneme : word.phonemes()) {
    if (phoneme.id == 0 && policy.stopsAtZeroId) return;
    if (!open) open = &utterance.AddSyllable(word);
    utterance.AppendToSyllable(*open, phoneme);
    if (isNucleus(phoneme)) {
      open->nucleus = &phoneme;
      open->stress = phoneme.stress;
      --nucleiLeft;
    }

    const CPhoneme* next = phoneme.nextInWord();
    const SyllableContext at{.phoneme = phoneme,
                             .previous = IdOf(phoneme.prevInWord()),
                             .current = phoneme.id,
                             .next1 = IdOf(next),
                             .next2 = IdOf(After(next)),
                             .next3 = IdOf(After(After(next))),
                             .isNucleus = open->nucleus == &phoneme,
                             .syllableHasNucleus = open->nucleus != nullptr,
                             .wordHasNucleus = nucleiLeft != nuclei,
                             .nucleiLeft = nucleiLeft};
    if (next && policy.closesAfter(at)) open = nullptr;
  }
}

_eTypeResult SyllabifyWords(CUtterance& utterance, const PhonemeClasses& classes,
                            const SyllablePolicy& policy) {
  for (CWord& word : utterance.words()) {
    MarkVowels(word, classes);
    BuildSyllables(utterance, word, classes, policy);
  }
  return kResultOk;
}

bool ClosesAtMark(const SyllableContext& at) { return at.phoneme.boundaryAfter; }

bool ClosesBeforeOnset(const SyllableContext& at, const PhonemeClasses& classes) {
  if (!at.wordHasNucleus) return false;
  const auto codaOnly = [&](PhonemeId id) { return classes.bNG(id) || classes.bNF(id); };
  const bool canEndHere = classes.bVowel(at.current) || codaOnly(at.current);
  const bool vowelFollows = classes.bVowel(at.next2);
  const bool glideAndVowelFollow = classes.bSemiVowel(at.next2) && classes.bVowel(at.next3);

  if (classes.bVowel(at.next1) && canEndHere) return true;
  if (classes.bSemiVowel(at.next1) && (glideAndVowelFollow || (vowelFollows && canEndHere))) {
    return true;
  }
  if (!classes.bConsonant(at.next1)) return false;
  if (codaOnly(at.next1)) return codaOnly(at.current) && vowelFollows;
  return vowelFollows || glideAndVowelFollow;
}

_eTypeResult SyllabifyByMarksOrOnsets(CUtterance& utterance, const PhonemeClasses& classes) {
  const SyllablePolicy byMarks{.closesAfter = ClosesAtMark, .stopsAtZeroId = false};
  const SyllablePolicy byOnsets{
      .closesAfter = [&](const SyllableContext& at) { return ClosesBeforeOnset(at, classes); }};
  for (CWord& word : utterance.words()) {
    MarkVowels(word, classes);
    BuildSyllables(utterance, word, classes,
                   word.syllableHint == SyllableHint::Marked ? byMarks : byOnsets);
  }
  return kResultOk;
}

}  // namespace zuv
