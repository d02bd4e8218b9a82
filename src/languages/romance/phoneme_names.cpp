#include "languages/romance/phoneme_names.h"

#include <algorithm>

#include "frontend/data/language_data.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

constexpr std::u32string_view kAsciiVowels = U"AEIOUYaeiouy";
constexpr char kStressMark = '1';

}  // namespace

std::string_view PhonemeNames::Of(PhonemeId id) const {
  return data_.labelSet().NameOf(id).value_or("");
}

bool PhonemeNames::Is(PhonemeId id, std::string_view name) const {
  const std::optional<std::string_view> own = data_.labelSet().NameOf(id);
  return own && EqualsIgnoringAsciiCase(*own, name);
}

std::optional<PhonemeId> PhonemeNames::IdOf(std::string_view name) const {
  return data_.phonemeSet().IdOf(name);
}

void PhonemeNames::Rename(CPhoneme& phoneme, std::string_view name) const {
  if (const std::optional<PhonemeId> id = IdOf(name)) phoneme.id = *id;
}

void PhonemeNames::Replace(CPhoneme& phoneme, std::string_view name) const {
  phoneme.id = IdOf(name).value_or(0);
}

std::optional<PhonemeId> PhonemeNames::StressForm(PhonemeId id, bool stressed) const {
  const std::string_view name = Of(id);
  if (name.empty()) return std::nullopt;
  std::string form(name.substr(0, name.find(kStressMark)));
  if (stressed) form += kStressMark;
  return IdOf(form);
}

void SetSyllableStress(const PhonemeNames& names, CSyllable& syllable, uint8_t level) {
  syllable.stress = level;
  CPhoneme* nucleus = syllable.nucleus;
  if (!nucleus) return;
  nucleus->stress = level;
  if (const std::optional<PhonemeId> form = names.StressForm(nucleus->id, level != 0)) {
    nucleus->id = *form;
  }
}

void Unstress(const CWord& word, const PhonemeNames& names) {
  for (CSyllable& syllable : word.syllables()) {
    if (syllable.stress == kPrimaryStress) SetSyllableStress(names, syllable, kUnstressed);
  }
}

int PlainVowelsAfterAccent(std::string_view lower) {
  constexpr std::string_view kPlainVowels = "aeiou";
  int count = -1;
  for (const char c : lower) {
    if (!IsAsciiLetter(static_cast<unsigned char>(c))) {
      count = 0;
    } else if (count >= 0 && kPlainVowels.find(c) != std::string_view::npos) {
      ++count;
    }
  }
  return count;
}

void KeepOneStress(const CWord& word, int plainVowelsAfterAccent, const PhonemeNames& names) {
  int step = 0;
  bool kept = false;
  for (CSyllable* syllable = word.syllables().last(); syllable && syllable->word() == &word;
       syllable = syllable->prev(), ++step) {
    if (syllable->stress != kPrimaryStress) continue;
    const bool keeps = plainVowelsAfterAccent < 0 ? !kept : step == plainVowelsAfterAccent;
    kept = kept || keeps;
    if (!keeps) SetSyllableStress(names, *syllable, kUnstressed);
  }
}

void SpellWordsWithoutVowelLetters(CUtterance& utterance, std::u32string_view accented) {
  for (CWord& word : utterance.words()) {
    if (word.kind == G2PKind::Given) continue;
    const bool hasVowel = std::ranges::any_of(word.characters(), [&](const WordCharacter& c) {
      return kAsciiVowels.find(c.codePoint) != std::u32string_view::npos ||
             accented.find(c.codePoint) != std::u32string_view::npos;
    });
    if (!hasVowel) word.kind = G2PKind::Spelled;
  }
}

}  // namespace zuv
