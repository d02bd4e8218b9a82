// Swedish. Stress comes with the pronunciations; the class weakens what running speech weakens.
#include "frontend/pipeline/bases/stress.h"
#include "languages/common/described_language.h"
#include "languages/common/word_rules.h"
#include "languages/factory.h"

namespace zuv {
namespace {

enum : PhonemeId { kT = 0x4001, kK = 0x4007, kJ = 0x4016, kShortI = 0x8009 };

constexpr LanguageDescription kSwedish{.lexerMode = kLexerSwedish,
                                       .classes = kTwoStressClasses,
                                       .vowelLetters = U"aeiouyäåèéöü",
                                       .yod = kJ};

// These drop their last consonant, and the lexicon has that reading under a tag of its own.
constexpr std::string_view kReducedWords[] = {"med", "och", "vad", "var"};
constexpr uint8_t kReducedTag = 17;

constexpr std::string_view kUnstressedWords[] = {
    "att", "av",  "än",  "är",  "åt",  "den",  "det", "dig", "dom", "du",
    "en",  "ett", "för", "ha",  "han", "har",  "hon", "i",   "jag", "kan",
    "man", "med", "men", "mig", "min", "när",  "ni",  "och", "om",  "oss",
    "på",  "sa",  "så",  "sig", "som", "till", "vad", "var", "vi",  "vill"};

class CSwedish final : public CDescribedLanguage {
 public:
  explicit CSwedish(const LanguageContext& context) : CDescribedLanguage(context, kSwedish) {}

  _eTypeResult PreG2P() override {
    MarkCharacterReading();
    MarkReductions();
    return kResultOk;
  }

  _eTypeResult PostSyllabify() override {
    CDescribedLanguage::PostSyllabify();
    ReduceK();
    return kResultOk;
  }

 private:
  void AssignStress() override { FixStress(); }

  void MarkReductions() {
    for (CWord& word : utterance().words()) {
      if (bArrayMemberCaseInsensitive(word.text(), kReducedWords)) SetTags(word, kReducedTag);
    }
  }

  // A word of one syllable has no other stress for a secondary one to be weaker than.
  void FixStress() {
    UnstressWords(utterance(), kUnstressedWords);
    for (CWord& word : utterance().words()) {
      if (word.syllables().size() != 1) continue;
      CPhoneme* nucleus = word.syllables().first()->nucleus;
      if (nucleus && nucleus->stress == kSecondaryStress) SetStress(*nucleus, kPrimaryStress);
    }
  }

  // The ending -igt is said without its k: "roligt".
  void ReduceK() {
    for (CWord& word : utterance().words()) {
      if (word.phonemes().size() < 3) continue;
      CPhoneme& k = *word.phonemes().last()->prev();
      if (k.prev()->id == kShortI && k.id == kK && k.next()->id == kT) utterance().DeletePhoneme(k);
    }
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(sv_SE, CSwedish)
