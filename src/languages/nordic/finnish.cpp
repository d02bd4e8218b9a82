// Finnish: stress on the first syllable, and long consonants that are two phonemes.
#include "frontend/data/language_data.h"
#include "frontend/pipeline/bases/stress.h"
#include "languages/common/described_language.h"
#include "languages/common/word_rules.h"
#include "languages/factory.h"

namespace zuv {
namespace {

enum : PhonemeId { kH = 0x400A, kM, kN, kJ = 0x4010 };

// The vowel mask leaves out the second halves of diphthongs, which are only semivowels.
constexpr LanguageDescription kFinnish{.lexerMode = kLexerFinnish,
                                       .classes = {.semiVowel = 0x8000,
                                                   .vowel = 0xA000,
                                                   .consonant = 0x4000,
                                                   .primaryStress = 0x1000,
                                                   .secondaryStress = 0x3010},
                                       .vowelLetters = U"aeiouyåäö",
                                       .yod = kJ};

// What is left of a vowel's id without its stress, its length and its being a nucleus.
constexpr PhonemeId kNonsyllabicBits = 0xCF0F;

// The genitive of an abbreviation: "EU:n".
constexpr EndingMarker kColonN{.text = "_n", .sound = kN};

constexpr std::string_view kDoublingWords[] = {"kolme", "kiiru", "sinne", "tänne", "minne"};
constexpr std::string_view kDoublingEndings[] = {"nsa", "nsä", "lle", "tse", "lti", "sti"};

// Bounds the look ahead, since a given pronunciation may be any run of consonants.
constexpr int kLongestCluster = 32;

bool bNonsyllabicVowel(PhonemeId id) { return id >> 8 == 0x80; }
// The nasals count too.
bool bLiquid(PhonemeId id) { return id >= kM && id <= kJ; }

bool bWordTriggersDoubling(std::string_view text) {
  return bArrayMemberCaseInsensitive(text, kDoublingWords) ||
         (!text.empty() && SuffixMatch(text.substr(1), kDoublingEndings));
}

class CFinnish final : public CDescribedLanguage {
 public:
  explicit CFinnish(const LanguageContext& context) : CDescribedLanguage(context, kFinnish) {}

  _eTypeResult PostG2P() override {
    FixColonN();
    return kResultOk;
  }

  _eTypeResult PostSyllabify() override {
    CDescribedLanguage::PostSyllabify();
    ConsonantDoubling();
    FixColonN();
    return kResultOk;
  }

 private:
  void FixColonN() { AbsorbMarkers(utterance(), kColonN); }

  // A long consonant is split ("kirk.ko"), and a diphthong never ("lau.lu").
  bool bSylBoundary(const SyllableContext& at) const override {
    if (at.nucleiLeft == 0 || !at.syllableHasNucleus) return false;
    if (bSyllableNucleus(at.next1)) return true;
    if (bHasGeminateBeforeNextVowel(*at.phoneme.next())) return false;
    if (!at.isNucleus && !bNonsyllabicVowel(at.current)) return true;
    if (bNonsyllabicVowel(at.next1)) return false;
    return bSyllableNucleus(at.next2) || (!bLiquid(at.next1) && bLiquid(at.next2));
  }

  // A nucleus must follow in the word.
  bool bHasGeminateBeforeNextVowel(const CPhoneme& from) const {
    const CPhoneme* p = &from;
    for (int seen = 0; seen < kLongestCluster && !bSyllableNucleus(p->id); ++seen, p = p->next()) {
      if (p->id == p->next()->id) return true;
    }
    return false;
  }

  // A stressed vowel that has no unstressed twin is the second half of a diphthong.
  void TranslateStress() override {
    for (CPhoneme& phoneme : utterance().phonemes()) {
      if (!classes().bVowel(phoneme.id) || !classes().bVowelStress1(phoneme.id)) continue;
      const PhonemeId unstressed = phoneme.id & ~classes().primaryStress;
      phoneme.id =
          data().phonemeSet().NameOf(unstressed) ? unstressed : phoneme.id & kNonsyllabicBits;
      SetStress(phoneme, kPrimaryStress);
    }
  }

  void AssignStress() override {
    for (CWord& word : utterance().words()) {
      CSyllable* first = word.syllables().first();
      if (first && !HasStress(word) && !IsInMainLexicon(word)) SetStress(*first, kPrimaryStress);
    }
  }

  // Some words lengthen the consonant that follows them: "kolme kissaa" is "kolmek kissaa".
  void ConsonantDoubling() {
    for (CWord& word : utterance().words()) {
      CPhoneme* last = word.phonemes().last();
      const CPhoneme* following = word.next() ? word.next()->phonemes().first() : nullptr;
      if (!last || !following || bSyllableNucleus(following->id) || following->id == kH) continue;
      if (!bWordTriggersDoubling(word.text()) || IsInMainLexicon(word)) continue;
      utterance().InsertPhonemeAfter(*last, following->id).longVowel = following->longVowel;
    }
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(fi_FI, CFinnish)
