// Norwegian Bokmål. Stress comes with the pronunciations alone.
#include <algorithm>
#include <utility>

#include "languages/common/described_language.h"
#include "languages/factory.h"
#include "utilities/folding.h"

namespace zuv {
namespace {

enum : PhonemeId { kS = 0x400A, kRetroflexS = 0x400B, kR = 0x4013, kJ = 0x4016 };

// An id without any of these is a syllabic consonant, as the n of "natten".
constexpr PhonemeId kClassBits = 0xF000;

constexpr LanguageDescription kNorwegian{.lexerMode = kLexerNorwegian,
                                         .classes = kTwoStressClasses,
                                         .vowelLetters = U"aeiouyàáäåæèéêòóôöøü",
                                         .yod = kJ};

using WordPair = std::pair<std::string_view, std::string_view>;

// Words that are said so closely together that r and s merge between them.
constexpr WordPair kMergingPairs[] = {
    {"blir", "så"},        {"gjør", "så"},   {"tjener", "så"},     {"er", "så"},
    {"har", "så"},         {"var", "så"},    {"vær", "så"},        {"dager", "siden"},
    {"måneder", "siden"},  {"år", "siden"},  {"etter", "sin"},     {"måneder", "sin"},
    {"har", "sin"},        {"viser", "sin"}, {"for", "sin"},       {"hver", "sin"},
    {"for", "sine"},       {"for", "sitt"},  {"har", "sitt"},      {"blir", "som"},
    {"egenskaper", "som"}, {"gjør", "som"},  {"hendelser", "som"}, {"når", "som"},
    {"virker", "som"},     {"er", "som"},    {"var", "som"}};

bool MergesRs(const CWord& left, const CWord& right) {
  const CPhoneme* r = left.phonemes().last();
  const CPhoneme* s = right.phonemes().first();
  if (!r || r->id != kR || !s || s->id != kS) return false;
  if (left.kind != G2PKind::Ordinary || right.kind != G2PKind::Ordinary) return false;
  return EqualsFolded(right.text(), "seg") ||
         std::ranges::count(kMergingPairs, WordPair(left.text(), right.text())) > 0;
}

class CNorwegian final : public CDescribedLanguage {
 public:
  explicit CNorwegian(const LanguageContext& context) : CDescribedLanguage(context, kNorwegian) {}

  _eTypeResult PostSyllabify() override {
    CDescribedLanguage::PostSyllabify();
    ReduceRs();
    return kResultOk;
  }

 private:
  bool bSyllableNucleus(PhonemeId id) const override {
    return classes().bVowel(id) || (id & kClassBits) == 0;
  }

  // "vær så" has one retroflex sound for its r and s.
  void ReduceRs() {
    for (CWord& word : utterance().words()) {
      if (!word.next() || !MergesRs(word, *word.next())) continue;
      utterance().DeletePhoneme(*word.phonemes().last());
      word.next()->phonemes().first()->id = kRetroflexS;
    }
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(nb_NO, CNorwegian)
