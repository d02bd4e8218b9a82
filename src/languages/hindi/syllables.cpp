/*
 * BuildSyllables has to run first: it groups each word's phonemes and records the vowel of each
 * syllable as its nucleus. MarkStress then compares the weight bits of the nuclei, and NameEndings
 * matches the phonemes of the last syllable against a table. The name is kept as the syllable's
 * text, where EndingName finds it later.
 */
#include "languages/hindi/syllables.h"

#include <algorithm>

namespace zuv::hindi {
namespace {

constexpr PhonemeId kWeight = 0x0F00;
// Makes 0xA00 and 0x200 count as the same weight, and likewise 0x900 and 0x100.
constexpr PhonemeId kLowWeight = 0x0700;  // the weight without its top bit
constexpr std::string_view kOthers = "others";

// first and second list the ids accepted in that place. third is a single id, and 0 there means
// that the syllable has no third phoneme.
struct Ending {
  std::initializer_list<PhonemeId> first, second;
  PhonemeId third;
  std::string_view name;
};

// Postpositions and auxiliaries, by the phonemes of the syllable: "kaa" is k and long a.
const Ending kEndingTable[] = {
    {{0x4019}, {0x8010}, 0, "men"},
    {{0x4001, 0x4025}, {0x810A, 0x8109}, 0, "keh"},
    {{0x4001, 0x4025}, {0x8A04}, 0, "kiy"},
    {{0x4014, 0x402E, 0x402F}, {0x810A, 0x8109}, 0, "neh"},
    {{0x4023}, {0x810A, 0x8109}, 0, "seh"},
    {{0x4001, 0x4025}, {0x8A02}, 0, "kaa"},
    {{0x4001, 0x4025}, {0x840D, 0x840C}, 0, "kow"},
    {{0x4015}, {0x8001}, 0x401B, "paxr"},
    {{0x401B, 0x401C}, {0x8A04}, 0, "riy"},
    {{0x401A}, {0x8A02}, 0, "yaa"},
    {{0x840E}, {0x401B}, 0, "awr"},
    {{0x401A}, {0x8001}, 0, "yax"},
    {{0x4010}, {0x8A02}, 0, "thaa"},
    {{0x4014, 0x402E, 0x402F}, {0x8A02}, 0, "naa"},
    {{0x4023}, {0x8A04}, 0, "siy"},
    {{0x4001, 0x4025}, {0x8001}, 0x401B, "kaxr"},
    {{0x4014, 0x402E, 0x402F}, {0x8A04}, 0, "niy"},
    {{0x401D, 0x401F, 0x401E}, {0x8A04}, 0, "liy"},
    {{0x4024, 0x4030}, {0x8011}, 0, "hiin"},
    {{0x4010}, {0x8A04}, 0, "thiy"},
    {{0x4024, 0x4030}, {0x8001}, 0, "hax"},
    {{0x4024, 0x4030}, {0x840B}, 0, "hay"},
    {{0x4003, 0x4027}, {0x8A04}, 0, "giy"},
    {{0x4003, 0x4027}, {0x8A02}, 0, "gaa"},
};

bool OneOf(std::initializer_list<PhonemeId> ids, PhonemeId id) {
  return std::ranges::find(ids, id) != ids.end();
}

// A missing syllable or one without a vowel gives 0, which has no weight bits and so fits none of
// the stress patterns.
PhonemeId NucleusOf(const CSyllable* syllable) {
  return syllable && syllable->nucleus ? syllable->nucleus->id : 0;
}

// The syllable to stress, by the weights of the first three nuclei.
CSyllable* StressedSyllable(const CWord& word) {
  const size_t count = word.syllables().size();
  CSyllable* first = word.syllables().first();
  CSyllable* second = first->nextSibling();
  CSyllable* third = second ? second->nextSibling() : nullptr;
  const PhonemeId i1 = NucleusOf(first), i2 = NucleusOf(second), i3 = NucleusOf(third);
  switch (count) {
    case 1:
      return first;
    case 2:
      switch (i1 & kWeight) {
        case 0x200:
          return (i2 & kWeight) == 0x200 ? first : nullptr;
        case 0x900:
        case 0xA00:
        case 0xC00:
          return first;
        // Here the top bit of the second weight counts in one test and not in the other: 0x810A
        // before 0x8A02 has weights 0x100 and 0xA00, the latter is lowered to 0x200, and the
        // second syllable is stressed.
        case 0x100:
          if ((i2 & kWeight) == 0x100) return first;
          return (i2 & kLowWeight) == 0x200 ? second : nullptr;
        default:
          return nullptr;
      }
    case 3:
      // With the top bit ignored, the weights 0x200, 0x100, 0x200 stress the first syllable and
      // 0x100, 0x200, 0x200 the third.
      if ((i1 & kLowWeight) == 0x200) {
        return (i2 & kLowWeight) == 0x100 && (i3 & kLowWeight) == 0x200 ? first : nullptr;
      }
      if ((i1 & kLowWeight) == 0x100) {
        return (i2 & kLowWeight) == 0x200 && (i3 & kLowWeight) == 0x200 ? third : nullptr;
      }
      return nullptr;
    default:
      // Four syllables or more: the last but one, whatever the weights.
      return word.syllables().last()->prevSibling();
  }
}

// A fourth phoneme is not looked at, but a third one matters: 0x4001, 0x8A02 is "kaa", while the
// same pair followed by 0x4014 is "others".
std::string_view NameOf(const CSyllable& syllable) {
  const CPhoneme* first = syllable.phonemes().first();
  const CPhoneme* second = first ? first->nextSibling() : nullptr;
  if (!second) return kOthers;
  const CPhoneme* third = second->nextSibling();
  const PhonemeId thirdId = third ? third->id : 0;
  for (const Ending& ending : kEndingTable) {
    if (OneOf(ending.first, first->id) && OneOf(ending.second, second->id) &&
        ending.third == thirdId) {
      return ending.name;
    }
  }
  return kOthers;
}

}  // namespace

void BuildSyllables(CUtterance& utterance, const PhonemeClasses& classes) {
  for (CWord& word : utterance.words()) {
    CSyllable* syllable = nullptr;
    size_t inSyllable = 0;
    for (CPhoneme* phoneme = word.phonemes().first(); phoneme && phoneme->id != 0;) {
      CPhoneme* next = phoneme->nextInWord();
      const PhonemeId x = phoneme->id;
      const PhonemeId y = next ? next->id : 0;
      const CPhoneme* afterNext = next ? next->nextInWord() : nullptr;
      const PhonemeId z = afterNext ? afterNext->id : 0;
      // Clears the stress and length that the vowel had from its reading; MarkStress later puts
      // stress on the syllable instead.
      if (classes.bVowel(x)) {
        phoneme->stress = kUnstressed;
        phoneme->longVowel = false;
      }
      if (!syllable) {
        syllable = &utterance.AddSyllable(word);
        inSyllable = 0;
      }
      utterance.AppendToSyllable(*syllable, *phoneme);
      if (classes.bVowel(x)) syllable->nucleus = phoneme;
      const auto V = [&](PhonemeId id) { return classes.bVowel(id); };
      const auto C = [&](PhonemeId id) { return classes.bConsonant(id); };
      // Tells whether the syllable closes after x, from x and the two phonemes after it. "kamal"
      // closes after the first a (vowel, consonant, vowel), giving ka-mal; "hindii" closes after
      // n, giving hin-dii. inSyllable is still the number of phonemes before x, so the k of "kyaa"
      // is not cut off from its y.
      const bool ends = (V(x) && V(y)) || (V(x) && C(y) && V(z)) ||
                        (C(x) && C(y) && V(z) && inSyllable > 0) || (C(x) && C(y) && C(z));
      ++inSyllable;
      if (ends) syllable = nullptr;
      phoneme = next;
    }
  }
}

void MarkStress(CUtterance& utterance) {
  for (CWord& word : utterance.words()) {
    // StressedSyllable relies on there being a first syllable.
    if (word.syllables().empty()) continue;
    if (CSyllable* stressed = StressedSyllable(word)) stressed->stress = kPrimaryStress;
  }
}

void NameEndings(CUtterance& utterance) {
  for (CWord& word : utterance.words()) {
    if (CSyllable* last = word.syllables().last()) last->text = NameOf(*last);
  }
}

std::string_view EndingName(const CWord& word) {
  const CSyllable* last = word.syllables().last();
  return last && !last->text.empty() ? std::string_view(last->text) : kOthers;
}

}  // namespace zuv::hindi
