/*
 * Divides German words into syllables and adapts their phonemes to the sounds around them.
 * ClosesSyllable decides whether a syllable ends after a given phoneme, and the Apply functions
 * rewrite or delete phonemes in place. Plosives are handled through kPlaces, which ties together
 * the voiced, plain and aspirated forms of one place. ApplyAspiration and ApplySylCons start from
 * the first phoneme of a syllable, so they need Syllabify to have run.
 */
#include "languages/german/phonology.h"

#include <algorithm>

#include "frontend/pipeline/syllable_builder.h"
#include "languages/german/symbols.h"

namespace zuv::german {
namespace {

// The plosives of one place, and the affricates that start there.
struct Place {
  PhonemeId voiced, plain, aspirated;
  // First above last makes an empty range, for a place without affricates such as that of kG.
  PhonemeId firstAffricate = 1, lastAffricate = 0;
};
constexpr Place kPlaces[] = {
    {kB, kP, kAspiratedP, kPf, kPf}, {kD, kT, kAspiratedT, kTs, kDzh}, {kG, kK, kAspiratedK}};

bool IsAnyOf(PhonemeId id, std::initializer_list<PhonemeId> ids) {
  return std::ranges::find(ids, id) != ids.end();
}

// Null for anything but a plosive.
const Place* PlaceOf(PhonemeId id) {
  const auto found = std::ranges::find_if(kPlaces, [id](const Place& place) {
    return IsAnyOf(id, {place.voiced, place.plain, place.aspirated});
  });
  return found == std::end(kPlaces) ? nullptr : found;
}

bool isStressedVowel(PhonemeId id) { return id >= kFirstStressedVowel && id <= kLastStressedVowel; }
bool isRContAspiration(PhonemeId id) { return IsAnyOf(id, {kN, kR, kL}); }
bool isSilence(PhonemeId id) { return IsAnyOf(id, {kShortPauseId, kLongPauseId, kEdgePauseId}); }

// What may stand to the left and to the right of a syllabic consonant.
bool isLContSylConsM(PhonemeId id) {
  return IsAnyOf(id, {kF, kV, kIch, kS, kZ, kSh, kZh, kAch, kPf, kTs, kTsh, kDzh});
}
bool isLContSylConsLN(PhonemeId id) {
  // For l and n, nasals and plosives serve too: b, schwa, n becomes b and a syllabic n, but b,
  // schwa, m keeps its schwa.
  return isLContSylConsM(id) || IsAnyOf(id, {kM, kN, kNg, kB, kD, kG, kK, kP, kT});
}
bool isRContSylCons(const CPhoneme* phoneme) {
  return !phoneme || IsAnyOf(phoneme->id, {kS, kN, kT, kAspiratedT, kTs, kTsh});
}

// 0 where the sonorant keeps its schwa.
PhonemeId SyllabicForm(PhonemeId onset, PhonemeId sonorant) {
  if (sonorant == kM) return isLContSylConsM(onset) ? kSyllabicM : 0;
  if (!isLContSylConsLN(onset)) return 0;
  return sonorant == kN ? kSyllabicN : sonorant == kL ? kSyllabicL : 0;
}

bool IsObstruent(PhonemeId id) { return kClasses.bFricative(id) || kClasses.bPlosive(id); }

bool ClosesAfterVowel(const SyllableContext& at) {
  // One consonant between vowels goes to the next syllable: a, t, schwa closes after the a.
  if (kClasses.bVowel(at.next1) || kClasses.bVowel(at.next2)) return true;
  // Here the first consonant stays as a coda: in a, n, t, schwa the syllable ends after the n, by
  // ClosesAfterCoda.
  if (IsObstruent(at.next2) || kClasses.bNasal(at.next2)) return false;
  if (kClasses.bFricative(at.next1)) return kClasses.bVowel(at.next3);
  if (kClasses.bPlosive(at.next1)) return true;
  return !kClasses.bGlide(at.next1) && kClasses.bGlide(at.next2);
}

bool ClosesAfterCoda(const SyllableContext& at) {
  // In l, f, t the f stays with the l, as an obstruent follows it.
  if (kClasses.bFricative(at.next1)) return !IsObstruent(at.next2);
  return !(kClasses.bGlide(at.current) && kClasses.bNasal(at.next1) && kClasses.bPlosive(at.next2));
}

bool ClosesSyllable(const SyllableContext& at) {
  // With no nucleus ahead, the remaining consonants belong to this syllable; without one of its
  // own, it is still collecting its onset.
  if (at.nucleiLeft == 0 || !at.syllableHasNucleus) return false;
  return at.isNucleus ? ClosesAfterVowel(at) : ClosesAfterCoda(at);
}

}  // namespace

_eTypeResult Syllabify(CUtterance& utterance) {
  return SyllabifyWords(utterance, kClasses, {.closesAfter = ClosesSyllable});
}

void ApplyAspiration(CUtterance& utterance) {
  for (CSyllable& syllable : utterance.syllables()) {
    CPhoneme* onset = syllable.phonemes().first();
    if (!onset || !onset->next()) continue;
    const PhonemeId next = onset->next()->id;
    // Voiced plosives stay; the others are set afresh, so a t becomes aspirated before a stressed
    // vowel and plain before a schwa, whichever it was.
    if (const Place* place = PlaceOf(onset->id); place && onset->id != place->voiced) {
      onset->id =
          isRContAspiration(next) || isStressedVowel(next) ? place->aspirated : place->plain;
    } else if (onset->id == kGlottalStop && !kClasses.bVowel(next)) {
      utterance.DeletePhoneme(*onset);
    }
  }
}

void ApplySylCons(CUtterance& utterance) {
  for (CSyllable& syllable : utterance.syllables()) {
    const CPhoneme* onset = syllable.phonemes().first();
    CPhoneme* schwa = onset ? onset->next() : nullptr;
    if (!schwa || schwa->id != kSchwa || !schwa->next()) continue;
    CPhoneme& sonorant = *schwa->next();
    const CPhoneme* after = sonorant.next();
    if (sonorant.id == kN && after && IsAnyOf(after->id, {kSchwa, kVocalicR})) {
      utterance.DeletePhoneme(*schwa);  // "eigene" is "eigne"
    } else if (const PhonemeId id = SyllabicForm(onset->id, sonorant.id);
               id && isRContSylCons(after)) {
      // The schwa's place is reused, so the syllable keeps a nucleus once the sonorant is gone.
      schwa->id = id;
      utterance.DeletePhoneme(sonorant);
    }
  }
}

void ApplyTerminalDevoicing(CUtterance& utterance) {
  for (CWord& word : utterance.words()) {
    const CSyllable* syllable = word.syllables().last();
    CPhoneme* last = syllable ? syllable->phonemes().last() : nullptr;
    // Applies before a pause or at the end: the g of "Tag" becomes an aspirated k, but stays when
    // another word follows directly.
    if (!last || (last->next() && !isSilence(last->next()->id))) continue;
    if (const Place* place = PlaceOf(last->id)) last->id = place->aspirated;
  }
}

void ApplyGemination(CUtterance& utterance) {
  for (CPhoneme& phoneme : utterance.phonemes()) {
    const Place* place = PlaceOf(phoneme.id);
    if (!place || phoneme.id == place->aspirated || !phoneme.next()) continue;
    const PhonemeId next = phoneme.next()->id;
    // The first of the two goes: d before t, or t before ts. An aspirated one was passed over
    // above and stays.
    if (PlaceOf(next) == place || (next >= place->firstAffricate && next <= place->lastAffricate)) {
      utterance.DeletePhoneme(phoneme);
    }
  }
}

}  // namespace zuv::german
