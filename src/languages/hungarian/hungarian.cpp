// Hungarian: stress on the first syllable, and voicing that spreads back from the next word.
#include <algorithm>

#include "frontend/pipeline/bases/stress.h"
#include "frontend/pipeline/bases/word_lists.h"
#include "languages/common/described_language.h"
#include "languages/common/voicing_pairs.h"
#include "languages/factory.h"

namespace zuv {
namespace {

// Named as they are spelled.
// clang-format off
enum : PhonemeId {
  kP = 0x4000, kB, kT, kD, kTy, kGy, kK, kG, kC, kDz, kCs, kDzs, kF, kV, kSz, kZ, kS, kZs, kH,
};
// clang-format on

constexpr VoicingPair kPairs[] = {{kP, kB},  {kT, kD},  {kTy, kGy}, {kK, kG},   {kF, kV},
                                  {kSz, kZ}, {kS, kZs}, {kC, kDz},  {kCs, kDzs}};
constexpr VoicingPairs kObstruents(kPairs);

constexpr LanguageDescription kHungarian{
    .lexerMode = kLexerAllLetters, .classes = kOneStressClasses, .vowelLetters = U"aáeéiíoóöőuúüű"};

constexpr std::string_view kUnstressedWords[] = {"a",  "az", "csak", "de", "egy",
                                                 "és", "ha", "hogy", "is", "sem"};

// What a sound asks of the obstruent before it.
Voicing VoicingOf(PhonemeId id) {
  if (id == kH || kObstruents.IsVoiceless(id)) return Voicing::Voiceless;
  return kObstruents.IsVoiced(id) ? Voicing::Voiced : Voicing::AsItIs;
}

// The change runs back from the word's end as far as every sound takes it.
void AssimilateEnd(CWord& word, Voicing context) {
  for (CPhoneme* phoneme = word.phonemes().last(); phoneme; phoneme = phoneme->prevInWord()) {
    if (!kObstruents.Apply(context, phoneme->id)) return;
  }
}

class CHungarian final : public CDescribedLanguage {
 public:
  explicit CHungarian(const LanguageContext& context) : CDescribedLanguage(context, kHungarian) {}

 private:
  // "s" is the short form of "és".
  bool bPronouncable(const CWord& word) const override {
    return word.text() == "s" || CDescribedLanguage::bPronouncable(word);
  }

  void ApplyPostlexicalRules() override { AssimilateVoicing(); }

  void AssignStress() override {
    for (CWord& word : utterance().words()) {
      if (HasStress(word) || IsInMainLexicon(word)) continue;
      if (bArrayMemberCaseInsensitive(word.text(), kUnstressedWords)) continue;
      const auto vowel = std::ranges::find_if(
          word.phonemes(), [&](const CPhoneme& phoneme) { return classes().bVowel(phoneme.id); });
      if (vowel != word.phonemes().end()) SetStress(*vowel, kPrimaryStress);
    }
  }

  // "hét barát" has a d, and "nagy kert" a ty.
  void AssimilateVoicing() {
    Voicing context = Voicing::Voiceless;
    for (CWord* word = utterance().words().last(); word; word = word->prev()) {
      if (word->breakAfter != Break::None) context = Voicing::AsItIs;
      if (word->phonemes().empty()) continue;
      if (!IsInMainLexicon(*word)) AssimilateEnd(*word, context);
      context = VoicingOf(word->phonemes().first()->id);
    }
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(hu_HU, CHungarian)
