#include "languages/romance/spanish_rules.h"

#include <algorithm>
#include <functional>

#include "frontend/pipeline/bases/word_lists.h"
#include "frontend/pipeline/syllable_builder.h"
#include "utilities/ascii.h"

namespace zuv::spanish {
namespace {

constexpr std::string_view kUnstressedWords[] = {
    "a",   "ante", "bajo", "cabe",     "como",  "con",  "contra", "de",    "desde", "durante",
    "e",   "el",   "en",   "hacia",    "hasta", "la",   "las",    "le",    "les",   "lo",
    "los", "mas",  "me",   "mediante", "ni",    "nos",  "o",      "os",    "para",  "pero",
    "por", "pues", "que",  "se",       "sin",   "sino", "so",     "sobre", "te",    "tras",
    "u",   "y",    "mis",  "tus",      "sus",   "al",   "del",    "si",    "don",   "san"};
// Unstressed before their noun, stressed at the end: "mi casa", "es mi".
constexpr std::string_view kPossessives[] = {"mi", "tu", "su", "nuestro", "vuestro"};

constexpr std::string_view kAdverbEnding = "mente";
// After these the stress falls on the next-to-last syllable: "casa", "joven", "lunes".
constexpr std::string_view kPenultimateEndings = "aeinosu";

// Whether the syllable closes after a vowel that is not the word's last.
bool ClosesAfterVowel(const SyllableContext& at, const PhonemeClasses& classes,
                      const PhonemeNames& names, Dialect dialect) {
  if (classes.bVowel(at.next1)) return true;
  if (classes.bVowel(at.next2)) {
    return !(dialect == Dialect::America && (names.Is(at.next1, "tS") || names.Is(at.next1, "rr")));
  }
  if (classes.bFricative(at.next2) || classes.bNasal(at.next2) || classes.bPlosive(at.next2)) {
    return false;
  }
  // "iz.la", but "a.fri.ka".
  if (classes.bFricative(at.next1)) return classes.bVowel(at.next3) && !names.Is(at.next1, "z");
  if (classes.bPlosive(at.next1)) return true;
  if (classes.bGlide(at.next1)) return false;
  return classes.bGlide(at.next2);
}

// Whether a consonant after the nucleus stays in its syllable: "ins.tan.te", "awn.ke".
bool KeepsConsonant(const SyllableContext& at, const PhonemeClasses& classes) {
  if (classes.bFricative(at.next1)) {
    return classes.bFricative(at.next2) || classes.bPlosive(at.next2);
  }
  return classes.bGlide(at.current) && classes.bNasal(at.next1) && classes.bPlosive(at.next2);
}

bool ClosesAfter(const SyllableContext& at, const PhonemeClasses& classes,
                 const PhonemeNames& names, Dialect dialect) {
  // All after the last vowel stays with it.
  if (at.wordHasNucleus && at.nucleiLeft == 0) return false;
  if (at.isNucleus) return ClosesAfterVowel(at, classes, names, dialect);
  return at.syllableHasNucleus && !KeepsConsonant(at, classes);
}

struct StressFacts {
  bool unstressed;
  bool adverb;
  uint32_t stresses;
  std::string lower;
  int plainVowelsAfterAccent;  // -1 when the word has no letter outside A to Z
};

StressFacts FactsOf(const CWord& word) {
  const std::string_view text = word.text();
  StressFacts facts{.unstressed = bArrayMemberCaseInsensitive(text, kUnstressedWords) ||
                                  (word.next() && bArrayMemberCaseInsensitive(text, kPossessives)),
                    .adverb = false,
                    .stresses = 0,
                    .lower = AsciiLower(text),
                    .plainVowelsAfterAccent = -1};
  const size_t ending = facts.lower.find(kAdverbEnding);
  facts.adverb = ending != std::string::npos && ending + kAdverbEnding.size() == facts.lower.size();
  for (const CPhoneme& phoneme : word.phonemes()) facts.stresses += phoneme.stress != 0;
  facts.plainVowelsAfterAccent = PlainVowelsAfterAccent(facts.lower);
  return facts;
}

bool EndsInOneOf(std::string_view text, std::string_view letters) {
  return !text.empty() && letters.find(text.back()) != std::string_view::npos;
}

void StressByDefault(const CWord& word, const StressFacts& facts, const PhonemeNames& names) {
  CSyllable* target = word.syllables().last();
  if (!target) return;
  if (word.syllables().size() > 1 && EndsInOneOf(facts.lower, kPenultimateEndings)) {
    target = target->prev();
  }
  SetSyllableStress(names, *target, kPrimaryStress);
}

// "claramente": the base "clara" keeps its own stress on "cla".
void StressAdverbBase(const CWord& word, const StressFacts& facts, const PhonemeNames& names) {
  const std::string_view base =
      std::string_view(facts.lower).substr(0, facts.lower.size() - kAdverbEnding.size());
  if (base.empty()) return;
  CSyllable* target = word.syllables().last();
  for (int i = 0; i < 2 && target; ++i) target = target->prev();
  if (target && EndsInOneOf(base, kPenultimateEndings) && target->prev()) target = target->prev();
  if (!target || target->word() != &word) return;
  SetSyllableStress(names, *target, kPrimaryStress);
}

void FixWordStress(const CWord& word, const PhonemeNames& names) {
  const StressFacts facts = FactsOf(word);
  if (facts.stresses == 0 && !facts.unstressed) {
    StressByDefault(word, facts, names);
  } else if (facts.unstressed && facts.stresses > 0) {
    Unstress(word, names);
  } else if (!facts.adverb && facts.stresses > 1) {
    KeepOneStress(word, facts.plainVowelsAfterAccent, names);
  } else if (facts.adverb && facts.stresses == 1) {
    StressAdverbBase(word, facts, names);
  }
}

CPhoneme* LastPhonemeOf(const CSyllable* syllable) {
  return syllable ? syllable->phonemes().last() : nullptr;
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (const std::string_view one : names) {
    if (EqualsIgnoringAsciiCase(name, one)) return true;
  }
  return false;
}

// The names are those from before the pass: after "n" became "m" before "b", the "b" still follows
// an "n".
void ApplyJunction(CPhoneme& last, CPhoneme& next, bool lastWord, const PhonemeClasses& classes,
                   const PhonemeNames& names, Junctions junctions) {
  const std::string_view p = names.Of(last.id);
  const std::string_view q = names.Of(next.id);
  const bool port = junctions == Junctions::Port;
  const bool labialFollows = port ? IsOneOf(q, {"b", "p", "f", "m"}) : IsOneOf(q, {"b", "p", "f"});
  if (IsOneOf(p, {"n"}) && labialFollows) {
    names.Replace(last, "m");
  } else if (IsOneOf(p, {"m", "n"}) && IsOneOf(q, {"g", "k", "h"})) {
    names.Replace(last, "ng");
  }
  if (IsOneOf(p, {"m"}) && IsOneOf(q, {"d", "t"})) names.Replace(last, "n");
  if (!lastWord) {
    const bool nasalBefore = port ? IsOneOf(p, {"m", "n"}) : IsOneOf(p, {"m"});
    if (!nasalBefore && IsOneOf(q, {"b"})) names.Replace(next, "bh");
    if (!IsOneOf(p, {"ng"}) && IsOneOf(q, {"g"})) names.Replace(next, "gh");
    if (!IsOneOf(p, {"n", "l"}) && IsOneOf(q, {"d"})) names.Replace(next, "dh");
  }
  if (IsOneOf(p, {"s"}) && (classes.bGlide(next.id) || classes.bCVOX(next.id))) {
    names.Replace(last, "z");
  }
}

// "y" is a glide before a vowel: "y ella" but "y imagino".
void GlideConjunctions(CUtterance& utterance, const PhonemeNames& names) {
  for (const CWord& word : utterance.words()) {
    if (!EqualsIgnoringAsciiCase(word.text(), "y")) continue;
    CSyllable* first = word.syllables().first();
    CPhoneme* phoneme = first ? first->phonemes().first() : nullptr;
    CPhoneme* next = phoneme ? phoneme->next() : nullptr;
    if (!next) continue;
    const std::string_view name = names.Of(next->id);
    if (!name.empty() &&
        std::string_view("aeouAEOU").find(name.front()) != std::string_view::npos) {
      names.Replace(*phoneme, "j");
    }
  }
}

}  // namespace

_eTypeResult Syllabify(CUtterance& utterance, const PhonemeClasses& classes,
                       const PhonemeNames& names, Dialect dialect) {
  const SyllablePolicy policy{.closesAfter = [&](const SyllableContext& at) {
    return ClosesAfter(at, classes, names, dialect);
  }};
  return SyllabifyWords(utterance, classes, policy);
}

void FixStress(CUtterance& utterance, const PhonemeNames& names,
               const std::function<bool(const CWord&)>& inLexicon) {
  for (const CWord& word : utterance.words()) {
    if (inLexicon(word) || word.kind == G2PKind::Spelled || word.text().empty()) continue;
    FixWordStress(word, names);
  }
}

void VocalizeLoneGlides(CUtterance& utterance, const PhonemeClasses& classes,
                        const PhonemeNames& names) {
  for (CPhoneme& phoneme : utterance.phonemes()) {
    if (!names.Is(phoneme.id, "j")) continue;
    const CPhoneme* next = phoneme.next();
    if (!next) return;
    const CPhoneme* previous = phoneme.prev();
    if (classes.bVowel(next->id) || !previous || classes.bVowel(previous->id)) continue;
    names.Replace(phoneme, "i");
  }
}

void ApplyJunctionRules(CUtterance& utterance, const PhonemeClasses& classes,
                        const PhonemeNames& names, Junctions junctions) {
  for (const CWord& word : utterance.words()) {
    CPhoneme* last = LastPhonemeOf(word.syllables().last());
    CPhoneme* next = last ? last->next() : nullptr;
    if (!next) continue;
    ApplyJunction(*last, *next, !word.next(), classes, names, junctions);
  }
  GlideConjunctions(utterance, names);
}

bool UtteranceBreak_WhetherToBreak_ELLIPSIS(std::string_view text) {
  constexpr size_t kHum = 3;
  if (text.size() < kHum) return true;
  return !std::ranges::all_of(text.substr(text.size() - kHum),
                              [](char c) { return c == 'm' || c == 'M'; });
}

}  // namespace zuv::spanish
